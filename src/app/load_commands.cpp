#include "app/load_commands.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "app/app_context.h"
#include "app/commands.h"
#include "app/dialog_run.h"
#include "app/dialogs/number_field.h"
#include "app/messages.h"
#include "app/select_tool.h"
#include "app/settings.h"
#include "app/view_commands.h"
#include "biomech/feet_force.h"
#include "biomech/load_entry.h"
#include "drawing/load_set.h"
#include "drawing/object_box.h"
#include "drawing/object_codec.h"
#include "figure/figure.h"
#include "figure/pieces.h"
#include "geometry/matrix4.h"
#include "resources/dialogs/biomech_dialog_ids.h"
#include "resources/menus/generic_menu.h"
#include "view/view.h"

namespace fg {

namespace {

// How a load is drawn: a cross on its point, a line 7 inches along its
// force with a tick at the middle, and the figure's centre of gravity.
constexpr float kArrowInches = 7.0f;
constexpr int kCrossHalf = 3;
constexpr int kTickHalf = 3;
constexpr int kArrowWidth = 3;
constexpr int kCentreOuterRadius = 5;
constexpr int kCentreInnerRadius = 2;
constexpr Rgb kArrowColour = rgb_pack(255, 0, 0);
constexpr Rgb kCentreInner = rgb_pack(0, 0, 255);

constexpr std::string_view kMsgFeetFirst = "First select FG to predict feet force.";
constexpr std::string_view kMsgFeetPredicted = "Reaction force at feet predicted.";

bool english_units(const AppContext& app) { return display_unit_is_imperial(app.units.unit); }

// Display factors of the load dialog: stored units (in, lb, lb-in) in
// English display, cm, N and N m otherwise.
struct LoadUnits {
    double location = 1, force = 1, torque = 1;  // displayed = stored x factor
};
LoadUnits load_units(const AppContext& app) {
    if (english_units(app)) return {};
    return {double(kCmPerInch), kNewtonsPerPound, kNewtonMetresPerPoundInch};
}

void biomech_failure_show(AppContext& app, BiomechFailure failure) {
    const std::string text(biomech_failure_text(failure));
    if (text.empty()) return;
    if (failure == BiomechFailure::NotHuman)
        show_text(app, text, MessageStyle{MessageButtons::Ok, MessageIcon::Warning, false}, "");
    else
        show_text(app, text, kErrorStyle);
}

// Where a figure's loads act now and where their arrows end (inches), and
// its centre of gravity when its masses can be had.
struct LoadMarks {
    std::optional<Vec3> centre_of_gravity;
    std::vector<std::pair<Vec3, Vec3>> arrows;
};

LoadMarks load_marks_of(AppContext& app, ObjectRecord& figure, const LoadSetPayload& loads) {
    LoadMarks out;
    BodyGeometry body;
    if (body_geometry_read(figure, body) != BiomechFailure::None) return out;
    SegmentMassTable masses;
    if (body.body_mass_kg > 0 &&
        load_segment_mass_properties(app.figures.data_dir, body, masses) == BiomechFailure::None)
        out.centre_of_gravity = si_to_inches(body_centre_of_gravity(masses, body));
    for (const LoadEntry& e : loads.entries) {
        const Vec3 at = si_to_inches(load_world_location(e, body));
        const SiVector f = si_of(e.force);
        const double length = si_length(f);
        Vec3 tip = at;
        if (length > 0) {
            tip.x += float(f.x / length * kArrowInches);
            tip.y += float(f.y / length * kArrowInches);
            tip.z += float(f.z / length * kArrowInches);
        }
        out.arrows.emplace_back(at, tip);
    }
    return out;
}

void disc(Canvas& c, ScreenPoint centre, int radius, Rgb colour) {
    c.set_pen(Pen{PenStyle::Solid, 1, colour});
    c.set_brush(Brush{BrushStyle::Solid, colour});
    c.ellipse({centre.x - radius, centre.y - radius, centre.x + radius + 1, centre.y + radius + 1});
}

void marks_draw(const View& v, Canvas& c, const LoadMarks& marks) {
    const CanvasState saved = c.state();
    c.set_raster_op(RasterOp::Copy);
    for (const auto& [at, tip] : marks.arrows) {
        if (marks.centre_of_gravity) {
            const ScreenPoint cg = world_to_screen(v, *marks.centre_of_gravity);
            disc(c, cg, kCentreOuterRadius, kArrowColour);
            disc(c, cg, kCentreInnerRadius, kCentreInner);
        }
        const ScreenPoint p = world_to_screen(v, at);
        c.set_pen(Pen{PenStyle::Solid, kArrowWidth, kRgbBlack});
        c.draw_line({p.x - kCrossHalf, p.y - kCrossHalf}, {p.x + kCrossHalf, p.y + kCrossHalf});
        c.draw_line({p.x - kCrossHalf, p.y + kCrossHalf}, {p.x + kCrossHalf, p.y - kCrossHalf});
        const ScreenPoint q = world_to_screen(v, tip);
        c.set_pen(Pen{PenStyle::Solid, kArrowWidth, kArrowColour});
        c.draw_line(p, q);
        // The tick across the line's middle shows which way the force points.
        const ScreenPoint mid{(p.x + q.x) / 2, (p.y + q.y) / 2};
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double length = std::hypot(dx, dy);
        if (length > 0) {
            const int tx = int(std::lround(-dy / length * kTickHalf));
            const int ty = int(std::lround(dx / length * kTickHalf));
            c.draw_line({mid.x - tx, mid.y - ty}, {mid.x + tx, mid.y + ty});
        }
    }
    c.set_state(saved);
}

// Draws one figure's loads straight onto every view: after a change while
// Show is off, the sets are seen once.
void loads_flash(AppContext& app, ObjectRecord& figure) {
    if (app.forces_shown) {
        views_repaint(app);
        return;
    }
    const LoadSetPayload* loads = figure_loads(app.drawing, figure_number_of(figure));
    if (!loads) return;
    const LoadMarks marks = load_marks_of(app, figure, *loads);
    for (auto& v : app.views.list)
        if (v->surface) marks_draw(*v, surface_canvas(*v->surface), marks);
}

int pick_half(const AppContext& app) { return std::max<int>(1, app.settings.options[kOptSelectBox]); }

// The point of the piece under the pixel: on the plane of the face the
// pixel falls in that lies nearest the viewer (greatest view z), so the
// load sits on the surface the user sees; at the depth of the nearest
// vertex when the pixel falls in no face (picked by an edge) or in a
// look-at view.
Vec3 picked_point(const AppContext& app, const View& v, const MeshPayload& mesh, ScreenPoint pixel) {
    std::vector<Vec3> pts(mesh.vertices);
    view_apply_points(v, pts);
    std::vector<ScreenPoint> px(pts.size());
    view_project_points(v, pts, px);
    const Vec3 ray = view_unproject(v, pixel, app.views.settings.work_depth);
    std::optional<double> nearest_z;
    if (!view_is_look_at(v)) {
        for (const Quad& f : mesh.faces) {
            const std::size_t i0 = std::size_t(f.v[0]), i1 = std::size_t(f.v[1]), i2 = std::size_t(f.v[2]);
            if (i0 >= px.size() || i1 >= px.size() || i2 >= px.size()) continue;
            auto cross = [&](ScreenPoint a, ScreenPoint b) {
                return double(b.x - a.x) * (pixel.y - a.y) - double(b.y - a.y) * (pixel.x - a.x);
            };
            const double c0 = cross(px[i0], px[i1]), c1 = cross(px[i1], px[i2]), c2 = cross(px[i2], px[i0]);
            const bool inside = (c0 >= 0 && c1 >= 0 && c2 >= 0) || (c0 <= 0 && c1 <= 0 && c2 <= 0);
            if (!inside) continue;
            const SiVector a = si_of(pts[i0]), b = si_of(pts[i1]), c = si_of(pts[i2]);
            const SiVector n = si_cross(b - a, c - a);
            if (std::abs(n.z) < 1e-9) continue;  // seen edge-on
            const double z = a.z - (n.x * (ray.x - a.x) + n.y * (ray.y - a.y)) / n.z;
            if (std::isfinite(z) && (!nearest_z || z > *nearest_z)) nearest_z = z;
        }
    }
    if (nearest_z) {
        Vec3 p{ray.x, ray.y, float(*nearest_z)};
        view_unapply(v, p);
        return p;
    }
    std::size_t nearest = 0;
    double best = 1e300;
    for (std::size_t i = 0; i < px.size(); ++i) {
        const double d = std::hypot(double(px[i].x - pixel.x), double(px[i].y - pixel.y));
        if (d < best) best = d, nearest = i;
    }
    return px.empty() ? screen_to_world(v, pixel, app.views.settings.work_depth) : mesh.vertices[nearest];
}

// The ANYFORCE dialog, adding (no address) or editing a load.
struct ForceDialog : DialogHandler {
    AppContext& app;
    ObjectRecord& figure;
    BodyGeometry body;
    int piece = 0;                       // the picked piece, 0-45
    Vec3 picked;                         // inches, drawing axes: where Auto Balance puts its load
    std::optional<LoadAddress> editing;  // the load being edited
    LoadEntry original;
    LoadUnits units;

