#pragma once
// Large lettering for the start-up, closing and About pictures: a small
// stroke alphabet drawn with a round pen, meant to be rendered supersampled.
// It holds only the letters the pictures use; others are skipped with a
// blank advance so a missing letter shows as a gap, never as garbage.

#include <string_view>

#include "platform/canvas.h"

namespace fg {

struct LetteringStyle {
    int cap_height = 40;  // pixels from the base line to the top of a capital
    int pen_width = 5;    // stroke thickness in pixels
    Rgb color = kRgbBlack;
};

// Draws text with the base line's left end at `baseline_left`.
void lettering_draw(Canvas& c, ScreenPoint baseline_left, std::string_view text, const LetteringStyle& style);
// The text's advance width in pixels (without the pen's overhang).
int lettering_width(std::string_view text, const LetteringStyle& style);
// Whether the alphabet has a letter for the character (space counts).
bool lettering_has(char ch);

}  // namespace fg
