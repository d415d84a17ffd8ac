// Repainting a four-view layout at 1280 x 1024 with 1, 10 and 100 figures:
// the whole-window redraw a drag causes, which should stay under 16 ms so
// that dragging redraws at 60 frames per second.
//
// The figures are real human figures built from the data files (about
// 4,900 faces each), as the add-figure button makes them, standing in rows
// of ten one behind the other.

#include <benchmark/benchmark.h>

#include "figure/figure.h"
#include "render/paint_view.h"
#include "view/view_layout.h"

namespace fg {
namespace {

constexpr int kFiguresPerRow = 10;
constexpr float kFigureSpacing = 24.0f;

void paint_four_views(benchmark::State& state, int mode) {
    const auto figures = static_cast<int>(state.range(0));
    Drawing drawing;
    FigureContext ctx(drawing, FIGURANTO_BENCH_DATA_DIR);
    for (int i = 0; i < figures; ++i) {
        ctx.selection.sex = i % 2 == 0 ? Sex::Male : Sex::Female;
        ctx.selection.size_index = i % 5;
        const float x = float(i % kFiguresPerRow - kFiguresPerRow / 2) * kFigureSpacing;
        const float z = -float(i / kFiguresPerRow) * kFigureSpacing;
        if (!figure_place(ctx, {x, 0, z}, true)) {
            state.SkipWithError("the figures could not be built");
            return;
        }
    }
    Views views;
    views.drawing = &drawing;
    views.metrics.full_client_width = 1280;
    views.metrics.full_client_height = 1024 - 20;
    const ScreenRect area = views_area(views, 1280, 1024 - 20);
    const int types[] = {kViewFront, kViewLeft, kViewTop, kViewUser};
    views_layout(views, 4, types, mode, {0, 36, 0}, 280, area);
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
    state.counters["figures"] = figures;
}

void BM_FourViewFrameRepaint(benchmark::State& state) { paint_four_views(state, kRenderFrame); }
void BM_FourViewQuickShadeRepaint(benchmark::State& state) { paint_four_views(state, kRenderQuick); }

BENCHMARK(BM_FourViewFrameRepaint)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourViewQuickShadeRepaint)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fg
