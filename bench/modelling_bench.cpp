// The drawing tools' speed in the shell over the headless platform:
// - a rubber-band move: one mouse move while a box's band is shown, which
//   erases the band and the crosshair and draws them again (goal: 1 ms);
// - creating a 64-facet sphere with the mouse in a four-view layout holding
//   ten human figures, with the repaint of every view it causes (goal:
//   16 ms, one frame at 60 per second).

#include <benchmark/benchmark.h>

#include "app/app_context.h"
#include "app/commands.h"
#include "app/figure_commands.h"
#include "app/settings.h"
#include "app/shell.h"
#include "platform/headless/headless_main_window.h"
#include "platform/headless/headless_platform.h"
#include "resources/dialogs/program_dialogs.h"

namespace fg {
namespace {

constexpr int kFigures = 10;
constexpr float kFigureSpacing = 24.0f;
constexpr int kSphereFacets = 64;

struct BenchShell {
    DialogTemplateRegistry templates;
    HeadlessPlatform headless{templates};
    HeadlessMainWindow window{1280, 1004};
    AppContext app{headless.platform(), window, templates, ShellOptions{0, FIGURANTO_BENCH_DATA_DIR}};

    bool start() {
        if (!program_dialogs_add(templates)) return false;
        app.picture_source = [](const std::string&) { return bitmap_make(8, 8, rgb_pack(192, 192, 192)); };
        shell_start(app, "");
        return true;
    }
    View& head() { return *views_head(app.views); }
    void mouse(MouseAction action, ScreenPoint at, MouseButton button = MouseButton::None) {
        surface_send_mouse(*head().surface, MouseEvent{action, at, button, kMouseLeftHeld, {}});
    }
    void flush_paints() {
        for (auto& v : app.views.list) surface_flush_paint(*v->surface);
    }
};

void BM_RubberBandMove(benchmark::State& state) {
    BenchShell shell;
    if (!shell.start()) return state.SkipWithError("no dialog templates");
    dispatch_command(shell.app, Command::Box);
    const ScreenPoint c = shell.head().centre_px;
    shell.mouse(MouseAction::Down, c, MouseButton::Left);
    int k = 0;
    for (auto _ : state) {
        const int d = 40 + (k++ & 31);
        shell.mouse(MouseAction::Move, {c.x + d, c.y + d / 2});
    }
    shell.mouse(MouseAction::Up, c, MouseButton::Left);
}

void BM_CreateSphereInFourViewsWithTenFigures(benchmark::State& state) {
    BenchShell shell;
    if (!shell.start()) return state.SkipWithError("no dialog templates");
    AppContext& app = shell.app;
    palette_click(app, PaletteButton::FourViews);
    for (int i = 0; i < kFigures; ++i)
        if (!figure_place_at(app, {float(i - kFigures / 2) * kFigureSpacing, 0, 0}, true))
            return state.SkipWithError("the figures could not be built");
    app.settings.options[kOptCurveFacets] = kSphereFacets;
    dispatch_command(app, Command::SphereFull);
    shell.flush_paints();
    const ScreenPoint c = shell.head().centre_px;
    for (auto _ : state) {
        shell.mouse(MouseAction::Down, c, MouseButton::Left);
        shell.mouse(MouseAction::Move, {c.x + 20, c.y});
        shell.mouse(MouseAction::Up, {c.x + 20, c.y}, MouseButton::Left);
        shell.flush_paints();
        state.PauseTiming();
        object_delete(app.drawing, app.drawing.last);
        for (auto& v : app.views.list) surface_validate(*v->surface);
        state.ResumeTiming();
    }
    state.counters["views"] = double(app.views.list.size());
}

BENCHMARK(BM_RubberBandMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateSphereInFourViewsWithTenFigures)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fg
