#pragma once
// The scene the view benchmarks paint: real human figures built from the
// data files (about 4,900 faces each), as the add-figure button makes them,
// standing in rows of ten one behind the other, seen in a one- or four-view
// layout filling a 1280 x 1024 screen.

#include <benchmark/benchmark.h>

#include "figure/figure.h"
#include "render/paint_view.h"
#include "render/render_memory.h"
#include "view/view_layout.h"

namespace fg::bench {

inline constexpr int kFiguresPerRow = 10;
inline constexpr float kFigureSpacing = 24.0f;

// Places `count` figures; false (with the benchmark told) when they cannot be built.
inline bool figure_rows(benchmark::State& state, Drawing& drawing, int count) {
    FigureContext ctx(drawing, FIGURANTO_BENCH_DATA_DIR);
    for (int i = 0; i < count; ++i) {
        ctx.selection.sex = i % 2 == 0 ? Sex::Male : Sex::Female;
        ctx.selection.size_index = i % 5;
        const float x = float(i % kFiguresPerRow - kFiguresPerRow / 2) * kFigureSpacing;
        const float z = -float(i / kFiguresPerRow) * kFigureSpacing;
        if (!figure_place(ctx, {x, 0, z}, true)) {
            state.SkipWithError("the figures could not be built");
            return false;
        }
    }
    return true;
}

// One view (FRONT, or `single`) or four (FRONT, LEFT, TOP, USER) on a
// 1280 x 1024 screen.
inline void screen_layout(Views& views, Drawing& drawing, int count, int mode, int single = kViewFront) {
    views.drawing = &drawing;
    views.metrics.full_client_width = 1280;
    views.metrics.full_client_height = 1024 - 20;
    const ScreenRect area = views_area(views, 1280, 1024 - 20);
    const int types[] = {count == 1 ? single : kViewFront, kViewLeft, kViewTop, kViewUser};
    views_layout(views, count, types, mode, {0, 36, 0}, 280, area);
}

// Clears and repaints every view of the layout.
inline PaintResult repaint_all(PaintContext& context, Views& views) {
    PaintResult result = PaintResult::Done;
    for (auto& v : views.list) {
        WindowSurface& s = *v->surface;
        surface_canvas(s).set_brush(Brush{BrushStyle::Solid, kRgbWhite});
        surface_canvas(s).fill_rect({0, 0, surface_width(s), surface_height(s)});
        if (paint_view(context, *v, surface_canvas(s), {0, 0, surface_width(s), surface_height(s)}) !=
            PaintResult::Done)
            result = PaintResult::Failed;
    }
    return result;
}

// The benchmark of one render mode: figures (range 0) in views (range 1),
// Hidden Line on `threads` threads (0: one per processor).
inline void repaint_benchmark(benchmark::State& state, int mode, bool smooth = true, int single = kViewFront,
                              int threads = 0) {
    const auto figures = static_cast<int>(state.range(0));
    const auto view_count = static_cast<int>(state.range(1));
    Drawing drawing;
    if (!figure_rows(state, drawing, figures)) return;
    Views views;
    screen_layout(views, drawing, view_count, mode, single);
    PaintContext context{views, drawing, {}, nullptr, {}};
    context.options.smooth_shading = smooth;
    // The memory the application keeps for its views between paints.
    RenderMemory memory;
    context.options.memory = &memory;
    context.options.threads = threads;
    for (auto _ : state) {
        if (repaint_all(context, views) != PaintResult::Done) {
            state.SkipWithError("the paint failed");
            return;
        }
        benchmark::DoNotOptimize(surface_image(*views.list[0]->surface).pixels.data());
    }
    state.counters["figures"] = figures;
    state.counters["views"] = view_count;
}

}  // namespace fg::bench
