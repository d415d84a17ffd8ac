#pragma once
// The program's pictures: palette button faces, the start-up and closing
// pictures, the window icon, the About box picture, the tool cursors and the
// XOR markers of camera and light. They are drawn in code on demand, so the
// same name always gives the same pixels on every machine.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/types.h"

namespace fg {

// The picture the program names ("FGICON1", "SELECT", "FGPLOGO", ...);
// none for a name it does not know. Names match exactly, letter case too.
std::optional<Bitmap> picture_find(std::string_view name);
// Every name picture_find draws, in a stable order.
std::vector<std::string_view> picture_names();

// Cursor pictures mark their see-through pixels with this colour (magenta):
// whoever turns one into a real cursor makes exactly these pixels transparent.
inline constexpr Rgb kPictureTransparentKey = rgb_pack(255, 0, 255);

struct CursorPicture {
    Bitmap bitmap;         // 32 x 32; kPictureTransparentKey where the cursor is see-through
    ScreenPoint hot_spot;  // the pixel that points
};

// "PENCILCUR", "CAMERACUR" or "LIGHTCUR"; none for any other name.
std::optional<CursorPicture> cursor_picture_find(std::string_view name);
std::vector<std::string_view> cursor_picture_names();

}  // namespace fg
