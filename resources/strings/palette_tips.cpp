#include "resources/strings/palette_tips.h"

#include <algorithm>
#include <iterator>

#include "resources/strings/string_table.h"

namespace fg {

namespace {

using B = PaletteButton;
using C = Command;

// In button order.
constexpr PaletteButtonText kButtons[] = {
    {B::Zoom, "Zoom", std::nullopt, "Zooms the view in or out about the point you click"},
    {B::Rotate, "Rotate", C::Rotate, {}},
    {B::AddFrame, "Record Frame", std::nullopt, "Adds the picture to the open recording as a frame"},
    {B::Reposition, "Reposition", C::Reposition, {}},
    {B::Erase, "Erase", C::Erase, {}},
    {B::Scale, "Scale", C::Scale, {}},
    {B::AddForce, "Add External Load", C::AddLoad, {}},
    {B::EditForce, "Edit External Load", C::EditLoad, {}},
    {B::PredictFeetForce, "Predict Feet Force", C::PredictFeetForce, {}},
    {B::JointSummary, "Summary", C::Summary, {}},
    {B::VisionOptimum, "Optimum Vision", C::VisionOptimum, {}},
    {B::VisionMaximum, "Maximum Vision", C::VisionMaximum, {}},
    {B::RangeLeftHand, "Left Hand Range", C::RangeLeftHand, {}},
    {B::RangeRightHand, "Right Hand Range", C::RangeRightHand, {}},
    {B::RangeLeftFoot, "Left Foot Range", C::RangeLeftFoot, {}},
    {B::RangeRightFoot, "Right Foot Range", C::RangeRightFoot, {}},
    {B::ReachLeft, "Reach Left", C::ReachLeft, {}},
    {B::ReachRight, "Reach Right", C::ReachRight, {}},
    {B::Text, "Text", C::Text, {}},
    {B::Sphere, "Sphere", std::nullopt, "Draws a sphere"},
    {B::LimbsSame, "Both Limbs the Same Way", std::nullopt, "Turns a left and a right limb together, the same way"},
    {B::LimbsOpposite, "Both Limbs Opposite Ways", std::nullopt,
     "Turns a left and a right limb together, in opposite ways"},
    {B::HideDimensions, "Hide Dimensions", std::nullopt, "Hides or shows every dimension"},
    {B::Dimension, "Dimension", std::nullopt, "Draws a dimension"},
    {B::ViewBack, "Back View", std::nullopt, "Shows the drawing from the back"},
    {B::ViewFront, "Front View", std::nullopt, "Shows the drawing from the front"},
    {B::ViewLeft, "Left View", std::nullopt, "Shows the drawing from the left"},
    {B::ViewRight, "Right View", std::nullopt, "Shows the drawing from the right"},
    {B::ViewBottom, "Bottom View", std::nullopt, "Shows the drawing from below"},
    {B::ViewTop, "Top View", std::nullopt, "Shows the drawing from above"},
    {B::ViewCamera, "Camera View", std::nullopt, "Shows the drawing through the camera"},
    {B::ViewUser, "User View", std::nullopt, "Shows the drawing from the user view's direction"},
    {B::TwoViews, "Two Views", std::nullopt, "Shows two views at once"},
    {B::FourViews, "Four Views", std::nullopt, "Shows four views at once"},
    {B::Stage, "Stage", std::nullopt, "Shows or hides the stage box"},
    {B::ViewHuman, "Human View", std::nullopt, "Shows the drawing through the current figure's eyes"},
    {B::SnapToEnd, "Snap to End Point", std::nullopt, "Snaps to the nearer end point of the line you pick"},
    {B::Floor, "Floor", std::nullopt, "Keeps new objects standing on the floor and shows the floor"},
    {B::AddFigure, "Add Figure", std::nullopt, "Places a new human figure"},
    {B::Select, "Select", std::nullopt, "Selects objects by picking them"},
    {B::SnapToGrid, "Snap to Grid", std::nullopt, "Snaps points to the grid"},
    {B::SnapToMiddle, "Snap to Midpoint", std::nullopt, "Snaps to the midpoint of the line you pick"},
};

constexpr PaletteButtonText kNoButton{};

}  // namespace

const PaletteButtonText& palette_button_text(PaletteButton button) {
    const auto it = std::find_if(std::begin(kButtons), std::end(kButtons),
                                 [button](const PaletteButtonText& b) { return b.button == button; });
    return it == std::end(kButtons) ? kNoButton : *it;
}

std::string_view palette_button_name(PaletteButton button) { return palette_button_text(button).name; }

std::string palette_button_help(PaletteButton button) {
    const PaletteButtonText& b = palette_button_text(button);
    if (b.command) {
        const auto text = string_table_find(*b.command);
        return text ? std::string(*text) : std::string();
    }
    return std::string(b.help);
}

std::string palette_button_tooltip(PaletteButton button) {
    const PaletteButtonText& b = palette_button_text(button);
    if (b.button == PaletteButton::None) return {};
    return std::string(b.name) + "\n" + palette_button_help(button);
}

}  // namespace fg
