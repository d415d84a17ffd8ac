// Hidden Line repaints at 1280 x 1024: one and ten figures in one view and
// in four views, beside the Frame repaint of the same scenes. The paint the
// user waits for after every change while the mode is on: the targets are
// 50 ms for one figure and 300 ms for ten figures in four views. The edges
// are hidden on one thread per processor: the times are wall-clock times
// (the CPU time of the calling thread leaves the others out), and the
// OneThread benchmarks give the time of the same work on one thread.

#include "figure_rows.h"
#include "render/hidden_line.h"

namespace fg {
namespace {

void BM_HiddenLineRepaint(benchmark::State& state) { bench::repaint_benchmark(state, kRenderHidden); }
void BM_HiddenLineRepaintOneThread(benchmark::State& state) {
    bench::repaint_benchmark(state, kRenderHidden, true, kViewFront, 1);
}
void BM_FrameRepaint(benchmark::State& state) { bench::repaint_benchmark(state, kRenderFrame); }
// Ten figures in one view of each kind of the four-view layout (range 2),
// on one thread: which of the four views the time goes to.
void BM_HiddenLineOneViewOf(benchmark::State& state) {
    bench::repaint_benchmark(state, kRenderHidden, true, static_cast<int>(state.range(2)), 1);
}

// Only building the triangles and the grid, without hiding: what the time
// of a paint is spent on.
void BM_HiddenLineTrianglesOnly(benchmark::State& state) {
    const auto figures = static_cast<int>(state.range(0));
    Drawing drawing;
    if (!bench::figure_rows(state, drawing, figures)) return;
    Views views;
    bench::screen_layout(views, drawing, 1, kRenderHidden);
    View& v = *views.list[0];
    // In memory kept between paints, as the application keeps it.
    HiddenLineScene scene;
    TriangleGrid grid;
    for (auto _ : state) {
        InterruptPoll poll;
        hidden_line_scene_build(v, {}, drawing, v.canvas, poll, scene);
        grid.build(scene.triangles);
        benchmark::DoNotOptimize(scene.triangles.data());
        benchmark::DoNotOptimize(&grid);
    }
}

BENCHMARK(BM_HiddenLineRepaint)
    ->Args({1, 1})
    ->Args({1, 4})
    ->Args({10, 1})
    ->Args({10, 4})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HiddenLineRepaintOneThread)
    ->Args({1, 1})
    ->Args({1, 4})
    ->Args({10, 1})
    ->Args({10, 4})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HiddenLineOneViewOf)
    ->Args({10, 1, kViewFront})
    ->Args({10, 1, kViewLeft})
    ->Args({10, 1, kViewTop})
    ->Args({10, 1, kViewUser})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameRepaint)->Args({1, 4})->Args({10, 4})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HiddenLineTrianglesOnly)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fg
