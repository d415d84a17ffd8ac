#pragma once
// The painters behind picture_find and cursor_picture_find, one file each
// for the palette faces, the large pictures and the cursors and markers.

#include <optional>
#include <string_view>

#include "platform/bitmap.h"
#include "resources/pictures/pictures.h"

namespace fg {

// Palette button faces at their design size.
inline constexpr int kPaletteIconWidth = 28;
inline constexpr int kPaletteTallHeight = 26;
inline constexpr int kPaletteShortHeight = 16;

// The face of "FGICON<number>" (1-39, 41, 42); none for other numbers.
std::optional<Bitmap> paint_palette_icon(int number);
Bitmap paint_select_icon();  // "SELECT"

Bitmap paint_window_icon(int size);  // "FGWIN" (32) and "FGWIN16" (16)
Bitmap paint_startup_picture();      // "FGPLOGO"
Bitmap paint_goodbye_picture();      // "GOODBYE"
Bitmap paint_about_picture();        // "DEVERI"

// The XOR markers drawn centred on a camera or a light in a view: black
// background (left alone by XOR), the mark in light colours.
Bitmap paint_camera_marker();      // "CAMERA"
Bitmap paint_light_marker();       // "LIGHT"
Bitmap paint_spin_arrow(bool up);  // "UP", "DOWN"

// The recording editor's button faces "ANIARROW", "ANI_ESC", "ANIMINUS",
// "ANIRETUR", "ANITIME"; none for other names.
inline constexpr int kRecordingButtonWidth = 20;
inline constexpr int kRecordingButtonHeight = 16;
std::optional<Bitmap> paint_recording_button(std::string_view name);

CursorPicture paint_pencil_cursor();  // "PENCILCUR"
CursorPicture paint_camera_cursor();  // "CAMERACUR"
CursorPicture paint_light_cursor();   // "LIGHTCUR"

}  // namespace fg
