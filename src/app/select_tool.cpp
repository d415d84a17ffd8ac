#include "app/select_tool.h"

#include <algorithm>
#include <cmath>

#include "app/commands.h"
#include "app/edit_commands.h"
#include "app/text_tool.h"
#include "app/view_commands.h"
#include "drawing/object_box.h"
#include "figure/figure.h"
#include "render/draw_object.h"
#include "render/object_marks.h"

namespace fg {

namespace {

using B = PaletteButton;

constexpr float kNoVertexYet = 99999.0f;

bool type_passes(const ObjectRecord& r, ObjectType filter) { return filter == ObjectType::Any || r.type == filter; }

void clear_pick_marks(Drawing& d) {
    for (ObjectRecord* r = d.first; r; r = r->next) r->flags &= static_cast<std::uint8_t>(~kFlagPickMark);
}

bool in_drawing(const Drawing& d, const ObjectRecord* record) {
    for (const ObjectRecord* r = d.first; r; r = r->next)
        if (r == record) return true;
    return false;
}

// The last picked record while it is still in the drawing.
ObjectRecord* last_picked(AppContext& app) {
    ObjectRecord* r = app.edit.select.last_picked;
    if (r && !in_drawing(app.drawing, r)) app.edit.select.last_picked = r = nullptr;
    return r;
}

// The record after a figure's block, or after any other record.
ObjectRecord* after_block(ObjectRecord* r) {
    if (r->type != ObjectType::Figure) return r->next;
    ObjectRecord* s = r->next;
    for (int i = 0; i < kPieceCount && s && s->type == ObjectType::Segment; ++i) s = s->next;
    return s;
}

// The first record from `from` on in group g whose selected flag differs from `on`.
ObjectRecord* next_in_group(ObjectRecord* from, std::uint8_t g, bool on) {
    for (ObjectRecord* r = from; r; r = r->next)
        if (r->group == g && object_is_selected(*r) != on) return r;
    return nullptr;
}

ScreenRect widened(ScreenRect r, int by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

bool rect_holds(const ScreenRect& r, ScreenPoint p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void pick_box_toggle(View& v, ScreenPoint at, int half) {
    if (at.x < 0 || !v.surface) return;
    Canvas& c = surface_canvas(*v.surface);
    const CanvasState saved = c.state();
    c.set_raster_op(RasterOp::NotXor);
    c.set_pen(Pen{PenStyle::Solid, 1, kRgbBlack});
    c.polyline(std::vector<ScreenPoint>{{at.x - half, at.y - half},
                                        {at.x + half, at.y - half},
                                        {at.x + half, at.y + half},
                                        {at.x - half, at.y + half},
                                        {at.x - half, at.y - half}});
    c.set_state(saved);
}

int select_box_half(const AppContext& app) { return std::max<int>(1, app.settings.options[kOptSelectBox]); }

}  // namespace

ObjectRecord* pick_object(AppContext& app, const View& view, ScreenPoint pixel, int tolerance, ObjectType filter) {
    RenderOptions options;
    options.current_figure = app.drawing.current_figure;
    int best = tolerance;
    ObjectRecord* found = nullptr;
    for (ObjectRecord* r = app.drawing.first; r && best > 0; r = r->next) {
        if (!type_passes(*r, filter)) continue;
        if ((r->flags & (kFlagPickMark | kFlagHidden)) != 0) continue;
        if (!rect_holds(widened(object_screen_rect(view, *r), tolerance), pixel)) continue;
        PickRecord pick = pick_at(pixel, best);
        const int d = pick_distance(view, options, *r, pick);
        if (d < best) {
            best = d;
            found = r;
        }
    }
    if (found) {
        app.edit.select.last_picked = found;
        app.tool.last_picked = found->name;
    }
    return found;
}

void select_record(AppContext& app, ObjectRecord* record, bool on, bool shift) {
    if (!record) return;
    Drawing& d = app.drawing;
    ObjectRecord* r = record;
    if (record->group != 0) r = next_in_group(d.first, record->group, on);
    bool first = true;
    while (r) {
        if (app.tool.select_filter == ObjectType::Segment || r->type == ObjectType::Figure) {
            if (ObjectRecord* figure = figure_of_record(d, *r)) {
                r = figure;
                d.current_figure = figure;
            }
        }
        if (r->type == ObjectType::Segment) {
            r->flags = static_cast<std::uint8_t>(on ? (r->flags | kFlagPickMark) : (r->flags & ~kFlagPickMark));
        } else {
            clear_pick_marks(d);
        }
        const bool adding = shift || app.tool.group_mode == kGroupMake;
        const bool was_selected = object_is_selected(*r);
        if (!adding && first && (on || r->group == 0)) {
            set_selected(app.views, d, nullptr, false);
        } else if (adding && r->type == ObjectType::Figure) {
            ObjectRecord* picked = last_picked(app);
            if (picked && picked->type == ObjectType::Segment) set_selected(app.views, d, picked, false);
        }
        // The first press after a select-by-type command on a selected
        // object leaves the whole selection cleared.
        if (!(app.edit.select.fresh_select && was_selected)) set_selected(app.views, d, r, on);
        first = false;
        const std::uint8_t g = r->group;
        if (g == 0) break;
        r = next_in_group(after_block(r), g, on);
    }
}

void select_click(AppContext& app, View& head, ScreenPoint pixel, bool shift) {
    app.platform.cursors.cursor_wait_begin();
    // A press of its own ends a pair of limbs turning opposite ways.
    app.tool.rotate_opposite = false;
    Drawing& d = app.drawing;
    const ObjectType filter = app.tool.select_filter;
    bool any_free = false;
    for (const ObjectRecord* r = d.first; r && !any_free; r = r->next)
        any_free = type_passes(*r, filter) && (r->flags & kFlagPickMark) == 0;
    if (!any_free) clear_pick_marks(d);
    if (ObjectRecord* picked = pick_object(app, head, pixel, select_box_half(app), filter)) {
        // With SHIFT an object already selected leaves the selection.
        ObjectRecord* target = picked;
        if (filter == ObjectType::Segment)
            if (ObjectRecord* figure = figure_of_record(d, *picked)) target = figure;
        const bool take_out = shift && target->type != ObjectType::Segment && object_is_selected(*target);
        select_record(app, picked, !take_out, shift);
    }
    app.edit.select.fresh_select = false;
    if (ObjectRecord* p = last_picked(app); p && p->type == ObjectType::Segment && object_is_selected(*p))
        if (ObjectRecord* figure = figure_of_record(d, *p)) d.current_figure = figure;
    menu_states_update(app);
    tool_show_prompt(app);
    app.platform.cursors.cursor_wait_end();
}

bool window_contains(const View& head, const ObjectRecord& record, const ScreenRect& rect) {
    if (record.type == ObjectType::Figure) {
        const ObjectRecord* s = record.next;
        for (int i = 0; i < kPieceCount; ++i, s = s->next)
            if (!s || s->type != ObjectType::Segment || !window_contains(head, *s, rect)) return false;
        return true;
    }
    if (rect_is_empty(rect_intersect(object_screen_rect(head, record), rect))) return false;
    for (const Vec3& p : object_points(record))
        if (!rect_holds(rect, world_to_screen(head, p))) return false;
    return true;
}

void window_select(AppContext& app, ScreenPoint a, ScreenPoint b) {
    View* head = views_head(app.views);
    Drawing& d = app.drawing;
    if (!head || !d.first) return;
    app.platform.cursors.cursor_wait_begin();
    const ScreenRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    clear_pick_marks(d);
    set_selected(app.views, d, nullptr, false);
    // The records that stand for themselves: figures (with their blocks) and
    // everything outside a figure.
    std::vector<ObjectRecord*> tops;
    for (ObjectRecord* r = d.first; r; r = after_block(r))
        if (r->type != ObjectType::Segment) tops.push_back(r);
    std::array<bool, 256> group_fails{};
    for (ObjectRecord* r : tops)
        if (r->group != 0 && !window_contains(*head, *r, rect)) group_fails[r->group] = true;
    for (ObjectRecord* r : tops) {
        const bool passes = r->group != 0 ? !group_fails[r->group] : window_contains(*head, *r, rect);
        if (!passes) continue;
        set_selected(app.views, d, r, true);
        if (r->type == ObjectType::Figure) d.current_figure = r;
    }
    menu_states_update(app);
    app.platform.cursors.cursor_wait_end();
}

void select_right_button(AppContext& app) {
    const int group_mode = app.tool.group_mode;
    if (group_mode == kGroupMake) {
        group_selected(app.drawing, true);
    } else if (group_mode == kGroupBreak) {
        group_selected(app.drawing, false);
        set_selected(app.views, app.drawing, nullptr, false);
    }
    app.tool.group_mode = kGroupNone;
    pick_box_erase(app);
    tool_start(app, kToolNone);
    clear_pick_marks(app.drawing);
    app.platform.cursors.cursor_set_standard(StandardCursor::Arrow);
    palette_show_pressed(app, B::Select, false);
    menu_states_update(app);
    if (group_mode != kGroupNone) return;
    const PaletteButton transform = app.tool.transform_kind == kTransformReposition ? B::Reposition
                                    : app.tool.transform_kind == kTransformScale    ? B::Scale
                                                                                    : B::Rotate;
    palette_click(app, transform);
}

void select_manual_entry(AppContext& app) {
    ObjectRecord* picked = last_picked(app);
    if (picked && object_is_selected(*picked) && picked->type == ObjectType::Text) return text_edit(app, *picked);
    if (!picked || !object_is_selected(*picked) || picked->type != ObjectType::Segment) return;
    ObjectRecord* figure = figure_of_record(app.drawing, *picked);
    if (!figure) return;
    app.drawing.current_figure = figure;
    if (picked->group != 0) select_record(app, picked, false, false);
    select_record(app, figure, true, false);
    clear_pick_marks(app.drawing);
    menu_states_update(app);
}

void pick_box_move(AppContext& app, View& head, ScreenPoint at) {
    const int half = select_box_half(app);
    pick_box_toggle(head, app.edit.select.pick_box, half);
    app.edit.select.pick_box = at;
    pick_box_toggle(head, at, half);
}

void pick_box_repaint(AppContext& app, View& view) {
    if (&view == views_head(app.views)) pick_box_toggle(view, app.edit.select.pick_box, select_box_half(app));
}

void pick_box_erase(AppContext& app) {
    if (View* head = views_head(app.views)) pick_box_toggle(*head, app.edit.select.pick_box, select_box_half(app));
    app.edit.select.pick_box = {-1, -1};
}

// --- reshape ------------------------------------------------------------------

namespace {

void add_neighbour(std::vector<std::size_t>& list, std::size_t v) {
    if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}

std::vector<std::size_t> vertex_neighbours(const ObjectRecord& r, std::size_t vertex) {
    std::vector<std::size_t> out;
    if (const auto* flat = std::get_if<FlatShapePayload>(&r.payload)) {
        const std::size_t n = flat->vertices.size();
        if (vertex > 0) add_neighbour(out, vertex - 1);
        if (vertex + 1 < n) add_neighbour(out, vertex + 1);
        if (flat->closed && n > 2) {
            if (vertex == 0) add_neighbour(out, n - 1);
            if (vertex == n - 1) add_neighbour(out, 0);
        }
    } else if (const auto* mesh = std::get_if<MeshPayload>(&r.payload)) {
        for (const Quad& q : mesh->faces) {
            // A triangle repeats its last corner.
            std::vector<std::size_t> ring;
            for (std::int32_t c : q.v) {
                const auto k = std::size_t(c);
                if (ring.empty() || (ring.back() != k && ring.front() != k)) ring.push_back(k);
            }
            const std::size_t m = ring.size();
            for (std::size_t i = 0; i < m; ++i) {
                if (ring[i] != vertex) continue;
                add_neighbour(out, ring[(i + m - 1) % m]);
                add_neighbour(out, ring[(i + 1) % m]);
            }
        }
    }
    return out;
}

bool reshapeable(const ObjectRecord& r) {
    return object_is_selected(r) && (r.type == ObjectType::FlatShape || r.type == ObjectType::Solid);
}

bool entry_is_live(const AppContext& app, const ReshapeEntry& e) {
    return in_drawing(app.drawing, e.record) && e.vertex < object_points(*e.record).size();
}

}  // namespace

bool reshape_pick(AppContext& app, View& head, ScreenPoint pixel, bool shift) {
    const int snap = std::max<int>(1, app.settings.options[kOptSnapDistance]);
    const Vec3 p = view_unproject(head, pixel, app.views.settings.work_depth);
    float best = kNoVertexYet, best_depth = kNoVertexYet;
    ObjectRecord* best_record = nullptr;
    std::size_t best_vertex = 0;
    for (ObjectRecord* r = app.drawing.first; r; r = r->next) {
        if (!reshapeable(*r) || !rect_holds(widened(object_screen_rect(head, *r), snap), pixel)) continue;
        const auto points = object_points(*r);
        for (std::size_t i = 0; i < points.size(); ++i) {
            Vec3 v = points[i];
            view_apply(head, v);
            const float dist = (v.x - p.x) * (v.x - p.x) + (v.y - p.y) * (v.y - p.y);
            const float depth = std::abs(v.z - p.z);
            const bool nearer = dist < best;
            const bool same_but_shallower =
                std::trunc(dist) == std::trunc(best) && std::trunc(depth) < std::trunc(best_depth);
            if (nearer || same_but_shallower) {
                best = dist;
                best_depth = depth;
                best_record = r;
                best_vertex = i;
            }
        }
    }
    if (!best_record) return false;
    if (!shift) reshape_clear(app);
    auto& list = app.edit.select.reshape;
    list.insert(list.begin(), ReshapeEntry{best_record, best_vertex, vertex_neighbours(*best_record, best_vertex)});
    return true;
}

std::vector<ScreenPolyline> reshape_feedback(const AppContext& app, const View& head, ScreenPoint offset) {
    std::vector<ScreenPolyline> lines;
    const auto& list = app.edit.select.reshape;
    auto shifted = [&](ScreenPoint s) { return ScreenPoint{s.x + offset.x, s.y + offset.y}; };
    for (const ReshapeEntry& e : list) {
        if (!entry_is_live(app, e)) continue;
        const auto points = object_points(*e.record);
        const ScreenPoint from = shifted(world_to_screen(head, points[e.vertex]));
        for (std::size_t n : e.neighbours) {
            if (n >= points.size()) continue;
            ScreenPoint to = world_to_screen(head, points[n]);
            const bool moving = std::any_of(
                list.begin(), list.end(), [&](const ReshapeEntry& o) { return o.record == e.record && o.vertex == n; });
            if (moving) to = shifted(to);
            lines.push_back({from, to});
        }
    }
    return lines;
}

void reshape_apply(AppContext& app, const Vec3& d) {
    auto& list = app.edit.select.reshape;
    std::vector<ObjectRecord*> records;
    for (const ReshapeEntry& e : list)
        if (entry_is_live(app, e) && std::find(records.begin(), records.end(), e.record) == records.end())
            records.push_back(e.record);
    if (records.empty()) return;
    UndoStep step;
    step.command = command_number(Command::Reshape);
    step_change_begin(app.drawing, step, records);
    for (ObjectRecord* r : records) invalidate_object(app.views, nullptr, *r);
    // Each vertex moves once, however many entries name it.
    std::vector<std::pair<ObjectRecord*, std::size_t>> moved;
    for (const ReshapeEntry& e : list) {
        if (!entry_is_live(app, e)) continue;
        const std::pair<ObjectRecord*, std::size_t> key{e.record, e.vertex};
        if (std::find(moved.begin(), moved.end(), key) != moved.end()) continue;
        moved.push_back(key);
        Vec3& v = object_points(*e.record)[e.vertex];
        v = Vec3{v.x + d.x, v.y + d.y, v.z + d.z};
    }
    for (ObjectRecord* r : records) {
        object_compute_box(*r);
        invalidate_object(app.views, nullptr, *r);
    }
    step_change_end(app.drawing, step);
    app.drawing.modified = true;
    edit_history_add(app, std::move(step));
}

void reshape_clear(AppContext& app) { app.edit.select.reshape.clear(); }

}  // namespace fg
