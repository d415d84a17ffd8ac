#pragma once
// The tool palette: 42 buttons numbered 101-142 in two columns, twelve rows
// of tall buttons over nine rows of short ones, each with a pressed state.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/types.h"
#include "resources/menus/palette_buttons.h"

namespace fg {

inline constexpr int kPaletteButtonWidth = 28;
inline constexpr int kPaletteWidth = 2 * kPaletteButtonWidth;
inline constexpr int kPaletteTallRows = 12;
inline constexpr int kPaletteShortRows = 9;
inline constexpr int kPaletteDesignTall = 26;
inline constexpr int kPaletteDesignShort = 16;

// Button heights for a given client height.
struct PaletteLayout {
    int tall = kPaletteDesignTall;
    int short_height = kPaletteDesignShort;
};

PaletteLayout palette_layout(int client_height);
int palette_height(const PaletteLayout& layout);
// The button's rectangle in palette pixels; empty for a number that is no button.
ScreenRect palette_button_rect(const PaletteLayout& layout, PaletteButton button);
// The button under a palette pixel, or None.
PaletteButton palette_hit(const PaletteLayout& layout, ScreenPoint p);
// The picture a button shows: "FGICON" + (number - 100), "SELECT" for Select.
std::string palette_picture_name(PaletteButton button);

struct PaletteState {
    std::array<bool, kPaletteButtonCount> pressed{};
};

// Every button, in the order of their numbers.
const std::vector<PaletteButton>& palette_buttons();
bool palette_is_button(PaletteButton button);
bool palette_is_pressed(const PaletteState& state, PaletteButton button);
// The pressed button of the tool group (Zoom ... Select), or None.
PaletteButton palette_pressed_tool(const PaletteState& state);
// Sets one button's state directly, without the group rules.
void palette_set(PaletteState& state, PaletteButton button, bool pressed);

// What the press rules need to know about the program.
struct PalettePressConditions {
    bool camera_lens_set = false;     // the CAMERA view only with a lens
    bool has_current_figure = false;  // the HUMAN view only with a figure
};

// A click's effect on the pressed states, by the button's group. Returns the
// buttons whose state changed (empty when the press is refused).
std::vector<PaletteButton> palette_press(PaletteState& state, PaletteButton button,
                                         const PalettePressConditions& conditions);

// Draws the buttons inside `area` (palette pixels): each picture stretched
// to its button, inverted while pressed, with a raised or sunken edge.
// picture(name) gives the picture or none; a missing one is reported once
// through missing(name) and the button is drawn blank.
void palette_paint(Canvas& canvas, const PaletteLayout& layout, const PaletteState& state, const ScreenRect& area,
                   const std::function<const Bitmap*(const std::string&)>& picture,
                   const std::function<void(const std::string&)>& missing);

}  // namespace fg
