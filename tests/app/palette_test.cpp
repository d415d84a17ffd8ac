#include <gtest/gtest.h>

#include <set>

#include "app/palette.h"
#include "platform/raster/raster_canvas.h"

namespace fg {
namespace {

TEST(PaletteLayout, ScalesRowsToTheClientHeightWithTheRemainderRule) {
    struct Case {
        int height, tall, short_height;
    };
    const Case cases[] = {
        {456, 26, 16},  // the design size
        {912, 52, 32},
        {500, 28, 18},  // 28 and 17 leave 11 over: the short rows take one more
        {480, 28, 16},  // 27 and 16 leave 12 over: the tall rows take one more
        {0, 0, 0},
        {-5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const PaletteLayout l = palette_layout(c.height);
        EXPECT_EQ(l.tall, c.tall);
        EXPECT_EQ(l.short_height, c.short_height);
        if (c.height > 0) {
            EXPECT_LE(palette_height(l), c.height);
        }
    }
}

TEST(PaletteLayout, EveryButtonHasItsOwnRectangleInTwoColumns) {
    const PaletteLayout l = palette_layout(456);
    std::set<std::pair<int, int>> corners;
    for (int b = kPaletteFirstButton; b <= kPaletteLastButton; ++b) {
        const ScreenRect r = palette_button_rect(l, b);
        ASSERT_FALSE(rect_is_empty(r)) << b;
        EXPECT_EQ(rect_width(r), 28);
        EXPECT_TRUE(corners.insert({r.left, r.top}).second) << b;
        EXPECT_EQ(palette_hit(l, {r.left + 3, r.top + 2}), b);
    }
    EXPECT_EQ(palette_button_rect(l, 139), (ScreenRect{0, 0, 28, 26}));
    EXPECT_EQ(palette_button_rect(l, 102), (ScreenRect{28, 26, 56, 52}));
    EXPECT_EQ(palette_button_rect(l, 123), (ScreenRect{0, 312, 28, 328}));
    EXPECT_EQ(palette_button_rect(l, 142), (ScreenRect{28, 440, 56, 456}));
    EXPECT_TRUE(rect_is_empty(palette_button_rect(l, 100)));
    EXPECT_TRUE(rect_is_empty(palette_button_rect(l, 143)));
}

TEST(PaletteHit, NothingBelowTheLastRowOrBesideTheSecondColumn) {
    const PaletteLayout l = palette_layout(456);
    EXPECT_EQ(palette_hit(l, {0, 0}), 139);
    EXPECT_EQ(palette_hit(l, {55, 455}), 142);
    EXPECT_EQ(palette_hit(l, {10, 456}), 0);
    EXPECT_EQ(palette_hit(l, {56, 10}), 0);
    EXPECT_EQ(palette_hit(l, {-1, 10}), 0);
    EXPECT_EQ(palette_hit(l, {10, -1}), 0);
}

std::set<int> pressed(const PaletteState& s) {
    std::set<int> out;
    for (int b = kPaletteFirstButton; b <= kPaletteLastButton; ++b)
        if (palette_is_pressed(s, b)) out.insert(b);
    return out;
}

TEST(PalettePress, FollowsEachButtonsGroup) {
    struct Case {
        const char* what;
        std::set<int> before;
        int button;
        std::set<int> after;
    };
    const Case cases[] = {
        {"tool group releases the other tools", {101, 126, 138}, 102, {102, 126, 138}},
        {"pressing a pressed tool keeps it", {102}, 102, {102}},
        {"view group", {126, 102}, 130, {130, 102}},
        {"toggle flips on", {}, 135, {135}},
        {"toggle flips off", {135, 126}, 135, {126}},
        {"vision toggles are independent", {111}, 112, {111, 112}},
        {"limb pair releases its partner", {121}, 122, {122}},
        {"limb pair flips itself off", {121}, 121, {}},
        {"snap group", {137, 102}, 141, {141, 102}},
        {"erase never stays pressed", {102}, 105, {102}},
        {"camera view needs a lens", {126}, 131, {126}},
        {"figure view needs a figure", {126}, 136, {126}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PaletteState s;
        for (int b : c.before) palette_set(s, b, true);
        palette_press(s, c.button, PalettePressConditions{});
        EXPECT_EQ(pressed(s), c.after);
    }
    PaletteState s;
    palette_set(s, 126, true);
    palette_press(s, 131, PalettePressConditions{true, false});
    EXPECT_EQ(pressed(s), (std::set<int>{131}));
}

TEST(PalettePaint, PressedButtonsShowTheirPictureInverted) {
    const PaletteLayout l = palette_layout(456);
    PaletteState s;
    palette_set(s, 102, true);
    Bitmap face = bitmap_make(28, 26, rgb_pack(192, 192, 192));
    RasterCanvas canvas(56, 456);
    std::set<std::string> missing;
    palette_paint(
        canvas, l, s, {0, 0, 56, 456},
        [&](const std::string& name) { return name == "FGICON2" || name == "FGICON1" ? &face : nullptr; },
        [&](const std::string& name) { missing.insert(name); });
    EXPECT_EQ(canvas.get_pixel({10, 38}), rgb_pack(192, 192, 192));  // 101 released
    EXPECT_EQ(canvas.get_pixel({38, 38}), rgb_pack(63, 63, 63));     // 102 pressed: inverted
    EXPECT_EQ(missing.count("FGICON3"), 1u);
    EXPECT_EQ(missing.count("FGICON2"), 0u);
}

}  // namespace
}  // namespace fg
