#include "render/best_shade.h"

#include <new>
#include <optional>
#include <unordered_set>

#include "render/dither.h"
#include "render/light.h"
#include "render/object_marks.h"
#include "render/render_memory.h"
#include "render/shade.h"
#include "view/figure_fields.h"
#include "view/look_at_projection.h"

namespace fg {

namespace {

constexpr int kBrightChannel = 192;

bool rects_meet(const ScreenRect& a, const ScreenRect& b) { return !rect_is_empty(rect_intersect(a, b)); }

bool is_head_of(const ObjectRecord& object, const ObjectRecord* figure) {
    return figure && figure_segment(*figure, kPieceHead) == &object;
}

// The segments of every figure whose record or any segment is selected.
std::unordered_set<const ObjectRecord*> selected_figures_segments(const Drawing& drawing) {
    std::unordered_set<const ObjectRecord*> out;
    for (const ObjectRecord* r = drawing.first; r; r = r->next) {
        if (r->type != ObjectType::Figure) continue;
        bool selected = object_is_selected(*r);
        for (int piece = 0; piece < kPieceCount && !selected; ++piece)
            if (const ObjectRecord* s = figure_segment(*r, piece)) selected = object_is_selected(*s);
        if (!selected) continue;
        for (int piece = 0; piece < kPieceCount; ++piece)
            if (const ObjectRecord* s = figure_segment(*r, piece)) out.insert(s);
    }
    return out;
}

struct TableBuilder {
    const View& view;
    ScanTables& tables;
    ShadeLight light;
    std::vector<ScreenPoint> screen;
    std::vector<float> depths;
    std::vector<Vec3> view_points;  // the record's vertices in view coordinates

    // Projects a polygon of view-space points and files it with its code.
    void add(std::span<const Vec3> points, std::uint32_t code) {
        if (view_is_look_at(view)) {
            perspective_project_depth(view, points, screen, depths);
        } else {
            screen.resize(points.size());
            depths.resize(points.size());
            for (std::size_t k = 0; k < points.size(); ++k) {
                screen[k] = view_project(view, points[k]);
                depths[k] = points[k].z;
            }
        }
        if (screen.empty()) return;
        tables.polygons.push_back(
            {static_cast<std::uint8_t>(screen.size()), static_cast<std::uint32_t>(tables.vertices.size()), code});
        for (std::size_t k = 0; k < screen.size(); ++k)
            tables.vertices.push_back({screen[k].x, screen[k].y, depths[k]});
    }

    void flat_shape(const FlatShapePayload& shape, Rgb colour) {
        view_points.assign(shape.vertices.begin(), shape.vertices.end());
        view_apply_points(view, view_points);
        const std::vector<Vec3>& points = view_points;
        const std::uint32_t code = shade_code(line_shade_level(colour), colour);
        const std::size_t n = points.size();
        for (std::size_t i = 0; i + 1 < n; ++i) add(std::span<const Vec3>(&points[i], 2), code);
        if (shape.closed && n > 1) {
            const Vec3 closing[2] = {points[n - 1], points[0]};
            add(closing, code);
        }
    }

