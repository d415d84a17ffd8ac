// Saving and opening a drawing of 100 figures: encoding plus the atomic,
// synced write of the file, and reading the file plus decoding and checking
// every record. Bytes processed are the file's, and the raw benchmarks write
// (with fsync) and read the same bytes with nothing else, so each rate
// compares with what the disk gives in the same run. Reading is measured
// twice: warm, from the page cache (a file just saved), and cold, with the
// file's cached pages dropped before each read (a file opened after a while).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "base/file_io.h"
#include "drawing/drawing_file.h"
#include "figure/figure.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFigures = 100;

// 100 real figures standing in rows of ten, built once for every
// benchmark; none when the data files are missing.
const fg::Drawing* hundred_figures() {
    static fg::Drawing drawing;
    static bool built = [] {
        fg::FigureContext ctx(drawing, FIGURANTO_BENCH_DATA_DIR);
        for (int i = 0; i < kFigures; ++i)
            if (!fg::figure_place(ctx, {float(i % 10) * 30.0f, 0, float(i / 10) * 30.0f}, true)) return false;
        return true;
    }();
    return built ? &drawing : nullptr;
}

fs::path bench_dir() {
    const fs::path dir = fs::temp_directory_path() / ("fg_drawing_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// Drops the file's pages from the page cache, so the next read comes from
// the disk. The file was synced when written, so its pages are clean.
void drop_cached_pages(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

const std::vector<fg::StoredView> kViews{fg::StoredView{{0, 50, 0}, 144, 1 << 4, {}}};

void BM_DrawingEncodeAndWrite(benchmark::State& state) {
    const fg::Drawing* drawing = hundred_figures();
    if (!drawing) {
        state.SkipWithError("the figures could not be built");
        return;
    }
    const fs::path file = bench_dir() / "hundred.fgp";
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto encoded = fg::drawing_file_encode(*drawing, kViews, fg::DrawingWriteMode::Save);
        std::string error;
        if (!fg::drawing_file_write(file, encoded, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        bytes = encoded.size();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
    state.counters["file_bytes"] = double(bytes);
    fs::remove_all(file.parent_path());
}
// Wall-clock time: the synced write waits for the disk, not the processor.
BENCHMARK(BM_DrawingEncodeAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The encoding alone, to tell its share of the save from the disk's.
void BM_DrawingEncode(benchmark::State& state) {
    const fg::Drawing* drawing = hundred_figures();
    if (!drawing) {
        state.SkipWithError("the figures could not be built");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto encoded = fg::drawing_file_encode(*drawing, kViews, fg::DrawingWriteMode::Save);
        benchmark::DoNotOptimize(encoded.data());
        bytes = encoded.size();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}
BENCHMARK(BM_DrawingEncode)->Unit(benchmark::kMillisecond);

void BM_DrawingReadAndDecode(benchmark::State& state, bool cold) {
    const fg::Drawing* drawing = hundred_figures();
    const fs::path file = bench_dir() / "hundred.fgp";
    std::string error;
    if (!drawing ||
        !fg::drawing_file_write(file, fg::drawing_file_encode(*drawing, kViews, fg::DrawingWriteMode::Save), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            drop_cached_pages(file);
            state.ResumeTiming();
        }
        std::vector<std::uint8_t> data;
        if (!fg::file_read_all(file, fg::kDrawingFileMaxBytes, data).ok) {
            state.SkipWithError("the file could not be read");
            break;
        }
        fg::DrawingFileContents contents;
        if (!fg::drawing_file_decode(data, contents, error) || contents.records.size() != kFigures * 47u) {
            state.SkipWithError(
                ("the file did not decode: " + error + ", records " + std::to_string(contents.records.size())).c_str());
            break;
        }
        benchmark::DoNotOptimize(contents);
        bytes = data.size();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
    fs::remove_all(file.parent_path());
}
BENCHMARK_CAPTURE(BM_DrawingReadAndDecode, warm, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DrawingReadAndDecode, cold, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// The decoding and checking alone, from bytes in memory.
void BM_DrawingDecode(benchmark::State& state) {
    const fg::Drawing* drawing = hundred_figures();
    if (!drawing) {
        state.SkipWithError("the figures could not be built");
        return;
    }
    const auto bytes = fg::drawing_file_encode(*drawing, kViews, fg::DrawingWriteMode::Save);
    for (auto _ : state) {
        fg::DrawingFileContents contents;
        std::string error;
        if (!fg::drawing_file_decode(bytes, contents, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(contents);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_DrawingDecode)->Unit(benchmark::kMillisecond);

// The floor of saving: the same bytes written to a file and synced, with
// no encoding, temporary file or rename.
void BM_RawWriteAndSync(benchmark::State& state) {
    const fg::Drawing* drawing = hundred_figures();
    if (!drawing) {
        state.SkipWithError("the figures could not be built");
        return;
    }
    const auto bytes = fg::drawing_file_encode(*drawing, kViews, fg::DrawingWriteMode::Save);
    const fs::path file = bench_dir() / "raw.fgp";
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::size_t done = 0;
        while (fd >= 0 && done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += std::size_t(n);
        }
        const bool synced = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (done != bytes.size() || !synced) {
            state.SkipWithError("the raw write failed");
            break;
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
    fs::remove_all(file.parent_path());
}
BENCHMARK(BM_RawWriteAndSync)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of opening: the same file read into a buffer of its size.
void BM_RawRead(benchmark::State& state, bool cold) {
    const fg::Drawing* drawing = hundred_figures();
    const fs::path file = bench_dir() / "raw.fgp";
    std::string error;
    if (!drawing ||
        !fg::drawing_file_write(file, fg::drawing_file_encode(*drawing, kViews, fg::DrawingWriteMode::Save), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::size_t size = std::size_t(fs::file_size(file));
    std::vector<std::uint8_t> buffer(size);
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            drop_cached_pages(file);
            state.ResumeTiming();
        }
        const int fd = ::open(file.c_str(), O_RDONLY);
        std::size_t done = 0;
        while (fd >= 0 && done < size) {
            const ssize_t n = ::read(fd, buffer.data() + done, size - done);
            if (n <= 0) break;
            done += std::size_t(n);
        }
        if (fd >= 0) ::close(fd);
        if (done != size) {
            state.SkipWithError("the raw read failed");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size));
    fs::remove_all(file.parent_path());
}
BENCHMARK_CAPTURE(BM_RawRead, warm, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RawRead, cold, true)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
