#pragma once
// Best Shade's colours: a face's shade level and colour packed in one code,
// and the ordered dither that shows nine steps of each colour with the few
// colours of an old screen (black, grey, the colour, its half and its
// brightest form).

#include <cstdint>

#include "platform/types.h"

namespace fg {

// Shade level (0 darkest .. 6) in bits 0-3, the RGB colour above.
inline constexpr std::uint32_t shade_code(int level, Rgb colour) {
    return std::uint32_t(level) + 16u * (colour & 0xFFFFFFu);
}
inline constexpr int shade_code_level(std::uint32_t code) { return int(code % 16u); }
inline constexpr Rgb shade_code_colour(std::uint32_t code) { return code / 16u; }

inline constexpr Rgb kDitherGrey = rgb_pack(128, 128, 128);

// Five 8 x 8 patterns: pixel (x, y) takes the upper colour when bit
// 0x80 >> (y mod 8) of byte x mod 8 is set.
inline constexpr int kDitherPatternCount = 5;
inline constexpr std::uint8_t kDitherPatterns[kDitherPatternCount][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x55, 0x00, 0x55, 0x00, 0x55, 0x00, 0x55, 0x00},
    {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}, {0xFF, 0xAA, 0xFF, 0xAA, 0xFF, 0xAA, 0xFF, 0xAA},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
};

// The two colours a code dithers between and the pattern mixing them.
struct DitherPair {
    Rgb upper = 0;
    Rgb lower = 0;
    int pattern = 0;
};
DitherPair dither_pair(std::uint32_t code);

inline bool dither_takes_upper(int pattern, int x, int y) {
    return (kDitherPatterns[pattern][x & 7] & (0x80 >> (y & 7))) != 0;
}
inline Rgb dither_pick(const DitherPair& pair, int x, int y) {
    return dither_takes_upper(pair.pattern, x, y) ? pair.upper : pair.lower;
}

// The colour of pixel (x, y) of a face of the given code.
Rgb dither_colour(int x, int y, std::uint32_t code);

}  // namespace fg
