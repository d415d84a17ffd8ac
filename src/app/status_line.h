#pragma once
// The two-line status line at the bottom of the main window: prompts and
// messages on the first line, the coordinate readout on the second.

#include <string>
#include <string_view>

#include "platform/canvas.h"

namespace fg {

// Every line is padded to this many characters so a new text covers the old.
inline constexpr std::size_t kStatusLineLength = 131;

struct StatusLine {
    std::string lines[2] = {std::string(kStatusLineLength, ' '), std::string(kStatusLineLength, ' ')};
};

enum StatusMode : int { kStatusFirst = 1, kStatusSecond = 2, kStatusClearFirst = 3, kStatusClearSecond = 4 };

// Mode 1 writes the first line, 2 the second, 3 and 4 clear them; other
// modes do nothing. Returns whether a line changed.
bool status_line_write(StatusLine& status, std::string_view text, int mode);

// The visible text of a line (the padding removed).
std::string status_line_text(const StatusLine& status, int line);

// Draws both lines into the status window's canvas.
void status_line_paint(Canvas& canvas, const StatusLine& status);

}  // namespace fg
