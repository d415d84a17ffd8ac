// Picture exports of four figures in Best Shade at 1280 x 1024: the render
// alone, then each raster file's coding of the rendered picture (what an
// export adds to the render), and a whole export written to disk.

#include <filesystem>
#include <unistd.h>

#include "figure_rows.h"
#include "picture/picture_export.h"
#include "picture/raster_files.h"
#include "platform/raster/png_io.h"

namespace fg {
namespace {

constexpr PictureSize kSize{1280, 1024};
constexpr int kFigures = 4;

struct Scene {
    Drawing drawing;
    Views views;
    PictureSettings settings;
    bool ok = false;
    explicit Scene(benchmark::State& state) {
        if (!bench::figure_rows(state, drawing, kFigures)) return;
        bench::screen_layout(views, drawing, 1, kRenderBest);
        ok = true;
    }
    PictureJob job() { return PictureJob{views, drawing, settings, {}, {}, kSize}; }
};

void BM_PictureRender(benchmark::State& state) {
    Scene scene(state);
    if (!scene.ok) return;
    PictureJob job = scene.job();
    const bool sixteen = state.range(0) != 0;  // the dithered render of PCX and GIF
    for (auto _ : state)
        benchmark::DoNotOptimize(picture_raster(job, sixteen ? PictureDevice::Gif : PictureDevice::Bitmap, kSize));
}

enum class Coding { Bmp, Rdi, Pcx, Gif, Png };

void BM_PictureCoding(benchmark::State& state) {
    Scene scene(state);
    if (!scene.ok) return;
    PictureJob job = scene.job();
    const auto coding = Coding(state.range(0));
    const bool sixteen = coding == Coding::Pcx || coding == Coding::Gif;
    const std::optional<Bitmap> picture =
        picture_raster(job, sixteen ? PictureDevice::Gif : PictureDevice::Bitmap, kSize);
    if (!picture) {
        state.SkipWithError("the picture could not be rendered");
        return;
    }
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes;
        switch (coding) {
            case Coding::Bmp: bytes = dib_file_bytes(bitmap_to_dib(*picture), false); break;
            case Coding::Rdi: bytes = dib_file_bytes(bitmap_to_dib(*picture), true); break;
            case Coding::Pcx: bytes = pcx_file_bytes(capture_raster_from(*picture)); break;
            case Coding::Gif: bytes = gif_file_bytes(capture_raster_from(*picture)).value_or(bytes); break;
            case Coding::Png: bitmap_encode_png(*picture, bytes); break;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
}

// Render, code and write through a temporary file, as Save As does.
void BM_PictureExport(benchmark::State& state) {
    Scene scene(state);
    if (!scene.ok) return;
    PictureJob job = scene.job();
    const SaveAsType types[] = {SaveAsType::Bmp, SaveAsType::Rdi, SaveAsType::Pcx, SaveAsType::Gif, SaveAsType::Png};
    const SaveAsType type = types[state.range(0)];
    const auto path = std::filesystem::temp_directory_path() / ("fg_picture_bench_" + std::to_string(::getpid()));
    for (auto _ : state)
        if (!picture_export(job, type, path).ok) state.SkipWithError("the export failed");
    std::filesystem::remove(path);
}

BENCHMARK(BM_PictureRender)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureCoding)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureExport)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fg
