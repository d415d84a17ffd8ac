// Best Shade repaints at 1280 x 1024: one and ten figures in one view and
// in four views, smooth and dithered, beside the Frame and Quick Shade
// repaints of the same scenes. Target: ten figures in four views within
// 50 ms.

#include "figure_rows.h"

namespace fg {
namespace {

void BM_BestShadeRepaint(benchmark::State& state) { bench::repaint_benchmark(state, kRenderBest, true); }
void BM_BestShadeDitheredRepaint(benchmark::State& state) { bench::repaint_benchmark(state, kRenderBest, false); }
void BM_FrameRepaint(benchmark::State& state) { bench::repaint_benchmark(state, kRenderFrame); }
void BM_QuickShadeRepaint(benchmark::State& state) { bench::repaint_benchmark(state, kRenderQuick); }

BENCHMARK(BM_BestShadeRepaint)->Args({1, 1})->Args({1, 4})->Args({10, 1})->Args({10, 4})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BestShadeDitheredRepaint)->Args({10, 4})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameRepaint)->Args({1, 4})->Args({10, 4})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickShadeRepaint)->Args({10, 4})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fg
