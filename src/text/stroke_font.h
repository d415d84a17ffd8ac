#pragma once
// The stroke fonts texts are drawn with: a font's stored bytes (a 138-byte
// header, a glyph table, a width table and the strokes; see docs/text.md)
// read into glyphs of polylines. The reader trusts no offset or count.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

// A point of a glyph in font units: x to the right, y up from the cell's bottom.
struct FontPoint {
    std::uint8_t x = 0;
    std::uint8_t y = 0;
};

struct Glyph {
    std::uint8_t width = 0;  // the advance is width + 1; kGlyphNoAdvance: none
    std::vector<std::vector<FontPoint>> polylines;
};

inline constexpr std::uint8_t kGlyphNoAdvance = 255;

struct StrokeFont {
    std::uint8_t first = 0;  // character code of glyph 0
    std::uint8_t last = 0;
    int cell = 0;                  // cell height in font units
    std::uint8_t replacement = 0;  // glyph of the characters outside first..last
    std::vector<Glyph> glyphs;
};

// Reads a font's stored bytes. None, with a reason, when anything points
// outside the bytes, a glyph does not end, or a field is impossible.
std::optional<StrokeFont> stroke_font_read(std::span<const std::uint8_t> bytes, std::string& error);

// The compiled-in font of an index 0-8, read once; none for another index
// or a font that could not be read.
const StrokeFont* font_load(int index);

// The name the user sees for a font ("Roman Light" ... "Script"); empty
// outside 0-8.
std::string_view font_display_name(int index);
// The index of a font by its short name ("romans" ... "scriptc", the
// Hershey names) or its resource name ("ROMANSIM"), in any case; -1 if none.
int font_index_by_name(std::string_view name);
// The short names in font order, for help texts.
std::string_view font_short_name(int index);

// The glyph a character byte is drawn with: bytes are unsigned, so every
// byte outside the font's range takes the replacement glyph.
const Glyph& font_glyph(const StrokeFont& font, std::uint8_t byte);

}  // namespace fg
