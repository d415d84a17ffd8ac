#include "resources/strings/palette_tips.h"

#include <algorithm>
#include <iterator>

#include "resources/strings/string_table.h"

namespace fg {

namespace {

// In button order.
constexpr PaletteButtonText kButtons[] = {
    {101, "Zoom", 0, "Zooms the view in or out about the point you click"},
    {102, "Rotate", 4029, {}},
    {103, "Record Frame", 0, "Adds the picture to the open recording as a frame"},
    {104, "Reposition", 4027, {}},
    {105, "Erase", 4035, {}},
    {106, "Scale", 4030, {}},
    {107, "Add External Load", 4138, {}},
    {108, "Edit External Load", 4139, {}},
    {109, "Predict Feet Force", 4184, {}},
    {110, "Summary", 4160, {}},
    {111, "Optimum Vision", 4074, {}},
    {112, "Maximum Vision", 4075, {}},
    {113, "Left Hand Range", 4076, {}},
    {114, "Right Hand Range", 4077, {}},
    {115, "Left Foot Range", 4078, {}},
    {116, "Right Foot Range", 4079, {}},
    {117, "Reach Left", 4121, {}},
    {118, "Reach Right", 4122, {}},
    {119, "Text", 4163, {}},
    {120, "Sphere", 0, "Draws a sphere"},
    {121, "Both Limbs the Same Way", 0, "Turns a left and a right limb together, the same way"},
    {122, "Both Limbs Opposite Ways", 0, "Turns a left and a right limb together, in opposite ways"},
    {123, "Hide Dimensions", 0, "Hides or shows every dimension"},
    {124, "Dimension", 0, "Draws a dimension"},
    {125, "Back View", 0, "Shows the drawing from the back"},
    {126, "Front View", 0, "Shows the drawing from the front"},
    {127, "Left View", 0, "Shows the drawing from the left"},
    {128, "Right View", 0, "Shows the drawing from the right"},
    {129, "Bottom View", 0, "Shows the drawing from below"},
    {130, "Top View", 0, "Shows the drawing from above"},
    {131, "Camera View", 0, "Shows the drawing through the camera"},
    {132, "User View", 0, "Shows the drawing from the user view's direction"},
    {133, "Two Views", 0, "Shows two views at once"},
    {134, "Four Views", 0, "Shows four views at once"},
    {135, "Stage", 0, "Shows or hides the stage box"},
    {136, "Human View", 0, "Shows the drawing through the current figure's eyes"},
    {137, "Snap to End Point", 0, "Snaps to the nearer end point of the line you pick"},
    {138, "Floor", 0, "Keeps new objects standing on the floor and shows the floor"},
    {139, "Add Figure", 0, "Places a new human figure"},
    {140, "Select", 0, "Selects objects by picking them"},
    {141, "Snap to Grid", 0, "Snaps points to the grid"},
    {142, "Snap to Midpoint", 0, "Snaps to the midpoint of the line you pick"},
};

constexpr PaletteButtonText kNoButton{};

}  // namespace

const PaletteButtonText& palette_button_text(int button) {
    const auto it = std::find_if(std::begin(kButtons), std::end(kButtons),
                                 [button](const PaletteButtonText& b) { return b.button == button; });
    return it == std::end(kButtons) ? kNoButton : *it;
}

std::string_view palette_button_name(int button) { return palette_button_text(button).name; }

std::string palette_button_help(int button) {
    const PaletteButtonText& b = palette_button_text(button);
    if (b.command != 0) {
        const auto text = string_table_find(b.command);
        return text ? std::string(*text) : std::string();
    }
    return std::string(b.help);
}

std::string palette_button_tooltip(int button) {
    const PaletteButtonText& b = palette_button_text(button);
    if (b.button == 0) return {};
    return std::string(b.name) + "\n" + palette_button_help(button);
}

}  // namespace fg
