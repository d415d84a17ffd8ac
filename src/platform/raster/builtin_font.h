#pragma once
// The canvas's built-in fixed font: 6 x 13 pixel cells, converted from the
// public-domain X11 misc-fixed 6x13 font (see builtin_font_data.cpp and
// tools/fontgen/make_builtin_font.py for the origin).

#include <cstdint>

namespace fg {

inline constexpr int kBuiltinFontWidth = 6;
inline constexpr int kBuiltinFontHeight = 13;
inline constexpr int kBuiltinFontAscent = 11;
// Codes 32-126, the degree sign (code 128), and the box shown for any other code.
inline constexpr int kBuiltinFontGlyphCount = 97;

// Row bytes from the top of the cell; bit 7 is the leftmost pixel.
extern const std::uint8_t kBuiltinFontGlyphs[kBuiltinFontGlyphCount][kBuiltinFontHeight];

// The glyph index of a character code.
constexpr int builtin_font_glyph(unsigned char code) {
    if (code >= 32 && code <= 126) return code - 32;
    if (code == 128) return 95;
    return 96;
}

}  // namespace fg
