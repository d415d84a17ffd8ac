#include "app/transform_tool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/axis_handles.h"
#include "app/commands.h"
#include "app/dialogs/number_field.h"
#include "app/draw_tool.h"
#include "app/edit_commands.h"
#include "app/select_tool.h"
#include "app/view_commands.h"
#include "drawing/object_box.h"
#include "figure/body_scaling.h"
#include "figure/figure.h"
#include "figure/joints.h"
#include "figure/pieces.h"
#include "render/object_marks.h"

namespace fg {

namespace {

using B = PaletteButton;
using C = Command;

constexpr Rgb kHandleColour = rgb_pack(255, 0, 0);
constexpr int kHandleLengthDivisor = 5;  // a handle is a fifth of the view's width
constexpr int kLabelSize = 18;
constexpr int kCentreSquare = 5;  // the scale tool's all-axes square, half its side
constexpr int kHandleHalfWidth = 2;
constexpr double kDegreesPerPixel = 1.0;
constexpr double kScalePerPixel = 0.1;  // ten pixels right double, ten left halve
constexpr double kFullTurn = 360.0;

// Where each axis's label sits beside the end of its handle.
constexpr ScreenPoint kLabelOffset[3] = {{6, 5}, {-18, 5}, {-6, 5}};
constexpr HandleLabels kHandleLabels{{kLabelOffset[0], kLabelOffset[1], kLabelOffset[2]}, kLabelSize};

TransformState& state(AppContext& app) { return app.edit.transform; }

int axis_index(TransformAxis a) { return int(a); }

bool selected_segment_first(const AppContext& app, const ObjectRecord*& segment) {
    for (const ObjectRecord* r = app.drawing.first; r; r = r->next)
        if (object_is_selected(*r)) {
            segment = r->type == ObjectType::Segment ? r : nullptr;
            return segment != nullptr;
        }
    return false;
}

// The records an edit of the selection changes: each selected record, a
// figure or segment as its whole block.
std::vector<ObjectRecord*> selection_blocks(Drawing& d) {
    std::vector<ObjectRecord*> out;
    for (ObjectRecord* r = d.first; r; r = r->next) {
        if (!object_is_selected(*r)) continue;
        if (r->type == ObjectType::Figure || r->type == ObjectType::Segment) {
            ObjectRecord* figure = figure_of_record(d, *r);
            if (!figure || std::find(out.begin(), out.end(), figure) != out.end()) continue;
            ObjectRecord* s = figure;
            out.push_back(s);
            for (int i = 0; i < kPieceCount && s->next && s->next->type == ObjectType::Segment; ++i) {
                s = s->next;
                out.push_back(s);
            }
            continue;
        }
        out.push_back(r);
    }
    return out;
}

void invalidate_selection(AppContext& app) {
    for (ObjectRecord* r = app.drawing.first; r; r = r->next)
        if (object_is_selected(*r)) invalidate_object(app.views, nullptr, *r);
}

// --- drawing the handles and the preview box ----------------------------------

void gizmo_draw(AppContext& app, View& v, int kind) {
    if (!v.surface) return;
    TransformState& t = state(app);
    Canvas& c = surface_canvas(*v.surface);
    axis_handles_draw(c, v, t.gizmo, kHandleLabels, kHandleColour);
    const CanvasState saved = c.state();
    c.set_raster_op(RasterOp::Xor);
    c.set_pen(Pen{PenStyle::Solid, 1, kHandleColour});
    if (kind == kTransformScale) {
        const ScreenPoint m = world_to_screen(v, t.gizmo[0]);
        c.polyline(std::vector<ScreenPoint>{{m.x - kCentreSquare, m.y - kCentreSquare},
                                            {m.x + kCentreSquare, m.y - kCentreSquare},
                                            {m.x + kCentreSquare, m.y + kCentreSquare},
                                            {m.x - kCentreSquare, m.y + kCentreSquare},
                                            {m.x - kCentreSquare, m.y - kCentreSquare}});
    }
    c.set_state(saved);
}

void preview_draw(View& v, const std::array<Vec3, 8>& corners) {
    if (!v.surface) return;
    draw_object_box(surface_canvas(*v.surface), v, RasterOp::NotXor, false, corners);
}

void handles_toggle(AppContext& app) {
    if (View* head = views_head(app.views)) gizmo_draw(app, *head, app.tool.transform_kind);
}

void preview_toggle(AppContext& app) {
    if (View* head = views_head(app.views)) preview_draw(*head, state(app).preview_corners);
}

// --- the change a drag stands for -------------------------------------------------

double scale_factor(double accum) { return accum > 0 ? 1 + kScalePerPixel * accum : 1 / (1 - kScalePerPixel * accum); }

Matrix4 scaling_about(const Vec3& centre, const Vec3& factors, const Matrix4& axes) {
    Matrix4 inverse = axes;
    matrix_invert(inverse);
    Vec3 c = centre;
    point_transform(c, inverse);
    Matrix4 to, S, from, M;
    matrix_translation(Vec3{-c.x, -c.y, -c.z}, to);
    matrix_scaling(factors, S);
    matrix_translation(c, from);
    matrix_multiply(inverse, to, M);
    matrix_multiply(M, S, M);
    matrix_multiply(M, from, M);
    matrix_multiply(M, axes, M);
    return M;
}

Matrix4 pending_matrix(const AppContext& app) {
    const TransformState& t = app.edit.transform;
    Matrix4 M;
    if (app.tool.transform_kind == kTransformRotate)
        matrix_rotation_axis(t.vector.x, t.centre, t.gizmo[std::size_t(axis_index(t.axis))], M);
    else
        M = scaling_about(t.centre, t.vector, t.target_matrix);
    return M;
}

void readout(AppContext& app) {
    const TransformState& t = state(app);
    char text[96];
    if (app.tool.transform_kind == kTransformRotate) {
        const int a = std::max(0, axis_index(t.axis) - 1);
        const float joint[3] = {t.joint_angle.x, t.joint_angle.y, t.joint_angle.z};
        std::snprintf(text, sizeof text, "Angle: %.1f", joint[a] + t.accum);
    } else {
        std::snprintf(text, sizeof text, "RATIO: X: %.2f  Y: %.2f  Z: %.2f", t.vector.x, t.vector.y, t.vector.z);
    }
    status_write(app, text, kStatusSecond);
}

float component(const Vec3& v, TransformAxis a) {
    return a == TransformAxis::X ? v.x : a == TransformAxis::Y ? v.y : v.z;
}

// Turns the selected body pieces on to the angle reached so far; every
// view repaints what they left and where they are now.
void pose_follow(AppContext& app) {
    TransformState& t = state(app);
    const double delta = t.accum - t.posed;
    if (std::fabs(delta) <= 0) return;
    RotateJointOptions options;
    options.erase_first = true;
    options.invalidate = [&app](ObjectRecord& seg) { invalidate_object(app.views, nullptr, seg); };
    bool first = true;
    double applied = 0;
    for (ObjectRecord* r = app.drawing.first; r; r = r->next) {
        if (!object_is_selected(*r) || r->type != ObjectType::Segment) continue;
        const int piece = piece_of_segment(app.drawing, r->name);
        ObjectRecord* figure = figure_of_record(app.drawing, *r);
        if (!figure || piece == kWholeFigure) continue;
        JointAngles angles{0, 0, 0};
        const double a = first || !app.tool.rotate_opposite ? delta : -delta;
        angles[std::size_t(axis_index(t.axis) - 1)] = a;
        const JointAngles done = figure_rotate_joint(*figure, piece, angles, options);
        if (first) applied = done[std::size_t(axis_index(t.axis) - 1)];
        first = false;
    }
    t.posed += applied;
    // A limit reached: the angle shown stops where the piece stopped.
    t.accum = t.posed;
    t.vector.x = float(t.accum);
    app.drawing.modified = true;
}

void drag_step(AppContext& app, int dx) {
    TransformState& t = state(app);
    if (!t.posing) preview_toggle(app);
    if (app.tool.transform_kind == kTransformRotate) {
        t.accum += dx * kDegreesPerPixel;
        if (t.accum >= kFullTurn) t.accum -= kFullTurn;
        if (t.accum <= -kFullTurn) t.accum += kFullTurn;
        if (t.fixed_centre && t.range_mode != RangeMode::Free) {
            if (t.accum > component(t.room_pos, t.axis))
                t.accum = component(t.room_pos, t.axis);
            else if (t.accum < component(t.room_neg, t.axis))
                t.accum = component(t.room_neg, t.axis);
        }
        t.vector = Vec3{float(t.accum), 0, 0};
    } else {
        t.accum += dx;
        const float f = float(scale_factor(t.accum));
        t.vector = Vec3{1, 1, 1};
        if (t.axis == TransformAxis::All || t.axis == TransformAxis::X) t.vector.x = f;
        if (t.axis == TransformAxis::All || t.axis == TransformAxis::Y) t.vector.y = f;
        if (t.axis == TransformAxis::All || t.axis == TransformAxis::Z) t.vector.z = f;
    }
    if (t.posing) {
        pose_follow(app);
    } else {
        const Matrix4 M = pending_matrix(app);
        for (std::size_t i = 0; i < 8; ++i) {
            t.preview_corners[i] = t.box_corners[i];
            point_transform(t.preview_corners[i], M);
        }
        preview_toggle(app);
    }
    t.preview_shown = true;
    readout(app);
}

// The records a reposition or a figure scaling moves as figures: a
// selected segment hands its selection to its figure record.
void segments_hand_to_figures(AppContext& app) {
    for (ObjectRecord* r = app.drawing.first; r; r = r->next) {
        if (!object_is_selected(*r) || r->type != ObjectType::Segment) continue;
        ObjectRecord* figure = figure_of_record(app.drawing, *r);
        if (!figure) continue;
        r->flags &= static_cast<std::uint8_t>(~kFlagSelected);
        figure->flags |= kFlagSelected;
    }
}

void box_move(ObjectRecord& r, const Vec3& d) {
    for (Vec3* p : {&r.box_origin, &r.box_x, &r.box_y, &r.box_z}) *p = Vec3{p->x + d.x, p->y + d.y, p->z + d.z};
}

// The selection's boxes follow a drag; the objects move on the release.
void reposition_preview(AppContext& app, View& head, ScreenPoint from, ScreenPoint to) {
    const float depth = app.views.settings.work_depth;
    const Vec3 a = screen_to_world(head, from, depth), b = screen_to_world(head, to, depth);
    const Vec3 d{b.x - a.x, b.y - a.y, b.z - a.z};
    for (ObjectRecord* r = app.drawing.first; r; r = r->next) {
        if (!object_is_selected(*r)) continue;
        box_move(*r, d);
        if (r->type != ObjectType::Figure) continue;
        ObjectRecord* s = r->next;
        for (int i = 0; i < kPieceCount && s && s->type == ObjectType::Segment; ++i, s = s->next) box_move(*s, d);
    }
}

void marks_toggle(AppContext& app) { mark_selected(app.views, app.drawing); }

void object_move(AppContext& app, ObjectRecord& r, const Vec3& d, bool exact) {
    Matrix4 M;
    matrix_translation(d, M);
    switch (r.type) {
        case ObjectType::FlatShape:
        case ObjectType::Solid:
        case ObjectType::Text:
        case ObjectType::Dimension:
        case ObjectType::LineSet:
            point_transform(r.ref_point, M);
            for (Vec3& p : object_points(r)) point_transform(p, M);
            matrix_multiply(r.matrix, M, r.matrix);
            if (exact) {
                for (Vec3* p : {&r.box_origin, &r.box_x, &r.box_y, &r.box_z}) point_transform(*p, M);
            }
            break;
        case ObjectType::Figure:
        case ObjectType::Segment:
            if (ObjectRecord* figure = figure_of_record(app.drawing, r)) {
                app.drawing.current_figure = figure;
                figure_move_by(*figure, d, exact);
            }
            break;
        default: break;
    }
}

void finish_pose(AppContext& app) {
    TransformState& t = state(app);
    if (!t.posing) return;
    t.posing = false;
    step_change_end(app.drawing, t.pose_step);
    UndoStep step = std::move(t.pose_step);
    t.pose_step = UndoStep{};
    if (std::fabs(t.posed) > 0) edit_history_add(app, std::move(step));
    t.posed = 0;
}

// The press or typed value that applies the pending rotation or scaling.
void transform_finish(AppContext& app) {
    TransformState& t = state(app);
    if (t.posing) {
        finish_pose(app);
    } else {
        if (t.preview_shown) preview_toggle(app);
        const Vec3 axis_point = t.axis == TransformAxis::All ? t.centre : t.gizmo[std::size_t(axis_index(t.axis))];
        transform_apply(app, app.tool.transform_kind, t.vector, t.centre, axis_point, t.target_matrix, t.axis);
    }
    t.preview_shown = false;
}

}  // namespace

std::array<Vec3, 4> gizmo_compute(const View& view, const ObjectRecord& target, const Vec3& point) {
    const int length_px = rect_width(view.canvas) / kHandleLengthDivisor;
    const double d = vec3_distance(screen_to_world(view, {0, 0}, 0), screen_to_world(view, {length_px, 0}, 0));
    auto end = [&](const Vec3& to) {
        Vec3 u{to.x - target.box_origin.x, to.y - target.box_origin.y, to.z - target.box_origin.z};
        if (!vec3_normalize(u)) u = Vec3{};
        return Vec3{float(point.x + d * u.x), float(point.y + d * u.y), float(point.z + d * u.z)};
    };
    return {point, end(target.box_x), end(target.box_y), end(target.box_z)};
}

std::optional<TransformAxis> axis_hit(const AppContext& app, const View& view, ScreenPoint p) {
    const TransformState& t = app.edit.transform;
    const ScreenPoint c = world_to_screen(view, t.gizmo[0]);
    if (app.tool.transform_kind == kTransformScale && std::abs(p.x - c.x) <= kCentreSquare &&
        std::abs(p.y - c.y) <= kCentreSquare)
        return TransformAxis::All;
    for (int i = 1; i <= 3; ++i) {
        const ScreenPoint e = world_to_screen(view, t.gizmo[std::size_t(i)]);
        const ScreenPoint l{e.x + kLabelOffset[i - 1].x, e.y + kLabelOffset[i - 1].y};
        if (p.x >= l.x && p.x < l.x + kLabelSize && p.y >= l.y && p.y < l.y + kLabelSize) return TransformAxis(i);
    }
    for (int i = 1; i <= 3; ++i) {
        const ScreenPoint e = world_to_screen(view, t.gizmo[std::size_t(i)]);
        // The thin band from the centre to the end, two pixels either side.
        const double dx = e.x - c.x, dy = e.y - c.y, len2 = dx * dx + dy * dy;
        const double s = len2 > 0 ? std::clamp(((p.x - c.x) * dx + (p.y - c.y) * dy) / len2, 0.0, 1.0) : 0.0;
        if (std::abs(c.x + s * dx - p.x) <= kHandleHalfWidth && std::abs(c.y + s * dy - p.y) <= kHandleHalfWidth)
            return TransformAxis(i);
    }
    return std::nullopt;
}

void transform_prepare(AppContext& app) {
    TransformState& t = state(app);
    t.ready = t.multi = t.fixed_centre = false;
    int selected = 0;
    for (const ObjectRecord* r = app.drawing.first; r; r = r->next) {
        if (!object_is_selected(*r)) continue;
        t.ready = true;
        if (r->type == ObjectType::Segment) {
            t.multi = false;
            break;
        }
        if (++selected == 2) t.multi = true;
    }
    tool_show_prompt(app);
    if (!t.ready) return;
    if (app.tool.transform_kind == kTransformReposition) {
        t.multi = false;
        return;
    }
    t.joint_angle = Vec3{};
    if (t.multi) {
        Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
        for (const ObjectRecord* r = app.drawing.first; r; r = r->next) {
            if (!object_is_selected(*r)) continue;
            for (const Vec3& p : object_box_corners(*r)) {
                lo = Vec3{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = Vec3{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
        }
        vec3_midpoint(lo, hi, t.centre);
        matrix_identity(t.target_matrix);
        t.multi_box.box_origin = lo;
        t.multi_box.box_y = Vec3{lo.x, hi.y, lo.z};
        t.multi_box.box_x = Vec3{hi.x, lo.y, lo.z};
        t.multi_box.box_z = Vec3{lo.x, lo.y, hi.z};
        t.target = &t.multi_box;
    } else {
        for (ObjectRecord* r = app.drawing.first; r; r = r->next) {
            if (!object_is_selected(*r)) continue;
            t.target = r;
            t.target_matrix = r->matrix;
            t.centre = r->ref_point;
            if (r->type == ObjectType::Segment) {
                // The joint centre where the piece stands now.
                point_transform(t.centre, r->matrix);
                t.fixed_centre = true;
                const int piece = piece_of_segment(app.drawing, r->name);
                ObjectRecord* figure = figure_of_record(app.drawing, *r);
                if (figure && piece >= 0 && piece < kPieceCount) {
                    const FigurePayload& payload = figure_payload(*figure);
                    t.range_mode = figure_range_mode(payload);
                    const JointRoomDegrees& room = payload.joint_room[std::size_t(piece)];
                    t.room_pos = Vec3{room[0], room[1], room[2]};
                    t.room_neg = Vec3{room[3], room[4], room[5]};
                    JointRooms limits{};
                    if (t.range_mode == RangeMode::Normal && read_joint_limits(app.options.data_dir, limits)) {
                        const JointRoomDegrees& full = limits[std::size_t(piece)];
                        t.joint_angle = Vec3{full[0] - room[0], full[1] - room[1], full[2] - room[2]};
                    }
                }
                break;
            }
            if (r->type == ObjectType::Figure && app.tool.transform_kind == kTransformScale) t.fixed_centre = true;
            break;
        }
    }
    if (View* head = views_head(app.views)) {
        Vec3 c = t.centre;
        view_apply(*head, c);
        app.views.settings.work_depth = c.z;
    }
}

void transform_show(AppContext& app) {
    TransformState& t = state(app);
    if (!t.ready || app.tool.transform_kind == kTransformReposition || !t.fixed_centre || !t.target) return;
    View* head = views_head(app.views);
    if (!head) return;
    t.gizmo = gizmo_compute(*head, *t.target, t.centre);
    handles_toggle(app);
    t.gizmo_shown = true;
    app.tool.step = 1;
    tool_show_prompt(app);
}

void transform_paint(AppContext& app, View& view) {
    if (app.tool.current != kToolTransform || &view != views_head(app.views)) return;
    TransformState& t = state(app);
    if (t.gizmo_shown) gizmo_draw(app, view, app.tool.transform_kind);
    if (t.preview_shown && !t.posing) preview_draw(view, t.preview_corners);
}

void transform_mouse_down(AppContext& app, View& head, const MouseEvent& e) {
    TransformState& t = state(app);
    if (!t.ready) return;
    if (app.tool.transform_kind == kTransformReposition) {
        segments_hand_to_figures(app);
        dirty_reset(app.views, nullptr, app.drawing);
        app.platform.cursors.cursor_set_standard(StandardCursor::SizeAll);
        t.press_px = t.last_px = e.point;
        t.pose_step = UndoStep{};
        t.pose_step.command = command_number(C::Reposition);
        step_change_begin(app.drawing, t.pose_step, selection_blocks(app.drawing));
        t.dragging = true;
        return;
    }
    switch (app.tool.step) {
        case 0: {
            ScreenPoint pixel = e.point;
            Vec3 p = draw_tool_input_point(app, head, pixel);
            view_unapply(head, p);
            t.centre = p;
            if (!t.target) return;
            t.gizmo = gizmo_compute(head, *t.target, t.centre);
            handles_toggle(app);
            t.gizmo_shown = true;
            app.tool.step = 1;
            break;
        }
        case 1: {
            const auto hit = axis_hit(app, head, e.point);
            if (!hit || !t.target) return;
            t.axis = *hit;
            handles_toggle(app);
            t.gizmo_shown = false;
            t.box_corners = t.preview_corners = object_box_corners(*t.target);
            const ObjectRecord* segment = nullptr;
            t.posing = app.tool.transform_kind == kTransformRotate && selected_segment_first(app, segment) &&
                       t.axis != TransformAxis::All;
            if (t.posing) {
                t.posed = 0;
                t.pose_step = UndoStep{};
                t.pose_step.command = command_number(C::Rotate);
                step_change_begin(app.drawing, t.pose_step, selection_blocks(app.drawing));
            } else {
                preview_toggle(app);
            }
            t.preview_shown = true;
            t.press_px = t.last_px = e.point;
            t.accum = 0;
            t.vector = Vec3{};
            app.tool.step = 2;
            break;
        }
        default:
            transform_finish(app);
            t.axis = TransformAxis::All;
            app.tool.step = 0;
            transform_prepare(app);
            transform_show(app);
            break;
    }
    tool_show_prompt(app);
}

void transform_mouse_move(AppContext& app, View& head, const MouseEvent& e) {
    TransformState& t = state(app);
    if (app.tool.transform_kind == kTransformReposition) {
        if (!t.dragging) return;
        ScreenPoint pixel = e.point;
        if (e.modifiers.shift) {
            const int dx = pixel.x - t.press_px.x, dy = pixel.y - t.press_px.y;
            if (std::abs(dy) < std::abs(dx))
                pixel.y = t.press_px.y;
            else
                pixel.x = t.press_px.x;
        }
        marks_toggle(app);
        reposition_preview(app, head, t.last_px, pixel);
        t.last_px = pixel;
        marks_toggle(app);
        return;
    }
    if (app.tool.step != 2) return;
    const int dx = e.point.x - t.last_px.x;
    t.last_px = e.point;
    drag_step(app, dx);
}

void transform_mouse_up(AppContext& app, View& head, const MouseEvent&) {
    TransformState& t = state(app);
    if (app.tool.transform_kind != kTransformReposition || !t.dragging) return;
    t.dragging = false;
    const float depth = app.views.settings.work_depth;
    const Vec3 a = screen_to_world(head, t.press_px, depth), b = screen_to_world(head, t.last_px, depth);
    const Vec3 d{b.x - a.x, b.y - a.y, b.z - a.z};
    if (d.x != 0 || d.y != 0 || d.z != 0) {
        marks_toggle(app);
        for (ObjectRecord* r = app.drawing.first; r; r = r->next)
            if (object_is_selected(*r)) object_move(app, *r, d, false);
        app.drawing.modified = true;
        dirty_flush(app.views, nullptr);
        invalidate_selection(app);
        step_change_end(app.drawing, t.pose_step);
        edit_history_add(app, std::move(t.pose_step));
    }
    t.pose_step = UndoStep{};
    app.platform.cursors.cursor_set_standard(StandardCursor::Cross);
    for (ObjectRecord* r = app.drawing.first; r; r = r->next) r->flags &= static_cast<std::uint8_t>(~kFlagPickMark);
}

void transform_step_key(AppContext& app, int dx) {
    if (app.tool.current != kToolTransform || app.tool.step != 2 || !state(app).preview_shown) return;
    drag_step(app, dx);
}

void transform_manual_entry(AppContext& app) {
    TransformState& t = state(app);
    if (app.tool.current != kToolTransform || !t.ready) return;
    if (app.tool.transform_kind == kTransformReposition) {
        struct MoveHandler : DialogHandler {
            AppContext& app;
            Vec3 d;
            explicit MoveHandler(AppContext& a) : app(a) {}
            void on_init(Dialog& dlg) override {
                for (int id : {103, 104, 105}) number_field_set(dlg, id, 0);
            }
            bool on_command(Dialog& dlg, int id, Notify) override {
                if (id != kIdOk) return false;
                const auto x = number_field_get(dlg, 103, true), y = number_field_get(dlg, 104, true),
                           z = number_field_get(dlg, 105, true);
                if (!x || !y || !z) {
                    app.platform.messages.beep();
                    return true;
                }
                d = Vec3{float(*x), float(*y), float(*z)};
                dlg.end(kIdOk);
                return true;
            }
        } handler(app);
        if (open_dialog(app.platform.dialogs, app.platform.messages, "MOVERELATIVE", handler) == kIdOk)
            reposition_apply(app, handler.d, true);
        return;
    }
    if (!t.preview_shown || app.tool.step != 2) return;
    struct NumberHandler : DialogHandler {
        AppContext& app;
        double value = 0;
        explicit NumberHandler(AppContext& a) : app(a) {}
        void on_init(Dialog& dlg) override { number_field_set(dlg, 111, 0); }
        bool on_command(Dialog& dlg, int id, Notify) override {
            if (id != kIdOk) return false;
            const auto v = number_field_get(dlg, 111, true);
            if (!v) {
                app.platform.messages.beep();
                return true;
            }
            value = *v;
            dlg.end(kIdOk);
            return true;
        }
    } handler(app);
    if (open_dialog(app.platform.dialogs, app.platform.messages, "NUMBER", handler) != kIdOk) return;
    const double v = handler.value;
    if (app.tool.transform_kind == kTransformRotate) {
        if (t.posing) {
            // The typed angle is the whole turn; the joint limits still apply.
            t.accum = v;
            pose_follow(app);
        } else {
            t.accum = v;
            t.vector = Vec3{float(v), 0, 0};
        }
    } else {
        if (!(v > 0)) return;
        t.vector = Vec3{1, 1, 1};
        if (t.axis == TransformAxis::All || t.axis == TransformAxis::X) t.vector.x = float(v);
        if (t.axis == TransformAxis::All || t.axis == TransformAxis::Y) t.vector.y = float(v);
        if (t.axis == TransformAxis::All || t.axis == TransformAxis::Z) t.vector.z = float(v);
        t.accum = v >= 1 ? (v - 1) / kScalePerPixel : (1 - 1 / v) / kScalePerPixel;
    }
    transform_finish(app);
    t.axis = TransformAxis::All;
    app.tool.step = 0;
    transform_prepare(app);
    transform_show(app);
    tool_show_prompt(app);
}

void transform_right_button(AppContext& app, View& head, ScreenPoint at) {
    TransformState& t = state(app);
    if (t.dragging) {
        // The drag is taken back: the boxes return, nothing moves.
        marks_toggle(app);
        reposition_preview(app, head, t.last_px, t.press_px);
        marks_toggle(app);
        t.dragging = false;
        t.pose_step = UndoStep{};
    }
    tool_start(app, kToolNone);
    palette_show_pressed(app, B::Rotate, false);
    palette_show_pressed(app, B::Reposition, false);
    palette_show_pressed(app, B::Scale, false);
    palette_click(app, B::Select);
    pick_box_move(app, head, at);
}

void transform_end(AppContext& app) {
    TransformState& t = state(app);
    if (t.gizmo_shown) handles_toggle(app);
    if (t.preview_shown && !t.posing) preview_toggle(app);
    finish_pose(app);
    t.gizmo_shown = t.preview_shown = t.multi = t.fixed_centre = t.dragging = false;
    t.target = nullptr;
    t.axis = TransformAxis::All;
    app.tool.step = 0;
    app.views.settings.work_depth = 0;
    status_write(app, "", kStatusClearSecond);
}

void transform_apply(AppContext& app, int kind, const Vec3& vector, const Vec3& centre, const Vec3& axis_point,
                     const Matrix4& matrix, TransformAxis axis) {
    Matrix4 M;
    if (kind == kTransformRotate)
        matrix_rotation_axis(vector.x, centre, axis_point, M);
    else
        M = scaling_about(centre, vector, matrix);
    UndoStep step;
    step.command = command_number(kind == kTransformRotate ? C::Rotate : C::Scale);
    step_change_begin(app.drawing, step, selection_blocks(app.drawing));
    if (app.auto_regenerate) invalidate_selection(app);
    bool first_segment = true;
    for (ObjectRecord* r = app.drawing.first; r; r = r->next) {
        if (!object_is_selected(*r)) continue;
        switch (r->type) {
            case ObjectType::FlatShape:
            case ObjectType::Solid:
            case ObjectType::Text:
            case ObjectType::Dimension:
            case ObjectType::LineSet:
                if (kind == kTransformRotate) {
                    object_transform(*r, M);
                } else {
                    // A scaling leaves the record's axes those of its rotations.
                    point_transform(r->ref_point, M);
                    for (Vec3& p : object_points(*r)) point_transform(p, M);
                    for (Vec3* p : {&r->box_origin, &r->box_x, &r->box_y, &r->box_z}) point_transform(*p, M);
                }
                break;
            case ObjectType::Figure:
                app.drawing.current_figure = r;
                if (kind == kTransformRotate) {
                    figure_transform_whole(*r, M, true);
                } else {
                    figure_scale_all_pieces(*r, vector);
                    figure_update_box(*r);
                }
                break;
            case ObjectType::Segment: {
                const int piece = piece_of_segment(app.drawing, r->name);
                ObjectRecord* figure = figure_of_record(app.drawing, *r);
                if (!figure || piece == kWholeFigure) break;
                if (kind == kTransformRotate && axis != TransformAxis::All) {
                    JointAngles angles{0, 0, 0};
                    const double a = first_segment || !app.tool.rotate_opposite ? vector.x : -vector.x;
                    angles[std::size_t(int(axis) - 1)] = a;
                    figure_rotate_joint(*figure, piece, angles);
                } else if (kind == kTransformScale) {
                    figure_scale_piece(*figure, piece, vector, ScaleMode::User);
                }
                first_segment = false;
                break;
            }
            default: break;
        }
        r->displacement = Vec3{};
        object_floor_lock(app.drawing, *r);
    }
    step_change_end(app.drawing, step);
    app.drawing.modified = true;
    invalidate_selection(app);
    edit_history_add(app, std::move(step));
}

void reposition_apply(AppContext& app, const Vec3& d, bool exact) {
    WaitCursor wait(app.platform.cursors);
    UndoStep step;
    step.command = command_number(C::Reposition);
    step_change_begin(app.drawing, step, selection_blocks(app.drawing));
    if (app.auto_regenerate && exact) invalidate_selection(app);
    for (ObjectRecord* r = app.drawing.first; r; r = r->next)
        if (object_is_selected(*r)) object_move(app, *r, d, exact);
    step_change_end(app.drawing, step);
    app.drawing.modified = true;
    invalidate_selection(app);
    edit_history_add(app, std::move(step));
}

}  // namespace fg
