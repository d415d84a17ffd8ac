/*
 * Maps colour numbers 1 to 15 to packed RGB values and back through one fixed table, indexed one
 * way and searched the other.
 */
#include "drawing/palette.h"

#include <array>

namespace fg {

namespace {

constexpr std::array<Rgb, kPaletteSize> kPalette = {
    rgb_pack(0, 0, 0),    rgb_pack(0, 0, 168),   rgb_pack(0, 168, 0),   rgb_pack(0, 168, 168),
    rgb_pack(168, 0, 0),  rgb_pack(168, 0, 168), rgb_pack(168, 168, 0), rgb_pack(168, 168, 168),
    rgb_pack(84, 84, 84), rgb_pack(0, 0, 252),   rgb_pack(0, 252, 0),   rgb_pack(0, 252, 252),
    rgb_pack(252, 0, 0),  rgb_pack(252, 0, 252), rgb_pack(252, 252, 0), rgb_pack(252, 252, 252),
};

}  // namespace

Rgb palette_color(int index) {
    if (index < 1 || index >= kPaletteSize) return 0;
    return kPalette[std::size_t(index)];
}

int palette_index(Rgb color) {
    // Entry 0 is skipped because black and unmatched colours both end at 0 anyway.
    for (int i = 1; i < kPaletteSize; ++i)
        if (kPalette[std::size_t(i)] == color) return i;
    return 0;
}

}  // namespace fg
