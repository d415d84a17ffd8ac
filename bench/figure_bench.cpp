// Building and placing one figure: what the add-figure button costs after
// its dialogs (reading the body and population files, scaling, boxes).
#include <benchmark/benchmark.h>

#include "figure/figure.h"

namespace {

void BM_BuildAndPlaceFigure(benchmark::State& state) {
    fg::Drawing drawing;
    fg::FigureContext ctx(drawing, FIGURANTO_BENCH_DATA_DIR);
    for (auto _ : state) {
        fg::ObjectRecord* figure = fg::figure_place(ctx, {12, 0, -8}, true);
        if (!figure) {
            state.SkipWithError("the figure could not be built");
            break;
        }
        benchmark::DoNotOptimize(figure);
        state.PauseTiming();
        fg::drawing_clear(drawing);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAndPlaceFigure)->Unit(benchmark::kMicrosecond);

}  // namespace
