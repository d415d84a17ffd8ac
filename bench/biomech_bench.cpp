// The static analyses of one posed figure as the dialogs run them: segment
// masses, joint loads and balance, each reading its data files afresh
// (antro1.dat twice, footprn2.dat once). Beside it the same arithmetic on
// data read once, to show what the file reads cost.
#include <benchmark/benchmark.h>

#include "biomech/balance.h"
#include "figure/figure.h"
#include "figure/joints.h"
#include "figure/pieces.h"

namespace {

struct PosedFigure {
    fg::Drawing drawing;
    fg::FigureContext ctx{drawing, FIGURANTO_BENCH_DATA_DIR};
    fg::ObjectRecord* figure = nullptr;

    PosedFigure() {
        figure = fg::figure_place(ctx, {12, 0, -8}, true);
        if (!figure) return;
        fg::RotateJointOptions quiet;
        quiet.quiet = true;
        fg::figure_rotate_joint(*figure, fg::kRightForearm, {-90, 0, 0}, quiet);
        fg::figure_rotate_joint(*figure, fg::kChest, {20, 0, 0}, quiet);
        fg::figure_rotate_joint(*figure, fg::kLeftArm, {-45, 0, 0}, quiet);
    }
};

void BM_MassesLoadsAndBalance(benchmark::State& state) {
    PosedFigure posed;
    if (!posed.figure) {
        state.SkipWithError("the figure could not be built");
        return;
    }
    const fg::GravityVector gravity;
    for (auto _ : state) {
        fg::BodyGeometry body;
        fg::SegmentMassTable masses;
        fg::JointLoadTable loads;
        fg::Balance balance;
        if (fg::body_geometry_read(*posed.figure, body) != fg::BiomechFailure::None ||
            fg::load_segment_mass_properties(FIGURANTO_BENCH_DATA_DIR, body, masses) != fg::BiomechFailure::None ||
            fg::compute_joint_loads(FIGURANTO_BENCH_DATA_DIR, posed.drawing, *posed.figure, gravity, loads) !=
                fg::BiomechFailure::None ||
            fg::balance_compute(FIGURANTO_BENCH_DATA_DIR, posed.drawing, *posed.figure, gravity, balance) !=
                fg::BiomechFailure::None) {
            state.SkipWithError("the analysis failed");
            break;
        }
        benchmark::DoNotOptimize(loads);
        benchmark::DoNotOptimize(balance);
    }
}
BENCHMARK(BM_MassesLoadsAndBalance)->Unit(benchmark::kMicrosecond);

void BM_ArithmeticOnly(benchmark::State& state) {
    PosedFigure posed;
    fg::MassModelData model;
    fg::FootprintTemplates templates;
    if (!posed.figure ||
        !fg::mass_model_read(std::filesystem::path(FIGURANTO_BENCH_DATA_DIR) / "antro1.dat", model).ok ||
        !fg::footprints_read(std::filesystem::path(FIGURANTO_BENCH_DATA_DIR) / "footprn2.dat", templates).ok) {
        state.SkipWithError("the figure or the data could not be read");
        return;
    }
    const fg::GravityVector gravity;
    for (auto _ : state) {
        fg::BodyGeometry body;
        fg::SegmentMassTable masses;
        fg::body_geometry_read(*posed.figure, body);
        fg::segment_masses_compute(model, body.stature_cm, body.body_mass_kg, masses);
        const fg::ExternalLoads external =
            fg::accumulate_external_loads(body, fg::figure_loads(posed.drawing, fg::figure_number_of(*posed.figure)));
        const fg::JointLoadTable loads = fg::joint_loads_compute(masses, body, external, gravity);
        const fg::SiVector cg = fg::body_centre_of_gravity(masses, body);
        const fg::Resultant r = fg::resultant_about_centre_of_gravity(masses, body, external, gravity, cg);
        const auto cop = fg::centre_of_pressure(r.force, r.moment, cg);
        const fg::Footprints prints = fg::footprints_place(templates, body);
        const bool supported = cop && fg::inside_support_both(*cop, prints.left, prints.right);
        benchmark::DoNotOptimize(loads);
        benchmark::DoNotOptimize(supported);
    }
}
BENCHMARK(BM_ArithmeticOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
