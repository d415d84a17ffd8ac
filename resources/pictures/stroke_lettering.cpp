/*
 * Draws text as pen strokes. Each character is turned into polylines on a grid where a capital is
 * 40 units tall, and these are scaled to the requested cap height and handed to kit_polyline.
 * Measuring and drawing share the same glyph widths, spacing and rounding, so text placed after a
 * measured word lines up with it. Glyphs are rebuilt on every call, and no state is kept between
 * calls.
 */
#include "resources/pictures/stroke_lettering.h"

#include <vector>

#include "resources/pictures/picture_kit.h"

namespace fg {

namespace {

// Glyph space: capitals span y = 0 (top) to 40 (base line); small letters
// rise to y = 12; descenders reach y = 52. x runs from 0 to the glyph width.
using Stroke = std::vector<ScreenPoint>;

// The width is the advance to the next letter, not the extent of the strokes: F reaches x = 24
// with a width of 22, and i has width 0, so only the spacing follows it.
struct Glyph {
    int width = 0;
    std::vector<Stroke> strokes;
};

// Angles count with y up, so a falling angle runs clockwise on screen: the bowl of D goes from 90
// to -90, from (10, 0) through (30, 20) to (10, 40).
Stroke arc(int cx, int cy, int rx, int ry, int a0, int a1) { return kit_arc({cx, cy}, rx, ry, a0, a1, 15); }
// Makes one continuous stroke; a gap between the end of a and the start of b is bridged by a
// straight segment.
Stroke join(Stroke a, const Stroke& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Glyph glyph_of(char ch) {
    switch (ch) {
        case ' ': return {14, {}};
        case '-': return {16, {{{2, 26}, {14, 26}}}};
        case '.': return {2, {{{1, 39}, {1, 40}}}};
        case '3': return {25, {join(arc(12, 10, 12, 10, 150, -90), arc(12, 29, 13, 11, 90, -150))}};
        case 'D':
            return {30, {join(join(Stroke{{0, 40}, {0, 0}, {10, 0}}, arc(10, 20, 20, 20, 90, -90)), Stroke{{0, 40}})}};
        case 'F': return {22, {{{24, 0}, {0, 0}, {0, 40}}, {{0, 19}, {18, 19}}}};
        case 'O': return {36, {arc(18, 20, 18, 20, 0, 360)}};
        case 'P':
            return {27, {join(Stroke{{0, 40}, {0, 0}, {15, 0}}, join(arc(15, 11, 12, 11, 90, -90), Stroke{{0, 22}}))}};
        case 'R':
            return {28,
                    {join(Stroke{{0, 40}, {0, 0}, {15, 0}}, join(arc(15, 11, 12, 11, 90, -90), Stroke{{0, 22}})),
                     {{14, 22}, {28, 40}}}};
        case 'T': return {28, {{{0, 0}, {28, 0}}, {{14, 0}, {14, 40}}}};
        case 'a': return {24, {arc(12, 26, 12, 14, 0, 360), {{24, 12}, {24, 40}}}};
        case 'c': return {24, {arc(13, 26, 13, 14, 45, 315)}};
        case 'd': return {24, {arc(12, 26, 12, 14, 0, 360), {{24, 0}, {24, 40}}}};
        case 'e': return {26, {join(Stroke{{0, 26}, {26, 26}}, arc(13, 26, 13, 14, 0, 315))}};
        case 'f': return {16, {join(Stroke{{5, 40}, {5, 9}}, arc(14, 9, 9, 9, 180, 45)), {{0, 14}, {15, 14}}}};
        case 'g':
            return {24, {arc(12, 26, 12, 14, 0, 360), join(Stroke{{24, 12}, {24, 44}}, arc(12, 44, 12, 8, 0, -150))}};
        case 'h': return {22, {{{0, 0}, {0, 40}}, join(arc(11, 23, 11, 11, 180, 0), Stroke{{22, 40}})}};
        case 'i': return {0, {{{0, 12}, {0, 40}}, {{0, 1}, {0, 2}}}};
        case 'k': return {22, {{{0, 0}, {0, 40}}, {{21, 12}, {0, 30}}, {{8, 24}, {23, 40}}}};
        case 'm':
            return {38,
                    {{{0, 12}, {0, 40}},
                     join(arc(9, 22, 9, 10, 180, 0), Stroke{{18, 40}}),
                     join(arc(28, 22, 10, 10, 180, 0), Stroke{{38, 40}})}};
        case 'n': return {22, {{{0, 12}, {0, 40}}, join(arc(11, 23, 11, 11, 180, 0), Stroke{{22, 40}})}};
        case 'o': return {26, {arc(13, 26, 13, 14, 0, 360)}};
        case 'r': return {16, {{{0, 12}, {0, 40}}, arc(14, 26, 14, 12, 180, 75)}};
        case 's': return {22, {join(arc(11, 19, 10, 7, 30, 270), arc(11, 33, 11, 7, 90, -150))}};
        case 't': return {15, {join(Stroke{{6, 2}, {6, 33}}, arc(13, 33, 7, 7, 180, 285)), {{0, 12}, {15, 12}}}};
        case 'u': return {22, {join(Stroke{{0, 12}, {0, 29}}, arc(11, 29, 11, 11, 180, 360)), {{22, 12}, {22, 40}}}};
        case 'y': return {24, {{{0, 12}, {12, 38}}, {{24, 12}, {9, 47}, {5, 52}, {0, 52}}}};
        default: return {14, {}};
    }
}

constexpr int kSpacing = 11;  // between letters, in glyph units

// Adding 20, half of the divisor, rounds non-negative units to the nearest pixel: 11 units at cap
// height 90 give 1010 / 40 = 25.
int scaled(int units, int cap_height) { return (units * cap_height + 20) / 40; }

}  // namespace

// The space is tested by itself because it has no strokes, just like an unknown character.
bool lettering_has(char ch) { return ch == ' ' || !glyph_of(ch).strokes.empty(); }

int lettering_width(std::string_view text, const LetteringStyle& style) {
    int units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        units += glyph_of(text[i]).width;
        // No spacing after the last letter: "PRO" is 27 + 11 + 28 + 11 + 36 = 113 units, or 254
        // pixels at cap height 90.
        if (i + 1 < text.size()) units += kSpacing;
    }
    return scaled(units, style.cap_height);
}

void lettering_draw(Canvas& c, ScreenPoint baseline_left, std::string_view text, const LetteringStyle& style) {
    int x_units = 0;
    // Glyph y = 40 scales to exactly cap_height and so lands on the base line; larger values hang
    // below it.
    const int top = baseline_left.y - style.cap_height;
    for (char ch : text) {
        const Glyph g = glyph_of(ch);
        for (const Stroke& s : g.strokes) {
            std::vector<ScreenPoint> pts;
            pts.reserve(s.size());
            // The pen position stays in glyph units and is scaled together with the point, so
            // rounding errors don't add up from letter to letter.
            for (ScreenPoint p : s)
                pts.push_back(
                    {baseline_left.x + scaled(x_units + p.x, style.cap_height), top + scaled(p.y, style.cap_height)});
            kit_polyline(c, pts, style.color, style.pen_width);
        }
        x_units += g.width + kSpacing;
    }
}

}  // namespace fg
