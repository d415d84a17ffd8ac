#pragma once
// Texts as objects: measuring and laying out a string in a stroke font,
// the payload of a new text, the frame its glyphs stand in, and the line
// segments that draw, pick, hide and export it.

#include <optional>
#include <string_view>
#include <vector>

#include "drawing/object_record.h"
#include "text/stroke_font.h"

namespace fg {

struct TextMeasure {
    int advance = 0;   // font units: the sum of (width + 1) of the glyphs that advance
    int segments = 0;  // line segments of all glyphs
    int cell = 0;      // the font's cell height
};

TextMeasure text_measure(std::string_view bytes, const StrokeFont& font);

// Text heights are whole drawing units from 1 to 255: the height a setting
// gives (its whole part), none for any setting outside that range.
inline constexpr int kTextHeightMin = 1;
inline constexpr int kTextHeightMax = 255;
std::optional<int> text_height_from(double setting);

// P1 (the end of the baseline) and P2 (the top of the cell above P0) of a
// text at P0, in the coordinates P0 is in (the view's, at creation). False
// for a string that does not advance.
bool text_layout(std::string_view bytes, const StrokeFont& font, double height, const Vec3& p0, Vec3& p1, Vec3& p2);

// What a new text holds, at `point`: none for an empty string or one
// longer than 80 characters, a font that does not exist, a height outside
// 1-255 or a string that does not advance.
std::optional<TextPayload> text_payload_make(std::string_view bytes, int font, double height,
                                             TextJustification justification, const Vec3& point);

// From the glyph plane (x along the baseline, y up the cell, origin at the
// justified baseline start) to the coordinates of the text's points: a
// rotation and a translation. False when the baseline and height vectors
// do not span a plane.
bool text_frame(const TextPayload& text, Matrix4& frame);

// Appends the text's line segments (start, end, start, end, ...) in the
// coordinates of its points; returns how many were added. Nothing for a
// text whose baseline or height is shorter than 1e-6 or whose font cannot
// be loaded.
int text_strokes(const TextPayload& text, std::vector<Vec3>& ends);

// The segments of a text (its glyphs' strokes) or of a dimension (its
// label's strokes, then its lines and arrows), appended in the coordinates
// of its points; how many were added. None for another record or a font
// that cannot be loaded.
int text_lines_append(const ObjectRecord& record, std::vector<Vec3>& ends);

// A line set carrying the header (colour, flags, name, matrix, box) of a
// text or a dimension and its segments, outside any drawing: what drawing,
// hidden-line removal and export work on. None for another record or one
// whose font cannot be loaded.
std::optional<ObjectRecord> text_to_lines(const ObjectRecord& text);

// The height the edit dialog shows: |P2 - P0| to the nearest whole number.
int text_current_height(const TextPayload& text);

// Puts another string into a text in place: the insertion point, the
// height vector and the baseline's direction stay (so a turned, tilted or
// stretched text stays so); the baseline's length follows the new advance.
// False, with the text unchanged, for a string a text cannot hold or a text
// whose old baseline has no length or direction.
bool text_replace_string(TextPayload& text, std::string_view bytes);

}  // namespace fg
