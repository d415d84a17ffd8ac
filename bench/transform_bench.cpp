// Baseline: transforming the vertices of a body-sized mesh by one matrix,
// the inner loop of every move, pose and redraw.
#include <benchmark/benchmark.h>

#include <vector>

#include "geometry/matrix4.h"

namespace {

void BM_TransformMesh(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<fg::Vec3> points(n);
    for (std::size_t i = 0; i < n; ++i)
        points[i] = fg::Vec3{static_cast<float>(i % 17), static_cast<float>(i % 31), static_cast<float>(i % 7)};
    fg::Matrix4 M;
    fg::matrix_rotation_axis(0.5, {1, 2, 3}, {2, 5, 4}, M);
    for (auto _ : state) {
        for (fg::Vec3& p : points) fg::point_transform(p, M);
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetLabel("points");
}
BENCHMARK(BM_TransformMesh)->Arg(5000);

}  // namespace
