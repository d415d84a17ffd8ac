/*
 * Tests the bookkeeping of a window surface with no real window behind it. Invalidating gathers a
 * pending rectangle and asks the host for a paint once; a flush or an immediate update then runs
 * the paint hook with that rectangle. Drawing and painting also mark pixels as dirty for the
 * screen, which fetches them as one rectangle and so clears the mark. Many tests attach a
 * Recorder, which notes the paints and counts the requests to the host. The rest cover resizing,
 * the passing on of input and the scroll bars.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/window_surface.h"

namespace fg {
namespace {

struct Recorder {
    std::vector<ScreenRect> paints;
    int paint_requests = 0;
    int screen_updates = 0;
    int scroll_bar_changes = 0;
};

// The callbacks hold the recorder by reference, so it has to exist whenever the surface calls
// them. A test that needs another paint hook replaces it after this call.
void attach(WindowSurface& s, Recorder& r) {
    s.hooks.paint = [&r](Canvas&, const ScreenRect& rect) { r.paints.push_back(rect); };
    // The callbacks go by position: paint request, screen update, scroll bar change. The last
    // member is left empty.
    surface_set_host(
        s,
        SurfaceHost{[&r] { ++r.paint_requests; }, [&r] { ++r.screen_updates; }, [&r] { ++r.scroll_bar_changes; }, {}});
}

TEST(WindowSurface, SeveralInvalidationsPaintOnceWithBoundingRect) {
    WindowSurface s(100, 80);
    Recorder r;
    attach(s, r);
    surface_invalidate(s, {10, 10, 20, 20});
    surface_invalidate(s, {50, 5, 60, 15});
    surface_invalidate(s, {30, 40, 35, 45});
    // Only the first invalidation asks the host; the others widen a paint that is already pending.
    EXPECT_EQ(r.paint_requests, 1);
    EXPECT_TRUE(surface_paint_pending(s));
    EXPECT_TRUE(r.paints.empty());  // deferred
    EXPECT_TRUE(surface_flush_paint(s));
    ASSERT_EQ(r.paints.size(), 1u);
    // The smallest left and top with the largest right and bottom: 10 and 5, then 60 and 45. The
    // rectangle also covers ground that none of the three touched.
    EXPECT_EQ(r.paints[0], (ScreenRect{10, 5, 60, 45}));
    EXPECT_FALSE(surface_paint_pending(s));
    EXPECT_FALSE(surface_flush_paint(s));
    EXPECT_EQ(r.paints.size(), 1u);
}

TEST(WindowSurface, InvalidationIsClippedToTheSurface) {
    WindowSurface s(50, 40);
    Recorder r;
    attach(s, r);
    surface_invalidate(s, {-10, -10, 5, 5});
    surface_invalidate(s, {45, 30, 90, 90});
    surface_invalidate(s, {60, 60, 70, 70});  // wholly outside: nothing
    surface_update_now(s);
    ASSERT_EQ(r.paints.size(), 1u);
    // Clipping leaves (0, 0, 5, 5) and (45, 30, 50, 40), whose bounding rectangle happens to be
    // the whole surface.
    EXPECT_EQ(r.paints[0], (ScreenRect{0, 0, 50, 40}));
    // The same outside rectangle again, now with nothing else pending, so that a paint started by
    // it alone would show.
    surface_invalidate(s, {60, 60, 70, 70});
    EXPECT_FALSE(surface_paint_pending(s));
}

TEST(WindowSurface, UpdateNowRunsPendingPaintAtOnce) {
    WindowSurface s(40, 40);
    Recorder r;
    attach(s, r);
    EXPECT_FALSE(surface_update_now(s));  // nothing pending: no paint
    EXPECT_TRUE(r.paints.empty());
    surface_invalidate(s, {1, 2, 3, 4});
    EXPECT_TRUE(surface_update_now(s));
    ASSERT_EQ(r.paints.size(), 1u);
    EXPECT_EQ(r.paints[0], (ScreenRect{1, 2, 3, 4}));
    // The flush the host had been asked for now finds nothing to do.
    EXPECT_FALSE(surface_flush_paint(s));
    EXPECT_EQ(r.paints.size(), 1u);
    // A new invalidation asks the host again.
    surface_invalidate(s, {5, 5, 6, 6});
    // The immediate paint used up the first request, so the next invalidation has to make a second
    // one.
    EXPECT_EQ(r.paint_requests, 2);
}

TEST(WindowSurface, HostInstalledLaterHearsOfAPendingPaint) {
    WindowSurface s(40, 40);
    // Nobody is there to be asked yet. The request must be made when the host is set, or this
    // paint would wait for the next invalidation.
    surface_invalidate(s, {1, 2, 3, 4});
    Recorder r;
    attach(s, r);
    EXPECT_EQ(r.paint_requests, 1);
    surface_flush_paint(s);
    ASSERT_EQ(r.paints.size(), 1u);
    EXPECT_EQ(r.paints[0], (ScreenRect{1, 2, 3, 4}));
}

TEST(WindowSurface, ValidateDropsThePendingPaint) {
    WindowSurface s(40, 40);
    Recorder r;
    attach(s, r);
    surface_invalidate(s, {1, 2, 3, 4});
    surface_validate(s);
    EXPECT_FALSE(surface_flush_paint(s));
    EXPECT_TRUE(r.paints.empty());
}

TEST(WindowSurface, PaintIsErasedClippedAndStartsWithDefaultState) {
    WindowSurface s(30, 30);
    s.erase_color = rgb_pack(1, 2, 3);
    Canvas& canvas = surface_canvas(s);
    // Pen and raster operation are changed before the paint, so the hook can show that it starts
    // from defaults and the end of the test that these settings return.
    canvas.set_pen(Pen{PenStyle::Solid, 1, rgb_pack(255, 0, 0)});
    canvas.set_raster_op(RasterOp::Xor);
    Pen seen_pen;
    // Starts as a value that is neither the expected Copy nor the Xor set above, so the check
    // below fails if the hook never runs.
    RasterOp seen_op = RasterOp::Not;
    s.hooks.paint = [&](Canvas& c, const ScreenRect&) {
        seen_pen = c.pen();
        seen_op = c.raster_op();
        c.set_brush(Brush{BrushStyle::Solid, kRgbBlack});
        c.fill_rect({0, 0, 30, 30});  // clipped to the invalid rectangle
    };
    // The two rectangles join to (10, 10, 20, 20), and that bounding rectangle is the clip.
    surface_invalidate(s, {10, 10, 20, 12});
    surface_invalidate(s, {10, 15, 12, 20});
    surface_flush_paint(s);
    EXPECT_EQ(seen_pen, Pen{});
    EXPECT_EQ(seen_op, RasterOp::Copy);
    const Bitmap& img = surface_image(s);
    EXPECT_EQ(bitmap_get(img, 10, 10), kRgbBlack);
    // Pixel (19, 19) lies in neither invalidated rectangle but inside their bounds, so it is
    // painted as well.
    EXPECT_EQ(bitmap_get(img, 19, 19), kRgbBlack);
    EXPECT_EQ(bitmap_get(img, 9, 10), kRgbWhite);
    // Column 20 is the right edge, which does not belong to the rectangle.
    EXPECT_EQ(bitmap_get(img, 20, 19), kRgbWhite);
    // The program's own state is back after the paint.
    EXPECT_EQ(canvas.pen().color, rgb_pack(255, 0, 0));
    EXPECT_EQ(canvas.raster_op(), RasterOp::Xor);
    // And drawing between paints is not clipped any more.
    canvas.set_pixel({0, 0}, kRgbWhite);
    // White combined with white by Xor gives 0. The result shows both that the raster operation is
    // back and that a pixel outside the last paint can be drawn.
    EXPECT_EQ(bitmap_get(img, 0, 0), 0u);
}

TEST(WindowSurface, InvalidationDuringPaintStartsANewPaint) {
    WindowSurface s(30, 30);
    Recorder r;
    attach(s, r);
    bool again = true;
    s.hooks.paint = [&](Canvas&, const ScreenRect& rect) {
        r.paints.push_back(rect);
        if (again) {
            // Cleared before invalidating, so that only the first paint asks for another;
            // otherwise each paint would leave a new one pending.
            again = false;
            surface_invalidate(s, {0, 0, 1, 1});
            EXPECT_FALSE(surface_update_now(s));  // no nested paint
        }
    };
    surface_invalidate(s, {5, 5, 6, 6});
    surface_flush_paint(s);
    // One request from the invalidation outside and one from inside the hook: the new rectangle is
    // not absorbed by the paint that is running.
    EXPECT_EQ(r.paint_requests, 2);
    surface_flush_paint(s);
    ASSERT_EQ(r.paints.size(), 2u);
    EXPECT_EQ(r.paints[1], (ScreenRect{0, 0, 1, 1}));
}

TEST(WindowSurface, DirtyForScreenCoversDrawingAndPaints) {
    WindowSurface s(50, 50);
    Recorder r;
    attach(s, r);
    EXPECT_TRUE(rect_is_empty(surface_take_dirty_for_screen(s)));
    Canvas& c = surface_canvas(s);
    c.set_raster_op(RasterOp::Xor);
    c.draw_line({5, 5}, {10, 5});
    c.draw_line({20, 30}, {21, 40});
    EXPECT_EQ(r.screen_updates, 1);  // one request until the screen copies
    // Taking the rectangle also empties it and allows the next change to ask the host again.
    ScreenRect d = surface_take_dirty_for_screen(s);
    // The bounds are checked as limits, not exact values, so a line may mark a somewhat larger
    // area than its pixels. The area must reach from (5, 5) to (21, 40).
    EXPECT_LE(d.left, 5);
    EXPECT_LE(d.top, 5);
    EXPECT_GE(d.right, 21);
    EXPECT_GE(d.bottom, 40);
    EXPECT_TRUE(rect_is_empty(surface_take_dirty_for_screen(s)));
    surface_invalidate(s, {30, 30, 40, 40});
    surface_flush_paint(s);  // erases: pixels change
    EXPECT_EQ(r.screen_updates, 2);
    // The attached hook draws nothing, so erasing alone makes this area dirty.
    EXPECT_EQ(surface_take_dirty_for_screen(s), (ScreenRect{30, 30, 40, 40}));
}

TEST(WindowSurface, ResizeKeepsContentClearsNewAreaAndInvalidates) {
    WindowSurface s(10, 10);
    Recorder r;
    attach(s, r);
    int resized_w = 0;
    int resized_h = 0;
    s.hooks.resized = [&](int w, int h) {
        resized_w = w;
        resized_h = h;
    };
    // A marker pixel, to be found at the same place after the surface has grown.
    surface_canvas(s).set_pixel({3, 4}, rgb_pack(9, 9, 9));
    surface_resize(s, 20, 15);
    EXPECT_EQ(surface_width(s), 20);
    EXPECT_EQ(surface_height(s), 15);
    EXPECT_EQ(resized_w, 20);
    EXPECT_EQ(resized_h, 15);
    EXPECT_EQ(bitmap_get(surface_image(s), 3, 4), rgb_pack(9, 9, 9));
    EXPECT_EQ(bitmap_get(surface_image(s), 19, 14), kRgbWhite);
    EXPECT_EQ(surface_pending_rect(s), (ScreenRect{0, 0, 20, 15}));
    EXPECT_EQ(surface_take_dirty_for_screen(s), (ScreenRect{0, 0, 20, 15}));
    // The canvas draws over the whole new picture.
    surface_canvas(s).set_pixel({19, 14}, kRgbBlack);
    EXPECT_EQ(bitmap_get(surface_image(s), 19, 14), kRgbBlack);
    // The paint for 20 x 15 is still pending here. After shrinking, the hook must get only the 5 x
    // 5 that are left.
    surface_resize(s, 5, 5);
    EXPECT_EQ(surface_image(s).pixels.size(), 25u);
    surface_flush_paint(s);
    ASSERT_FALSE(r.paints.empty());
    EXPECT_EQ(r.paints.back(), (ScreenRect{0, 0, 5, 5}));
}

TEST(WindowSurface, InputHooksReceiveEvents) {
    WindowSurface s(10, 10);
    std::vector<MouseAction> seen;
    MouseEvent last;
    s.hooks.mouse_down = [&](const MouseEvent& e) {
        seen.push_back(e.action);
        // Copied only on the press, so the later events cannot overwrite what is checked at the
        // end.
        last = e;
    };
    s.hooks.mouse_up = [&](const MouseEvent& e) { seen.push_back(e.action); };
    s.hooks.mouse_double_click = [&](const MouseEvent& e) { seen.push_back(e.action); };
    int key = 0;
    bool down = false;
    s.hooks.key_down = [&](const KeyEvent& e) {
        key = e.key;
        down = true;
    };
    char32_t typed = 0;
    s.hooks.char_input = [&](char32_t c) { typed = c; };
    MouseEvent e;
    e.action = MouseAction::Down;
    e.point = {3, 4};
    e.button = MouseButton::Left;
    e.buttons = kMouseLeftHeld;
    e.modifiers.shift = true;
    surface_send_mouse(s, e);
    // One event object is reused with only its action changed. The move must leave no trace in the
    // recorded order.
    e.action = MouseAction::Move;  // no hook installed: ignored
    surface_send_mouse(s, e);
    e.action = MouseAction::Up;
    surface_send_mouse(s, e);
    e.action = MouseAction::DoubleClick;
    surface_send_mouse(s, e);
    EXPECT_EQ(seen, (std::vector<MouseAction>{MouseAction::Down, MouseAction::Up, MouseAction::DoubleClick}));
    EXPECT_EQ(last.point, (ScreenPoint{3, 4}));
    EXPECT_TRUE(last.modifiers.shift);
    surface_send_key(s, KeyEvent{kKeyEscape, {}, false}, true);
    EXPECT_EQ(key, kKeyEscape);
    EXPECT_TRUE(down);
    // Sending a key release with no hook for it must simply do nothing.
    surface_send_key(s, KeyEvent{kKeyF1, {}, false}, false);  // no key_up hook
    surface_send_char(s, U'x');
    EXPECT_EQ(typed, U'x');
}

// The program owns the thumb: the surface keeps it within the range, tells
// the screen side only about real changes, and passes the user's actions on.
TEST(WindowSurface, ScrollBarsKeepTheThumbInRangeAndReportChanges) {
    WindowSurface s(100, 80);
    Recorder r;
    attach(s, r);
    surface_set_scroll_bars(s, true);
    EXPECT_EQ(r.scroll_bar_changes, 1);
    // The position 100 lies above the range and is stored as 72.
    surface_set_scroll_bar(s, ScrollBar::Horizontal, {-72, 72, 100});
    EXPECT_EQ(surface_scroll_bar(s, ScrollBar::Horizontal), (SurfaceScrollBar{-72, 72, 72}));
    EXPECT_EQ(r.scroll_bar_changes, 2);
    surface_set_scroll_bar(s, ScrollBar::Horizontal, {-72, 72, 72});
    // The comparison is with the stored value, so setting 72 after the clamped 100 is no change
    // and the host is not told.
    EXPECT_EQ(r.scroll_bar_changes, 2);  // nothing changed
    EXPECT_EQ(surface_scroll_bar(s, ScrollBar::Vertical), SurfaceScrollBar{});

    std::vector<std::pair<ScrollBar, ScrollAction>> seen;
    s.hooks.scroll = [&seen](ScrollBar bar, ScrollAction action, int) { seen.emplace_back(bar, action); };
    // The surface passes the action to the hook as it is; moving the thumb is up to the program.
    surface_send_scroll(s, ScrollBar::Vertical, ScrollAction::PageDown, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, ScrollBar::Vertical);
    EXPECT_EQ(seen[0].second, ScrollAction::PageDown);
}

}  // namespace
}  // namespace fg
