#include "model/create_object.h"

#include <optional>
#include <variant>
#include <vector>

#include "drawing/object_box.h"
#include "geometry/plane_geometry.h"
#include "model/shape_builders.h"
#include "model/solid_builders.h"
#include "model/sweep_builders.h"
#include "text/text_object.h"

namespace fg {

namespace {

using Built = std::variant<std::monostate, FlatShapePayload, MeshPayload>;

template <class T>
Built from_optional(std::optional<T> v) {
    if (!v) return std::monostate{};
    return std::move(*v);
}

// The selected flat shapes in view coordinates, and their records.
struct SweepSources {
    std::vector<FlatShapePayload> shapes;
    std::vector<ObjectRecord*> records;
};

SweepSources selected_flat_shapes(const ModelContext& ctx) {
    SweepSources s;
    for (ObjectRecord* r = ctx.drawing.first; r; r = r->next) {
        if (r->type != ObjectType::FlatShape || !object_is_selected(*r)) continue;
        const auto* flat = std::get_if<FlatShapePayload>(&r->payload);
        if (!flat) continue;
        FlatShapePayload view = *flat;
        points_transform(view.vertices, ctx.view_matrix);
        s.shapes.push_back(std::move(view));
        s.records.push_back(r);
    }
    return s;
}

SweepOptions sweep_options(const ModellingSettings& m, int segments) { return {segments, m.cap_start, m.cap_end}; }

Built build(const ModelContext& ctx, int tool, bool constraint, const ToolPoints& p, SweepSources& sources) {
    const ModellingSettings& m = ctx.settings;
    switch (tool) {
        case kToolBox: return box_build(p[0], p[1]);
        case kToolSphere:
            if (m.sphere_mode == SphereMode::Dome) return dome_build(p[0], p[1]);
            return sphere_build(p[0], p[1], m.facets);
        case kToolCone:
            return from_optional(cone_build(p[0], p[1], distance_point_line(p[2], p[0], p[1]),
                                            distance_point_line(p[3], p[0], p[1]), m.cone_sides, m.caps));
        case kToolCylinder: {
            const double r1 = distance_point_line(p[2], p[0], p[1]);
            if (m.cylinder_mode == CylinderMode::Hollow)
                return from_optional(
                    hollow_cylinder_build(p[0], p[1], r1, distance_point_line(p[3], p[0], p[1]), m.facets));
            return from_optional(cone_build(p[0], p[1], r1, r1, m.facets, m.caps));
        }
        case kToolSurface:
            return from_optional(surface_build(p[0], p[1], p[2], p[3], m.surface_density_u, m.surface_density_v));
        case kToolTorus:
            return from_optional(torus_build(p[0], p[1], p[2], m.torus_start, m.torus_end, m.caps, m.facets));
        case kToolWedge: return wedge_build(p[0], p[1], p[2], p[3], constraint, m.facets);
        case kToolLine:
        case kToolWalk:
        case kToolPolygon: return line_build(p[0], p[1]);
        case kToolArc: return arc_build(p[0], p[1], p[2], m.facets, m.arc_mode);
        case kToolCurve: return curve_build(p[0], p[1], p[2], p[3], m.facets);
        case kToolEllipse: return ellipse_build(p[0], p[1], p[2], m.facets, m.ellipse_mode, constraint);
        case kToolRegularPolygon: return ellipse_build(p[0], p[1], p[2], m.polygon_sides, EllipseMode::TwoPoint, true);
        case kToolRectangle: return rectangle_build(p[0], p[1], constraint);
        case kToolExtrude:
            sources = selected_flat_shapes(ctx);
            return from_optional(extrude_build(sources.shapes, vec3_distance(p[0], p[1]),
                                               sweep_options(m, m.extrude_segments), m.close_shapes));
        case kToolLathe:
            sources = selected_flat_shapes(ctx);
            return from_optional(
                lathe_build(sources.shapes, p[0], p[1], m.lathe_angle, sweep_options(m, m.lathe_segments)));
        default: return std::monostate{};
    }
}

// Points, reference point and box taken from view into drawing coordinates.
void record_to_drawing(ObjectRecord& r, const Matrix4& view_to_drawing) {
    points_transform(object_points(r), view_to_drawing);
    for (Vec3* p : {&r.ref_point, &r.box_origin, &r.box_x, &r.box_y, &r.box_z}) point_transform(*p, view_to_drawing);
}

}  // namespace

bool tool_builds_object(int tool) {
    switch (tool) {
        case kToolBox:
        case kToolSphere:
        case kToolCone:
        case kToolCylinder:
        case kToolSurface:
        case kToolTorus:
        case kToolWedge:
        case kToolLine:
        case kToolWalk:
        case kToolArc:
        case kToolCurve:
        case kToolEllipse:
        case kToolRegularPolygon:
        case kToolRectangle:
        case kToolPolygon:
        case kToolExtrude:
        case kToolLathe: return true;
        default: return false;
    }
}

std::string_view tool_keyword(int tool, const ModellingSettings& settings) {
    switch (tool) {
        case kToolBox: return "BOX";
        case kToolSphere: return settings.sphere_mode == SphereMode::Dome ? "DOME" : "SPHERE";
        case kToolCone: return "CONE";
        case kToolCylinder: return "CYLINDR";
        case kToolSurface: return "SURFACE";
        case kToolTorus: return "TOROID";
        case kToolWedge: return "WEDGE";
        case kToolLine:
        case kToolWalk: return "LINE";
        case kToolArc: return "ARC";
        case kToolCurve: return "CURVE";
        case kToolEllipse: return "ELLIPSE";
        case kToolRegularPolygon:
        case kToolPolygon: return "POLYGON";
        case kToolRectangle: return "RECTANGL";
        case kToolDimension: return "DIMENSN";
        case kToolText: return "TEXT";
        case kToolExtrude: return "EXTRUDE";
        case kToolLathe: return "LATHE";
        default: return {};
    }
}

ObjectRecord* create_object(ModelContext& ctx, int tool, bool constraint, const ToolPoints& points) {
    if (!tool_builds_object(tool)) return nullptr;
    SweepSources sources;
    Built built = build(ctx, tool, constraint, points, sources);
    if (std::holds_alternative<std::monostate>(built)) return nullptr;

    const bool flat = std::holds_alternative<FlatShapePayload>(built);
    Drawing& d = ctx.drawing;
    ObjectRecord* r = object_alloc(d, flat ? ObjectType::FlatShape : ObjectType::Solid);
    if (!r) return nullptr;
    ObjectPayload payload = flat ? ObjectPayload(std::get<FlatShapePayload>(std::move(built)))
                                 : ObjectPayload(std::get<MeshPayload>(std::move(built)));
    if (!object_resize(d, *r, std::move(payload))) {
        object_delete(d, r);
        return nullptr;
    }
    r->name = std::string(tool_keyword(tool, ctx.settings));
    r->flags = std::uint8_t((r->flags & ~kFlagFloorLock) | ((d.floor_lock & 3) << kFloorLockShift));
    d.modified = true;
    object_compute_box(*r);
    Matrix4 view_to_drawing = ctx.view_matrix;
    matrix_invert(view_to_drawing);
    record_to_drawing(*r, view_to_drawing);
    object_floor_lock(d, *r);
    // The swept shapes became the new solid.
    for (ObjectRecord* source : sources.records) object_delete(d, source);
    return r;
}

namespace {

// A text or dimension laid out in the view's coordinates becomes a record
// of the drawing: named for its tool and mapped into drawing coordinates.
// Texts and dimensions keep their own plane, so the floor lock leaves them be.
ObjectRecord* place_laid_out(ModelContext& ctx, ObjectType type, int tool, ObjectPayload payload) {
    Drawing& d = ctx.drawing;
    ObjectRecord* r = object_alloc(d, type);
    if (!r) return nullptr;
    if (!object_resize(d, *r, std::move(payload))) {
        object_delete(d, r);
        return nullptr;
    }
    r->name = std::string(tool_keyword(tool, ctx.settings));
    d.modified = true;
    Matrix4 view_to_drawing = ctx.view_matrix;
    matrix_invert(view_to_drawing);
    points_transform(object_points(*r), view_to_drawing);
    object_compute_box(*r);
    return r;
}

}  // namespace

ObjectRecord* create_text(ModelContext& ctx, const Vec3& view_point, const TextRequest& request) {
    std::optional<TextPayload> text =
        text_payload_make(request.bytes, request.font, request.height, request.justification, view_point);
    if (!text) return nullptr;
    return place_laid_out(ctx, ObjectType::Text, kToolText, std::move(*text));
}

ObjectRecord* create_dimension(ModelContext& ctx, const DimensionRequest& request) {
    std::optional<DimensionPayload> dimension = dimension_payload_make(request);
    if (!dimension) return nullptr;
    return place_laid_out(ctx, ObjectType::Dimension, kToolDimension, std::move(*dimension));
}

ObjectRecord* append_polyline_point(ModelContext& ctx, ObjectRecord& record, const Vec3& view_point) {
    auto* flat = std::get_if<FlatShapePayload>(&record.payload);
    if (record.type != ObjectType::FlatShape || !flat) return nullptr;
    Vec3 p = view_point;
    Matrix4 view_to_drawing = ctx.view_matrix;
    matrix_invert(view_to_drawing);
    point_transform(p, view_to_drawing);
    flat->vertices.push_back(p);
    object_compute_box(record);
    ctx.drawing.modified = true;
    return &record;
}

ObjectRecord* join_objects(Drawing& drawing, ObjectRecord& first, ObjectRecord& second) {
    if (&first == &second || first.type != second.type) return nullptr;
    if (auto* a = std::get_if<FlatShapePayload>(&first.payload)) {
        const auto* b = std::get_if<FlatShapePayload>(&second.payload);
        if (first.type != ObjectType::FlatShape || !b || a->closed || b->closed) return nullptr;
        a->vertices.insert(a->vertices.end(), b->vertices.begin(), b->vertices.end());
    } else if (auto* ma = std::get_if<MeshPayload>(&first.payload)) {
        const auto* mb = std::get_if<MeshPayload>(&second.payload);
        if (first.type != ObjectType::Solid || !mb) return nullptr;
        const auto offset = std::int32_t(ma->vertices.size());
        ma->vertices.insert(ma->vertices.end(), mb->vertices.begin(), mb->vertices.end());
        for (Quad f : mb->faces) {
            for (std::int32_t& i : f.v) i += offset;
            ma->faces.push_back(f);
        }
    } else {
        return nullptr;
    }
    object_delete(drawing, &second);
    object_compute_box(first);
    drawing.modified = true;
    return &first;
}

}  // namespace fg
