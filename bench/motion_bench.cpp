// One frame of a walk as the program draws it: the walking figure takes a
// gait frame (sixteen joints turned within their limits, the figure moved)
// and the four views of ten figures are painted again in wireframe. A
// walk redraws every view for every frame, so this is the walk's frame time.
// Also one reach: the chest search, the arm rebuilt and turned.

#include <benchmark/benchmark.h>

#include "figure_rows.h"
#include "figure/pieces.h"
#include "motion/gait.h"
#include "motion/reach.h"

namespace fg {
namespace {

void BM_WalkFrame(benchmark::State& state) {
    Drawing drawing;
    if (!bench::figure_rows(state, drawing, 10)) return;
    Views views;
    bench::screen_layout(views, drawing, 4, static_cast<int>(state.range(0)));
    PaintContext context{views, drawing, {}, nullptr, {}};
    RenderMemory memory;
    context.options.memory = &memory;
    ObjectRecord* walker = drawing.current_figure;
    GaitFrames frames;
    std::string error;
    if (!gait_load(FIGURANTO_BENCH_DATA_DIR, frames, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    gait_scale_steps(*walker, frames);
    int frame = 0;
    for (auto _ : state) {
        gait_apply_frame(*walker, frames[std::size_t(frame)]);
        frame = gait_frame_after(frame);
        if (bench::repaint_all(context, views) != PaintResult::Done) {
            state.SkipWithError("the paint failed");
            return;
        }
        benchmark::DoNotOptimize(surface_image(*views.list[0]->surface).pixels.data());
    }
}

void BM_Reach(benchmark::State& state) {
    Drawing drawing;
    if (!bench::figure_rows(state, drawing, 1)) return;
    ObjectRecord* figure = drawing.current_figure;
    FigureSegments s;
    if (!figure_segments(*figure, s)) return;
    const Vec3 shoulder = segment_mesh(*s[kRightArm]).vertices[0];
    const Vec3 target{shoulder.x, shoulder.y - 8, shoulder.z + 22};
    for (auto _ : state) {
        if (!figure_reach(*figure, ReachSide::Right, target, FIGURANTO_BENCH_DATA_DIR)) {
            state.SkipWithError("the reach failed");
            return;
        }
        benchmark::DoNotOptimize(segment_mesh(*s[kRightPalm]).vertices.data());
    }
}

BENCHMARK(BM_WalkFrame)->Arg(kRenderFrame)->Arg(kRenderQuick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reach)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fg
