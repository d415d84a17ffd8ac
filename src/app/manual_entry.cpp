#include "app/manual_entry.h"
#include "app/motion_commands.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "app/app_context.h"
#include "app/commands.h"
#include "app/dialog_run.h"
#include "app/dialogs/number_field.h"
#include "app/draw_tool.h"
#include "app/figure_commands.h"
#include "app/shell.h"
#include "app/sweep_dialog.h"
#include "app/view_commands.h"
#include "model/create_object.h"
#include "model/solid_builders.h"
#include "resources/dialogs/entry_dialog_ids.h"

namespace fg {

namespace {

using namespace entry_ids;

// What each edit of a form holds, from control 101 on.
enum class Field : char {
    Length = 'L',  // a coordinate or a size: display units, any sign
    Angle = 'A',   // degrees, any sign
    Count = 'C',   // a whole count, not negative
};

struct EntryForm {
    int tool;
    const char* dialog;
    std::string_view fields;  // one Field letter per edit
};

constexpr EntryForm kForms[] = {
    {kToolBox, "BOX", "LLLLLL"},
    {kToolSphere, "SPHERE", "LLLL"},
    {kToolCone, "CONE", "LLLLLLLL"},
    {kToolCylinder, "CYLINDER", "LLLLLLL"},
    {kToolSurface, "SURFACE", "LLLLLLLLLLLLCC"},
    {kToolTorus, "TORUS", "LLLLLAA"},
    {kToolWedge, "WEDGE", "LLLLAAL"},
    {kToolArc, "ARC", "LLLLLLLLL"},
    {kToolCurve, "BEZIER", "LLLLLLLLLLLL"},
    {kToolEllipse, "ELLIPSE", "LLLL"},
    {kToolRegularPolygon, "POLYGON", "LLLLC"},
    {kToolRectangle, "RECTANGLE", "LLLLLL"},
    {kToolLine, "LINE", "LLL"},
    {kToolPolygon, "LINE", "LLL"},
    {kToolPlaceFigure, "LINE", "LLL"},
    {kToolReach, "LINE", "LLL"},
    {kToolExtrude, "EXTRUDEDIS", "L"},
};

// The counts' ranges: as the preference dialogs allow.
constexpr int kSurfaceDensityLeast = 1;
constexpr int kSurfaceDensityMost = 99;
constexpr int kPolygonSidesLeast = 3;
constexpr int kPolygonSidesMost = 80;
constexpr int kCapsRadioCount = 4;

const EntryForm* form_of(int tool) {
    for (const EntryForm& f : kForms)
        if (f.tool == tool) return &f;
    return nullptr;
}

// The first radio of the "Planes" group of the tool's dialog; 0 for none.
int caps_radio_first(int tool) {
    if (tool == kToolCone) return kConeCapsFirst;
    if (tool == kToolCylinder) return kCylinderCapsFirst;
    return 0;
}

bool is_single_point(int tool) {
    return tool == kToolLine || tool == kToolPolygon || tool == kToolPlaceFigure || tool == kToolReach;
}

struct EntryHandler : DialogHandler {
    EntryHandler(AppContext& a, const EntryForm& f) : app(a), form(f) {}
    AppContext& app;
    const EntryForm& form;
    std::vector<double> values;  // lengths in inches, angles in degrees, counts

    int tool() const { return form.tool; }

    void on_init(Dialog& d) override {
        if (const int first = caps_radio_first(tool()))
            d.check_radio_button(first, first + kCapsRadioCount - 1, first + int(app.tool_options.closed_ends));
        const auto& o = app.settings.options;
        switch (tool()) {
            case kToolSurface:
                d.set_text(kSurfaceDensityV,
                           std::to_string(std::max<int>(kSurfaceDensityLeast, o[kOptSurfaceDensity2])));
                d.set_text(kSurfaceDensityU,
                           std::to_string(std::max<int>(kSurfaceDensityLeast, o[kOptSurfaceDensity1])));
                break;
            case kToolTorus:
                d.set_checked(kTorusCut, false);
                cut_changed(d);
                break;
            case kToolRegularPolygon:
                d.set_text(kPolygonSides,
                           std::to_string(std::clamp<int>(o[kOptPolygonSides], kPolygonSidesLeast, kPolygonSidesMost)));
                break;
            case kToolPolygon: d.set_caption("POLYGON"); break;
            case kToolPlaceFigure:
                d.set_caption("HUMAN");
                d.set_text(kPointLabel, "Position");
                break;
            case kToolReach:
                d.set_caption("REACH");
                d.set_text(kPointLabel, "Point");
                break;
            default: break;
        }
    }

