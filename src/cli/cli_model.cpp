// figuranto-cli solid, shape, extrude and lathe: the drawing tools' objects
// built from points typed on the command line, through the same
// create_object the program's mouse and keyboard entry use.
#include <array>
#include <string>

#include "cli/cli_drawing.h"
#include "cli/cli_units.h"
#include "model/create_object.h"

namespace fg {

namespace {

// The view plane the points are placed in: what the view's z axis (the
// depth of a wedge, the run of an extrusion, the axis of a torus) is in the
// drawing.
constexpr std::array<std::string_view, 3> kPlanes = {"front", "top", "right"};
enum class PlaneChoice { Front = 0, Top = 1, Right = 2 };

Matrix4 plane_matrix(PlaneChoice plane) {
    Matrix4 m;
    // Drawing to view: front keeps the axes; top turns the drawing's y
    // (up) towards the viewer; right turns the drawing's x towards them.
    if (plane == PlaneChoice::Top) matrix_rotation_x(90, m);
    if (plane == PlaneChoice::Right) matrix_rotation_y(-90, m);
    return m;
}

constexpr std::array<std::string_view, 4> kCaps = {"both", "first", "second", "none"};

// Options every modelling subcommand shares, and those of each.
#define FG_POINT_OPTIONS                                                                                      \
    {"--p0", "X,Y,Z", "first point in drawing axes (inches, or --units)"}, {"--p1", "X,Y,Z", "second point"}, \
        {"--p2", "X,Y,Z", "third point"}, {"--p3", "X,Y,Z", "fourth point"},                                  \
        {"--plane", "front|top|right", "the view the points are placed in (default front)"}, kCliUnitsOption

constexpr CliOption kSolidOptions[] = {
    FG_POINT_OPTIONS,
    {"--facets", "N", "segments of a full circle (default 20)"},
    {"--sides", "N", "sides of a cone (default 20)"},
    {"--caps", "both|first|second|none", "end caps of cones, cylinders and partial tori (default both)"},
    {"--hollow", "", "a hollow cylinder: p2 and p3 give the two radii"},
    {"--start", "DEG", "torus start angle (default 0)"},
    {"--end", "DEG", "torus end angle (default 360)"},
    {"--density", "U,V", "cells of a surface along its two directions (default 1,1)"},
    {"--down", "", "a wedge hangs below its centre (Shift held)"},
    {"--into", "FILE", "add it to this drawing instead of a new one"},
    {"--out", "FILE", "the drawing file to write", true},
};

constexpr CliOption kShapeOptions[] = {
    FG_POINT_OPTIONS,
    {"--facets", "N", "points of a full circle; segments of an arc or curve (default 20)"},
    {"--sides", "N", "sides of a regular polygon (default 3)"},
    {"--three-point", "", "ellipse: p0-p1 one axis, p2 the other; arc: through p0, p1, p2 (the arc's default)"},
    {"--centre-start-end", "", "arc: centre p0, start p1, end direction p2"},
    {"--constrain", "", "a square rectangle, a round ellipse (Shift held)"},
    {"--more", "X,Y,Z/X,Y,Z/...", "polyline: further points after p1"},
    {"--closed", "", "polyline: join the last point to the first"},
    {"--into", "FILE", "add it to this drawing instead of a new one"},
    {"--out", "FILE", "the drawing file to write", true},
};

constexpr CliOption kSweepOptions[] = {
    FG_POINT_OPTIONS,
    {"--shape", "NAME", "the flat shape to sweep: the last of this name", true},
    {"--segments", "N", "steps of the sweep (extrude 1-99, default 1; lathe 3-99, default 3)"},
    {"--angle", "DEG", "lathe: angle turned, 1-360 (default 360)"},
    {"--caps", "both|first|second|none", "planes closing the ends (default none)"},
    {"--close", "", "extrude: take the shape as closed"},
    {"--out", "FILE", "the drawing file to write", true},
};

#undef FG_POINT_OPTIONS

struct Kind {
    std::string_view name;
    int tool;
    int points;  // how many of --p0..--p3 are required
};

constexpr Kind kSolidKinds[] = {
    {"box", kToolBox, 2},           {"sphere", kToolSphere, 2}, {"dome", kToolSphere, 2}, {"cone", kToolCone, 4},
    {"cylinder", kToolCylinder, 3}, {"torus", kToolTorus, 3},   {"wedge", kToolWedge, 4}, {"surface", kToolSurface, 4},
};

constexpr Kind kShapeKinds[] = {
    {"line", kToolLine, 2},
    {"polyline", kToolPolygon, 2},
    {"arc", kToolArc, 3},
    {"curve", kToolCurve, 4},
    {"ellipse", kToolEllipse, 2},
    {"rectangle", kToolRectangle, 2},
    {"polygon", kToolRegularPolygon, 2},
};

template <std::size_t N>
const Kind* kind_find(const Kind (&kinds)[N], std::string_view name) {
    for (const Kind& k : kinds)
        if (k.name == name) return &k;
    return nullptr;
}

bool read_count(const CliArgs& args, std::string_view option, int lo, int hi, int& out, std::string& error) {
    if (!args.has(option)) return true;
    const auto n = cli_read_int(args.value(option));
    if (!n || *n < lo || *n > hi) {
        error =
            std::string(option) + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return false;
    }
    out = *n;
    return true;
}

// The points in view coordinates; `needed` of them must be given.
bool read_points(const CliArgs& args, int needed, const Matrix4& to_view, ToolPoints& points, std::string& error) {
    Units units;
    if (!cli_read_units(args, units, error)) return false;
    static constexpr std::array<std::string_view, kToolPointCount> kNames = {"--p0", "--p1", "--p2", "--p3"};
    for (std::size_t i = 0; i < kToolPointCount; ++i) {
        points[i] = i > 0 ? points[i - 1] : Vec3{};
        if (!args.has(kNames[i])) {
            if (int(i) < needed) {
                error = "this kind needs " + std::string(kNames[i]);
                return false;
            }
            continue;
        }
        const auto p = cli_read_point(args.value(kNames[i]));
        if (!p) {
            error = std::string(kNames[i]) + " must be three numbers X,Y,Z";
            return false;
        }
        points[i] = cli_point_to_inches(units, *p);
        point_transform(points[i], to_view);
    }
    return true;
}

bool read_plane(const CliArgs& args, Matrix4& to_view, std::string& error) {
    PlaneChoice plane = PlaneChoice::Front;
    if (args.has("--plane")) {
        const auto p = cli_read_choice(args.value("--plane"), kPlanes);
        if (!p) {
            error = "--plane must be front, top or right";
            return false;
        }
        plane = PlaneChoice(*p);
    }
    to_view = plane_matrix(plane);
    return true;
}

bool read_caps(const CliArgs& args, CapChoice& caps, std::string& error) {
    if (!args.has("--caps")) return true;
    const auto c = cli_read_choice(args.value("--caps"), kCaps);
    if (!c) {
        error = "--caps must be both, first, second or none";
        return false;
    }
    caps = CapChoice(*c);
    return true;
}

// Reads the drawing to add to; an empty name starts a new one.
bool open_target(CliIo& io, const std::string& in, Drawing& drawing, std::vector<StoredView>& views) {
    views = {cli_new_drawing_view()};
    if (!in.empty() && !cli_drawing_read(io, in, drawing, views)) return false;
    if (views.empty()) views.push_back(cli_new_drawing_view());
    return true;
}

void print_made(CliIo& io, const ObjectRecord& r) {
    std::size_t vertices = object_points(r).size(), faces = 0;
    if (const auto* m = std::get_if<MeshPayload>(&r.payload)) faces = m->faces.size();
    io.out << r.name << ": " << vertices << (r.type == ObjectType::Solid ? " vertices, " : " points");
    if (r.type == ObjectType::Solid) io.out << faces << " faces";
    io.out << '\n';
}

// Builds one object, writes the drawing.
int make_and_write(CliIo& io, const CliArgs& args, ModelContext& ctx, int tool, bool constraint, const ToolPoints& p,
                   const std::vector<StoredView>& views, ObjectRecord** made = nullptr) {
    ObjectRecord* r = create_object(ctx, tool, constraint, p);
    if (!r) return cli_fail(io, "Nothing was built: the points or settings make no object of this kind.");
    if (made) *made = r;
    if (!cli_drawing_write(io, std::string(args.value("--out")), ctx.drawing, views)) return kExitFailure;
    print_made(io, *r);
    return kExitOk;
}

int run_solid(const CliCommand& self, const CliArgs& args, CliIo& io) {
    const Kind* kind = kind_find(kSolidKinds, args.positional[0]);
    if (!kind) return cli_usage_error(io, self, "no solid is called '" + args.positional[0] + "'");
    std::string error;
    ModellingSettings s;
    Matrix4 to_view;
    ToolPoints p;
    if (kind->name == "dome") s.sphere_mode = SphereMode::Dome;
    if (args.has("--hollow")) s.cylinder_mode = CylinderMode::Hollow;
    const int needed = kind->tool == kToolCylinder && args.has("--hollow") ? 4 : kind->points;
    bool ok = read_plane(args, to_view, error) && read_points(args, needed, to_view, p, error) &&
              read_count(args, "--facets", kFacetsMin, kFacetsMax, s.facets, error) &&
              read_count(args, "--sides", kFacetsMin, kFacetsMax, s.cone_sides, error) &&
              read_caps(args, s.caps, error);
    for (const auto& [option, angle] : {std::pair{"--start", &s.torus_start}, std::pair{"--end", &s.torus_end}})
        if (ok && args.has(option)) {
            const auto a = cli_read_number(args.value(option));
            if (!a || *a < -360 || *a > 360) {
                error = std::string(option) + " must be degrees from -360 to 360";
                ok = false;
            } else {
                *angle = *a;
            }
        }
    if (ok && args.has("--density")) {
        const auto d = cli_read_numbers(args.value("--density"), 2);
        if (!d || (*d)[0] != int((*d)[0]) || (*d)[1] != int((*d)[1]) || (*d)[0] < 1 || (*d)[1] < 1 ||
            (*d)[0] > kSurfaceDensityMax || (*d)[1] > kSurfaceDensityMax) {
            error = "--density must be two whole numbers U,V from 1 to 255";
            ok = false;
        } else {
            s.surface_density_u = int((*d)[0]);
            s.surface_density_v = int((*d)[1]);
        }
    }
    if (!ok) return cli_usage_error(io, self, error);

    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> views;
    if (!open_target(io, std::string(args.value("--into")), drawing, views)) return kExitFailure;
    ModelContext ctx{drawing, s, to_view};
    return make_and_write(io, args, ctx, kind->tool, args.has("--down"), p, views);
}

int run_shape(const CliCommand& self, const CliArgs& args, CliIo& io) {
    const Kind* kind = kind_find(kShapeKinds, args.positional[0]);
    if (!kind) return cli_usage_error(io, self, "no shape is called '" + args.positional[0] + "'");
    std::string error;
    ModellingSettings s;
    Matrix4 to_view;
    ToolPoints p;
    if (args.has("--three-point")) s.ellipse_mode = EllipseMode::ThreePoint;
    if (args.has("--centre-start-end")) s.arc_mode = ArcMode::CentreStartEnd;
    const int needed = kind->tool == kToolEllipse && args.has("--three-point") ? 3 : kind->points;
    const bool ok = read_plane(args, to_view, error) && read_points(args, needed, to_view, p, error) &&
                    read_count(args, "--facets", kFacetsMin, kFacetsMax, s.facets, error) &&
                    read_count(args, "--sides", kFacetsMin, kFacetsMax, s.polygon_sides, error);
    if (!ok) return cli_usage_error(io, self, error);
    std::vector<Vec3> more;
    if (args.has("--more")) {
        if (kind->tool != kToolPolygon) return cli_usage_error(io, self, "--more is for a polyline only");
        std::string_view rest = args.value("--more");
        while (!rest.empty()) {
            const std::size_t slash = rest.find('/');
            const auto point = cli_read_point(rest.substr(0, slash));
            if (!point) return cli_usage_error(io, self, "--more must be points X,Y,Z separated by '/'");
            Units units;
            cli_read_units(args, units, error);  // already read with the points
            more.push_back(cli_point_to_inches(units, *point));
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        }
    }

    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> views;
    if (!open_target(io, std::string(args.value("--into")), drawing, views)) return kExitFailure;
    ModelContext ctx{drawing, s, to_view};
    ObjectRecord* r = create_object(ctx, kind->tool, args.has("--constrain"), p);
    if (!r) return cli_fail(io, "Nothing was built: the points make no shape of this kind.");
    for (Vec3 point : more) {
        point_transform(point, to_view);
        append_polyline_point(ctx, *r, point);
    }
    if (args.has("--closed")) {
        if (kind->tool != kToolPolygon) return cli_usage_error(io, self, "--closed is for a polyline only");
        std::get<FlatShapePayload>(r->payload).closed = 1;
    }
    if (!cli_drawing_write(io, std::string(args.value("--out")), drawing, views)) return kExitFailure;
    print_made(io, *r);
    return kExitOk;
}

int run_sweep(const CliCommand& self, const CliArgs& args, CliIo& io, int tool) {
    std::string error;
    ModellingSettings s;
    Matrix4 to_view;
    ToolPoints p;
    CapChoice caps = CapChoice::None;
    const bool lathe = tool == kToolLathe;
    bool ok =
        read_plane(args, to_view, error) && read_points(args, 2, to_view, p, error) && read_caps(args, caps, error);
    ok = ok &&
         (lathe ? read_count(args, "--segments", kLatheSegmentsMin, kLatheSegmentsMax, s.lathe_segments, error)
                : read_count(args, "--segments", kExtrudeSegmentsMin, kExtrudeSegmentsMax, s.extrude_segments, error));
    if (ok && args.has("--angle")) {
        if (!lathe) {
            error = "--angle is for a lathe only";
            ok = false;
        } else {
            const auto a = cli_read_number(args.value("--angle"));
            if (!a || *a < kLatheAngleMin || *a > kFullTurnDegrees) {
                error = "--angle must be degrees from 1 to 360";
                ok = false;
            } else {
                s.lathe_angle = *a;
            }
        }
    }
    if (ok && lathe && args.has("--close")) {
        error = "--close is for an extrusion only";
        ok = false;
    }
    if (!ok) return cli_usage_error(io, self, error);
    s.cap_start = caps_first(caps);
    s.cap_end = caps_second(caps);
    s.close_shapes = args.has("--close");

    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> views;
    if (!open_target(io, args.positional[0], drawing, views)) return kExitFailure;
    // The sweep takes the selected flat shapes: select the one named.
    ObjectRecord* source = nullptr;
    for (ObjectRecord* r = drawing.first; r; r = r->next) {
        r->flags &= std::uint8_t(~kFlagSelected);
        if (r->type == ObjectType::FlatShape && r->name == args.value("--shape")) source = r;
    }
    if (!source)
        return cli_fail(io, "the drawing has no flat shape called '" + std::string(args.value("--shape")) + "'");
    source->flags |= kFlagSelected;
    ModelContext ctx{drawing, s, to_view};
    ObjectRecord* made = nullptr;
    const int result = make_and_write(io, args, ctx, tool, false, p, views, &made);
    return result;
}

int run_extrude(const CliCommand& self, const CliArgs& args, CliIo& io) {
    return run_sweep(self, args, io, kToolExtrude);
}
int run_lathe(const CliCommand& self, const CliArgs& args, CliIo& io) { return run_sweep(self, args, io, kToolLathe); }

}  // namespace

extern const CliCommand kCliSolid;
const CliCommand kCliSolid{
    "solid",
    "KIND --p0 X,Y,Z --p1 X,Y,Z [--p2 ..] [--p3 ..] [OPTIONS] --out FILE",
    "build a box, sphere, dome, cone, cylinder, torus, wedge or surface",
    "Builds a solid from the points its drawing tool takes, as placing them with\n"
    "the mouse in a view does, and writes a drawing file holding it (with --into,\n"
    "the other drawing's records and the new solid).\n"
    "\n"
    "  box       p0, p1 opposite corners\n"
    "  sphere    p0 centre, p1 on the surface\n"
    "  dome      p0 centre, p1 sets the cut: level with p0 a half sphere\n"
    "  cone      p0, p1 the axis; p2, p3 give the radii at p0 and at p1\n"
    "  cylinder  p0, p1 the axis; p2 gives the radius (with --hollow p3 the other)\n"
    "  torus     p0 centre, p1 on the centre circle, p2 on the tube\n"
    "  wedge     p0 centre, p1 radius and start angle, p2 end angle, p3 height\n"
    "  surface   p0, p1, p2, p3 corners\n"
    "\n"
    "Points are in inches in drawing axes (x right, y up, z towards the front).\n"
    "--plane says which view they are placed in: a torus lies in that view's plane,\n"
    "a wedge stands towards the viewer.",
    kSolidOptions,
    1,
    run_solid,
};

extern const CliCommand kCliShape;
const CliCommand kCliShape{
    "shape",
    "KIND --p0 X,Y,Z --p1 X,Y,Z [--p2 ..] [--p3 ..] [OPTIONS] --out FILE",
    "draw a line, polyline, arc, curve, ellipse, rectangle or regular polygon",
    "Draws a flat shape from the points its drawing tool takes and writes a\n"
    "drawing file holding it (with --into, added to that drawing).\n"
    "\n"
    "  line       p0, p1\n"
    "  polyline   p0, p1 and --more points; --closed joins it (named POLYGON)\n"
    "  arc        p0 start, p1 middle, p2 end; --centre-start-end: p0 centre\n"
    "  curve      p0 start, p1 its control, p2 end, p3 its control\n"
    "  ellipse    p0, p1 corners of its box; --three-point: p0-p1 one axis, p2\n"
    "             the other; --constrain: a circle about p0 through p1\n"
    "  rectangle  p0, p1 opposite corners; --constrain: a square\n"
    "  polygon    p0 centre, p1 first corner, --sides corners",
    kShapeOptions,
    1,
    run_shape,
};

extern const CliCommand kCliExtrude;
const CliCommand kCliExtrude{
    "extrude",
    "FILE --shape NAME --p0 X,Y,Z --p1 X,Y,Z [OPTIONS] --out FILE",
    "sweep a flat shape of a drawing into a solid along the view's depth",
    "Extrudes the last flat shape called NAME (RECTANGL, POLYGON, ELLIPSE, ...)\n"
    "of the drawing FILE towards the viewer of --plane by the distance between\n"
    "p0 and p1, in --segments steps; the shape becomes the solid.",
    kSweepOptions,
    1,
    run_extrude,
};

extern const CliCommand kCliLathe;
const CliCommand kCliLathe{
    "lathe",
    "FILE --shape NAME --p0 X,Y,Z --p1 X,Y,Z [OPTIONS] --out FILE",
    "turn a flat shape of a drawing about an axis into a solid",
    "Turns the last flat shape called NAME of the drawing FILE about the line\n"
    "p0-p1 through --angle degrees in --segments steps; the shape becomes the\n"
    "solid. A full turn has no end caps.",
    kSweepOptions,
    1,
    run_lathe,
};

}  // namespace fg
