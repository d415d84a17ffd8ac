// View Picture: the head view painted at the screen's size, the view itself
// untouched.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "../render/scene.h"
#include "headless_shell.h"
#include "view/view.h"

namespace fg {
namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

struct ViewPicture : test::HeadlessShell {
    void SetUp() override {
        headless.screen.metrics.width_px = kScreenWidth;
        headless.screen.metrics.height_px = kScreenHeight;
        start_shell();
    }
    View& head() { return *app.views.list[0]; }
};

bool has_colour(const Bitmap& b) {
    for (Rgb p : b.pixels)
        if (p != kRgbWhite) return true;
    return false;
}

struct Case {
    const char* name;
    int render_mode;
    bool human_view;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ViewPictureCases : public ViewPicture, public ::testing::WithParamInterface<Case> {};

// The full-screen picture holds the head view's own paint, moved so that the
// view's centre lands in the middle of the screen.
TEST_P(ViewPictureCases, ShowsTheHeadViewsSceneCentredOnTheScreen) {
    const Case& c = GetParam();
    test::add_box(app.drawing, ObjectType::Solid, {-10, 40, -5}, {10, 60, 5}, rgb_pack(0, 128, 0));
    test::add_box(app.drawing, ObjectType::Solid, {4, 45, 5}, {12, 52, 12}, rgb_pack(200, 0, 0));
    if (c.human_view) {
        app.drawing.current_figure = test::add_block_figure(app.drawing, 0, 1);
        test::add_box(app.drawing, ObjectType::Solid, {-6, 52, 42}, {6, 64, 54}, rgb_pack(0, 0, 200));
        palette_click(app, PaletteButton::ViewHuman);
        ASSERT_EQ(view_name(head()), "HUMAN");
    }
    dispatch_command(app, shade_command_for(c.render_mode));
    ASSERT_EQ(view_render_mode(head()), c.render_mode);
    app.drawing.modified = false;
    surface_invalidate_all(*head().surface);
    surface_flush_paint(*head().surface);
    const Bitmap own = surface_image(*head().surface);

    struct Kept {
        ScreenRect canvas;
        ScreenPoint centre_px;
        float extent, scale;
        std::uint8_t flags;
        Matrix4 matrix;
    } const before{head().canvas, head().centre_px, head().extent, head().scale, head().flags, head().matrix};
    dispatch_command(app, Command::ViewPicture);

    EXPECT_TRUE(headless.messages.shown.empty());
    ASSERT_EQ(window.full_screen_pictures.size(), 1u);
    const Bitmap& picture = window.full_screen_pictures[0];
    EXPECT_EQ(picture.width, kScreenWidth);
    EXPECT_EQ(picture.height, kScreenHeight);

    const int half = 100;
    const ScreenPoint at = head().centre_px;
    ASSERT_TRUE(bitmap_contains(own, at.x - half, at.y - half) && bitmap_contains(own, at.x + half, at.y + half));
    const Bitmap expected = bitmap_crop(own, {at.x - half, at.y - half, at.x + half, at.y + half});
    ASSERT_TRUE(has_colour(expected));
    const int mx = kScreenWidth / 2, my = kScreenHeight / 2;
    EXPECT_TRUE(bitmap_crop(picture, {mx - half, my - half, mx + half, my + half}) == expected);

    // The view is as it was, and nothing counts as a change to the drawing.
    const View& v = head();
    EXPECT_EQ(v.canvas, before.canvas);
    EXPECT_EQ(v.centre_px, before.centre_px);
    EXPECT_EQ(v.scale, before.scale);
    EXPECT_EQ(v.extent, before.extent);
    EXPECT_EQ(v.flags, before.flags);
    EXPECT_EQ(std::memcmp(v.matrix.m, before.matrix.m, sizeof v.matrix.m), 0);
    EXPECT_FALSE(app.drawing.modified);
    EXPECT_EQ(headless.cursors.wait_depth, 0);
}

INSTANTIATE_TEST_SUITE_P(RenderModesAndViews, ViewPictureCases,
                         ::testing::Values(Case{"Frame", kRenderFrame, false}, Case{"QuickShade", kRenderQuick, false},
                                           Case{"Silhouette", kRenderSilhouette, false},
                                           Case{"QuickShadeHuman", kRenderQuick, true}),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// Selection marks help editing; the picture is for looking at.
TEST_F(ViewPicture, LeavesTheSelectionMarksOut) {
    ObjectRecord* box = test::add_box(app.drawing, ObjectType::Solid, {-10, 40, -5}, {10, 60, 5}, rgb_pack(0, 128, 0));
    dispatch_command(app, Command::ViewPicture);
    box->flags |= kFlagSelected;
    dispatch_command(app, Command::ViewPicture);
    ASSERT_EQ(window.full_screen_pictures.size(), 2u);
    EXPECT_TRUE(has_colour(window.full_screen_pictures[0]));
    EXPECT_TRUE(window.full_screen_pictures[1] == window.full_screen_pictures[0]);
}

}  // namespace
}  // namespace fg
