/*
 * Checks the palette's layout, hit test, button groups and painting as plain functions, with no
 * shell or window. A client height gives a layout, the layout gives each button's rectangle, and
 * hit testing and painting work from that same layout. Which buttons are down is held in a
 * separate state that presses change and painting reads. Most expected numbers rest on the design
 * height of 456, where rows are 26 or 16 high.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/palette.h"
#include "platform/raster/raster_canvas.h"

namespace fg {
namespace {

using B = PaletteButton;

// There are 12 tall and 9 short rows, and 12 x 26 + 9 x 16 = 456. At height 500 the scaled rows
// round down to 28 and 17, using 336 + 153 = 489. The 11 left over cannot give all 12 tall rows
// one more, but they can give it to the 9 short ones. At 480 the remainder is 12, so the tall rows
// get it.
TEST(PaletteLayout, ScalesRowsToTheClientHeightWithTheRemainderRule) {
    struct Case {
        int height, tall, short_height;
    };
    const Case cases[] = {
        {456, 26, 16},                 // the design size
        {912, 52, 32}, {500, 28, 18},  // 28 and 17 leave 11 over: the short rows take one more
        {480, 28, 16},                 // 27 and 16 leave 12 over: the tall rows take one more
        {0, 0, 0},     {-5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const PaletteLayout l = palette_layout(c.height);
        EXPECT_EQ(l.tall, c.tall);
        EXPECT_EQ(l.short_height, c.short_height);
        // Left out for heights of zero or less: an empty palette is 0 high, which is still more
        // than -5.
        if (c.height > 0) {
            EXPECT_LE(palette_height(l), c.height);
        }
    }
}

TEST(PaletteLayout, EveryButtonHasItsOwnRectangleInTwoColumns) {
    const PaletteLayout l = palette_layout(456);
    std::set<std::pair<int, int>> corners;
    ASSERT_EQ(palette_buttons().size(), 42u);
    for (PaletteButton b : palette_buttons()) {
        const int n = palette_button_number(b);
        const ScreenRect r = palette_button_rect(l, b);
        ASSERT_FALSE(rect_is_empty(r)) << n;
        EXPECT_EQ(rect_width(r), 28);
        EXPECT_EQ(r.left, n % 2 == 1 ? 0 : 28) << "odd numbers in the left column: " << n;
        // The insert fails if an earlier button already has this corner, so two buttons in one
        // place are caught.
        EXPECT_TRUE(corners.insert({r.left, r.top}).second) << n;
        EXPECT_EQ(palette_hit(l, {r.left + 3, r.top + 2}), b);
    }
    EXPECT_EQ(palette_button_rect(l, B::AddFigure), (ScreenRect{0, 0, 28, 26}));
    EXPECT_EQ(palette_button_rect(l, B::Rotate), (ScreenRect{28, 26, 56, 52}));
    // Twelve tall rows end at 12 x 26 = 312, where the first short row begins.
    EXPECT_EQ(palette_button_rect(l, B::HideDimensions), (ScreenRect{0, 312, 28, 328}));
    EXPECT_EQ(palette_button_rect(l, B::SnapToMiddle), (ScreenRect{28, 440, 56, 456}));
    EXPECT_TRUE(rect_is_empty(palette_button_rect(l, B::None)));
    // A number past the last button gets an empty rectangle, just as None does.
    EXPECT_TRUE(rect_is_empty(palette_button_rect(l, PaletteButton{kPaletteLastButton + 1})));
}

TEST(PaletteHit, NothingBelowTheLastRowOrBesideTheSecondColumn) {
    const PaletteLayout l = palette_layout(456);
    EXPECT_EQ(palette_hit(l, {0, 0}), B::AddFigure);
    // Right and bottom edges are exclusive: 55 and 455 still hit the last button, while 56 and 456
    // miss.
    EXPECT_EQ(palette_hit(l, {55, 455}), B::SnapToMiddle);
    EXPECT_EQ(palette_hit(l, {10, 456}), B::None);
    EXPECT_EQ(palette_hit(l, {56, 10}), B::None);
    EXPECT_EQ(palette_hit(l, {-1, 10}), B::None);
    EXPECT_EQ(palette_hit(l, {10, -1}), B::None);
}

// Collects the whole set of pressed buttons, so a comparison also fails on a button that should
// have been released.
std::set<PaletteButton> pressed(const PaletteState& s) {
    std::set<PaletteButton> out;
    for (PaletteButton b : palette_buttons())
        if (palette_is_pressed(s, b)) out.insert(b);
    return out;
}

TEST(PalettePress, FollowsEachButtonsGroup) {
    struct Case {
        const char* what;
        std::set<PaletteButton> before;
        PaletteButton button;
        std::set<PaletteButton> after;
    };
    const Case cases[] = {
        {"tool group releases the other tools",
         {B::Zoom, B::ViewFront, B::Floor},
         B::Rotate,
         {B::Rotate, B::ViewFront, B::Floor}},
        {"pressing a pressed tool keeps it", {B::Rotate}, B::Rotate, {B::Rotate}},
        {"view group", {B::ViewFront, B::Rotate}, B::ViewTop, {B::ViewTop, B::Rotate}},
        {"toggle flips on", {}, B::Stage, {B::Stage}},
        {"toggle flips off", {B::Stage, B::ViewFront}, B::Stage, {B::ViewFront}},
        {"vision toggles are independent", {B::VisionOptimum}, B::VisionMaximum, {B::VisionOptimum, B::VisionMaximum}},
        {"limb pair releases its partner", {B::LimbsSame}, B::LimbsOpposite, {B::LimbsOpposite}},
        {"limb pair flips itself off", {B::LimbsSame}, B::LimbsSame, {}},
        {"snap group", {B::SnapToEnd, B::Rotate}, B::SnapToGrid, {B::SnapToGrid, B::Rotate}},
        {"erase never stays pressed", {B::Rotate}, B::Erase, {B::Rotate}},
        {"camera view needs a lens", {B::ViewFront}, B::ViewCamera, {B::ViewFront}},
        {"figure view needs a figure", {B::ViewFront}, B::ViewHuman, {B::ViewFront}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PaletteState s;
        for (PaletteButton b : c.before) palette_set(s, b, true);
        // Default conditions offer neither a lens nor a figure, which is why the last two cases
        // keep the front view.
        palette_press(s, c.button, PalettePressConditions{});
        EXPECT_EQ(pressed(s), c.after);
    }
    PaletteState s;
    palette_set(s, B::ViewFront, true);
    // With the first condition met, the camera view is accepted and releases the front view like
    // any other of its group.
    palette_press(s, B::ViewCamera, PalettePressConditions{true, false});
    EXPECT_EQ(pressed(s), (std::set<PaletteButton>{B::ViewCamera}));
}

TEST(PalettePaint, PressedButtonsShowTheirPictureInverted) {
    const PaletteLayout l = palette_layout(456);
    PaletteState s;
    palette_set(s, B::Rotate, true);
    // As large as one tall button at the design height.
    Bitmap face = bitmap_make(28, 26, rgb_pack(192, 192, 192));
    RasterCanvas canvas(56, 456);
    std::set<std::string> missing;
    palette_paint(
        canvas, l, s, {0, 0, 56, 456},
        [&](const std::string& name) { return name == "FGICON2" || name == "FGICON1" ? &face : nullptr; },
        [&](const std::string& name) { missing.insert(name); });
    EXPECT_EQ(canvas.get_pixel({10, 38}), rgb_pack(192, 192, 192));  // Zoom released
    // Each channel is inverted: 255 - 192 = 63.
    EXPECT_EQ(canvas.get_pixel({38, 38}), rgb_pack(63, 63, 63));     // Rotate pressed: inverted
    // Pictures the lookup cannot find are reported by name; the set folds repeated reports into
    // one.
    EXPECT_EQ(missing.count("FGICON3"), 1u);
    EXPECT_EQ(missing.count("FGICON2"), 0u);
}

}  // namespace
}  // namespace fg
