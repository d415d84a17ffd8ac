// One step of dragging a forearm in a drawing of ten figures shown in four
// views at 1280 x 1024: the piece and the hand below it turn by a degree
// (figure_rotate_joint, as the rotate tool turns it with the mouse) and
// each view repaints only the area the moved segments left and now cover.
// BM_FourViewFrameRepaint/10 of view_bench, run beside it, is the whole
// repaint the step avoids.

#include <benchmark/benchmark.h>

#include "figure/figure.h"
#include "figure/joints.h"
#include "figure/pieces.h"
#include "render/object_marks.h"
#include "render/paint_view.h"
#include "view/view_layout.h"

#include "figure_rows.h"

namespace fg {
namespace {

constexpr int kFigures = 10;

void BM_ForearmDragStep(benchmark::State& state) {
    Drawing drawing;
    FigureContext ctx(drawing, FIGURANTO_BENCH_DATA_DIR);
    ObjectRecord* dragged = nullptr;
    for (int i = 0; i < kFigures; ++i) {
        ctx.selection.sex = i % 2 == 0 ? Sex::Male : Sex::Female;
        ctx.selection.size_index = i % 5;
        const float x = float(i - kFigures / 2) * bench::kFigureSpacing;
        ObjectRecord* f = figure_place(ctx, {x, 0, 0}, true);
        if (!f) {
            state.SkipWithError("the figures could not be built");
            return;
        }
        if (i == kFigures / 2) dragged = f;
    }
    Views views;
    bench::screen_layout(views, drawing, 4, kRenderFrame);
    PaintContext context{views, drawing, {}, nullptr, {}};
    for (auto& v : views.list) {
        WindowSurface& s = *v->surface;
        paint_view(context, *v, surface_canvas(s), {0, 0, surface_width(s), surface_height(s)});
    }
    std::vector<ScreenRect> damaged(views.list.size());
    RotateJointOptions options;
    options.erase_first = true;
    options.invalidate = [&](ObjectRecord& seg) {
        for (std::size_t i = 0; i < views.list.size(); ++i)
            damaged[i] = rect_union(damaged[i], object_screen_rect(*views.list[i], seg));
    };
    double step = 1.0;
    for (auto _ : state) {
        // Back and forth within the elbow's room.
        step = -step;
        for (ScreenRect& r : damaged) r = {};
        figure_rotate_joint(*dragged, kLeftForearm, {step, 0, 0}, options);
        for (std::size_t i = 0; i < views.list.size(); ++i) {
            View& v = *views.list[i];
            WindowSurface& s = *v.surface;
            const ScreenRect r = rect_intersect(damaged[i], {0, 0, surface_width(s), surface_height(s)});
            if (rect_is_empty(r)) continue;
            Canvas& canvas = surface_canvas(s);
            canvas.set_brush(Brush{BrushStyle::Solid, kRgbWhite});
            canvas.fill_rect(r);
            paint_view(context, v, canvas, r);
        }
        benchmark::DoNotOptimize(surface_image(*views.list[0]->surface).pixels.data());
    }
}

BENCHMARK(BM_ForearmDragStep)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fg
