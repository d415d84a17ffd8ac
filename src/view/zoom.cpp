/*
 * Changes what the views show by choosing a new extent and world centre and rebuilding every
 * view's matrix and scale around them. The window, factor, previous and whole-stage zooms all work
 * out those two values and hand them to zoom_to, which remembers the old state and moves the
 * scroll thumbs. zoom_extents only computes them and changes no view. view_scroll goes straight to
 * rebuild_all, so it leaves the remembered zoom untouched. Sizes are measured in the head view's
 * coordinates.
 */
#include "view/zoom.h"

#include <algorithm>
#include <cmath>

namespace fg {

namespace {

// The head canvas's width over its height, in floating point.
double canvas_ratio(const View& head) {
    return head.canvas.bottom == 0 ? 1.0 : double(head.canvas.right) / double(head.canvas.bottom);
}

void rebuild_all(Views& views, const Vec3& centre) {
    // Each view keeps its type, but all of them end up with the same centre.
    for (auto& v : views.list) view_set_type(views, *v, view_type(*v), centre);
    view_invalidate(views, nullptr);
}

}  // namespace

bool zoom_to(Views& views, float extent, const Vec3& centre_in) {
    const Vec3 centre = centre_in;  // may be a view's own centre, which changes below
    View* head = views_head(views);
    // Written as a negated comparison so that NaN is refused too. Nothing has been stored yet, so
    // a refused zoom keeps the remembered one.
    if (!(extent >= kMinZoomExtent)) {
        if (views.show_error) views.show_error(kMsgInvalidZoom);
        return false;
    }
    if (!head) return false;
    views.settings.previous_extent = head->extent;
    views.settings.previous_centre = head->centre;
    Vec3 old_c = head->centre;
    Vec3 new_c = centre;
    // Both centres are measured with the old matrix, so this has to happen before rebuild_all.
    view_apply(*head, old_c);
    view_apply(*head, new_c);
    for (auto& v : views.list) v->extent = extent;
    rebuild_all(views, centre);
    if (views.zoomed) views.zoomed(extent);
    // A thumb unit is one inch. View y points up while the vertical thumb grows downwards, hence
    // the swapped difference: a centre moving 10 right and 5 up adds 10 to scroll_x and takes 5
    // from scroll_y.
    views.scroll_x = screen_coordinate(double(views.scroll_x) + screen_coordinate(double(new_c.x) - old_c.x));
    views.scroll_y = screen_coordinate(double(views.scroll_y) + screen_coordinate(double(old_c.y) - new_c.y));
    view_scroll_bars_sync(views);
    return true;
}

bool zoom_by_factor(Views& views, const Vec3& centre, double factor) {
    const View* head = views_head(views);
    if (!head) return false;
    // Factor 2 turns an extent of 144 into 72. A factor that is tiny, zero, negative or NaN is
    // passed on as the extent itself, which avoids the division and leaves the decision to
    // zoom_to.
    const double extent = factor >= 1e-6 ? head->extent / factor : factor;
    return zoom_to(views, static_cast<float>(extent), centre);
}

bool zoom_window(Views& views, const Vec3& p1, const Vec3& p2) {
    const View* head = views_head(views);
    if (!head) return false;
    Vec3 centre;
    vec3_midpoint(p1, p2, centre);
    Vec3 a = p1, b = p2;
    view_apply(*head, a);
    view_apply(*head, b);
    const double dx = std::fabs(double(b.x) - a.x);
    const double dy = std::fabs(double(b.y) - a.y);
    // Dividing the width by the canvas ratio makes it comparable with the height: a window of 240
    // by 100 inches at ratio 2 gives max(120, 100) = 120. The corners may come in either order.
    return zoom_to(views, static_cast<float>(std::max(dx / canvas_ratio(*head), dy)), centre);
}

bool view_records_box(const View& view, const ObjectRecord* from, bool selected_only, ViewBox& box) {
    double lo[3] = {999999, 999999, 999999};
    double hi[3] = {-999999, -999999, -999999};
    bool any = false;
    auto take = [&](const ObjectRecord& r) {
        for (Vec3 p : object_points(r)) {
            view_apply(view, p);
            const double c[3] = {p.x, p.y, p.z};
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], c[k]);
                hi[k] = std::max(hi[k], c[k]);
            }
            any = true;
        }
    };
    for (const ObjectRecord* r = from; r; r = r->next) {
        if (selected_only && !object_is_selected(*r)) continue;
        // The pieces count even when only the figure is selected. The outer loop meets them again
        // as records of their own, which cannot change a minimum or maximum. A list that ends
        // early just stops the inner loop.
        if (r->type == ObjectType::Figure) {
            // A figure stands for the body pieces that follow it.
            const ObjectRecord* s = r->next;
            for (int i = 0; s && i < kPieceCount; ++i, s = s->next) take(*s);
        } else {
            take(*r);
        }
    }
    // box is left untouched when no point was found.
    if (!any) return false;
    for (int k = 0; k < 3; ++k) {
        box.lo[k] = lo[k];
        box.hi[k] = hi[k];
    }
    return true;
}

