#include "render/object_marks.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "render/shade.h"
#include "view/figure_fields.h"
#include "view/look_at_projection.h"

namespace fg {

const int kBoxEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 5}, {3, 4},
                              {2, 7}, {1, 6}, {5, 4}, {4, 7}, {7, 6}, {6, 5}};

namespace {

// The six box faces, counter-clockwise seen from outside.
constexpr int kBoxFaces[6][4] = {{1, 2, 7, 6}, {0, 5, 4, 3}, {2, 3, 4, 7}, {0, 1, 6, 5}, {6, 7, 4, 5}, {0, 3, 2, 1}};

Vec3 plus(const Vec3& a, const Vec3& b, const Vec3& minus) {
    return {a.x + b.x - minus.x, a.y + b.y - minus.y, a.z + b.z - minus.z};
}

template <class Fn>
void for_each_marked_box(const ObjectRecord& object, Fn&& fn) {
    if (object.type == ObjectType::Figure) {
        for (int piece = 0; piece < kMajorPieceCount; ++piece)  // not the phalanges
            if (const ObjectRecord* s = figure_segment(object, piece)) fn(*s);
        return;
    }
    fn(object);
}

ScreenRect widen(int lo_x, int lo_y, int hi_x, int hi_y) { return {lo_x - 2, lo_y - 2, hi_x + 3, hi_y + 3}; }

void mark_one(Views& views, const ObjectRecord& object) {
    View* head = views_head(views);
    if (!head || view_is_look_at(*head) || !head->surface) return;
    draw_selection_mark(surface_canvas(*head->surface), *head, object);
}

}  // namespace

std::array<Vec3, 8> object_box_corners(const ObjectRecord& r) {
    const Vec3& o = r.box_origin;
    const Vec3 x2{2 * o.x, 2 * o.y, 2 * o.z};
    return {o,
            r.box_z,
            plus(r.box_x, r.box_z, o),
            r.box_x,
            plus(r.box_y, r.box_x, o),
            r.box_y,
            plus(r.box_y, r.box_z, o),
            Vec3{r.box_x.x + r.box_y.x + r.box_z.x - x2.x, r.box_x.y + r.box_y.y + r.box_z.y - x2.y,
                 r.box_x.z + r.box_y.z + r.box_z.z - x2.z}};
}

ScreenRect object_screen_rect(const View& view, const ObjectRecord& object) {
    std::array<Vec3, 8> c = object_box_corners(object);
    for (Vec3& p : c) view_apply(view, p);
    int lo_x = INT_MAX, lo_y = INT_MAX, hi_x = INT_MIN, hi_y = INT_MIN;
    auto take = [&](ScreenPoint p) {
        lo_x = std::min(lo_x, p.x);
        lo_y = std::min(lo_y, p.y);
        hi_x = std::max(hi_x, p.x);
        hi_y = std::max(hi_y, p.y);
    };
    if (view_is_look_at(view)) {
        std::vector<ScreenPoint> out;
        for (const auto& e : kBoxEdges) {
            const Vec3 pair[2] = {c[std::size_t(e[0])], c[std::size_t(e[1])]};
            perspective_project(view, pair, out);
            for (ScreenPoint p : out) take(p);
        }
        if (lo_x > hi_x) return {};
    } else {
        for (const Vec3& p : c) take(view_project(view, p));
    }
    return widen(lo_x, lo_y, hi_x, hi_y);
}

void draw_object_box(Canvas& canvas, const View& view, RasterOp op, bool background,
                     const std::array<Vec3, 8>& corners) {
    std::array<Vec3, 8> c = corners;
    std::array<ScreenPoint, 8> sp;
    for (std::size_t i = 0; i < 8; ++i) {
        view_apply(view, c[i]);
        sp[i] = view_project(view, c[i]);
    }
    const CanvasState saved = canvas.state();
    canvas.set_raster_op(op);
    canvas.set_pen(Pen{PenStyle::Solid, 1, background ? canvas.background_color() : kSelectionMarkColour});
    if (op == RasterOp::Copy) {
        for (const auto& e : kBoxEdges) canvas.draw_line(sp[std::size_t(e[0])], sp[std::size_t(e[1])]);
    } else {
        // A screen segment drawn twice in NOT-XOR would vanish: draw each once.
        std::vector<std::pair<ScreenPoint, ScreenPoint>> drawn;
        for (const auto& f : kBoxFaces) {
            if (is_back_face(view, c[std::size_t(f[0])], c[std::size_t(f[1])], c[std::size_t(f[2])])) continue;
            for (int k = 0; k < 4; ++k) {
                const ScreenPoint a = sp[std::size_t(f[k])];
                const ScreenPoint b = sp[std::size_t(f[(k + 1) % 4])];
                const bool seen = std::any_of(drawn.begin(), drawn.end(), [&](const auto& d) {
                    return (d.first == a && d.second == b) || (d.first == b && d.second == a);
                });
                if (seen) continue;
                drawn.emplace_back(a, b);
                canvas.draw_line(a, b);
            }
        }
    }
    canvas.set_state(saved);
}

void draw_selection_mark(Canvas& canvas, const View& view, const ObjectRecord& object) {
    for_each_marked_box(object, [&](const ObjectRecord& r) {
        draw_object_box(canvas, view, RasterOp::NotXor, false, object_box_corners(r));
    });
}

void mark_selected(Views& views, const Drawing& drawing) {
    for (const ObjectRecord* r = drawing.first; r; r = r->next)
        if (object_is_selected(*r)) mark_one(views, *r);
}

bool set_selected(Views& views, Drawing& drawing, ObjectRecord* object, bool on, const ObjectRecord* watch) {
    auto flip = [&](ObjectRecord& r) {
        if (object_is_selected(r) == on) return false;
        r.flags = static_cast<std::uint8_t>(on ? (r.flags | kFlagSelected) : (r.flags & ~kFlagSelected));
        if (!object_is_hidden(r) || r.type == ObjectType::Figure) mark_one(views, r);
        return true;
    };
    if (object) return flip(*object);
    bool watched_changed = false;
    for (ObjectRecord* r = drawing.first; r; r = r->next)
        if (flip(*r) && r == watch) watched_changed = true;
    return watched_changed;
}

void dirty_add(View& view, const ObjectRecord& object) {
    for_each_marked_box(
        object, [&](const ObjectRecord& r) { view.dirty = rect_union(view.dirty, object_screen_rect(view, r)); });
}

void dirty_reset(Views& views, View* view, const Drawing& drawing) {
    auto reset = [&](View& v) {
        v.dirty = {};
        for (const ObjectRecord* r = drawing.first; r; r = r->next)
            if (object_is_selected(*r)) dirty_add(v, *r);
    };
    if (view) {
        reset(*view);
        return;
    }
    for (auto& v : views.list) reset(*v);
}

void dirty_flush(Views& views, View* view) {
    auto flush = [](View& v) {
        if (v.surface && !rect_is_empty(v.dirty)) surface_invalidate(*v.surface, v.dirty);
    };
    if (view) {
        flush(*view);
        return;
    }
    for (auto& v : views.list) flush(*v);
}

void invalidate_object(Views& views, View* view, const ObjectRecord& object) {
    auto one = [&](View& v) {
        if (!v.surface) return;
        for_each_marked_box(object,
                            [&](const ObjectRecord& r) { surface_invalidate(*v.surface, object_screen_rect(v, r)); });
    };
    if (view) {
        one(*view);
        return;
    }
    for (auto& v : views.list) one(*v);
}

}  // namespace fg
