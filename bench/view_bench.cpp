// Repainting a four-view layout at 1280 x 1024 in Frame mode with ten
// figures: the whole-window redraw a drag causes, which should stay under
// 16 ms so that dragging redraws at 60 frames per second.
//
// The figures are blocks of 46 segment records whose meshes are boxes with
// every side cut into 3 x 3 quads (54 faces, 2484 per figure), about the
// face count of a body mesh.

#include <benchmark/benchmark.h>

#include <string>

#include "drawing/object_box.h"
#include "render/paint_view.h"
#include "view/figure_fields.h"
#include "view/view_layout.h"

namespace fg {
namespace {

// A box between lo and hi, each side a 3 x 3 grid of quads.
MeshPayload grid_box(Vec3 lo, Vec3 hi) {
    MeshPayload m;
    const int n = 3;
    auto side = [&](Vec3 origin, Vec3 u, Vec3 v) {
        const auto base = static_cast<std::int32_t>(m.vertices.size());
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i)
                m.vertices.push_back({origin.x + (u.x * float(i) + v.x * float(j)) / n,
                                      origin.y + (u.y * float(i) + v.y * float(j)) / n,
                                      origin.z + (u.z * float(i) + v.z * float(j)) / n});
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                Quad q;
                const std::int32_t a = base + j * (n + 1) + i;
                quad_set(q, a, a + 1, a + n + 2, a + n + 1);
                m.faces.push_back(q);
            }
    };
    const Vec3 d{hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
    side({lo.x, lo.y, hi.z}, {d.x, 0, 0}, {0, d.y, 0});
    side({hi.x, lo.y, lo.z}, {-d.x, 0, 0}, {0, d.y, 0});
    side({hi.x, lo.y, hi.z}, {0, 0, -d.z}, {0, d.y, 0});
    side({lo.x, lo.y, lo.z}, {0, 0, d.z}, {0, d.y, 0});
    side({lo.x, hi.y, hi.z}, {d.x, 0, 0}, {0, 0, -d.z});
    side({lo.x, lo.y, lo.z}, {d.x, 0, 0}, {0, 0, d.z});
    return m;
}

void add_figure(Drawing& d, float x, int number) {
    ObjectRecord* figure = object_alloc(d, ObjectType::Figure);
    figure->flags |= kFlagHidden;
    figure->color = static_cast<std::uint32_t>(number);
    for (int piece = 0; piece < kSegmentsPerFigure; ++piece) {
        ObjectRecord* s = object_alloc(d, ObjectType::Segment);
        const float y = float(piece % 16) * 4.4f;
        const float w = piece < 16 ? 5.0f : 0.8f;
        s->payload = grid_box({x - w, y, -3}, {x + w, y + 4.0f, 3});
        s->color = rgb_pack(0, 0, 255);
        s->name = "P" + std::to_string(piece);
        object_compute_box(*s);
    }
}

void BM_FourViewFrameRepaint(benchmark::State& state) {
    Drawing drawing;
    for (int i = 0; i < 10; ++i) add_figure(drawing, float(i - 5) * 24.0f, i + 1);
    Views views;
    views.drawing = &drawing;
    views.metrics.full_client_width = 1280;
    views.metrics.full_client_height = 1024 - 20;
    const ScreenRect area = views_area(views, 1280, 1024 - 20);
    const int types[] = {kViewFront, kViewLeft, kViewTop, kViewUser};
    views_layout(views, 4, types, kRenderFrame, {0, 36, 0}, 280, area);
    PaintContext context{views, drawing, {}, nullptr, {}};
    for (auto _ : state) {
        for (auto& v : views.list) {
            WindowSurface& s = *v->surface;
            surface_canvas(s).set_brush(Brush{BrushStyle::Solid, kRgbWhite});
            surface_canvas(s).fill_rect({0, 0, surface_width(s), surface_height(s)});
            paint_view(context, *v, surface_canvas(s), {0, 0, surface_width(s), surface_height(s)});
        }
        benchmark::DoNotOptimize(surface_image(*views.list[0]->surface).pixels.data());
    }
}
BENCHMARK(BM_FourViewFrameRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fg
