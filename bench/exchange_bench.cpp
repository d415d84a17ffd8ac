// DXF export and import of a drawing of 100 figures (about 490,000 faces):
// building the 3-D file in memory (ASCII and binary, polyface meshes) and
// reading it back into records. Bytes processed are the DXF file's, so the
// rates are MB/s of DXF written or read.
#include <benchmark/benchmark.h>

#include "exchange/dxf_read.h"
#include "exchange/dxf_write.h"
#include "figure_rows.h"

namespace {

constexpr int kFigures = 100;

struct Scene {
    fg::Drawing drawing;
    fg::Views views;
    bool built = false;
};

Scene& hundred_figures(benchmark::State& state) {
    static Scene scene;
    if (!scene.built) {
        scene.built = fg::bench::figure_rows(state, scene.drawing, kFigures);
        fg::bench::screen_layout(scene.views, scene.drawing, 1, fg::kRenderFrame);
    }
    return scene;
}

std::vector<std::uint8_t> export_bytes(Scene& scene, fg::DxfEncoding encoding) {
    fg::DxfExportOptions o;
    o.encoding = encoding;
    fg::ExchangeResult r;
    auto bytes = fg::dxf_export_bytes(scene.drawing, *fg::views_head(scene.views), fg::DxfDimensions::Solid, o, {}, r);
    return bytes ? std::move(*bytes) : std::vector<std::uint8_t>{};
}

void BM_DxfExport3d(benchmark::State& state) {
    Scene& scene = hundred_figures(state);
    if (!scene.built) return;
    const auto encoding = fg::DxfEncoding(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto b = export_bytes(scene, encoding);
        bytes = b.size();
        benchmark::DoNotOptimize(b.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
    state.counters["file_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_DxfExport3d)->ArgName("binary")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DxfImport3d(benchmark::State& state) {
    Scene& scene = hundred_figures(state);
    if (!scene.built) return;
    const auto bytes = export_bytes(scene, fg::DxfEncoding(state.range(0)));
    std::size_t objects = 0;
    for (auto _ : state) {
        std::vector<fg::ObjectRecord> out;
        const auto r = fg::dxf_read_objects(bytes, {}, {}, out);
        if (r.status != fg::ExchangeStatus::Done) {
            state.SkipWithError(r.message.c_str());
            return;
        }
        objects = out.size();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_DxfImport3d)->ArgName("binary")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
