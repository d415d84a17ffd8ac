/*
 * Makes, tiles and destroys the view windows held in Views::list, whose first entry is the head
 * view. views_layout empties the list, then takes a rectangle from viewport_rect and a view from
 * view_create for each index, so the order of the types decides which view is the large one. The
 * canvas comes from the full screen size in ViewMetrics while the picture surface follows the
 * window, so views_relayout changes windows and surfaces and leaves the canvas alone.
 */
#include "view/view_layout.h"

#include <cmath>
#include <new>

#include "view/zoom.h"

namespace fg {

// Integer halves or thirds, with one pixel left free between neighbours. In the area {56, 0, 956,
// 600} four views give the head {357, 0, 956, 600} and the small ones columns 56-355 with rows
// 0-199, 201-399 and 401-600. A count other than 2 or 4 gets the whole area, whatever the index.
ScreenRect viewport_rect(int count, int index, const ScreenRect& area) {
    const int a = rect_width(area) / 3;
    const int b = rect_height(area) / 3;
    const int l = area.left, t = area.top, r = area.right, bt = area.bottom;
    if (count == 2) {
        if (index == 0) return {(l + r) / 2 + 1, t, r, bt};
        return {l, t, (l + r) / 2 - 1, bt};
    }
    if (count == 4) {
        switch (index) {
            case 0: return {l + a + 1, t, r, bt};
            case 1: return {l, t, l + a - 1, t + b - 1};
            case 2: return {l, t + b + 1, l + a - 1, bt - b - 1};
            default: return {l, bt - b + 1, l + a - 1, bt};
        }
    }
    return area;
}

ScreenRect views_area(const Views& views, int client_width, int client_height) {
    const ViewMetrics& m = views.metrics;
    // With the default metrics a client area of 1280 by 1000 gives {56, 0, 1280, 972}.
    return {m.palette_width, 0, client_width, client_height - (2 * m.dialog_base_height + 2)};
}

namespace {

// The picture inside a view window: the head view's scroll bars take the
// right and bottom edges.
int device_px(const Views& views, int screen_px) {
    return static_cast<int>(std::lround(screen_px * views.metrics.pixel_ratio));
}

// The picture inside a view window (without the head view's scroll bars),
// in device pixels.
ScreenPoint view_client_size(const Views& views, const ScreenRect& rect, bool head) {
    // The bars are measured in screen pixels, so they come off before scaling: a head window 600
    // wide with a 16-pixel bar at ratio 2 has a picture 1168 wide. A window smaller than its bars
    // gives 0, not a negative size.
    const int w = rect_width(rect) - (head ? views.metrics.vscroll_width : 0);
    const int h = rect_height(rect) - (head ? views.metrics.hscroll_height : 0);
    return {std::max(0, device_px(views, w)), std::max(0, device_px(views, h))};
}

}  // namespace

View* view_create(Views& views, const ScreenRect& rect, int render_mode, int type, const Vec3& centre, float extent) {
    const bool head = views.list.empty();
    std::unique_ptr<View> made;
    // The record and its surface are built before the list is touched, so running out of memory
    // here leaves the existing views as they were.
    try {
        made = std::make_unique<View>();
        const ScreenPoint size = view_client_size(views, rect, head);
        made->surface = std::make_unique<WindowSurface>(size.x, size.y);
        made->surface->pixel_ratio = views.metrics.pixel_ratio;
    } catch (const std::bad_alloc&) {
        if (views.show_error) views.show_error(kMsgNoViewportMemory);
        return nullptr;
    }
    View& v = *made;
    if (head) {
        // A new head view starts with its thumbs in the middle.
        surface_set_scroll_bars(*v.surface, true);
        views.scroll_x = views.scroll_y = 0;
    }
    view_set_render_mode(v, render_mode);
    v.window_rect = rect;
    const ViewMetrics& m = views.metrics;
    // The default metrics at ratio 1 give a canvas of 1208 by 936, centred on (604, 468).
    v.canvas = {
        0, 0, device_px(views, m.full_client_width - m.palette_width - m.vscroll_width),
        device_px(views, m.full_client_height - 2 * m.dialog_base_height - m.hscroll_height - m.menu_height - 2)};
    v.extent = extent;
    v.centre_px = {v.canvas.right / 2, v.canvas.bottom / 2};
    v.user_angles = {};
    v.aspect_ratio = views.settings.aspect_ratio;
    // The list owns the view from here; v stays valid because only the pointer moves.
    // view_scroll_bars_sync finds the head view through the list, so it has to come later.
    views.list.push_back(std::move(made));
    if (head) view_scroll_bars_sync(views);
    if (views.place_window) views.place_window(v);
    view_set_type(views, v, type, centre);
    return &v;
}

void views_destroy_all(Views& views) {
    bool look_at = false;
    for (auto& v : views.list) {
        look_at = look_at || view_is_look_at(*v);
        if (views.remove_window) views.remove_window(*v);
    }
    // Leaving a look-at view gives the menus back.
    if (look_at && views.look_at_lock) views.look_at_lock(false);
    views.list.clear();
    views.current = nullptr;
}

void views_layout(Views& views, int count, std::span<const int> types, int render_mode, const Vec3& centre,
                  float extent, const ScreenRect& area) {
    views_destroy_all(views);
    for (int i = 0; i < count && i < int(types.size()); ++i) {
        View* v = view_create(views, viewport_rect(count, i, area), render_mode, types[i], centre, extent);
        if (!v) continue;
        // view_create gave each view the full canvas; this cuts it to the view's share, and the
        // centre pixel must follow. A width of 1208 becomes 604 for two views, or 805 for the head
        // and 402 for the small ones of four.
        if (count == 2) {
            v->canvas.right = v->canvas.right / 2;
        } else if (count == 4) {
            if (i == 0) {
                v->canvas.right = v->canvas.right * 2 / 3;
            } else {
                v->canvas.right = v->canvas.right / 3;
                v->canvas.bottom = v->canvas.bottom / 3;
            }
        }
        if (count == 2 || count == 4) v->centre_px = {v->canvas.right / 2, v->canvas.bottom / 2};
    }
    if (View* head = views_head(views)) {
        view_set_render_mode(*head, render_mode);
        views.current = head;
    }
}

void views_relayout(Views& views, const ScreenRect& area) {
    const int count = view_count(views);
    for (int i = 0; i < count; ++i) {
        View& v = *views.list[std::size_t(i)];
        v.window_rect = viewport_rect(count, i, area);
        if (v.surface) {
            const ScreenPoint size = view_client_size(views, v.window_rect, i == 0);
            surface_resize(*v.surface, size.x, size.y);
        }
        if (views.place_window) views.place_window(v);
        if (i > 0) view_invalidate(views, &v);
    }
}

bool view_click_activate(Views& views, View& v) {
    View* head = views_head(views);
    if (!head) return false;
    if (head == &v) {
        views.current = head;
        return false;
    }
    if (view_type(v) == kViewNone) return true;
    // Both types are read before either is set, because view_set_type overwrites them. Each view
    // keeps its own centre: a FRONT head and a clicked LEFT view become LEFT and FRONT.
    const int head_type = view_type(*head);
    const int other_type = view_type(v);
    view_set_type(views, *head, other_type, head->centre);
    view_set_type(views, v, head_type, v.centre);
    view_invalidate(views, head);
    view_invalidate(views, &v);
    return true;
}

int view_type_from_letter(char letter, int previous) {
    // Only capitals match. B is the back view, so the bottom view is M.
    switch (letter) {
        case 'F': return kViewFront;
        case 'B': return kViewBack;
        case 'L': return kViewLeft;
        case 'R': return kViewRight;
        case 'T': return kViewTop;
        case 'M': return kViewBottom;
        case 'U': return kViewUser;
        case 'N': return kViewNone;
        default: return previous;
    }
}

}  // namespace fg
