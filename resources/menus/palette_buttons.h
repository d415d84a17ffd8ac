#pragma once
// The tool palette's buttons by name. A button's number chooses its picture
// ("FGICON" + number - 100) and its place (odd numbers in the left column),
// so each name keeps the number it has always had.

namespace fg {

enum class PaletteButton : int {
    None = 0,  // no button (a click beside the buttons)
    Zoom = 101,
    Rotate = 102,
    AddFrame = 103,
    Reposition = 104,
    Erase = 105,
    Scale = 106,
    AddForce = 107,
    EditForce = 108,
    PredictFeetForce = 109,
    JointSummary = 110,
    VisionOptimum = 111,
    VisionMaximum = 112,
    RangeLeftHand = 113,
    RangeRightHand = 114,
    RangeLeftFoot = 115,
    RangeRightFoot = 116,
    ReachLeft = 117,
    ReachRight = 118,
    Text = 119,
    Sphere = 120,
    LimbsSame = 121,
    LimbsOpposite = 122,
    HideDimensions = 123,
    Dimension = 124,
    // The single views in the order of the view types (BACK is type 0).
    ViewBack = 125,
    ViewFront = 126,
    ViewLeft = 127,
    ViewRight = 128,
    ViewBottom = 129,
    ViewTop = 130,
    ViewCamera = 131,
    ViewUser = 132,
    TwoViews = 133,
    FourViews = 134,
    Stage = 135,
    ViewHuman = 136,
    SnapToEnd = 137,
    Floor = 138,
    AddFigure = 139,
    Select = 140,
    SnapToGrid = 141,
    SnapToMiddle = 142,
};

inline constexpr int kPaletteFirstButton = 101;
inline constexpr int kPaletteLastButton = 142;
inline constexpr int kPaletteButtonCount = kPaletteLastButton - kPaletteFirstButton + 1;

constexpr int palette_button_number(PaletteButton b) { return static_cast<int>(b); }

// The button of a number; None for a number that is no button.
constexpr PaletteButton palette_button_of(int number) {
    return number >= kPaletteFirstButton && number <= kPaletteLastButton ? PaletteButton{number} : PaletteButton::None;
}

// The single-view button of a view type from BACK (0) to USER (7).
constexpr PaletteButton palette_view_button(int view_type) {
    return PaletteButton{palette_button_number(PaletteButton::ViewBack) + view_type};
}

}  // namespace fg