    ForceDialog(AppContext& a, ObjectRecord& f, const BodyGeometry& b, int p, Vec3 at)
        : app(a), figure(f), body(b), piece(p), picked(at), units(load_units(a)) {}

    void show_vector(Dialog& d, int first, const Vec3& v, double factor) {
        const double xyz[] = {v.x, v.y, v.z};
        for (int a = 0; a < 3; ++a) d.set_text(first + a, dialog_number_text("%-.3f", xyz[a] * factor));
    }
    void on_init(Dialog& d) override {
        d.set_text(kIdForcePiece, piece_name(piece));
        if (!english_units(app)) {
            d.set_text(kIdForceLocationUnit, "[cm]");
            d.set_text(kIdForceUnit, "[N]");
            d.set_text(kIdTorqueUnit, "[N-M]");
        }
        d.set_enabled(kIdForceDelete, editing.has_value());
        if (!editing) {
            show_vector(d, kIdForceLocationX, picked, units.location);
            return;
        }
        d.set_caption("Edit Force");
        show_vector(d, kIdForceLocationX, si_to_inches(load_world_location(original, body)), units.location);
        show_vector(d, kIdForceX, original.force, units.force);
        show_vector(d, kIdTorqueX, original.torque, units.torque);
    }
    // The nine numbers in stored units; none (after a beep, with the
    // offending field focused) when one is not a number or could not be
    // stored in a drawing.
    std::optional<std::array<Vec3, 3>> read(Dialog& d) {
        std::array<Vec3, 3> out{};
        const int firsts[] = {kIdForceLocationX, kIdForceX, kIdTorqueX};
        const double factors[] = {units.location, units.force, units.torque};
        for (int group = 0; group < 3; ++group) {
            float xyz[3];
            for (int a = 0; a < 3; ++a) {
                const int id = firsts[group] + a;
                const auto value = number_field_parse(d.text(id), true);
                const double stored = value ? *value / factors[group] : 0.0;
                // Checked in double: a drawing must be able to hold it.
                if (!value || !std::isfinite(stored) || std::abs(stored) > double(kStoredNumberLimit)) {
                    app.platform.messages.beep();
                    d.set_focus(id);
                    return std::nullopt;
                }
                xyz[a] = float(stored);
            }
            out[std::size_t(group)] = {xyz[0], xyz[1], xyz[2]};
        }
        return out;
    }
    void auto_balance(Dialog& d) {
        BiomechModel m;
        if (const BiomechFailure f = biomech_model_read(app.figures.data_dir, app.drawing, figure, m);
            f != BiomechFailure::None) {
            biomech_failure_show(app, f);
            return;
        }
        const SiVector cg = body_centre_of_gravity(m.masses, m.body);
        const Resultant r = resultant_about_centre_of_gravity(m.masses, m.body, m.external, app.gravity, cg);
        const SiVector own_force = editing ? load_force_si(original) : SiVector{};
        const SiVector own_torque = editing ? load_torque_si(original) : SiVector{};
        const LoadProposal p =
            auto_balance_proposal(r.force, r.moment, cg, si_from_inches(picked), own_force, own_torque);
        show_vector(d, kIdForceX, vec3_of((1.0 / kNewtonsPerPound) * p.force), units.force);
        show_vector(d, kIdTorqueX, vec3_of((1.0 / kNewtonMetresPerPoundInch) * p.torque), units.torque);
    }
    bool on_command(Dialog& d, int id, Notify notify) override {
        if (id == kIdCancel) {
            d.end(kIdCancel);
            return true;
        }
        if (id == kIdForceAutoBalance && notify == Notify::Clicked) {
            auto_balance(d);
            return true;
        }
        if (id == kIdForceDelete && notify == Notify::Clicked && editing) {
            load_delete(app.drawing, *editing);
            views_repaint(app);
            d.end(kIdForceDelete);
            return true;
        }
        if (id != kIdOk) return false;
        const auto values = read(d);
        if (!values) return true;
        // The location is kept in the piece's own frame, so it moves with it.
        const int major = load_piece_of(piece);
        Matrix4 to_local = body.orientation[std::size_t(major)];
        matrix_invert(to_local);
        LoadEntry e;
        e.piece = std::uint8_t(major);
        e.kind = LoadKind::User;
        e.location = (*values)[0];
        point_transform(e.location, to_local);
        e.force = (*values)[1];
        e.torque = (*values)[2];
        if (!stored_point_sane(e.location)) {
            app.platform.messages.beep();
            d.set_focus(kIdForceLocationX);
            return true;
        }
        if (editing) {
            load_replace(*editing, e);
            app.drawing.modified = true;
            views_repaint(app);
        } else {
            if (!load_append(app.drawing, figure_number_of(figure), e)) return true;
            loads_flash(app, figure);
        }
        d.end(kIdOk);
        return true;
    }
};

}  // namespace

void load_add_click(AppContext& app, View& view, ScreenPoint pixel) {
    ObjectRecord* segment = pick_object(app, view, pixel, pick_half(app), ObjectType::Segment);
    if (!segment) return;
    ObjectRecord* figure = figure_of_record(app.drawing, *segment);
    if (!figure) return;
    const int piece = piece_of_segment(app.drawing, segment->name);
    if (piece < 0 || piece >= kPieceCount || load_piece_of(piece) < 0) return;
    BodyGeometry body;
    if (const BiomechFailure f = body_geometry_read(*figure, body); f != BiomechFailure::None) {
        biomech_failure_show(app, f);
        return;
    }
    const Vec3 at = picked_point(app, view, std::get<MeshPayload>(segment->payload), pixel);
    ForceDialog handler(app, *figure, body, piece, at);
    dialog_run(app, "ANYFORCE", handler);
}

void load_edit_click(AppContext& app, View& view, ScreenPoint pixel) {
    const int half = pick_half(app);
    std::optional<LoadAddress> best;
    ObjectRecord* best_figure = nullptr;
    BodyGeometry best_body;
    double best_distance = 1e300;
    for (ObjectRecord* set = app.drawing.first; set; set = set->next) {
        if (set->type != ObjectType::LoadSet) continue;
        ObjectRecord* figure = figure_by_number(app.drawing, set->color);
        BodyGeometry body;
        if (!figure || body_geometry_read(*figure, body) != BiomechFailure::None) continue;
        const auto& entries = load_set_payload(*set).entries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const ScreenPoint p = world_to_screen(view, si_to_inches(load_world_location(entries[i], body)));
            if (std::abs(p.x - pixel.x) > half || std::abs(p.y - pixel.y) > half) continue;
            const double d = std::hypot(double(p.x - pixel.x), double(p.y - pixel.y));
            if (d < best_distance) {
                best_distance = d;
                best = LoadAddress{set, i};
                best_figure = figure;
                best_body = body;
            }
        }
    }
    if (!best) return;
    const LoadEntry original = load_set_payload(*best->set).entries[best->index];
    ForceDialog handler(app, *best_figure, best_body, original.piece,
                        si_to_inches(load_world_location(original, best_body)));
    handler.editing = best;
    handler.original = original;
    dialog_run(app, "ANYFORCE", handler);
}

