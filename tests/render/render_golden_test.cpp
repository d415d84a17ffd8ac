// Golden pictures of painted views: a human figure built from the data
// files, with a box and a line, in each render mode and view direction, a
// four-view layout, the HUMAN view with its visual-field mask, and vision
// cones.

#include <gtest/gtest.h>

#include "common/golden_compare.h"
#include "figure/figure.h"
#include "platform/raster/raster_canvas.h"
#include "render/paint_view.h"
#include "scene.h"
#include "view/view_layout.h"

namespace fg {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

struct GoldenFixture : ::testing::Test {
    Drawing drawing;
    FigureContext figures{drawing, FIGURANTO_TEST_DATA_DIR};
    Views views;
    ObjectRecord* figure = nullptr;
    void SetUp() override {
        views.drawing = &drawing;
        set_canvas(kWidth, kHeight);
        figure = add_figure({0, 0, 0});
        test::add_box(drawing, ObjectType::Solid, {16, 0, -6}, {30, 30, 6}, rgb_pack(0, 128, 0));
        ObjectRecord* line = object_alloc(drawing, ObjectType::FlatShape);
        auto& shape = std::get<FlatShapePayload>(line->payload);
        shape.vertices = {{-30, 0, 10}, {-18, 0, 10}, {-18, 0, -10}, {-30, 0, -10}};
        shape.closed = 1;
        line->color = rgb_pack(255, 0, 0);
        object_compute_box(*line);
    }
    // A 50th-percentile U.S.A. man standing on the floor at the point, facing +Z.
    ObjectRecord* add_figure(Vec3 at) {
        ObjectRecord* made = figure_place(figures, at, true);
        if (!made) {
            ADD_FAILURE() << "the figure could not be built from " << FIGURANTO_TEST_DATA_DIR;
            return nullptr;
        }
        figure_move_by(*made, Vec3{0, -made->box_origin.y, 0}, true);  // as a click places it
        return made;
    }
    // Screen metrics whose full-screen canvas is width x height.
    void set_canvas(int width, int height) {
        ViewMetrics& m = views.metrics;
        m.full_client_width = width + m.palette_width + m.vscroll_width;
        m.full_client_height = height + 2 * m.dialog_base_height + m.hscroll_height + m.menu_height + 2;
    }
    Bitmap paint(View& v, int width, int height) {
        PaintContext context{views, drawing, {}, nullptr, {}};
        context.options.current_figure = drawing.current_figure;
        return paint_view_picture(context, v, width, height);
    }
    Bitmap paint_single(int type, int mode, Vec3 centre = {0, 36, 0}, float extent = 80) {
        views_destroy_all(views);
        View* v = view_create(views, {0, 0, kWidth, kHeight}, mode, type, centre, extent);
        return paint(*v, kWidth, kHeight);
    }
};

TEST_F(GoldenFixture, FigureInEachModeAndView) {
    const struct {
        int mode;
        const char* name;
    } modes[] = {{kRenderFrame, "frame"}, {kRenderQuick, "quick"}, {kRenderSilhouette, "silhouette"}};
    const struct {
        int type;
        const char* name;
    } types[] = {{kViewFront, "front"}, {kViewTop, "top"}, {kViewUser, "user"}};
    for (const auto& m : modes)
        for (const auto& t : types) {
            SCOPED_TRACE(std::string(m.name) + " " + t.name);
            test::expect_matches_golden(paint_single(t.type, m.mode), std::string("figure_") + m.name + "_" + t.name);
        }
}

TEST_F(GoldenFixture, FourViewLayout) {
    const int client_w = 56 + 240, client_h = 160 + 28;
    set_canvas(240, 160);
    const ScreenRect area = views_area(views, client_w, client_h);
    const int types[] = {kViewFront, kViewLeft, kViewTop, kViewUser};
    views_layout(views, 4, types, kRenderFrame, {0, 36, 0}, 80, area);
    drawing.first->next->flags |= kFlagSelected;  // the chest carries a selection mark in the head view
    RasterCanvas whole(rect_width(area), rect_height(area), rgb_pack(192, 192, 192));
    for (auto& v : views.list) {
        const ScreenRect r = v->window_rect;
        const Bitmap picture = paint(*v, rect_width(r), rect_height(r));
        whole.draw_bitmap(picture, {0, 0, picture.width, picture.height},
                          {r.left - area.left, r.top - area.top, r.right - area.left, r.bottom - area.top},
                          BlitMode::Copy);
    }
    test::expect_matches_golden(whole.bitmap(), "four_views");
}

TEST_F(GoldenFixture, HumanViewWithItsMask) {
    ObjectRecord* other = add_figure({-6, 0, 60});
    ASSERT_NE(other, nullptr);
    figure_rotate_whole(*other, 0, 180, 0);  // the two face each other
    test::add_box(drawing, ObjectType::Solid, {10, 0, 40}, {24, 28, 52}, rgb_pack(0, 128, 128));
    drawing.current_figure = figure;
    test::expect_matches_golden(paint_single(kViewHuman, kRenderFrame), "human_view");
}

TEST_F(GoldenFixture, VisionCones) {
    figure_set_overlays(*figure, kOverlayOptimumVision | kOverlayMaximumVision);
    test::expect_matches_golden(paint_single(kViewTop, kRenderFrame, {0, 36, 60}, 200), "vision_top");
    test::expect_matches_golden(paint_single(kViewLeft, kRenderFrame, {0, 36, 60}, 200), "vision_left");
}

}  // namespace
}  // namespace fg