    // The angles of a torus count only when it is cut.
    void cut_changed(Dialog& d) {
        const bool cut = d.is_checked(kTorusCut);
        d.set_enabled(kTorusStart, cut);
        d.set_enabled(kTorusEnd, cut);
    }

    // Every field by its kind; false when one cannot be read.
    bool read(const Dialog& d) {
        const double inches = display_unit_inches(app.units.unit);
        values.clear();
        for (std::size_t i = 0; i < form.fields.size(); ++i) {
            const int id = kFirst + int(i);
            const auto kind = Field(form.fields[i]);
            if (tool() == kToolTorus && (id == kTorusStart || id == kTorusEnd) && !d.is_checked(kTorusCut)) {
                values.push_back(id == kTorusStart ? 0.0 : kFullTurnDegrees);
                continue;
            }
            const auto v = number_field_get(d, id, kind != Field::Count);
            if (!v) return false;
            values.push_back(kind == Field::Length ? *v * inches : kind == Field::Count ? std::floor(*v) : *v);
        }
        return true;
    }

    bool on_command(Dialog& d, int id, Notify notify) override {
        if (notify != Notify::Clicked) return false;
        if (tool() == kToolTorus && id == kTorusCut) {
            cut_changed(d);
            return true;
        }
        // The planes change at once, as the Planes dialog does.
        if (const int first = caps_radio_first(tool()); first && id >= first && id < first + kCapsRadioCount) {
            app.tool_options.closed_ends = CapChoice(id - first);
            return true;
        }
        if (id != kIdOk) return false;
        if (!read(d)) {
            // A point of a line stays open to be typed again; the other
            // dialogs close as if cancelled.
            app.platform.messages.beep();
            if (!is_single_point(tool())) d.end(kIdCancel);
            return true;
        }
        d.end(kIdOk);
        return true;
    }
};

Vec3 point_at(const std::vector<double>& v, std::size_t first) {
    return {float(v[first]), float(v[first + 1]), float(v[first + 2])};
}
Vec3 offset(const Vec3& p, double dx, double dy, double dz) {
    return {float(p.x + dx), float(p.y + dy), float(p.z + dz)};
}
// p + k u for a unit direction u.
Vec3 along(const Vec3& p, double k, const double (&u)[3]) { return offset(p, k * u[0], k * u[1], k * u[2]); }

struct Entered {
    ToolPoints points{};
    bool constraint = false;
};

// The typed values as the points the tool's builder takes, in head-view
// coordinates; the settings the dialog fixes are set in `s` for this build.
Entered points_of(AppContext& app, const View& head, int tool, const std::vector<double>& v, ModellingSettings& s) {
    auto mapped = [&head](Vec3 p) {
        view_apply(head, p);
        return p;
    };
    Entered e;
    e.constraint = app.tool.constraint;
    ToolPoints& p = e.points;
    switch (tool) {
        case kToolBox: {
            const Vec3 corner = mapped(point_at(v, 0));
            p[0] = offset(corner, 0, v[3], -v[5]);
            p[1] = offset(corner, v[4], 0, 0);
            break;
        }
        case kToolSphere:
            s.sphere_mode = SphereMode::Full;
            p[0] = mapped(point_at(v, 0));
            p[1] = mapped(offset(point_at(v, 0), v[3], 0, 0));
            break;
        case kToolCone:
        case kToolCylinder: {
            const Vec3 bottom = point_at(v, 0), top = point_at(v, 3);
            // The radii are measured across the axis, from where its rings start.
            const auto frame = axis_frame(bottom, top);
            const double none[3] = {0, 0, 0};
            const double(&u)[3] = frame ? frame->u : none;
            const double top_radius = tool == kToolCone ? v[7] : v[6];
            p[0] = mapped(bottom);
            p[1] = mapped(top);
            p[2] = mapped(along(bottom, v[6], u));
            p[3] = mapped(along(top, top_radius, u));
            s.cylinder_mode = CylinderMode::Solid;
            break;
        }
        case kToolSurface: {
            for (std::size_t i = 0; i < 4; ++i) p[i] = mapped(point_at(v, 3 * i));
            const int dv = std::clamp(int(v[12]), kSurfaceDensityLeast, kSurfaceDensityMost);
            const int du = std::clamp(int(v[13]), kSurfaceDensityLeast, kSurfaceDensityMost);
            settings_option_set(app, kOptSurfaceDensity1, du);
            settings_option_set(app, kOptSurfaceDensity2, dv);
            s.surface_density_u = du;
            s.surface_density_v = dv;
            break;
        }
        case kToolTorus: {
            const Vec3 centre = point_at(v, 0);
            const Vec3 on_ring = offset(centre, 0, 0, v[3]);
            p[0] = mapped(centre);
            p[1] = mapped(on_ring);
            p[2] = mapped(offset(on_ring, 0, 0, v[4]));
            s.torus_start = v[5];
            s.torus_end = v[6];
            break;
        }
        case kToolWedge: {
            const Vec3 centre = mapped(point_at(v, 0));
            const double r = v[3], a1 = deg_to_rad(v[4]), a2 = deg_to_rad(v[5]), h = v[6];
            p[0] = centre;
            p[1] = offset(centre, r * std::cos(a1), r * std::sin(a1), 0);
            p[2] = offset(centre, r * std::cos(a2), r * std::sin(a2), 0);
            p[3] = offset(centre, 0, 0, std::abs(h));
            // A negative height hangs the wedge below its top, as Shift does.
            e.constraint = e.constraint || h < 0;
            break;
        }
        case kToolArc:
            s.arc_mode = ArcMode::StartMiddleEnd;
            for (std::size_t i = 0; i < 3; ++i) p[i] = mapped(point_at(v, 3 * i));
            break;
        case kToolCurve:
            // Typed as start, end, first and second control; the builder
            // takes anchor, its control, the other anchor, its control.
            p[0] = mapped(point_at(v, 0));
            p[1] = mapped(point_at(v, 6));
            p[2] = mapped(point_at(v, 3));
            p[3] = mapped(point_at(v, 9));
            break;
        case kToolEllipse:
        case kToolRegularPolygon: {
            // A circle (or regular polygon) about the centre, its first point
            // along the view's x axis.
            p[0] = mapped(point_at(v, 0));
            p[1] = offset(p[0], v[3], 0, 0);
            s.ellipse_mode = EllipseMode::TwoPoint;
            e.constraint = true;
            if (tool == kToolRegularPolygon) {
                const int sides = std::clamp(int(v[4]), kPolygonSidesLeast, kPolygonSidesMost);
                settings_option_set(app, kOptPolygonSides, sides);
                s.polygon_sides = sides;
            }
            break;
        }
        case kToolRectangle:
            p[0] = mapped(point_at(v, 0));
            p[1] = mapped(point_at(v, 3));
            break;
        case kToolExtrude: p[0] = {float(v[0]), 0, 0}; break;
        default: break;
    }
    return e;
}

// The line and polygon tools: the typed point is the next vertex.
void enter_vertex(AppContext& app, View& head, const Vec3& typed, bool after_double_click) {
    Vec3 p = typed;
    view_apply(head, p);
    bool done;
    if (!app.draw.pending)
        done = draw_tool_begin_shape(app, head, p);
    else if (after_double_click)
        done = draw_tool_replace_vertex(app, head, p);
    else
        done = draw_tool_add_vertex(app, head, p);
    if (!done) app.platform.messages.beep();
    views_repaint(app);
    menu_states_update(app);
}

void build(AppContext& app, View& head, int tool, const std::vector<double>& v) {
    ModellingSettings s = modelling_settings_from(app);
    const Entered e = points_of(app, head, tool, v, s);
    if (tool == kToolExtrude) {
        if (!sweep_dialog(app, SweepKind::Extrude)) return;
        s = modelling_settings_from(app);
    }
    ModelContext ctx{app.drawing, s, head.matrix};
    app.tool.step = 0;
    const ObjectRecord* made = create_object(ctx, tool, e.constraint, e.points);
    // The torus angles hold for the one typed torus.
    app.settings.torus_start = 0;
    app.settings.torus_end = float(kFullTurnDegrees);
    if (!made) app.platform.messages.beep();
    menu_states_update(app);
    views_repaint(app);
    tool_start(app, tool);
}

void enter(AppContext& app, bool after_double_click) {
    const int tool = app.tool.current;
    const EntryForm* form = form_of(tool);
    View* head = views_head(app.views);
    if (!form || !head) return;
    const CapChoice caps = app.tool_options.closed_ends;
    EntryHandler handler(app, *form);
    if (dialog_run(app, form->dialog, handler) != kIdOk) {
        app.tool_options.closed_ends = caps;
        if (after_double_click && app.draw.pending) draw_tool_drop_vertex(app);
        return;
    }
    if (tool == kToolLine || tool == kToolPolygon)
        return enter_vertex(app, *head, point_at(handler.values, 0), after_double_click);
    if (tool == kToolPlaceFigure) {
        figure_place_at(app, point_at(handler.values, 0), true);
        return;
    }
    if (tool == kToolReach) {
        reach_to_point(app, point_at(handler.values, 0));
        return;
    }
    build(app, *head, tool, handler.values);
}

}  // namespace

void manual_entry(AppContext& app) { enter(app, false); }

void manual_entry_double_click(AppContext& app) { enter(app, true); }

}  // namespace fg