void loads_show_toggle(AppContext& app) {
    app.forces_shown = !app.forces_shown;
    menu_check(app.menu, Command::ShowLoads, app.forces_shown);
    views_repaint(app);
}

void loads_paint(AppContext& app, const View& view, Canvas& canvas) {
    if (!app.forces_shown) return;
    for (ObjectRecord* set = app.drawing.first; set; set = set->next) {
        if (set->type != ObjectType::LoadSet) continue;
        ObjectRecord* figure = figure_by_number(app.drawing, set->color);
        if (!figure) continue;
        marks_draw(view, canvas, load_marks_of(app, *figure, load_set_payload(*set)));
    }
}

void predict_feet_command(AppContext& app) {
    ObjectRecord* figure = app.drawing.current_figure;
    if (!figure) {
        status_set(app, std::string(kMsgFeetFirst));
        return;
    }
    const FeetPredictionResult r = feet_force_add(app.figures.data_dir, app.drawing, *figure, app.gravity);
    switch (r.outcome) {
        case FeetPrediction::Failed: biomech_failure_show(app, r.failure); return;
        case FeetPrediction::Unbalanced:
            show_text(app, "Unbalanced Posture", kErrorStyle, "Static Analysis Error");
            loads_flash(app, *figure);
            return;
        case FeetPrediction::Done:
            loads_flash(app, *figure);
            status_set(app, std::string(kMsgFeetPredicted));
            return;
    }
}

}  // namespace fg
