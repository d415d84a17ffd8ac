/*
 * Converts a bitmap to palette indices and lays its rows out as bytes for indexed picture files.
 * Colour matching goes through a small cache, because pictures repeat their colours. The row
 * functions append to the caller's buffer, so rows can be gathered one after another; they expect
 * a row number inside the raster.
 */
#include "picture/capture_raster.h"

#include "picture/picture_settings.h"

namespace fg {

namespace {

// Maps colours to export indices, remembering the colours already seen (a
// picture has runs of one colour and, shaded, a few hundred colours).
class NearestIndex {
public:
    std::uint8_t operator()(Rgb c) {
        // Dropping the top byte also ensures that no lookup matches the marker colour of an unused
        // slot.
        c &= 0xFFFFFF;
        // The top 12 bits of the wrapped product choose one of 4096 slots; colour 1 lands in slot
        // 2531. Colours sharing a slot replace each other, which costs a new search but never
        // gives a wrong index.
        Slot& s = slots_[(c * 2654435761u) >> (32 - kBits)];
        if (s.colour != c) {
            s.colour = c;
            s.index = export_index_nearest(c);
        }
        return s.index;
    }

private:
    static constexpr int kBits = 12;
    struct Slot {
        Rgb colour = 0xFFFFFFFF;  // no colour has a top byte
        std::uint8_t index = 0;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(std::size_t(1) << kBits);
};

}  // namespace

IndexRaster capture_raster_from(const Bitmap& picture) {
    IndexRaster raster;
    raster.width = picture.width;
    raster.height = picture.height;
    raster.index.resize(picture.pixels.size());
    NearestIndex nearest;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) raster.index[i] = nearest(picture.pixels[i]);
    return raster;
}

bool bitmap_in_export_palette(const Bitmap& picture) {
    const auto& palette = export_palette();
    Rgb last = 0xFFFFFFFF;
    for (const Rgb p : picture.pixels) {
        // Skips the palette search within a run of one colour; last is set only once a colour has
        // passed.
        if (p == last) continue;
        bool found = (p & 0xFFFFFF) == kRgbWhite;  // the ground, export white
        for (const Rgb e : palette) found = found || e == (p & 0xFFFFFF);
        if (!found) return false;
        last = p;
    }
    return true;
}

// Rounds up to whole 16-bit words: a width of 17 takes 2 words, so 4 bytes.
int capture_plane_row_bytes(int width) { return 2 * ((width + 15) / 16); }

// The result is the width rounded up to an even number: 5 pixels take 6 bytes.
int capture_byte_row_bytes(int width) { return 2 * ((width * 8 + 15) / 16); }

int capture_row_bytes(const IndexRaster& raster) {
    return raster.depth == RasterDepth::EightBits ? capture_byte_row_bytes(raster.width)
                                                  : capture_plane_row_bytes(raster.width);
}

void capture_line(const IndexRaster& raster, int y, std::vector<std::uint8_t>& out) {
    if (raster.depth == RasterDepth::FourPlanes) {
        capture_plane_rows(raster, y, out);
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + std::size_t(capture_byte_row_bytes(raster.width)), 0);
    const std::uint8_t* row = raster.index.data() + std::size_t(y) * std::size_t(raster.width);
    std::copy(row, row + raster.width, out.begin() + std::ptrdiff_t(start));
}

void capture_plane_rows(const IndexRaster& raster, int y, std::vector<std::uint8_t>& out) {
    const int row_bytes = capture_plane_row_bytes(raster.width);
    const std::size_t start = out.size();
    // The zero fill matters because the loop below only sets bits; it also leaves the padding
    // clear.
    out.resize(start + 4 * std::size_t(row_bytes), 0);
    const std::uint8_t* row = raster.index.data() + std::size_t(y) * std::size_t(raster.width);
    for (int x = 0; x < raster.width; ++x) {
        // Pixel 10 gives mask 0x20 in byte 1 of each plane row. With index 5 that bit is set in
        // planes 0 and 2.
        const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
        const std::size_t byte = std::size_t(x >> 3);
        for (int k = 0; k < 4; ++k)
            if (row[x] & (1 << k)) out[start + std::size_t(k) * std::size_t(row_bytes) + byte] |= bit;
    }
}

}  // namespace fg
