// Layouts, the scale of small viewports, swapping views by a click, zoom and
// its previous state, and scrolling the head view.

#include <gtest/gtest.h>

#include <string>

#include "view/view_layout.h"
#include "view/zoom.h"

namespace fg {
namespace {

struct LayoutFixture : ::testing::Test {
    Drawing drawing;
    Views views;
    std::vector<std::string> errors;
    // A 1280 x 1000 main window client area.
    ScreenRect area;
    void SetUp() override {
        views.drawing = &drawing;
        views.show_error = [this](std::string_view m) { errors.emplace_back(m); };
        area = views_area(views, 1280, 1000);
    }
    void layout(int count, std::vector<int> types) {
        views_layout(views, count, types, kRenderFrame, kNewDrawingCentre, kNewDrawingExtent, area);
    }
};

TEST_F(LayoutFixture, ViewportRectangles) {
    EXPECT_EQ(area, (ScreenRect{56, 0, 1280, 972}));
    // a = 1224 / 3 = 408, b = 972 / 3 = 324.
    struct Case {
        int count, index;
        ScreenRect rect;
    };
    const Case cases[] = {
        {1, 0, {56, 0, 1280, 972}},  {2, 0, {669, 0, 1280, 972}}, {2, 1, {56, 0, 667, 972}},
        {4, 0, {465, 0, 1280, 972}}, {4, 1, {56, 0, 463, 323}},   {4, 2, {56, 325, 463, 647}},
        {4, 3, {56, 649, 463, 972}},
    };
    for (const Case& c : cases) EXPECT_EQ(viewport_rect(c.count, c.index, area), c.rect) << c.count << "/" << c.index;
}

TEST_F(LayoutFixture, FourViewsSmallOnesAtAThirdOfTheScale) {
    layout(4, {kViewFront, kViewLeft, kViewTop, kViewUser});
    ASSERT_EQ(view_count(views), 4);
    const View& head = *views.list[0];
    EXPECT_EQ(views.current, &head);
    const ViewMetrics& m = views.metrics;
    const int canvas_w = m.full_client_width - m.palette_width - m.vscroll_width;
    const int canvas_h = m.full_client_height - 2 * m.dialog_base_height - m.hscroll_height - m.menu_height - 2;
    EXPECT_EQ(head.canvas, (ScreenRect{0, 0, canvas_w * 2 / 3, canvas_h}));
    EXPECT_FLOAT_EQ(head.scale, float(std::min(canvas_w, canvas_h) / 144.0));
    for (int i = 1; i < 4; ++i) {
        const View& small = *views.list[std::size_t(i)];
        EXPECT_NEAR(small.scale, head.scale / 3, 1e-5);
        EXPECT_EQ(small.canvas, (ScreenRect{0, 0, canvas_w / 3, canvas_h / 3}));
        EXPECT_EQ(small.centre_px, (ScreenPoint{canvas_w / 6, canvas_h / 6}));
    }
    EXPECT_EQ(view_name(*views.list[3]), "USER");
}

TEST_F(LayoutFixture, TwoViewsShareTheScale) {
    layout(2, {kViewFront, kViewLeft});
    ASSERT_EQ(view_count(views), 2);
    EXPECT_FLOAT_EQ(views.list[1]->scale, views.list[0]->scale);
    EXPECT_EQ(views.list[1]->window_rect, viewport_rect(2, 1, area));
}

TEST_F(LayoutFixture, ClickSwapsTypesExceptInNoneView) {
    layout(4, {kViewFront, kViewLeft, kViewNone, kViewUser});
    View& head = *views.list[0];
    View& left = *views.list[1];
    View& none = *views.list[2];
    EXPECT_FALSE(view_click_activate(views, head));
    EXPECT_TRUE(view_click_activate(views, none));
    EXPECT_EQ(view_type(head), kViewFront);
    EXPECT_EQ(view_type(none), kViewNone);
    EXPECT_TRUE(view_click_activate(views, left));
    EXPECT_EQ(view_type(head), kViewLeft);
    EXPECT_EQ(view_type(left), kViewFront);
    EXPECT_NEAR(left.scale, head.scale / 3, 1e-5);  // each keeps the scale of its place
    EXPECT_TRUE(surface_paint_pending(*head.surface));
}

TEST_F(LayoutFixture, LettersChooseTypes) {
    EXPECT_EQ(view_type_from_letter('M', kViewFront), kViewBottom);
    EXPECT_EQ(view_type_from_letter('N', kViewFront), kViewNone);
    EXPECT_EQ(view_type_from_letter('x', kViewTop), kViewTop);
}

TEST_F(LayoutFixture, ZoomPreviousTogglesBetweenTwoStates) {
    layout(2, {kViewFront, kViewTop});
    ASSERT_TRUE(zoom_to(views, 100, {1, 2, 3}));
    ASSERT_TRUE(zoom_to(views, 50, {4, 5, 6}));
    ASSERT_TRUE(zoom_previous(views));
    EXPECT_FLOAT_EQ(views.list[0]->extent, 100);
    EXPECT_FLOAT_EQ(views.list[1]->extent, 100);
    EXPECT_FLOAT_EQ(views.list[0]->centre.x, 1);
    ASSERT_TRUE(zoom_previous(views));
    EXPECT_FLOAT_EQ(views.list[0]->extent, 50);
    EXPECT_FLOAT_EQ(views.list[1]->centre.z, 6);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LayoutFixture, InvalidZoomChangesNothing) {
    layout(1, {kViewFront});
    const float before = views.list[0]->extent;
    for (double factor : {0.0, -2.0, 1e-7, 144 / 0.03}) {
        EXPECT_FALSE(zoom_by_factor(views, {0, 0, 0}, factor)) << factor;
        EXPECT_EQ(errors.back(), kMsgInvalidZoom);
    }
    EXPECT_FLOAT_EQ(views.list[0]->extent, before);
    EXPECT_FLOAT_EQ(views.settings.previous_extent, 144);
    ASSERT_TRUE(zoom_by_factor(views, {0, 50, 0}, 2));
    EXPECT_FLOAT_EQ(views.list[0]->extent, 72);
}

// Zooming to a centre near the float limit moves the scroll thumbs no
// further than any pixel may go.
TEST_F(LayoutFixture, ZoomToAFarCentreKeepsTheThumbsInRange) {
    layout(1, {kViewFront});
    for (float far : {3e38f, -3e38f}) {
        ASSERT_TRUE(zoom_to(views, 144, {far, far, far}));
        EXPECT_LE(std::abs(views.scroll_x), 30000);
        EXPECT_LE(std::abs(views.scroll_y), 30000);
    }
}

TEST_F(LayoutFixture, ZoomWindowAndExtents) {
    layout(1, {kViewFront});
    const View& head = *views.list[0];
    const double ratio = double(head.canvas.right) / head.canvas.bottom;
    ASSERT_TRUE(zoom_window(views, {0, 0, 0}, {40, 10, 0}));
    EXPECT_NEAR(head.extent, 40 / ratio, 1e-4);
    EXPECT_NEAR(head.centre.x, 20, 1e-5);

    Vec3 centre;
    float extent = 0;
    EXPECT_FALSE(zoom_extents(views, drawing, false, centre, extent));
    ObjectRecord* line = object_alloc(drawing, ObjectType::FlatShape);
    std::get<FlatShapePayload>(line->payload).vertices = {{-10, 0, 5}, {10, 60, 5}};
    EXPECT_FALSE(zoom_extents(views, drawing, true, centre, extent));
    ASSERT_TRUE(zoom_extents(views, drawing, false, centre, extent));
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 30, 1e-4);
    EXPECT_NEAR(centre.z, 5, 1e-4);
    EXPECT_NEAR(extent, 60, 1e-4);
}

TEST_F(LayoutFixture, ScrollingMovesEveryViewAndStopsAtTheStage) {
    views.settings.stage_width = 40;
    layout(2, {kViewFront, kViewTop});
    view_scroll(views, ScrollBar::Horizontal, ScrollAction::PageDown, 0);
    EXPECT_EQ(views.scroll_x, 15);
    EXPECT_NEAR(views.list[1]->centre.x, 15, 1e-5);
    view_scroll(views, ScrollBar::Horizontal, ScrollAction::ThumbTrack, -5);
    EXPECT_EQ(views.scroll_x, 15);
    view_scroll(views, ScrollBar::Horizontal, ScrollAction::PageDown, 0);
    EXPECT_EQ(views.scroll_x, 20);  // cut off at half the stage width
    view_scroll(views, ScrollBar::Vertical, ScrollAction::LineDown, 0);
    EXPECT_NEAR(views.list[0]->centre.y, 49, 1e-5);
}

}  // namespace
}  // namespace fg
