#pragma once
// Colours are 0x00BBGGRR, red in the low byte, as stored in drawings and
// body data files. One set of helpers for every layer.

#include <cstdint>

namespace fg {

using Rgb = std::uint32_t;

constexpr Rgb rgb_pack(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Rgb(r) | (Rgb(g) << 8) | (Rgb(b) << 16);
}
constexpr std::uint8_t rgb_r(Rgb c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t rgb_g(Rgb c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t rgb_b(Rgb c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

inline constexpr Rgb kRgbBlack = 0x000000;
inline constexpr Rgb kRgbWhite = 0xFFFFFF;

}  // namespace fg
