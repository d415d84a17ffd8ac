#include "drawing/palette.h"

#include <array>

namespace fg {

namespace {

constexpr std::array<std::uint32_t, kPaletteSize> kPalette = {
    rgb(0, 0, 0),       rgb(0, 0, 168),     rgb(0, 168, 0),     rgb(0, 168, 168),
    rgb(168, 0, 0),     rgb(168, 0, 168),   rgb(168, 168, 0),   rgb(168, 168, 168),
    rgb(84, 84, 84),    rgb(0, 0, 252),     rgb(0, 252, 0),     rgb(0, 252, 252),
    rgb(252, 0, 0),     rgb(252, 0, 252),   rgb(252, 252, 0),   rgb(252, 252, 252),
};

}  // namespace

std::uint32_t palette_color(int index) {
    if (index < 1 || index >= kPaletteSize) return 0;
    return kPalette[std::size_t(index)];
}

int palette_index(std::uint32_t color) {
    for (int i = 1; i < kPaletteSize; ++i)
        if (kPalette[std::size_t(i)] == color) return i;
    return 0;
}

}  // namespace fg