    void mesh(const MeshPayload& mesh, Rgb colour) {
        view_points.assign(mesh.vertices.begin(), mesh.vertices.end());
        view_apply_points(view, view_points);
        const std::vector<Vec3>& points = view_points;
        const std::uint64_t count = points.size();
        for (const Quad& face : mesh.faces) {
            bool valid = true;
            for (int k = 0; k < 4; ++k) valid = valid && std::uint64_t(std::uint32_t(face.v[k])) < count;
            if (!valid) continue;
            const int n = face.v[2] == face.v[3] ? 3 : 4;
            Vec3 p[4];
            for (int k = 0; k < n; ++k) p[k] = points[std::size_t(face.v[k])];
            if (is_back_face(view, p[0], p[1], p[2])) {
                // A face turned away starts at its second vertex.
                const Vec3 first = p[0];
                for (int k = 0; k + 1 < n; ++k) p[k] = p[k + 1];
                p[n - 1] = first;
            }
            add(std::span<const Vec3>(p, std::size_t(n)), shade_code(shade_index(light, p[0], p[1], p[2]), colour));
        }
    }
};

// How a polygon's pixels are coloured.
ScanPaint polygon_paint(const ScanPolygon& polygon, bool smooth) {
    if (!smooth) {
        const DitherPair pair = dither_pair(polygon.code);
        return {pair.upper, pair.lower, pair.pattern};
    }
    const Rgb colour = shade_code_colour(polygon.code);
    // A line shows its own colour; a face its exact shade.
    const Rgb c = polygon.count == 2 ? colour : shade_colour(colour, shade_code_level(polygon.code));
    return {c, c, 0};
}

BestShadeResult run_best_shade(OutputDevice& device, const View& view, const RenderOptions& options,
                               const Drawing& drawing, const ScreenRect& rect, bool selected_only,
                               const std::function<bool()>& interrupt_requested, Rgb background) {
    if (!drawing.first || rect_is_empty(view.canvas)) return {};
    std::optional<BestShadeMemory> own;
    BestShadeMemory& memory = options.memory ? options.memory->best_shade : own.emplace();
    ScanTables& tables = memory.tables;
    best_shade_tables(view, options, drawing, rect, selected_only, tables);
    Canvas* canvas = device.canvas;
    if (canvas && !tables.polygons.empty()) {
        std::vector<ScanPaint>& paint = memory.paint;
        paint.clear();
        paint.reserve(tables.polygons.size());
        for (const ScanPolygon& p : tables.polygons) paint.push_back(polygon_paint(p, options.smooth_shading));
        InterruptPoll poll{interrupt_requested};
        const ScanRect scan{rect.left, rect.top, rect.right, rect.bottom};
        const ScanStatus status =
            scan_convert(tables, paint, scan, background, poll, [&](int y, std::span<const Rgb> colours) {
                const int row = device.y_up ? device.canvas_bottom - y : y;
                canvas->pixel_row({scan.left, row}, colours, background);
            }, memory.scan);
        if (status == ScanStatus::Interrupted) return {BestShadeStatus::Interrupted, {}};
    }
    // Texts, then dimensions, as wireframes on top.
    for (const ObjectType type : {ObjectType::Text, ObjectType::Dimension})
        for (const ObjectRecord* r = drawing.first; r; r = r->next)
            if (r->type == type) draw_object(device, view, options, *r, nullptr, RasterOp::Copy);
    return {};
}

}  // namespace

int line_shade_level(Rgb colour) {
    if (colour == rgb_pack(0, 0, 0) || colour == rgb_pack(255, 255, 255)) return 0;
    const bool bright =
        rgb_r(colour) > kBrightChannel || rgb_g(colour) > kBrightChannel || rgb_b(colour) > kBrightChannel;
    return bright ? kShadeLevels - 1 : 3;
}

void best_shade_tables(const View& view, const RenderOptions& options, const Drawing& drawing, const ScreenRect& rect,
                       bool selected_only, ScanTables& tables) {
    tables.polygons.clear();
    tables.vertices.clear();
    std::unordered_set<const ObjectRecord*> figures;
    if (selected_only) figures = selected_figures_segments(drawing);
    Vec3 light_position, light_target, light_vector;
    light_in_view(view, options.light, light_position, light_target);
    vec3_sub(light_position, light_target, light_vector);
    TableBuilder builder{view, tables, shade_light(light_vector, light_position), {}, {}, {}};
    const bool human = view_type(view) == kViewHuman;
    std::vector<const ObjectRecord*> taken;
    std::size_t polygons = 0;
    for (const ObjectRecord* r = drawing.first; r; r = r->next) {
        if (selected_only) {
            if (!object_is_selected(*r) && !figures.count(r)) continue;
        } else if (object_is_hidden(*r) || (human && is_head_of(*r, options.current_figure))) {
            continue;
        }
        const auto* shape = std::get_if<FlatShapePayload>(&r->payload);
        const auto* mesh = std::get_if<MeshPayload>(&r->payload);
        if (!shape && !mesh) continue;
        if (!rects_meet(object_screen_rect(view, *r), rect)) continue;
        taken.push_back(r);
        polygons += shape ? shape->vertices.size() : mesh->faces.size();
    }
    // Counted first, the tables are made once at their size.
    tables.polygons.reserve(polygons);
    tables.vertices.reserve(4 * polygons);
    for (const ObjectRecord* r : taken) {
        if (const auto* shape = std::get_if<FlatShapePayload>(&r->payload))
            builder.flat_shape(*shape, r->color);
        else
            builder.mesh(std::get<MeshPayload>(r->payload), r->color);
    }
}

BestShadeResult render_best_shade(OutputDevice& device, const View& view, const RenderOptions& options,
                                  const Drawing& drawing, const ScreenRect& rect, bool selected_only,
                                  const std::function<bool()>& interrupt_requested, Rgb background) {
    try {
        return run_best_shade(device, view, options, drawing, rect, selected_only, interrupt_requested, background);
    } catch (const std::bad_alloc&) {
        return {BestShadeStatus::OutOfMemory, "Not enough memory for best shading."};
    }
}

}  // namespace fg
