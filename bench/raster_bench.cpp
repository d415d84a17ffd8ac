// Raster canvas speed: 1-pixel lines into a 1024 x 768 picture, the
// baseline for wireframe drawing; and a 1280 x 1024 line picture encoded as
// PNG, as picture export and `figuranto-cli render` write it.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/raster/png_io.h"
#include "platform/raster/raster_canvas.h"

namespace {

std::vector<fg::ScreenPoint> endpoints() {
    // A fixed fan of lines of mixed lengths and directions across the canvas.
    std::vector<fg::ScreenPoint> pts;
    std::uint32_t s = 1;
    for (int i = 0; i < 2048; ++i) {
        s = s * 1664525u + 1013904223u;
        pts.push_back({static_cast<int>((s >> 8) % 1024), static_cast<int>((s >> 20) % 768)});
    }
    return pts;
}

void BM_RasterLines(benchmark::State& state, fg::RasterOp op) {
    fg::RasterCanvas canvas(1024, 768);
    canvas.set_pen(fg::Pen{fg::PenStyle::Solid, 1, fg::rgb_pack(0, 0, 255)});
    canvas.set_raster_op(op);
    const auto pts = endpoints();
    std::size_t i = 0;
    std::int64_t pixels = 0;
    for (auto _ : state) {
        const fg::ScreenPoint a = pts[i % pts.size()];
        const fg::ScreenPoint b = pts[(i + 1) % pts.size()];
        canvas.draw_line(a, b);
        pixels += fg::line_dda_length(a, b);
        ++i;
    }
    benchmark::DoNotOptimize(canvas.bitmap().pixels.data());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));  // lines per second
    state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(BM_RasterLines, copy, fg::RasterOp::Copy);
BENCHMARK_CAPTURE(BM_RasterLines, xor, fg::RasterOp::Xor);

// A white picture with a few thousand short dark lines, like a wireframe.
void BM_EncodePng(benchmark::State& state) {
    fg::RasterCanvas canvas(1280, 1024);
    canvas.set_pen(fg::Pen{fg::PenStyle::Solid, 1, fg::rgb_pack(0, 0, 128)});
    std::uint32_t s = 5;
    for (int i = 0; i < 4000; ++i) {
        s = s * 1664525u + 1013904223u;
        const fg::ScreenPoint a{400 + static_cast<int>((s >> 8) % 480), 100 + static_cast<int>((s >> 20) % 800)};
        canvas.draw_line(a, {a.x + static_cast<int>(s % 9) - 4, a.y + static_cast<int>((s >> 4) % 9) - 4});
    }
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        if (!fg::bitmap_encode_png(canvas.bitmap(), bytes)) state.SkipWithError("the picture could not be encoded");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

}  // namespace
