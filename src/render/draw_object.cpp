#include "render/draw_object.h"

#include "text/text_object.h"

#include <cmath>
#include <utility>

#include "platform/line_dda.h"
#include "render/shade.h"
#include "view/figure_fields.h"
#include "view/look_at_projection.h"

namespace fg {

namespace {

// Scratch and state of one draw_object call.
struct DrawState {
    OutputDevice& device;
    const View& view;
    const RenderOptions& options;
    PickRecord* pick;
    bool perspective;  // clip and project in perspective (look-at view, not picking)
    std::vector<Vec3> view_points;
    std::vector<ScreenPoint> screen;
    std::vector<ScreenPoint> vertex_pixels;  // each mesh vertex projected once (parallel)
    std::vector<IndexedFace> fills;          // the faces a fill draws, with their colours
};

void edge_out(DrawState& s, ScreenPoint a, ScreenPoint b, const Vec3& pa, const Vec3& pb) {
    if (s.pick) {
        if (pick_line_test(*s.pick, a, b)) {
            s.pick->hit_a = a;
            s.pick->hit_b = b;
            s.pick->hit_points[0] = pa;
            s.pick->hit_points[1] = pb;
            s.pick->hit_points[2] = pb;
        }
        return;
    }
    plot_to(s.device, a.x, a.y, false);
    plot_to(s.device, b.x, b.y, true);
}

// A segment between two view-space points, clipped in perspective.
void draw_segment(DrawState& s, const Vec3& a, const Vec3& b) {
    const Vec3 pair[2] = {a, b};
    project_points(s.view, pair, s.screen, !s.perspective);
    if (s.screen.size() < 2) return;
    edge_out(s, s.screen[0], s.screen[1], a, b);
}

void draw_flat_shape(DrawState& s, const FlatShapePayload& shape) {
    const auto& vs = shape.vertices;
    if (vs.empty()) return;
    s.view_points.assign(vs.begin(), vs.end());
    for (Vec3& p : s.view_points) view_apply(s.view, p);
    const std::size_t n = s.view_points.size();
    if (s.perspective || s.pick) {
        for (std::size_t i = 1; i < n; ++i) draw_segment(s, s.view_points[i - 1], s.view_points[i]);
        if (shape.closed && n > 1) draw_segment(s, s.view_points[n - 1], s.view_points[0]);
        return;
    }
    const ScreenPoint first = view_project(s.view, s.view_points[0]);
    plot_to(s.device, first.x, first.y, false);
    for (std::size_t i = 1; i < n; ++i) {
        const ScreenPoint p = view_project(s.view, s.view_points[i]);
        plot_to(s.device, p.x, p.y, true);
    }
    if (shape.closed) plot_to(s.device, first.x, first.y, true);
}

void draw_line_set(DrawState& s, const LineSetPayload& lines) {
    for (std::size_t i = 0; i + 1 < lines.ends.size(); i += 2) {
        Vec3 a = lines.ends[i], b = lines.ends[i + 1];
        view_apply(s.view, a);
        view_apply(s.view, b);
        draw_segment(s, a, b);
    }
}

void pick_face(DrawState& s, const Vec3* p, std::span<const ScreenPoint> screen) {
    if (!polygon_contains(screen, s.pick->point)) return;
    if (!s.pick->hit || p[0].z > s.pick->hit_points[0].z) {
        for (int k = 0; k < 3; ++k) s.pick->hit_points[k] = p[k];
        s.pick->hit = true;
        s.pick->best = 0;
    }
}

// A parallel wireframe on a canvas in Copy mode with a solid pen can draw
// each edge once: the pixels do not depend on how often or in which order
// they are set. Picking, perspective clipping, other devices and the
// NOT-XOR of a dragged object take the faces one by one.
bool wireframe_by_edges(const DrawState& s, int mode) {
    const Canvas* canvas = s.device.canvas;
    return mode != kRenderQuick && mode != kRenderSilhouette && !s.pick && !s.perspective && canvas && !s.device.sink &&
           !s.device.y_up && !s.options.back_face_culling && canvas->raster_op() == RasterOp::Copy &&
           canvas->pen().style == PenStyle::Solid;
}

void draw_mesh_edges(DrawState& s, const MeshPayload& mesh) {
    const MeshEdgeList& edges = mesh_edges(mesh);
    Canvas& canvas = *s.device.canvas;
    canvas.segments(s.vertex_pixels, edges.one_way, edges.both_ways);
    // The pen ends where drawing the outlines one by one leaves it.
    if (edges.pen_rest >= 0) canvas.move_to(s.vertex_pixels[std::size_t(edges.pen_rest)]);
}

// The light of the view and the seven shades of one object's colour.
struct FaceShading {
    ShadeLight light;
    Rgb shades[kShadeLevels] = {};
};

FaceShading face_shading(const DrawState& s, Rgb colour) {
    FaceShading shading;
    for (int i = 0; i < kShadeLevels; ++i) shading.shades[i] = shade_colour(colour, i);
    Vec3 vector, light_position, light_target;
    light_in_view(s.view, s.options.light, light_position, light_target);
    vec3_sub(light_position, light_target, vector);
    shading.light = shade_light(vector, light_position);
    return shading;
}

// Quick Shade and Silhouette in a parallel view on a canvas: the faces'
// corners are their vertices' pixels, so a face is filled straight from them.
void draw_mesh_fills(DrawState& s, const MeshPayload& mesh, bool quick, const FaceShading& shading, Rgb colour) {
    const auto count = static_cast<std::uint64_t>(mesh.vertices.size());
    const Vec3* points = s.view_points.data();
    const ScreenPoint* pixels = s.vertex_pixels.data();
    const bool culling = s.options.back_face_culling;
    // Filled without an outline, a face whose corners share one pixel row
    // covers no pixel centre: it is left out before anything is worked out.
    const bool outlined = s.device.canvas->pen().style != PenStyle::Null;
    // The faces' colours first, then the fills: shading one face does not
    // wait for the last, so the processor overlaps them.
    s.fills.clear();
    for (const Quad& face : mesh.faces) {
        // A triangle repeats its third index, so checking all four checks its three.
        if (std::uint64_t(std::uint32_t(face.v[0])) >= count || std::uint64_t(std::uint32_t(face.v[1])) >= count ||
            std::uint64_t(std::uint32_t(face.v[2])) >= count || std::uint64_t(std::uint32_t(face.v[3])) >= count)
            continue;
        const Vec3& p0 = points[face.v[0]];
        const Vec3& p1 = points[face.v[1]];
        const Vec3& p2 = points[face.v[2]];
        if (!outlined) {
            const int y = pixels[face.v[0]].y;
            if (pixels[face.v[1]].y == y && pixels[face.v[2]].y == y && pixels[face.v[3]].y == y) continue;
        }
        if ((quick || culling) && is_back_face_parallel(p0, p1, p2)) continue;
        s.fills.push_back({{face.v[0], face.v[1], face.v[2], face.v[3]},
                           quick ? shading.shades[shade_index(shading.light, p0, p1, p2)] : colour});
    }
    s.device.canvas->faces(s.vertex_pixels, s.fills);
}

void draw_mesh(DrawState& s, const MeshPayload& mesh, Rgb colour) {
    const int mode = view_render_mode(s.view);
    if (wireframe_by_edges(s, mode)) {
        // Only the pixels are needed, not the view-space points.
        s.vertex_pixels.resize(mesh.vertices.size());
        view_apply_project_points(s.view, mesh.vertices, s.vertex_pixels);
        draw_mesh_edges(s, mesh);
        return;
    }
    const int count = static_cast<int>(mesh.vertices.size());
    s.view_points.assign(mesh.vertices.begin(), mesh.vertices.end());
    view_apply_points(s.view, s.view_points);
    // In parallel every vertex projects to one pixel whatever face it is in.
    if (!s.perspective) {
        s.vertex_pixels.resize(s.view_points.size());
        view_project_points(s.view, s.view_points, s.vertex_pixels);
    }
    const bool quick = !s.pick && mode == kRenderQuick;
    // Only culling and Quick Shade ask which way a face turns.
    const bool need_turn = s.options.back_face_culling || quick;
    FaceShading shading;
    if (quick) shading = face_shading(s, colour);
    if (!s.pick && !s.perspective && s.device.canvas && (mode == kRenderQuick || mode == kRenderSilhouette)) {
        draw_mesh_fills(s, mesh, quick, shading, colour);
        return;
    }
    const ShadeLight& light = shading.light;
    const Rgb* shades = shading.shades;
    Canvas* canvas = s.device.canvas;
    for (const Quad& face : mesh.faces) {
        const int n = face.v[2] == face.v[3] ? 3 : 4;
        Vec3 p[4];
        bool valid = true;
        for (int k = 0; k < n; ++k) {
            if (face.v[k] < 0 || face.v[k] >= count)
                valid = false;
            else
                p[k] = s.view_points[std::size_t(face.v[k])];
        }
        if (!valid) continue;
        const bool back = need_turn && is_back_face(s.view, p[0], p[1], p[2]);
        if (s.options.back_face_culling && back) continue;
        if (s.perspective) {
            project_points(s.view, std::span<const Vec3>(p, std::size_t(n)), s.screen);
        } else {
            s.screen.resize(std::size_t(n));
            for (int k = 0; k < n; ++k) s.screen[std::size_t(k)] = s.vertex_pixels[std::size_t(face.v[k])];
        }
        if (s.screen.empty()) continue;
        if (s.pick) {
            if (s.options.pick_faces) {
                pick_face(s, p, s.screen);
                if (s.pick->hit) return;
                continue;
            }
            const std::size_t m = s.screen.size();
            for (std::size_t k = 0; k < m; ++k)
                edge_out(s, s.screen[k], s.screen[(k + 1) % m], p[k % std::size_t(n)], p[(k + 1) % std::size_t(n)]);
            continue;
        }
        if (mode == kRenderQuick || mode == kRenderSilhouette) {
            if (!canvas) continue;
            if (mode == kRenderQuick && back) continue;
            const Rgb fill = mode == kRenderQuick ? shades[shade_index(light, p[0], p[1], p[2])] : colour;
            canvas->set_brush(Brush{BrushStyle::Solid, fill});
            canvas->polygon(s.screen);
            continue;
        }
        plot_path(s.device, s.screen, true);
    }
}

bool is_head_of(const ObjectRecord& object, const ObjectRecord* figure) {
    return figure && figure_segment(*figure, kPieceHead) == &object;
}

}  // namespace

bool pick_line_test(PickRecord& pick, ScreenPoint a, ScreenPoint b) {
    bool accepted = false;
    auto test = [&](int px, int py) {
        const long long dx = px - pick.point.x;
        const long long dy = py - pick.point.y;
        const long long best = pick.best;
        if (std::llabs(dx) >= best || std::llabs(dy) >= best) return;
        const long long sum = dx * dx + dy * dy;
        if (sum >= best * best) return;
        pick.best = static_cast<int>(std::sqrt(double(sum)));
        pick.hit = true;
        accepted = true;
    };
    line_dda(a, b, test);
    return accepted;
}

void draw_object(OutputDevice& device, const View& view, const RenderOptions& options, const ObjectRecord& object,
                 PickRecord* pick, RasterOp op) {
    if (device.cancelled || object_is_hidden(object) || object.type == ObjectType::Figure) return;
    if (view_type(view) == kViewNone) return;
    if (view_type(view) == kViewHuman && is_head_of(object, options.current_figure)) return;
    DrawState s{device, view, options, pick, view_is_look_at(view) && !pick, {}, {}, {}, {}};
    Canvas* canvas = device.canvas;
    CanvasState saved;
    if (canvas && !pick) {
        saved = canvas->state();
        canvas->set_raster_op(op);
        canvas->set_pen(Pen{PenStyle::Solid, 1, object.color});
        if (view_render_mode(view) == kRenderQuick || view_render_mode(view) == kRenderSilhouette) {
            // Faces are filled without an outline.
            if (object.type == ObjectType::Solid || object.type == ObjectType::Segment)
                canvas->set_pen(Pen{PenStyle::Null, 1, object.color});
        }
    }
    if (const auto* shape = std::get_if<FlatShapePayload>(&object.payload))
        draw_flat_shape(s, *shape);
    else if (const auto* lines = std::get_if<LineSetPayload>(&object.payload))
        draw_line_set(s, *lines);
    else if (const auto* mesh = std::get_if<MeshPayload>(&object.payload))
        draw_mesh(s, *mesh, object.color);
    else if (object.type == ObjectType::Text || object.type == ObjectType::Dimension) {
        // Texts and dimensions are drawn, and picked, as the line segments
        // of their glyphs (and a dimension's lines and arrows).
        LineSetPayload outline;
        text_lines_append(object, outline.ends);
        draw_line_set(s, outline);
    }
    // Load sets are drawn by their own subsystem.
    if (canvas && !pick) {
        const ScreenPoint at = canvas->position();
        canvas->set_state(saved);
        canvas->move_to(at);
    }
}

int pick_distance(const View& view, const RenderOptions& options, const ObjectRecord& object, PickRecord& pick) {
    OutputDevice none;
    draw_object(none, view, options, object, &pick, RasterOp::Copy);
    return pick.best;
}

}  // namespace fg
