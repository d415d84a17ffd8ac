/*
 * Turns mouse presses, drags and releases in the head view into objects, edits, selections and
 * camera or light positions. A press resolves its point into the slot numbered by app.tool.step
 * and on_press chooses the rubber band; a drag moves that slot's pixel and redraws the band; the
 * release removes the band, resolves the point again, and on_release moves to the next step,
 * builds something or restarts the tool. The points and overlays live in app.draw, the stage in
 * app.tool. Overlays are drawn by inverting pixels, so each must be drawn again from exactly the
 * stored coordinates to disappear, before those coordinates are changed or dropped.
 */
#include "app/draw_tool.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/commands.h"
#include "app/dimension_tool.h"
#include "app/messages.h"
#include "app/select_tool.h"
#include "app/sweep_dialog.h"
#include "app/text_tool.h"
#include "app/units_dialogs.h"
#include "app/view_commands.h"
#include "drawing/object_box.h"
#include "geometry/plane_geometry.h"
#include "model/create_object.h"
#include "model/shape_builders.h"
#include "text/text_object.h"

namespace fg {

namespace {

using B = PaletteButton;

// Half the arms of a point's marker, in pixels.
constexpr int kMarkerArm = 3;
constexpr Rgb kCrosshairColor = rgb_pack(0, 0, 255);

// Can be null when there is no head view, so the callers below test the result.
View* head_view(AppContext& app) { return views_head(app.views); }

// --- drawing in NOT-XOR -------------------------------------------------

void draw_polylines(View& v, const std::vector<ScreenPolyline>& lines, RasterOp op = RasterOp::NotXor,
                    Rgb color = kRgbBlack) {
    // An empty list is normal here: the erasing functions pass whatever is stored, which may be
    // nothing.
    if (lines.empty() || !v.surface) return;
    Canvas& c = surface_canvas(*v.surface);
    const CanvasState saved = c.state();
    c.set_raster_op(op);
    c.set_pen(Pen{PenStyle::Solid, 1, color});
    for (const ScreenPolyline& l : lines)
        if (l.size() >= 2) c.polyline(l);
    // The earlier raster operation and pen come back, so later drawing on this canvas does not
    // invert pixels by accident.
    c.set_state(saved);
}

// A marker at x = 100 runs from 97 to 104 across. The two arms are separate polylines, so the
// pixel where they cross is inverted twice and keeps its old colour.
std::vector<ScreenPolyline> marker_lines(ScreenPoint p) {
    return {{{p.x - kMarkerArm, p.y}, {p.x + kMarkerArm + 1, p.y}},
            {{p.x, p.y - kMarkerArm}, {p.x, p.y + kMarkerArm + 1}}};
}

// One call shows the marker and the next with the same pixel removes it. That is why the pixel
// itself is kept in DrawInput::markers instead of being projected again from the point.
void marker_toggle(View& v, ScreenPoint p) { draw_polylines(v, marker_lines(p)); }

// The lines depend on the canvas rectangle as well as on the pixel, so a pair of toggles cancels
// only while that rectangle is unchanged.
std::vector<ScreenPolyline> crosshair_lines(const View& v, ScreenPoint p) {
    return {{{v.canvas.left, p.y}, {v.canvas.right, p.y}}, {{p.x, v.canvas.top}, {p.x, v.canvas.bottom}}};
}

void crosshair_toggle(View& v, ScreenPoint p) {
    // A negative x means that no crosshair is shown, which lets callers toggle the old position
    // without asking whether there is one.
    if (p.x < 0) return;
    draw_polylines(v, crosshair_lines(v, p), RasterOp::Xor, kCrosshairColor);
}

// --- placing the camera or the light ---------------------------------------

// What the camera and light tools place, and the picture and cursor of each.
struct Placer {
    int tool;
    const char* picture;
    const char* cursor;
};
constexpr Placer kPlacers[] = {
    {kToolCamera, "CAMERA", "CAMERACUR"},
    {kToolLight, "LIGHT", "LIGHTCUR"},
};

// Null for any other tool; draw_tool_mouse_move also uses this to tell the placing tools from
// those that show a crosshair.
const Placer* placer_of(int tool) {
    for (const Placer& p : kPlacers)
        if (p.tool == tool) return &p;
    return nullptr;
}

// The camera or light picture centred on the pixel, in XOR: its white
// strokes invert what is under them and drawing it again removes it.
void placing_picture_toggle(AppContext& app, View& v, ScreenPoint at) {
    // The picture is found through the current tool, so it has to be toggled off before
    // app.tool.current changes; afterwards another picture, or none, would be drawn over it.
    const Placer* placer = placer_of(app.tool.current);
    if (at.x < 0 || !placer || !v.surface) return;
    const Bitmap* picture = app_picture(app, placer->picture);
    if (!picture) return;
    // The pixel is the centre, with halves rounded down: a picture 32 wide placed at x = 100
    // starts at 84.
    surface_canvas(*v.surface)
        .draw_bitmap_at(*picture, {at.x - picture->width / 2, at.y - picture->height / 2}, BlitMode::Xor);
}

// The world point the camera or the light now aims at.
Vec3 placing_target(const AppContext& app) {
    return app.tool.current == kToolCamera ? app.views.settings.camera_target : app.light.target;
}

// --- the rubber bands ----------------------------------------------------

ScreenPolyline projected(const View& v, const std::vector<Vec3>& points, bool closed) {
    // Expects head-view coordinates; world points must go through view_apply first. A closed line
    // repeats its first pixel at the end, so a triangle gives four pixels, while an empty list
    // stays empty.
    ScreenPolyline out;
    out.reserve(points.size() + 1);
    for (const Vec3& p : points) out.push_back(view_project(v, p));
    if (closed && !points.empty()) out.push_back(out.front());
    return out;
}

ScreenPolyline shape_line(const View& v, const FlatShapePayload& s) { return projected(v, s.vertices, s.closed != 0); }

// The outline a cylinder or cone shows across the view: its two sides and ends.
ScreenPolyline axis_outline(const View& v, const Vec3& p0, const Vec3& p1, double r0, double r1) {
    // The sides are offset along the unit normal of the axis in the plane of the view. For an axis
    // from (0, 0) to (0, 10) the normal is (-1, 0), and with both radii 2 the corners are (-2, 0),
    // (-2, 10), (2, 10) and (2, 0).
    const double dx = double(p1.x) - p0.x, dy = double(p1.y) - p0.y;
    const double length = std::hypot(dx, dy);
    // An axis with practically no length has no normal, so the x direction stands in and the
    // division is avoided. This happens at the press, when both ends are still the same point.
    const double nx = length > kLengthTolerance ? -dy / length : 1, ny = length > kLengthTolerance ? dx / length : 0;
    auto at = [&](const Vec3& c, double r) { return Vec3{float(c.x + r * nx), float(c.y + r * ny), c.z}; };
    return projected(v, {at(p0, r0), at(p1, r1), at(p1, -r1), at(p0, -r0)}, true);
}

// Gives the lines of a band without drawing them, so that on_release can also use it for the front
// face of a box.
std::vector<ScreenPolyline> band_lines(AppContext& app, View& v, BandKind band, bool constraint) {
    const DrawInput& d = app.draw;
    // The points are made again from the pixels, because a drag updates only point_px and leaves
    // the dragged slot's point_view as it was. They all lie at the working depth, so the band is a
    // flat picture even where an entered point was snapped to another depth.
    const float depth = app.views.settings.work_depth;
    std::array<Vec3, kDrawPointSlots> p{};
    for (std::size_t i = 0; i < kDrawPointSlots; ++i) p[i] = view_unproject(v, d.point_px[i], depth);
    // The same settings are used to build the object, so the band shows the facet and side counts
    // the object will get.
    const ModellingSettings s = modelling_settings_from(app);
    const int n = s.facets;
    switch (band) {
        case BandKind::Line: return {projected(v, {p[0], p[1]}, false)};
        case BandKind::PolygonEdge: return {projected(v, {p[1], p[2], p[0]}, false)};
        case BandKind::Rectangle: return {shape_line(v, rectangle_build(p[0], p[1], constraint))};
        case BandKind::EllipseBox:
            return {shape_line(v, ellipse_build(p[0], p[1], p[1], n, EllipseMode::TwoPoint, constraint))};
        case BandKind::EllipseThree:
            return {shape_line(v, ellipse_build(p[0], p[1], p[2], n, EllipseMode::ThreePoint, constraint))};
        // A circle is a two-point ellipse with the constraint forced on, whatever the state of
        // Shift.
        case BandKind::Circle: return {shape_line(v, ellipse_build(p[0], p[1], p[1], n, EllipseMode::TwoPoint, true))};
        case BandKind::DomeArc: {
            // The arc ends at p1's mirror image across the vertical through p0, and the second
            // line is the chord that closes it. With p0.x = 10 and p1.x = 14 the mirrored x is 6.
            const Vec3 mirrored{2 * p[0].x - p[1].x, p[1].y, p[1].z};
            return {shape_line(v, arc_build(p[0], p[1], mirrored, n, ArcMode::CentreStartEnd)),
                    projected(v, {p[1], mirrored}, false)};
        }
        case BandKind::RegularPolygon:
            return {shape_line(v, ellipse_build(p[0], p[1], p[1], s.polygon_sides, EllipseMode::TwoPoint, true))};
        case BandKind::Cylinder: {
            // The radius is the distance of p2 from the line through the axis, so it does not
            // matter where along the axis the mouse is.
            const double r = distance_point_line(p[2], p[0], p[1]);
            return {axis_outline(v, p[0], p[1], r, r)};
        }
        case BandKind::ArcCentre: return {shape_line(v, arc_build(p[0], p[1], p[2], n, ArcMode::CentreStartEnd))};
        case BandKind::ArcThree: return {shape_line(v, arc_build(p[0], p[1], p[2], n, ArcMode::StartMiddleEnd))};
        case BandKind::Bezier:
            // Besides the curve, each anchor is joined to its control point: p0 to p1 and p2 to
            // p3.
            return {shape_line(v, curve_build(p[0], p[1], p[2], p[3], n)), projected(v, {p[0], p[1]}, false),
                    projected(v, {p[2], p[3]}, false)};
        case BandKind::Cone:
            return {axis_outline(v, p[0], p[1], distance_point_line(p[2], p[0], p[1]),
                                 distance_point_line(p[3], p[0], p[1]))};
        case BandKind::Torus: {
            // r1 is the radius of the ring's centre line and r2 that of the tube, measured from
            // p1. With 10 and 3 the circles have radii 13 and 7; the absolute value keeps the
            // inner radius positive when the tube is larger than the ring.
            const double r1 = vec3_distance(p[0], p[1]), r2 = vec3_distance(p[1], p[2]);
            std::vector<ScreenPolyline> out;
            for (const double r : {r1 + r2, std::abs(r1 - r2)}) {
                const Vec3 on{float(p[0].x + r), p[0].y, p[0].z};
                out.push_back(shape_line(v, ellipse_build(p[0], on, on, n, EllipseMode::TwoPoint, true)));
            }
            return out;
        }
        case BandKind::HollowCylinder: {
            const double r2 = distance_point_line(p[2], p[0], p[1]), r3 = distance_point_line(p[3], p[0], p[1]);
            return {axis_outline(v, p[0], p[1], r2, r2), axis_outline(v, p[0], p[1], r3, r3)};
        }
        case BandKind::ClosedPolygon: {
            // The slot being dragged is the one numbered by step, so step + 1 points are taken: at
            // step 3 the band has four corners. The minimum keeps the range inside the array.
            std::vector<Vec3> points(p.begin(), p.begin() + std::min<int>(app.tool.step + 1, int(kDrawPointSlots)));
            return {projected(v, points, true)};
        }
        case BandKind::Reshape: {
            // Reshaping works with the pixel offset from the press to the mouse, since
            // reshape_feedback supplies the lines of what is being moved.
            const ScreenPoint offset{d.point_px[1].x - d.point_px[0].x, d.point_px[1].y - d.point_px[0].y};
            return reshape_feedback(app, v, offset);
        }
        case BandKind::None:
        case BandKind::TextHeight: {
            // A vertical line from the point as tall as a new text.
            const float h = float(text_height_from(app.settings.text_height).value_or(0));
            return {projected(v, {p[0], Vec3{p[0].x, p[0].y + h, p[0].z}}, false)};
        }
    }
    return {};
}

// Draws the stored pixels again instead of computing the band anew, because points, constraint or
// settings may have changed since it was shown. The list is cleared so that a second call does not
// bring the band back.
void band_erase(AppContext& app, View& v) {
    draw_polylines(v, app.draw.band_shown);
    app.draw.band_shown.clear();
}

// Removes the earlier band by itself, so it may be called repeatedly; what it draws is stored as
// the only record from which it can be erased.
void band_draw(AppContext& app, View& v) {
    band_erase(app, v);
    app.draw.band_shown = band_lines(app, v, app.draw.band, app.tool.constraint);
    draw_polylines(v, app.draw.band_shown);
}

// --- snapping ---------------------------------------------------------------

struct EdgeHit {
    Vec3 a, b;  // world
    // Measured on the screen, so the snapping tolerance means the same number of pixels at any
    // zoom.
    double distance_px;
};

// t is the place along a-b nearest to p, 0 at a and 1 at b, and is clamped so that points beyond
// an end measure to that end. For a = (0, 0), b = (10, 0) and p = (13, 4), t is 1.3, becomes 1,
// and the distance is 5. A segment of no length gives the distance to a.
double pixel_distance_to_segment(ScreenPoint p, ScreenPoint a, ScreenPoint b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// The edge of a visible object nearest to the pixel within the tolerance.
std::optional<EdgeHit> nearest_edge(const AppContext& app, const View& head, ScreenPoint pixel, double tolerance) {
    std::optional<EdgeHit> best;
    auto consider = [&](const Vec3& a, const Vec3& b) {
        // The ends are world points, hence world_to_screen here and not view_project.
        const double d = pixel_distance_to_segment(pixel, world_to_screen(head, a), world_to_screen(head, b));
        // An edge exactly at the tolerance still counts. Of two equally near edges the one met
        // first in the drawing's list stays.
        if (d <= tolerance && (!best || d < best->distance_px)) best = EdgeHit{a, b, d};
    };
    for (const ObjectRecord* r = app.drawing.first; r; r = r->next) {
        if (object_is_hidden(*r)) continue;
        if (const auto* flat = std::get_if<FlatShapePayload>(&r->payload)) {
            const auto& v = flat->vertices;
            for (std::size_t i = 1; i < v.size(); ++i) consider(v[i - 1], v[i]);
            // With only two vertices the closing edge would be the one already considered.
            if (flat->closed && v.size() > 2) consider(v.back(), v.front());
        } else if (const auto* mesh = std::get_if<MeshPayload>(&r->payload)) {
            // Both edge lists are searched, so an edge can be caught whichever of the two it was
            // sorted into.
            const MeshEdgeList& edges = mesh_edges(*mesh);
            for (const auto* list : {&edges.one_way, &edges.both_ways})
                for (const IndexPair& e : *list)
                    consider(mesh->vertices[std::size_t(e.from)], mesh->vertices[std::size_t(e.to)]);
        } else if (const auto* set = std::get_if<LineSetPayload>(&r->payload)) {
            // The ends come in pairs, (0, 1), (2, 3) and so on; the loop steps by two and leaves
            // out a last point that has no partner.
            for (std::size_t i = 1; i < set->ends.size(); i += 2) consider(set->ends[i - 1], set->ends[i]);
        }
    }
    return best;
}

// Halves away from zero, as the grid has always rounded.
float round_to_step(float value, double step) { return float(std::round(double(value) / step) * step); }

// --- tool steps --------------------------------------------------------------

DrawInput& input(AppContext& app) { return app.draw; }

// The point entered at `step`, in both forms, copied to the next slot; a
// marker shows it and the tool moves on.
void start_point(AppContext& app, View& v, int n) {
    // The copy in the next slot gives the band a second point at once: after slot 0 is entered,
    // slot 1 holds the same point and the band starts with no length instead of reaching to a
    // point left from earlier.
    DrawInput& d = input(app);
    const auto i = std::size_t(n);
    marker_toggle(v, d.point_px[i]);
    d.markers.push_back(d.point_px[i]);
    // The last slot has no next one to receive the copy.
    if (i + 1 < kDrawPointSlots) {
        d.point_px[i + 1] = d.point_px[i];
        d.point_view[i + 1] = d.point_view[i];
    }
    // Set from n and not counted up, so the result does not depend on the step before the call.
    app.tool.step = n + 1;
}

// Unlike start_point this neither fills the next slot nor changes the step; callers do that where
// their tool needs it. The pixel is stored so that draw_tool_finish can remove the marker.
void add_marker(AppContext& app, View& v, std::size_t slot) {
    marker_toggle(v, app.draw.point_px[slot]);
    app.draw.markers.push_back(app.draw.point_px[slot]);
}

void restart(AppContext& app) { tool_start(app, app.tool.current); }

// Only the first four slots go into an object; the fifth serves the dragging alone.
ToolPoints tool_points(const DrawInput& d) {
    return {d.point_view[0], d.point_view[1], d.point_view[2], d.point_view[3]};
}

// Settings are read afresh for each object, so an option changed between two points takes effect.
// The result is null when no object could be made.
ObjectRecord* build(AppContext& app, View& head, const ToolPoints& points) {
    const ModellingSettings s = modelling_settings_from(app);
    ModelContext ctx{app.drawing, s, head.matrix};
    return create_object(ctx, app.tool.current, app.tool.constraint, points);
}

// The tool's last point: the object is built and the tool starts again.
void create(AppContext& app, View& head, const ToolPoints& points) {
    // The tool starts again whether or not the object was made; only a success updates the menus
    // and repaints the views.
    app.tool.step = 0;
    if (build(app, head, points)) {
        menu_states_update(app);
        views_repaint(app);
    }
    restart(app);
}

void create(AppContext& app, View& head) { create(app, head, tool_points(app.draw)); }

// The first piece of a line, polygon or curve: built without the floor lock
// (it is applied when the shape is finished) and kept for extending.
ObjectRecord* create_pending(AppContext& app, View& head, const ToolPoints& points) {
    const std::uint8_t lock = app.drawing.floor_lock;
    app.drawing.floor_lock = 0;
    ObjectRecord* r = build(app, head, points);
    // Restored before the result is looked at, so a failed build does not leave the drawing with
    // its floor lock off. The record gets the lock's two low bits in its flags, and
    // draw_tool_finish applies the lock itself.
    app.drawing.floor_lock = lock;
    if (r) r->flags = std::uint8_t(r->flags | ((lock & 3) << kFloorLockShift));
    views_repaint(app);
    return r;
}

void refuse_and_restart(AppContext& app, std::string_view text) {
    show_text(app, std::string(text), MessageStyle{MessageButtons::Ok, MessageIcon::Error, true});
    restart(app);
}

// This and the next function must read their options as modelling_settings_from does. Otherwise
// the tool would collect points for one kind of ellipse or cylinder and create_object would be
// asked for the other.
bool modelling_two_point_ellipse(const AppContext& app) { return app.settings.options[kOptEllipseThreePoints] == 0; }
bool modelling_hollow(const AppContext& app) { return app.settings.options[kOptHollowCylinder] != 0; }

// --- presses and releases of each tool ----------------------------------------

void on_press(AppContext& app, View& v) {
    // Called when the pressed point is already in the slot for the current step. The handlers
    // choose the band, and draw_tool_mouse_down draws it afterwards.
    DrawInput& d = input(app);
    // Copied because start_point changes app.tool.step; the tests below are about the step at
    // which the button went down.
    const int step = app.tool.step;
    switch (app.tool.current) {
        case kToolWindowSelect:
            start_point(app, v, 0);
            d.band = BandKind::Rectangle;
            break;
        case kToolReshape:
            if (reshape_pick(app, v, d.point_px[0], app.tool.constraint)) {
                const ReshapeEntry& e = app.edit.select.reshape.front();
                // The marker goes on the vertex that was picked, not on the pressed pixel, which
                // may lie a little beside it.
                const ScreenPoint at = world_to_screen(v, object_points(*e.record)[e.vertex]);
                marker_toggle(v, at);
                d.markers.push_back(at);
            }
            // Starting slot 1 as a copy of slot 0 makes the offset zero until the mouse moves.
            d.point_px[1] = d.point_px[0];
            d.point_view[1] = d.point_view[0];
            d.band = BandKind::Reshape;
            app.tool.step = 1;
            break;
        case kToolBox:
            // The box stays at step 1 for its second drag, so first_stage and not the step tells
            // the depth drag from the one for the front face.
            if (step == 0) {
                start_point(app, v, 0);
                d.band = BandKind::Rectangle;
            } else if (!app.tool.first_stage) {
                d.band = BandKind::Line;
            }
            break;
        case kToolSphere:
            if (step == 0) {
                start_point(app, v, 0);
                d.band = app.settings.options[kOptPartialSphere] ? BandKind::DomeArc : BandKind::Circle;
            }
            break;
        case kToolCone:
            if (step == 0) {
                start_point(app, v, 0);
                d.band = BandKind::Line;
            } else if (step == 2) {
                // One drag gives two radii: the press fixes p2, and moving to step 3 within the
                // same press makes the drag and the release set p3. The copy makes both radii
                // equal at first.
                add_marker(app, v, 2);
                d.band = BandKind::Cone;
                d.point_px[3] = d.point_px[2];
                d.point_view[3] = d.point_view[2];
                app.tool.step = 3;
            }
            break;
        case kToolCylinder:
            if (step == 0) {
                start_point(app, v, 0);
                d.band = BandKind::Line;
            } else if (step == 2 && !modelling_hollow(app)) {
                // A solid cylinder stays at step 2, so the drag moves p2 itself and the release
                // ends the object.
                d.band = BandKind::Cylinder;
            } else if (step == 2) {
                // A hollow one takes its second radius from the same drag, as the cone does, which
                // needs step 3.
                add_marker(app, v, 2);
                d.band = BandKind::HollowCylinder;
                d.point_px[3] = d.point_px[2];
                d.point_view[3] = d.point_view[2];
                app.tool.step = 3;
            }
            break;
        case kToolSurface:
            if (step == 0) {
                start_point(app, v, 0);
                d.band = BandKind::Line;
            } else if (step == 2) {
                d.band = BandKind::ClosedPolygon;
                // The press fixes the third corner and moves to step 3, so the drag that follows
                // places the fourth.
                start_point(app, v, 2);
            }
            break;
        case kToolTorus:
            if (step == 0) {
                start_point(app, v, 0);
                d.band = BandKind::Circle;
            } else if (step == 2) {
                d.band = BandKind::Torus;
            }
            break;
        case kToolWedge:
            if (step == 0) {
                start_point(app, v, 0);
                d.band = BandKind::Circle;
            } else if (step == 1 && !app.tool.first_stage) {
                // The wedge comes back to step 1 for its height once the sector is known;
                // first_stage tells this press from one that would set the radius.
                d.band = BandKind::Line;
            } else if (step == 2) {
                d.band = BandKind::ArcCentre;
            }
            break;
        case kToolArc:
            if (step == 0) {
                start_point(app, v, 0);
                d.band = app.settings.options[kOptArcStartMiddleEnd] ? BandKind::Line : BandKind::Circle;
            } else if (step == 2) {
                d.band = app.settings.options[kOptArcStartMiddleEnd] ? BandKind::ArcThree : BandKind::ArcCentre;
            }
            break;
        case kToolCurve:
            if (step == 0) {
                start_point(app, v, 0);
                d.band = BandKind::Line;
            } else if (step == 2) {
                d.band = BandKind::Bezier;
                // The press places the anchor p2 and the drag pulls its control point p3, just as
                // the first press and drag gave p0 and p1.
                start_point(app, v, 2);
            }
            break;
        case kToolEllipse:
            if (step == 0) {
                start_point(app, v, 0);
                d.band = modelling_two_point_ellipse(app) ? BandKind::EllipseBox : BandKind::Line;
            } else if (step == 2) {
                d.band = BandKind::EllipseThree;
            }
            break;
        case kToolRegularPolygon:
            if (step == 0) {
                start_point(app, v, 0);
                d.band = BandKind::RegularPolygon;
            }
            break;
        case kToolRectangle:
            if (step == 0) {
                start_point(app, v, 0);
                d.band = BandKind::Rectangle;
            }
            break;
        case kToolLine:
        case kToolExtrude:
        case kToolLathe:
            if (step == 0) {
                start_point(app, v, 0);
                d.band = BandKind::Line;
            }
            break;
        case kToolPolygon:
            if (step == 0) {
                start_point(app, v, 0);
                d.band = BandKind::Line;
            } else if (step == 2) {
                d.band = BandKind::PolygonEdge;
            }
            break;
        // Text needs a single point, so the step stays 0 and the release reads slot 0.
        case kToolText: d.band = BandKind::TextHeight; break;
        case kToolDimension: {
            const bool angled = app.tool_options.dimension_kind == DimensionKind::Angled;
            if (step == 0) {
                start_point(app, v, 0);
                d.band = angled ? BandKind::Circle : BandKind::Line;
            } else if (step == 1) {
                // Pressed again after a click that did not drag.
                d.band = angled ? BandKind::Circle : BandKind::Line;
            } else if (step == 2) {
                d.band = angled ? BandKind::ArcCentre : BandKind::None;
            }
            break;
        }
        case kToolCamera:
        case kToolLight:
            if (step == 0) {
                // Slot 0, the eye or lamp, has already been resolved at the old working depth; the
                // change of depth below affects only the aim.
                start_point(app, v, 0);
                d.band = BandKind::Line;
                d.placing_picture = d.point_px[0];
                placing_picture_toggle(app, v, d.placing_picture);
                // The drag starts from where the camera or light aims now,
                // at that point's depth, so a release elsewhere moves only
                // the eye or the lamp.
                Vec3 target = placing_target(app);
                view_apply(v, target);
                // Read after view_apply, because the working depth is a head-view depth. From here
                // on mouse positions are unprojected at the depth of the aim.
                app.views.settings.work_depth = target.z;
                d.point_view[1] = target;
                d.point_px[1] = view_project(v, target);
                // With the pointer moved onto the present aim, the drag continues from there
                // instead of jumping to where the button was pressed.
                if (v.surface) surface_move_pointer(*v.surface, d.point_px[1]);
                // Counts as a drag even if the mouse stays still, because the aim is already a
                // valid second point; without this on_release would drop the placement.
                d.dragged = true;
            }
            break;
        default: break;
    }
}

// Both points in world coordinates become the camera's eye and target or
// the light's position and target; the views they show in follow.
void place_camera_or_light(AppContext& app, View& head) {
    DrawInput& d = input(app);
    // Removed before any view is invalidated and while the current tool still names the right
    // picture. The position is then reset so that draw_tool_finish does not draw it again.
    placing_picture_toggle(app, head, d.placing_picture);
    d.placing_picture = {-1, -1};
    // Copies, so that the slots keep their head-view coordinates while these two are turned into
    // world points.
    Vec3 from = d.point_view[0], to = d.point_view[1];
    view_unapply(head, from);
    view_unapply(head, to);
    if (app.tool.current == kToolCamera) {
        app.views.settings.camera_eye = from;
        app.views.settings.camera_target = to;
        app.views.settings.camera_lens = app.camera_lens;
        for (const auto& view : app.views.list) {
            if (view_type(*view) != kViewCamera) continue;
            // The view keeps its type and centre; it is set again because the eye and target have
            // changed. Views of other types are skipped.
            view_set_type(app.views, *view, kViewCamera, view->centre);
            view_invalidate(app.views, view.get());
        }
        return;
    }
    app.light = Light{LightPlacement::Placed, from, to};
    const int mode = view_render_mode(head);
    // Outside the two rendered modes the head view is not redrawn for a new light.
    if (mode == kRenderQuick || mode == kRenderBest) view_invalidate(app.views, &head);
}

// The cube of a box drawn with Shift: the larger side in every direction.
Vec3 cube_corner(const Vec3& p0, const Vec3& p1) {
    // From (0, 0, 0) to (3, -5, 0) the side is 5 and the corner becomes (5, -5, 5): x and y follow
    // the direction of the drag, while z is always increased.
    const float dx = p1.x - p0.x, dy = p1.y - p0.y;
    const float side = std::max(std::abs(dx), std::abs(dy));
    return {p0.x + side * sign_of(dx), p0.y + side * sign_of(dy), p0.z + side};
}

// Called when the release point is in the slot for the current step and the band is already off
// the screen. Restarting is the way out for input that cannot be used.
void on_release(AppContext& app, View& v) {
    DrawInput& d = input(app);
    const int step = app.tool.step;
    const bool constraint = app.tool.constraint;
    // A second point that needs a drag: the tool waits for its third.
    auto second_point_or_restart = [&] {
        // A click without a drag would leave both points on the same spot. After a real drag the
        // next press fills slot 2 by itself, because the slot follows the step.
        if (!d.dragged) return restart(app);
        add_marker(app, v, 1);
        app.tool.step = 2;
    };
    switch (app.tool.current) {
        case kToolBox:
            if (app.tool.first_stage) {
                if (!d.dragged) return restart(app);
                // With Shift the cube is complete after a single drag and the depth stage is
                // skipped.
                if (constraint) {
                    ToolPoints p = tool_points(d);
                    p[1] = cube_corner(p[0], p[1]);
                    return create(app, v, p);
                }
                // The front face stays on the screen while the depth is dragged.
                d.face_shown = band_lines(app, v, BandKind::Rectangle, false);
                draw_polylines(v, d.face_shown);
                // The depth drag writes into slot 1 again, so the second corner has to be kept
                // elsewhere.
                d.held[0] = d.point_view[1];
                app.tool.first_stage = false;
            } else {
                const Vec3& p0 = d.point_view[0];
                // The depth is the length of the drag from p0 in any direction, so it is not
                // negative; Shift chooses the side. With p0.z = 2 and a length of 5 the corner's z
                // is 7, or -3 with Shift.
                const double h = vec3_distance(p0, d.point_view[1]);
                ToolPoints p = tool_points(d);
                p[1] = {d.held[0].x, d.held[0].y, float(constraint ? p0.z - h : p0.z + h)};
                // The same lines drawn again take the front face away, and clearing the list keeps
                // draw_tool_finish from showing it once more.
                draw_polylines(v, d.face_shown);
                d.face_shown.clear();
                create(app, v, p);
            }
            return;
        case kToolSphere:
        case kToolRegularPolygon:
        case kToolRectangle:
            if (!d.dragged) return restart(app);
            return create(app, v);
        case kToolCone:
        case kToolSurface:
            if (step == 1) return second_point_or_restart();
            // Step 3 is reached only through a press at step 2, which has put the earlier point
            // into slot 2.
            if (step == 3) create(app, v);
            return;
        case kToolCylinder:
            if (step == 1) return second_point_or_restart();
            // The last point is at step 3 for a hollow cylinder and at step 2 for a solid one,
            // matching the cases in on_press.
            if (step == 3 || (step == 2 && !modelling_hollow(app))) create(app, v);
            return;
        case kToolTorus:
        case kToolArc:
            if (step == 1) return second_point_or_restart();
            if (step == 2) create(app, v);
            return;
        case kToolEllipse:
            if (modelling_two_point_ellipse(app)) {
                if (!d.dragged) return restart(app);
                return create(app, v);
            }
            if (step == 1) return second_point_or_restart();
            if (step == 2) create(app, v);
            return;
        case kToolWedge:
            // Has to be tested before the plain step 1 below, since the radius and the height are
            // both released at step 1.
            if (step == 1 && !app.tool.first_stage) {
                const Vec3& p0 = d.point_view[0];
                const double h = vec3_distance(p0, d.point_view[1]);
                // The fourth point is the centre raised by the length of the height drag; the
                // radius and end points come from held because slot 1 now holds the height.
                const ToolPoints p = {p0, d.held[0], d.held[1], Vec3{p0.x, p0.y, float(p0.z + h)}};
                return create(app, v, p);
            }
            if (step == 1) return second_point_or_restart();
            if (step == 2) {
                if (!d.dragged) return restart(app);
                // Saved before going back to step 1, where the next press overwrites slot 1.
                d.held = {d.point_view[1], d.point_view[2]};
                app.tool.first_stage = false;
                app.tool.step = 1;
            }
            return;
        case kToolLine:
            if (app.tool.first_stage) {
                if (!d.dragged) return restart(app);
                d.pending = create_pending(app, v, tool_points(d));
                if (!d.pending) return restart(app);
                app.tool.first_stage = false;
            } else {
                // Later segments extend the pending object by one vertex instead of creating
                // another object.
                if (!draw_tool_add_vertex(app, v, d.point_view[1]))
                    return refuse_and_restart(app, "Cannot continue line.");
                views_repaint(app);
            }
            // The end of this segment becomes the start of the next. The step stays 1, so the next
            // press and release fill slot 1 again.
            d.point_px[0] = d.point_px[1];
            d.point_view[0] = d.point_view[1];
            return;
        case kToolPolygon:
            if (step == 1) {
                if (!d.dragged) return restart(app);
                d.pending = create_pending(app, v, tool_points(d));
                if (!d.pending) return restart(app);
                app.tool.first_stage = false;
                app.tool.polygon_vertices = 2;
                app.tool.step = 2;
            } else if (step == 2) {
                if (!draw_tool_add_vertex(app, v, d.point_view[2]))
                    return refuse_and_restart(app, "Cannot continue line.");
                // The band draws p1-p2 and p2-p0, so slot 1 must hold the newest vertex while slot
                // 0 keeps the first one for the closing edge.
                d.point_px[1] = d.point_px[2];
                d.point_view[1] = d.point_view[2];
                views_repaint(app);
            }
            return;
        case kToolCurve:
            if (step == 1) return second_point_or_restart();
            if (step == 3) {
                ObjectRecord* span = create_pending(app, v, tool_points(d));
                if (!span) return restart(app);
                if (!d.pending) {
                    d.pending = span;
                } else if (!join_objects(app.drawing, *d.pending, *span)) {
                    // A span that could not be joined is deleted, so it does not stay in the
                    // drawing as a separate curve.
                    object_delete(app.drawing, span);
                    return refuse_and_restart(app, "Cannot continue curve.");
                }
                views_repaint(app);
                // The next span starts at this one's end, its control
                // mirrored so that the joint is smooth.
                const Vec3 end = d.point_view[2], control = d.point_view[3];
                d.point_view[0] = end;
                // Mirrors the control point through the end: with the end at (10, 0) and the
                // control at (12, 3) the new one is (8, -3), so the tangent runs straight through
                // the joint.
                d.point_view[1] = {2 * end.x - control.x, 2 * end.y - control.y, 2 * end.z - control.z};
                d.point_px[0] = d.point_px[2];
                // The pixels must follow the points, because band_lines reads only the pixels.
                d.point_px[1] = view_project(v, d.point_view[1]);
                app.tool.later_span = true;
                app.tool.first_stage = false;
                // The next span has its first anchor and control already, so the next press gives
                // its end anchor.
                app.tool.step = 2;
            }
            return;
        case kToolText: return text_tool_place(app, v, d.point_view[0]);
        case kToolDimension: {
            const bool angled = app.tool_options.dimension_kind == DimensionKind::Angled;
            // A click without a drag leaves the tool waiting for the second point.
            if (step == 1) {
                if (!d.dragged) return;
                add_marker(app, v, 1);
                app.tool.step = 2;
                // A straight dimension asks for its label after two points and passes the second
                // in place of a third; an angled one asks after three. A refused label starts the
                // tool over.
                if (!angled && !dimension_label_offer(app, d.point_view[0], d.point_view[1], d.point_view[1]))
                    return restart(app);
                return;
            }
            if (step == 2 && angled) {
                add_marker(app, v, 2);
                app.tool.step = 3;
                if (!dimension_label_offer(app, d.point_view[0], d.point_view[1], d.point_view[2])) return restart(app);
                return;
            }
            if (step == 2 || step == 3) {
                // The last point lies in slot 2 for a straight dimension and in slot 3 for an
                // angled one, hence the index by step.
                dimension_tool_create(app, v, d.point_view[std::size_t(step)]);
                restart(app);
            }
            return;
        }
        case kToolExtrude:
            // The drag is tested first, so a mere click does not open the dialog. The caps chosen
            // there reach the object through app.draw and modelling_settings_from.
            if (d.dragged && sweep_dialog(app, SweepKind::Extrude)) return create(app, v);
            return restart(app);
        case kToolLathe:
            // Here a click without a drag opens the dialog as well.
            if (sweep_dialog(app, SweepKind::Lathe)) return create(app, v);
            return restart(app);
        case kToolCamera:
        case kToolLight:
            if (d.dragged) place_camera_or_light(app, v);
            return restart(app);
        case kToolWindowSelect:
            if (d.dragged) {
                ScreenPoint corner = d.point_px[1];
                if (constraint) {
                    // SHIFT squares the window on its larger side.
                    const int dx = corner.x - d.point_px[0].x, dy = corner.y - d.point_px[0].y;
                    // Pressed at (100, 100) and released at (130, 80), the larger side is 30 and
                    // the corner becomes (130, 70).
                    const int side = std::max(std::abs(dx), std::abs(dy));
                    corner = {d.point_px[0].x + (dx < 0 ? -side : side), d.point_px[0].y + (dy < 0 ? -side : side)};
                }
                window_select(app, d.point_px[0], corner);
            }
            return restart(app);
        case kToolReshape:
            if (d.dragged) {
                Vec3 from = d.point_view[0], to = d.point_view[1];
                view_unapply(v, from);
                view_unapply(v, to);
                // The shift is the difference of the two points in world coordinates, so both are
                // turned back from the view before subtracting.
                reshape_apply(app, Vec3{to.x - from.x, to.y - from.y, to.z - from.z});
            }
            return restart(app);
        default: return;
    }
}

}  // namespace

// Lists the tools that on_press has a case for. A tool added there belongs here too, or the right
// button would not restart it.
bool draw_tool_handles(int tool) {
    switch (tool) {
        case kToolBox:
        case kToolSphere:
        case kToolCone:
        case kToolCylinder:
        case kToolSurface:
        case kToolTorus:
        case kToolWedge:
        case kToolLine:
        case kToolArc:
        case kToolCurve:
        case kToolEllipse:
        case kToolRegularPolygon:
        case kToolRectangle:
        case kToolPolygon:
        case kToolExtrude:
        case kToolLathe:
        case kToolCamera:
        case kToolLight:
        case kToolText:
        case kToolDimension:
        case kToolWindowSelect:
        case kToolReshape: return true;
        default: return false;
    }
}

bool draw_tool_begin_shape(AppContext& app, View& head, const Vec3& view_point) {
    DrawInput& d = input(app);
    const int tool = app.tool.current;
    // A shape already being extended is left alone; the caller learns from false that nothing was
    // begun.
    if ((tool != kToolLine && tool != kToolPolygon) || d.pending) return false;
    // All four points are equal, so the shape begins with its second vertex on its first.
    // draw_tool_add_vertex recognises that state and replaces the second vertex.
    d.pending = create_pending(app, head, {view_point, view_point, view_point, view_point});
    if (!d.pending) return false;
    const ScreenPoint pixel = view_project(head, view_point);
    app.tool.first_stage = false;
    d.band = tool == kToolPolygon ? BandKind::PolygonEdge : BandKind::Line;
    // The next press goes where the mouse would have put the shape's second point.
    const int next = tool == kToolPolygon ? 2 : 1;
    for (int i = 0; i <= next; ++i) {
        d.point_px[std::size_t(i)] = pixel;
        d.point_view[std::size_t(i)] = view_point;
    }
    app.tool.step = next;
    if (tool == kToolPolygon) app.tool.polygon_vertices = 2;
    return true;
}

bool draw_tool_add_vertex(AppContext& app, View& head, const Vec3& view_point) {
    ObjectRecord* r = input(app).pending;
    auto* flat = r ? std::get_if<FlatShapePayload>(&r->payload) : nullptr;
    if (!flat) return false;
    // A shape begun from the keyboard waits with its end on its start.
    bool waiting = false;
    if (flat->vertices.size() == 2) {
        const Vec3 &a = flat->vertices[0], &b = flat->vertices[1];
        // Exact comparison is enough here, because both vertices were made from one and the same
        // point.
        waiting = a.x == b.x && a.y == b.y && a.z == b.z;
    }
    if (waiting) flat->vertices.pop_back();
    const ModellingSettings s = modelling_settings_from(app);
    ModelContext ctx{app.drawing, s, head.matrix};
    if (!append_polyline_point(ctx, *r, view_point)) return false;
    // A polygon is closed from its third point on.
    if (app.tool.current == kToolPolygon) {
        flat->closed = 1;
        // A waiting polygon was already counted as having two vertices, so its first real addition
        // does not raise the count; the one after it makes three.
        if (!waiting) ++app.tool.polygon_vertices;
    }
    return true;
}

bool draw_tool_replace_vertex(AppContext& app, View& head, const Vec3& view_point) {
    ObjectRecord* r = input(app).pending;
    auto* flat = r ? std::get_if<FlatShapePayload>(&r->payload) : nullptr;
    // At least one vertex must remain after the removal for the new point to be joined to.
    if (!flat || flat->vertices.size() < 2) return false;
    flat->vertices.pop_back();
    const ModellingSettings s = modelling_settings_from(app);
    ModelContext ctx{app.drawing, s, head.matrix};
    return append_polyline_point(ctx, *r, view_point) != nullptr;
}

void draw_tool_drop_vertex(AppContext& app) {
    DrawInput& d = input(app);
    auto* flat = d.pending ? std::get_if<FlatShapePayload>(&d.pending->payload) : nullptr;
    if (!flat) return;
    // Taking a vertex from a two-point shape would leave no line, so the object goes altogether.
    // The pointer is cleared before the restart, so nothing there can reach the deleted record.
    if (flat->vertices.size() <= 2) {
        object_delete(app.drawing, d.pending);
        d.pending = nullptr;
        restart(app);
    } else {
        flat->vertices.pop_back();
        // The vertex was removed directly from the payload, so the bounding box and the drawing's
        // modified mark have to be updated by hand.
        object_compute_box(*d.pending);
        app.drawing.modified = true;
    }
    views_repaint(app);
}

// The one place where stored options become modelling settings, used for bands and objects alike.
// Values are limited on reading, and the stored options themselves stay unchanged.
ModellingSettings modelling_settings_from(const AppContext& app) {
    const auto& o = app.settings.options;
    ModellingSettings s;
    s.facets = std::clamp<int>(o[kOptCurveFacets], kFacetsMin, kFacetsMax);
    s.cone_sides = std::clamp<int>(o[kOptConeSides], kFacetsMin, kFacetsMax);
    s.polygon_sides = std::clamp<int>(o[kOptPolygonSides], kFacetsMin, kFacetsMax);
    s.caps = app.tool_options.closed_ends;
    s.sphere_mode = o[kOptPartialSphere] ? SphereMode::Dome : SphereMode::Full;
    s.cylinder_mode = o[kOptHollowCylinder] ? CylinderMode::Hollow : CylinderMode::Solid;
    s.ellipse_mode = o[kOptEllipseThreePoints] ? EllipseMode::ThreePoint : EllipseMode::TwoPoint;
    s.arc_mode = o[kOptArcStartMiddleEnd] ? ArcMode::StartMiddleEnd : ArcMode::CentreStartEnd;
    // The densities have a lower limit only; fewer than one division is raised to one.
    s.surface_density_u = std::max<int>(1, o[kOptSurfaceDensity1]);
    s.surface_density_v = std::max<int>(1, o[kOptSurfaceDensity2]);
    s.torus_start = app.settings.torus_start;
    s.torus_end = app.settings.torus_end;
    s.extrude_segments = std::clamp<int>(app.settings.extrusion_segments, kExtrudeSegmentsMin, kExtrudeSegmentsMax);
    s.lathe_segments = std::clamp<int>(app.settings.lathe_segments, kLatheSegmentsMin, kLatheSegmentsMax);
    s.lathe_angle = std::clamp<double>(app.settings.lathe_angle, kLatheAngleMin, kFullTurnDegrees);
    // These three come from the dialog answered for the current sweep and not from the saved
    // settings.
    s.cap_start = app.draw.cap_start;
    s.cap_end = app.draw.cap_end;
    s.close_shapes = app.draw.close_shapes;
    return s;
}

// Returns the point in head-view coordinates and moves the caller's pixel onto it, so the pair
// always agrees. Edge snapping comes first; when no edge is near enough, the grid is tried if it
// is on, and otherwise the plain point at the working depth is used.
Vec3 draw_tool_input_point(AppContext& app, View& head, ScreenPoint& pixel) {
    const bool to_end = palette_is_pressed(app.palette, B::SnapToEnd);
    const bool to_middle = palette_is_pressed(app.palette, B::SnapToMiddle);
    if (to_end || to_middle) {
        const double tolerance = app.settings.options[kOptSnapDistance];
        if (const auto hit = nearest_edge(app, head, pixel, tolerance)) {
            Vec3 a = hit->a, b = hit->b, p;
            view_apply(head, a);
            view_apply(head, b);
            // With both buttons pressed the middle wins. Either way the point takes its depth from
            // the edge and not from the working depth.
            if (to_middle) {
                vec3_midpoint(a, b, p);
            } else {
                const ScreenPoint pa = view_project(head, a), pb = view_project(head, b);
                const double da = std::hypot(pa.x - pixel.x, pa.y - pixel.y);
                const double db = std::hypot(pb.x - pixel.x, pb.y - pixel.y);
                // If both ends are equally far from the mouse, the first end of the edge is taken.
                p = db < da ? b : a;
            }
            pixel = view_project(head, p);
            return p;
        }
    }
    Vec3 p = view_unproject(head, pixel, app.views.settings.work_depth);
    if (palette_is_pressed(app.palette, B::SnapToGrid)) {
        const double step = grid_step_inches(app);
        // The rounding is done in world coordinates and the result turned back to the view. With a
        // step of 0.5, 1.3 becomes 1.5. All three coordinates are rounded, so the point can leave
        // the working depth.
        view_unapply(head, p);
        p = {round_to_step(p.x, step), round_to_step(p.y, step), round_to_step(p.z, step)};
        view_apply(head, p);
        pixel = view_project(head, p);
    }
    return p;
}

void draw_tool_mouse_down(AppContext& app, View& v, const MouseEvent& e) {
    DrawInput& d = input(app);
    d.button_down = true;
    d.dragged = false;
    // Set before on_press, which passes it to reshape_pick.
    app.tool.constraint = e.modifiers.shift;
    const auto slot = std::size_t(std::clamp(app.tool.step, 0, int(kDrawPointSlots) - 1));
    ScreenPoint pixel = e.point;
    d.point_view[slot] = draw_tool_input_point(app, v, pixel);
    d.point_px[slot] = pixel;
    // The order matters: on_press needs the slot filled, the band can be drawn only after on_press
    // has chosen its kind, and the prompt depends on the step that on_press may have advanced.
    on_press(app, v);
    band_draw(app, v);
    tool_show_prompt(app);
}

void draw_tool_mouse_move(AppContext& app, View& v, const MouseEvent& e) {
    DrawInput& d = input(app);
    ScreenPoint pixel = e.point;
    // Only the adjusted pixel is wanted here. When the grid is off, the drag follows the raw mouse
    // position and snapping to an edge waits for the release.
    if (palette_is_pressed(app.palette, B::SnapToGrid)) draw_tool_input_point(app, v, pixel);
    if (d.button_down) {
        const bool was = app.tool.constraint;
        band_erase(app, v);
        // Only the pixel changes during a drag; the slot's view point is resolved at the release.
        d.point_px[std::size_t(std::clamp(app.tool.step, 0, int(kDrawPointSlots) - 1))] = pixel;
        app.tool.constraint = e.modifiers.shift;
        // Any movement with the button down makes it a drag, however short.
        d.dragged = true;
        band_draw(app, v);
        if (was != app.tool.constraint) tool_show_prompt(app);
    }
    if (const Placer* placer = placer_of(app.tool.current)) {
        // The camera can be placed from a look-at view too; the light not.
        if (app.tool.current == kToolCamera || !view_is_look_at(v))
            app.platform.cursors.cursor_set_named(placer->cursor);
        else
            app.platform.cursors.cursor_set_standard(StandardCursor::Arrow);
    } else if (!view_is_look_at(v)) {
        app.platform.cursors.cursor_set_named("PENCILCUR");
        // The old crosshair is removed at its stored position before the new one is stored. On the
        // first move the position is negative and nothing is drawn.
        crosshair_toggle(v, d.crosshair);
        d.crosshair = pixel;
        crosshair_toggle(v, d.crosshair);
    }
}

void draw_tool_mouse_up(AppContext& app, View& v, const MouseEvent& e) {
    DrawInput& d = input(app);
    // A release whose press was not received here, or that follows draw_tool_finish, is ignored.
    if (!d.button_down) return;
    d.button_down = false;
    // Taken off first, because on_release can change the points, repaint the views or restart the
    // tool.
    band_erase(app, v);
    d.band = BandKind::None;
    // Worked out again, since on_press may have moved the step on: a cone pressed at slot 2 is
    // released into slot 3.
    const auto slot = std::size_t(std::clamp(app.tool.step, 0, int(kDrawPointSlots) - 1));
    ScreenPoint pixel = e.point;
    d.point_view[slot] = draw_tool_input_point(app, v, pixel);
    d.point_px[slot] = pixel;
    on_release(app, v);
    tool_show_prompt(app);
}

void draw_tool_right_button(AppContext& app) {
    if (draw_tool_handles(app.tool.current)) restart(app);
}

// Must run while app.tool.current is still the tool being ended, because the camera or light
// picture is looked up through it. Without a head view there is nothing to erase, but the stored
// state is reset all the same.
void draw_tool_finish(AppContext& app) {
    DrawInput& d = input(app);
    if (View* head = head_view(app)) {
        band_erase(app, *head);
        draw_polylines(*head, d.face_shown);
        for (const ScreenPoint& m : d.markers) marker_toggle(*head, m);
        placing_picture_toggle(app, *head, d.placing_picture);
    }
    d.placing_picture = {-1, -1};
    d.face_shown.clear();
    d.markers.clear();
    d.button_down = d.dragged = false;
    d.band = BandKind::None;
    if (ObjectRecord* r = d.pending) {
        // Cleared before the record is deleted or finished, so a second call finds nothing pending
        // and does not handle the same object twice.
        d.pending = nullptr;
        const auto* flat = std::get_if<FlatShapePayload>(&r->payload);
        // A polygon needs a third point to be one.
        if (r->name == "POLYGON" && flat && flat->vertices.size() < 3) {
            object_delete(app.drawing, r);
        } else {
            // The floor lock held back by create_pending is applied now that the shape has all its
            // vertices.
            object_floor_lock(app.drawing, *r);
        }
        views_repaint(app);
        menu_states_update(app);
    }
}

void draw_tool_leave_head(AppContext& app) {
    // Toggled off at its last position, then marked as absent, so the next mouse move does not
    // draw a stale crosshair while trying to remove it.
    if (View* head = head_view(app)) crosshair_toggle(*head, app.draw.crosshair);
    app.draw.crosshair = {-1, -1};
}

// Puts the overlays back after the view's picture has been painted anew. Call it only then: over a
// picture that still shows them, the same drawing would remove them. The stored lists are left as
// they are, so later toggles still match what is on the screen.
void draw_tool_repaint_overlays(AppContext& app, View& v) {
    DrawInput& d = input(app);
    if (&v != head_view(app)) return;
    draw_polylines(v, d.band_shown);
    draw_polylines(v, d.face_shown);
    for (const ScreenPoint& m : d.markers) marker_toggle(v, m);
    placing_picture_toggle(app, v, d.placing_picture);
    crosshair_toggle(v, d.crosshair);
}

}  // namespace fg
