// Repainting a four-view layout at 1280 x 1024 with 1, 10 and 100 figures:
// the whole-window redraw a drag causes, which should stay under 16 ms so
// that dragging redraws at 60 frames per second.
//
// The scene is the one every view benchmark paints (figure_rows.h).

#include <benchmark/benchmark.h>

#include "figure_rows.h"

namespace fg {
namespace {

constexpr int kFourViews = 4;

void paint_four_views(benchmark::State& state, int mode) {
    const auto figures = static_cast<int>(state.range(0));
    Drawing drawing;
    if (!bench::figure_rows(state, drawing, figures)) return;
    Views views;
    bench::screen_layout(views, drawing, kFourViews, mode);
    PaintContext context{views, drawing, {}, nullptr, {}};
    for (auto _ : state) {
        bench::repaint_all(context, views);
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
