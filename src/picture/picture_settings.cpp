/*
 * Holds the tables and the colour rules that picture output shares. Sizes and palette entries are
 * found by position, so their order is part of the contract. The functions keep no state: the same
 * settings and colour give the same answer.
 */
#include "picture/picture_settings.h"

namespace fg {

namespace {

// Indexed by the value of PictureSizeCode, so the rows must follow the enum. Codes 7 and 8 fall
// past the end and give {0, 0}.
constexpr std::array<PictureSize, 7> kFixedSizes = {{
    {640, 350}, {640, 480}, {720, 348}, {960, 432}, {2400, 1800}, {320, 200}, {576, 720},
}};

constexpr Rgb kGreyDark = 0x808080;
constexpr Rgb kGreyLight = 0xC0C0C0;

// The position is the index stored in picture files. White here is 252 a channel, not 255, so a
// pure white pixel matches entry 15 only as the nearest colour.
constexpr std::array<Rgb, kExportColours> kExportPalette = {
    rgb_pack(0, 0, 0),       rgb_pack(168, 0, 0),   rgb_pack(0, 168, 0),   rgb_pack(168, 168, 0),
    rgb_pack(0, 0, 168),     rgb_pack(168, 0, 168), rgb_pack(0, 168, 168), rgb_pack(168, 168, 168),
    rgb_pack(84, 84, 84),    rgb_pack(252, 0, 0),   rgb_pack(0, 252, 0),   rgb_pack(252, 252, 0),
    rgb_pack(0, 0, 252),     rgb_pack(252, 0, 252), rgb_pack(0, 252, 252), rgb_pack(252, 252, 252),
};

}  // namespace

PictureSize picture_fixed_size(PictureSizeCode code) {
    const auto i = static_cast<std::size_t>(code);
    return i < kFixedSizes.size() ? kFixedSizes[i] : PictureSize{};
}

const std::array<Rgb, kExportColours>& export_palette() { return kExportPalette; }

std::uint8_t export_index_nearest(Rgb colour) {
    int best = 0;
    long best_distance = -1;
    for (int i = 0; i < kExportColours; ++i) {
        const Rgb p = kExportPalette[std::size_t(i)];
        const long dr = long(rgb_r(p)) - rgb_r(colour), dg = long(rgb_g(p)) - rgb_g(colour),
                   db = long(rgb_b(p)) - rgb_b(colour);
        const long d = dr * dr + dg * dg + db * db;
        // A negative distance means nothing has been tried yet. Only a strictly smaller distance
        // wins, so a tie keeps the lower index: grey 126 is 42 a channel from both 168 and 84, and
        // gets 7, not 8.
        if (best_distance < 0 || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return static_cast<std::uint8_t>(best);
}

// Must be true whenever export_color could change a colour, because ExportColours skips the whole
// swap when it is false.
bool export_color_maps(const PictureSettings& s) {
    return s.format == PictureFormat::BlackWhite || s.inversion != PictureInversion::Normal;
}

Rgb export_color(const PictureSettings& s, Rgb colour) {
    // Drops the top byte, which would otherwise defeat the exact comparisons below.
    colour &= 0xFFFFFF;
    // Runs before the inversion, so red under black and white with Invert first becomes white and
    // then black.
    if (s.format == PictureFormat::BlackWhite && colour != kRgbBlack) colour = kRgbWhite;
    switch (s.inversion) {
        case PictureInversion::Invert: return colour ^ 0xFFFFFF;
        case PictureInversion::ReverseBlackWhite:
            if (colour == kRgbBlack) return kRgbWhite;
            if (colour == kRgbWhite) return kRgbBlack;
            if (colour == kGreyDark) return kGreyLight;
            if (colour == kGreyLight) return kGreyDark;
            return colour;
        case PictureInversion::Normal: return colour;
    }
    return colour;
}

}  // namespace fg
