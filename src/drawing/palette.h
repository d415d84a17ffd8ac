#pragma once
// The fixed 16-colour palette used wherever a colour number is read or
// written (body data files, DXF colour numbers, old drawings). Colours are
// 0x00BBGGRR, red in the low byte.

#include <cstdint>

namespace fg {

constexpr std::uint32_t rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16);
}
constexpr std::uint8_t rgb_red(std::uint32_t c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t rgb_green(std::uint32_t c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t rgb_blue(std::uint32_t c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

inline constexpr int kPaletteSize = 16;

// The RGB of indices 1-15; black for any other index.
std::uint32_t palette_color(int index);
// The index whose RGB matches exactly; 0 for black and every other colour.
int palette_index(std::uint32_t color);

}  // namespace fg
