#pragma once
// The fixed 16-colour palette used wherever a colour number is read or
// written (body data files, DXF colour numbers, old drawings). Colours are
// 0x00BBGGRR, red in the low byte.

#include "base/rgb.h"

namespace fg {

inline constexpr int kPaletteSize = 16;

// The RGB of indices 1-15; black for any other index.
Rgb palette_color(int index);
// The index whose RGB matches exactly; 0 for black and every other colour.
int palette_index(Rgb color);

}  // namespace fg