Vec3 view_box_centre(const View& view, const ViewBox& box) {
    // The middle is taken in view space and then turned back, because the box is aligned with the
    // view's axes, not the world's.
    Vec3 middle{static_cast<float>((box.lo[0] + box.hi[0]) / 2), static_cast<float>((box.lo[1] + box.hi[1]) / 2),
                static_cast<float>((box.lo[2] + box.hi[2]) / 2)};
    view_unapply(view, middle);
    return middle;
}

bool zoom_extents(const Views& views, const Drawing& drawing, bool selected_only, Vec3& centre, float& extent) {
    const View* head = views_head(views);
    if (!head) return false;
    ViewBox box;
    if (!view_records_box(*head, drawing.first, selected_only, box)) return false;
    centre = view_box_centre(*head, box);
    // The fit is exact, without a margin; a single point gives extent 0.
    extent = static_cast<float>(std::max(box.hi[1] - box.lo[1], (box.hi[0] - box.lo[0]) / canvas_ratio(*head)));
    return true;
}

bool zoom_previous(Views& views) {
    // Copies: zoom_to overwrites the remembered state with the present one.
    const float extent = views.settings.previous_extent;
    const Vec3 centre = views.settings.previous_centre;
    // The state being left becomes the remembered one, so a second call returns to it.
    return zoom_to(views, extent, centre);
}

bool zoom_whole_stage(Views& views) {
    const View* head = views_head(views);
    if (!head) return false;
    return zoom_to(views, std::max(views.settings.stage_height, views.settings.stage_width), head->centre);
}

void view_scroll(Views& views, ScrollBar bar, ScrollAction step, int position) {
    View* head = views_head(views);
    if (!head) return;
    const bool horizontal = bar == ScrollBar::Horizontal;
    const float size = horizontal ? views.settings.stage_width : views.settings.stage_height;
    // A stage of 144 gives -72 to 72. The size must not be negative, since std::clamp needs lo <=
    // hi.
    const int lo = static_cast<int>(-size / 2);
    const int hi = static_cast<int>(size / 2);
    int& thumb = horizontal ? views.scroll_x : views.scroll_y;
    int target = thumb;
    switch (step) {
        case ScrollAction::LineUp: target = thumb - 1; break;
        case ScrollAction::LineDown: target = thumb + 1; break;
        case ScrollAction::PageUp: target = thumb - 15; break;
        case ScrollAction::PageDown: target = thumb + 15; break;
        case ScrollAction::Top: target = lo; break;
        case ScrollAction::Bottom: target = hi; break;
        case ScrollAction::ThumbTrack: return;  // nothing moves until the thumb is released
        case ScrollAction::ThumbPosition: target = position; break;
    }
    target = std::clamp(target, lo, hi);
    // The distance is taken after clamping: PageDown from 70 on a 144-inch stage stops at 72 and
    // moves the view by 2, not 15. At the end of the range nothing is rebuilt.
    const int moved = target - thumb;
    if (moved == 0) return;
    thumb = target;
    view_scroll_bars_sync(views);
    Vec3 c = head->centre;
    // The shift is made in view coordinates so that it follows the screen's axes whichever way the
    // view looks; a thumb moving down lowers the centre.
    view_apply(*head, c);
    if (horizontal)
        c.x += float(moved);
    else
        c.y -= float(moved);
    view_unapply(*head, c);
    rebuild_all(views, c);
}

void view_scroll_bars_sync(Views& views) {
    View* head = views_head(views);
    if (!head || !head->surface) return;
    // The same half-stage range as in view_scroll, so the bar and the clamping agree.
    const int half_w = static_cast<int>(views.settings.stage_width / 2);
    const int half_h = static_cast<int>(views.settings.stage_height / 2);
    surface_set_scroll_bar(*head->surface, ScrollBar::Horizontal, {-half_w, half_w, views.scroll_x});
    surface_set_scroll_bar(*head->surface, ScrollBar::Vertical, {-half_h, half_h, views.scroll_y});
}

}  // namespace fg
