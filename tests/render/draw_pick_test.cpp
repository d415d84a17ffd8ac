// Drawing and picking objects: what is skipped, picking by the drawn pixels,
// selection marks that a second drawing removes, the paint order of the
// shaded modes, the dirty rectangle and an interrupted paint.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/raster/raster_canvas.h"
#include "render/object_marks.h"
#include "render/paint_view.h"
#include "scene.h"
#include "text/dimension.h"
#include "view/view_layout.h"

namespace fg {
namespace {

// Shared ground for the tests below: a test puts objects into the drawing, asks view() for a view
// and then paints, picks or marks against it. With the view centred on the origin at scale 1, a
// front view puts (x, y) at pixel (80 + x, 60 - y), so (-20, 0) lands on (60, 60) and (20, 10) on
// (100, 50). The pixel numbers in the tests follow from this, so a change of canvas size, centre
// or scale shifts them all.
struct RenderFixture : ::testing::Test {
    Drawing drawing;
    Views views;
    void SetUp() override {
        views.drawing = &drawing;
        // The two sums add back what palette, scroll bars, dialogs and menu take from the window,
        // which leaves a canvas of 160 x 120.
        views.metrics.full_client_width = 160 + views.metrics.palette_width + views.metrics.vscroll_width;
        views.metrics.full_client_height =
            120 + 2 * views.metrics.dialog_base_height + views.metrics.hscroll_height + views.metrics.menu_height + 2;
    }
    // Destroys the existing views first, so a View reference from an earlier call must not be used
    // after the next one.
    View& view(int type, int mode = kRenderFrame) {
        views_destroy_all(views);
        View* v = view_create(views, {0, 0, 160, 120}, mode, type, {0, 0, 0}, 120);
        // Set after creation, so that it replaces the scale that came from the extent of 120.
        v->scale = 1;  // one pixel per inch
        return *v;
    }
    ObjectRecord* line(Vec3 a, Vec3 b) {
        ObjectRecord* r = object_alloc(drawing, ObjectType::FlatShape);
        // std::get throws if the payload is of another kind, so the type given to object_alloc has
        // to match. The box is computed last because it depends on the vertices.
        std::get<FlatShapePayload>(r->payload).vertices = {a, b};
        object_compute_box(*r);
        return r;
    }
    // Paints without an interrupt callback, so the picture is complete. It carries no view label,
    // which is why an empty scene can be expected to be all white.
    Bitmap paint(View& v) {
        PaintContext context{views, drawing, {}, nullptr, {}};
        return paint_view_picture(context, v, 160, 120);
    }
};

// The right and bottom edges are exclusive and clipped to the bitmap, so the huge default
// rectangle means the whole picture. The left and top edges are not clipped and must not be
// negative.
bool all_white(const Bitmap& b, ScreenRect r = {0, 0, 1 << 20, 1 << 20}) {
    for (int y = r.top; y < std::min(r.bottom, b.height); ++y)
        for (int x = r.left; x < std::min(r.right, b.width); ++x)
            if (b.pixels[std::size_t(y * b.width + x)] != kRgbWhite) return false;
    return true;
}

TEST_F(RenderFixture, PickingFollowsTheDrawnPixels) {
    View& v = view(kViewFront);
    ObjectRecord* r = line({-20, 0, 0}, {20, 10, 0});  // from (60, 60) to (100, 50) on the screen
    // (80, 55) is the middle of the line, so the distance is 0. The second argument is the
    // distance a hit has to beat.
    PickRecord under = pick_at({80, 55}, 5);
    EXPECT_EQ(pick_distance(v, {}, *r, under), 0);
    EXPECT_TRUE(under.hit);
    EXPECT_EQ(under.hit_a, (ScreenPoint{60, 60}));
    EXPECT_EQ(under.hit_b, (ScreenPoint{100, 50}));
    // (80, 58) lies 3 pixels below the drawn pixel (80, 55), still under the limit of 5.
    PickRecord near = pick_at({80, 58}, 5);
    EXPECT_EQ(pick_distance(v, {}, *r, near), 3);
    // 15 pixels above the line: a miss hands back the limit of 5 unchanged, so the caller has to
    // look at hit and not at the distance alone.
    PickRecord far = pick_at({80, 40}, 5);
    EXPECT_EQ(pick_distance(v, {}, *r, far), 5);
    EXPECT_FALSE(far.hit);
    // The end pixel is not drawn, so it is not hit either.
    PickRecord end = pick_at({100, 50}, 1);
    // The nearest drawn pixel is (99, 50), one pixel away. A distance equal to the limit of 1 does
    // not count as a hit.
    pick_distance(v, {}, *r, end);
    EXPECT_FALSE(end.hit);
    r->flags |= kFlagHidden;
    PickRecord hidden = pick_at({80, 55}, 5);
    pick_distance(v, {}, *r, hidden);
    EXPECT_FALSE(hidden.hit);
}

// A dimension is drawn, and so picked, by its lines: its arrows and
// extension lines are hit far from the label.
TEST_F(RenderFixture, DimensionsArePickedByTheirLines) {
    View& v = view(kViewFront);
    const auto payload =
        dimension_payload_make({DimensionKind::Horizontal, {-40, -20, 0}, {40, -20, 0}, {}, {0, 20, 0}, "80", 4});
    // Stops the test here, since the payload is dereferenced below.
    ASSERT_TRUE(payload);
    ObjectRecord* r = object_alloc(drawing, ObjectType::Dimension);
    r->payload = *payload;
    object_compute_box(*r);
    // The left extension line runs up x = -40 (pixel 40) from y = -20.
    PickRecord on_extension = pick_at({40, 70}, 2);
    EXPECT_EQ(pick_distance(v, {}, *r, on_extension), 0);
    // Pixel (60, 70) is the point (-20, -10), between the extension lines at x = -40 and x = 40
    // and under the dimension line. It lies inside the object's box but 20 pixels from the nearest
    // extension line, so picking by the box would wrongly hit.
    PickRecord between = pick_at({60, 70}, 2);
    pick_distance(v, {}, *r, between);
    EXPECT_FALSE(between.hit);
    EXPECT_FALSE(all_white(paint(v)));
}

TEST_F(RenderFixture, NoneViewAndHiddenObjectsDrawNothing) {
    test::add_box(drawing, ObjectType::Solid, {-10, -10, -10}, {10, 10, 10}, kRgbBlack);
    View& none = view(kViewNone);
    EXPECT_TRUE(all_white(paint(none)));
    View& front = view(kViewFront);
    EXPECT_FALSE(all_white(paint(front)));
    drawing.first->flags |= kFlagHidden;
    EXPECT_TRUE(all_white(paint(front)));
    // (70, 60) lies on the left edge of the box, which spans pixels 70 to 90, so only the hidden
    // flag can turn this pick into a miss.
    PickRecord pick = pick_at({70, 60}, 20);
    pick_distance(front, {}, *drawing.first, pick);
    EXPECT_FALSE(pick.hit);
}

TEST_F(RenderFixture, HumanViewLeavesOutTheOwnHead) {
    ObjectRecord* figure = test::add_block_figure(drawing, 0, 1);
    ObjectRecord* facing = test::add_block_figure(drawing, 0, 2, 60);
    // Set before view() builds the human view; the assertion below then makes sure that the view
    // is a look-at one.
    drawing.current_figure = figure;
    View& v = view(kViewHuman);
    ASSERT_TRUE(view_is_look_at(v));
    RenderOptions options;
    options.current_figure = figure;
    RasterCanvas canvas(160, 120, kRgbWhite);
    OutputDevice device = screen_device(canvas);
    // Both heads go to the same canvas. The first must leave it white, so any pixel found after
    // the second call belongs to the other figure.
    draw_object(device, v, options, *figure_segment(*figure, kPieceHead), nullptr, RasterOp::Copy);
    EXPECT_TRUE(all_white(canvas.bitmap()));
    draw_object(device, v, options, *figure_segment(*facing, kPieceHead), nullptr, RasterOp::Copy);
    EXPECT_FALSE(all_white(canvas.bitmap()));
}

TEST_F(RenderFixture, SelectionMarksDrawnTwiceLeaveThePicture) {
    View& v = view(kViewUser);
    v.scale = 2;
    RasterCanvas canvas(160, 120, kRgbWhite);
    ObjectRecord* box = test::add_box(drawing, ObjectType::Solid, {-10, -5, -8}, {12, 9, 6}, kRgbBlack);
    ObjectRecord* flat = line({-20, -20, 0}, {20, -20, 0});  // a flat box still gets a mark
    ObjectRecord* figure = test::add_block_figure(drawing, 0, 1);
    OutputDevice device = screen_device(canvas);
    for (const ObjectRecord* r = drawing.first; r; r = r->next) draw_object(device, v, {}, *r, nullptr, RasterOp::Copy);
    // A copy of the pixels, which the drawing of the marks below does not change.
    const Bitmap before = canvas.bitmap();
    // Each object is marked and unmarked before the next, so a pixel left behind is reported for
    // the object that caused it.
    for (const ObjectRecord* r : {box, flat, figure}) {
        draw_selection_mark(canvas, v, *r);
        EXPECT_NE(canvas.bitmap(), before);
        draw_selection_mark(canvas, v, *r);
        EXPECT_EQ(canvas.bitmap(), before);
    }
}

TEST_F(RenderFixture, SetSelectedDrawsAndRemovesTheMark) {
    View& v = view(kViewFront);
    ObjectRecord* box = test::add_box(drawing, ObjectType::Solid, {-10, -5, -8}, {12, 9, 6}, kRgbBlack);
    ObjectRecord* other = line({-20, -20, 0}, {20, -20, 0});
    // No paint runs in this test, so the surface can differ from this image only by the mark.
    const Bitmap before = surface_image(*v.surface);
    EXPECT_TRUE(set_selected(views, drawing, box, true));
    EXPECT_TRUE(object_is_selected(*box));
    EXPECT_FALSE(set_selected(views, drawing, box, true));  // no change, nothing drawn twice
    EXPECT_NE(surface_image(*v.surface), before);
    // Without an object of its own the call still takes the mark off the box given last. For the
    // line, which is not selected, the next call changes nothing and returns false.
    EXPECT_TRUE(set_selected(views, drawing, nullptr, false, box));
    EXPECT_FALSE(set_selected(views, drawing, nullptr, false, other));
    EXPECT_EQ(surface_image(*v.surface), before);
}

TEST_F(RenderFixture, QuickShadePaintsLaterObjectsOnTop) {
    View& v = view(kViewFront, kRenderQuick);
    // The red box reaches from z = 0 to 40 and so stands nearer the viewer than the blue one, yet
    // blue must win where they overlap because it comes later in the drawing.
    test::add_box(drawing, ObjectType::Solid, {-30, -30, 0}, {10, 10, 40}, rgb_pack(255, 0, 0));
    test::add_box(drawing, ObjectType::Solid, {-10, -10, -20}, {30, 30, 0}, rgb_pack(0, 0, 255));
    const Bitmap picture = paint(v);
    const Rgb overlap = picture.pixels[std::size_t(60 * 160 + 80)];
    // Shading alters the brightness, so only the hue is checked here. The silhouette mode fills
    // with the plain colour and can be compared exactly.
    EXPECT_EQ(rgb_r(overlap), 0);
    EXPECT_GT(rgb_b(overlap), 0);
    view_set_render_mode(v, kRenderSilhouette);
    EXPECT_EQ(paint(v).pixels[std::size_t(60 * 160 + 80)], rgb_pack(0, 0, 255));
}

TEST_F(RenderFixture, DirtyRectangleCoversTheSelectedObjects) {
    View& v = view(kViewFront);
    ObjectRecord* r = line({-20, 0, 0}, {20, 10, 0});
    // Without a view the dirty rectangles are emptied; with one, as below, that view's rectangle
    // is built from the selected objects.
    dirty_reset(views, nullptr, drawing);
    EXPECT_TRUE(rect_is_empty(v.dirty));
    r->flags |= kFlagSelected;
    dirty_reset(views, &v, drawing);
    EXPECT_EQ(v.dirty, object_screen_rect(v, *r));
    const ScreenRect box = object_screen_rect(v, *r);
    // The line spans pixels 60 to 100. The mark needs 2 more on either side, and the right edge is
    // exclusive, hence 3 there.
    EXPECT_LE(box.left, 60 - 2);
    EXPECT_GE(box.right, 100 + 3);
    // Clears what is already pending on the surface, so that the rectangle read below comes from
    // dirty_flush alone.
    surface_validate(*v.surface);
    dirty_flush(views, nullptr);
    EXPECT_EQ(surface_pending_rect(*v.surface), rect_intersect(v.dirty, {0, 0, 160, 120}));
}

// A view whose scale went NaN or infinite (a zero or denormal extent) and
// a far object: the mark's rectangle stays within the pixel clamp, never
// widened past the int range.
TEST_F(RenderFixture, MarkRectanglesOfDegenerateViewsStayInRange) {
    ObjectRecord* r = line({-20, 0, 0}, {20, 10, 0});
    // The ends fit in a float, but their difference of 6e38 overflows to infinity. This object
    // therefore tests the clamp even at the ordinary scale of 1.
    ObjectRecord* far = line({-3e38f, -3e38f, 0}, {3e38f, 3e38f, 0});
    for (float scale : {std::nanf(""), std::numeric_limits<float>::infinity(), 1.0f}) {
        View& v = view(kViewFront);
        v.scale = scale;
        for (const ObjectRecord* o : {r, far}) {
            const ScreenRect box = object_screen_rect(v, *o);
            for (int edge : {box.left, box.top, box.right, box.bottom}) EXPECT_LE(std::abs(edge), 30003) << scale;
        }
    }
}

TEST_F(RenderFixture, InterruptedPaintStopsAndDrawsNoLabel) {
    views_destroy_all(views);
    view_create(views, {0, 0, 160, 120}, kRenderFrame, kViewFront, {0, 0, 0}, 120);
    // Two views, so that the last check can show that painting the second leaves the first as the
    // current one.
    View& small = *view_create(views, {0, 0, 160, 120}, kRenderFrame, kViewTop, {0, 0, 0}, 120);
    for (int i = 0; i < 40; ++i) line({float(-50 + 2 * i), -30, 0}, {float(-50 + 2 * i), 30, 0});
    int polls = 0;
    // Asks for a stop at the first poll. The count of 1 below shows that the paint does not ask
    // again once it has been told to stop.
    PaintContext context{views, drawing, {}, nullptr, [&polls] { return ++polls >= 1; }};
    RasterCanvas canvas(160, 120, kRgbWhite);
    EXPECT_EQ(paint_view(context, small, canvas, {0, 0, 160, 120}), PaintResult::Interrupted);
    EXPECT_EQ(polls, 1);
    const ScreenRect label{0, 0, 24, 16};
    EXPECT_TRUE(all_white(canvas.bitmap(), label));
    // An empty callback means no interruption, so the same context can finish the paint.
    context.interrupt_requested = {};
    EXPECT_EQ(paint_view(context, small, canvas, {0, 0, 160, 120}), PaintResult::Done);
    EXPECT_FALSE(all_white(canvas.bitmap(), label));
    EXPECT_EQ(views.current, views.list[0].get());
}

}  // namespace
}  // namespace fg
