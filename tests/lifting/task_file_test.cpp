// Lifting-task files: a round trip, and every damaged file refused whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <span>
#include <unistd.h>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "figure/figure_fixture.h"
#include "lifting/task_file.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTaskAt = kTaskFileIdSize + 4;
constexpr std::size_t kInitialViewsAt = kTaskAt + kLiftingTaskSize;

class TaskFileTest : public test::FigureTest {
protected:
    TaskFileTest() {
        dir_ = fs::temp_directory_path() / ("figuranto_task_file_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~TaskFileTest() override { fs::remove_all(dir_); }

    static StoredView front_view(float extent) {
        StoredView v;
        v.centre = {0, 35, 0};
        v.extent = extent;
        return v;
    }

    LiftTaskFile sample() {
        ObjectRecord* f = build();
        EXPECT_NE(f, nullptr);
        LiftTaskFile file;
        file.task.units = LiftUnits::Metric;
        file.task.load = 12.5f;
        file.task.frequency = 3;
        file.task.hours = 2;
        file.task.coupling = Coupling::Poor;
        file.task.h = {{30, 45}};
        file.task.v = {{20, 140}};
        file.task.a = {{0, 45}};
        lift_task_refresh_multipliers(file.task);
        compute_recommended_weight_limits(file.task);
        file.initial = lift_snapshot_take(drawing, {front_view(80)});
        figure_move_by(*f, {10, 0, 0}, true);
        file.final_state = lift_snapshot_take(drawing, {front_view(80), front_view(120)});
        return file;
    }

    fs::path dir_;
};

void expect_same_task(const LiftingTask& a, const LiftingTask& b) {
    EXPECT_EQ(a.units, b.units);
    EXPECT_EQ(a.load, b.load);
    EXPECT_EQ(a.frequency, b.frequency);
    EXPECT_EQ(a.hours, b.hours);
    EXPECT_EQ(a.coupling, b.coupling);
    for (LiftEnd e : kLiftEnds) {
        EXPECT_EQ(a.h[e], b.h[e]);
        EXPECT_EQ(a.v[e], b.v[e]);
        EXPECT_EQ(a.a[e], b.a[e]);
        EXPECT_EQ(a.fm[e], b.fm[e]);
        EXPECT_EQ(a.cm[e], b.cm[e]);
        EXPECT_EQ(a.rwl[e], b.rwl[e]);
    }
}

TEST_F(TaskFileTest, RoundTripKeepsTheTaskAndBothSnapshots) {
    const LiftTaskFile file = sample();
    const fs::path path = dir_ / "lift.nio";
    std::string error;
    ASSERT_TRUE(lift_task_file_write(path, file, error)) << error;

    LiftTaskFile back;
    ASSERT_TRUE(lift_task_file_read(path, back, error)) << error;
    expect_same_task(back.task, file.task);
    ASSERT_TRUE(back.initial && back.final_state);
    EXPECT_EQ(back.initial->image, file.initial->image);
    EXPECT_EQ(back.final_state->image, file.final_state->image);
    DrawingFileContents final_contents;
    ASSERT_TRUE(lift_snapshot_contents(*back.final_state, final_contents, error)) << error;
    EXPECT_EQ(final_contents.views.size(), 2u);
    EXPECT_EQ(final_contents.records.size(), std::size_t(kRecordsPerFigure));
}

TEST_F(TaskFileTest, LayoutStartsWithTheHeaderVersionAndTask) {
    const LiftTaskFile file = sample();
    const std::vector<std::uint8_t> bytes = lift_task_file_encode(file);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "NIOSH : Figuranto  Window Version 1.0");
    for (std::size_t i = 38; i < kTaskFileIdSize; ++i) EXPECT_EQ(bytes[i], 0) << i;
    ByteReader in(bytes);
    in.skip(kTaskFileIdSize);
    EXPECT_EQ(in.f32(), 2.0f);
    EXPECT_EQ(in.u8(), 0) << "metric";
    EXPECT_EQ(in.f32(), 12.5f);
    in.skip(8);
    EXPECT_EQ(in.u8(), 2) << "poor coupling";
    in.skip(4);
    EXPECT_EQ(in.f32(), 30.0f) << "H at the origin at offset 18 of the task";
    EXPECT_EQ(ByteReader(std::span(bytes).subspan(kTaskAt + 66)).f32(), file.task.rwl[LiftEnd::Origin])
        << "RWL at offset 66";
    EXPECT_EQ(ByteReader(std::span(bytes).subspan(kInitialViewsAt)).u16(), 1) << "one Initial view";
}

TEST_F(TaskFileTest, AnAbsentSnapshotIsWrittenEmptyAndReadBackAbsent) {
    LiftTaskFile file = sample();
    file.final_state.reset();
    LiftTaskFile back;
    std::string error;
    ASSERT_TRUE(lift_task_file_decode(lift_task_file_encode(file), back, error)) << error;
    EXPECT_TRUE(back.initial.has_value());
    EXPECT_FALSE(back.final_state.has_value());

    file.initial.reset();
    ASSERT_TRUE(lift_task_file_decode(lift_task_file_encode(file), back, error)) << error;
    EXPECT_FALSE(back.initial.has_value());
}

struct Damage {
    const char* what;
    void (*apply)(std::vector<std::uint8_t>& bytes, std::size_t separator_at);
    const char* message;  // a part of the refusal's text
};

void put_f32(std::vector<std::uint8_t>& b, std::size_t at, float v) { std::memcpy(&b[at], &v, 4); }

const Damage kDamages[] = {
    {"cut inside the header", [](auto& b, std::size_t) { b.resize(40); }, "too short"},
    {"another program's file", [](auto& b, std::size_t) { b[3] = 'X'; }, "not a lifting-task file"},
    {"unit flag 7", [](auto& b, std::size_t) { b[kTaskAt] = 7; }, "unit flag"},
    {"coupling 3", [](auto& b, std::size_t) { b[kTaskAt + 13] = 3; }, "coupling"},
    {"load not a number", [](auto& b, std::size_t) { put_f32(b, kTaskAt + 1, std::nanf("")); }, "number of the task"},
    {"negative H", [](auto& b, std::size_t) { put_f32(b, kTaskAt + 18, -4); }, "number of the task"},
    {"FM above 1", [](auto& b, std::size_t) { put_f32(b, kTaskAt + 50, 7); }, "number of the task"},
    {"view count beyond the file",
     [](auto& b, std::size_t) {
         b[kInitialViewsAt] = 0xff;
         b[kInitialViewsAt + 1] = 0x70;
     },
     "Initial view list"},
    {"a view of an unknown type", [](auto& b, std::size_t) { b[kInitialViewsAt + 2 + 28 + 16 + 68] = 0xf0; },
     "Initial snapshot is damaged"},
    {"no separator", [](auto& b, std::size_t sep) { b.resize(sep); }, "has no end"},
    {"a record size beyond the file",
     [](auto& b, std::size_t) {
         const std::size_t first_record = kInitialViewsAt + 2 + kStoredViewSize + 2 + 2 * kStoredViewSize;
         b[first_record + 3] = 0x7f;
     },
     "size is damaged"},
    {"the Final figure cut short", [](auto& b, std::size_t) { b.resize(b.size() - 10); }, "Final snapshot is damaged"},
    {"a Final segment's vertex not finite",
     [](auto& b, std::size_t sep) {
         // The first segment after the figure record: its first vertex follows
         // the header and the two counts.
         const std::size_t figure_at = sep + std::size_t(kHeaderSize);
         std::int32_t size;
         std::memcpy(&size, &b[figure_at], 4);
         put_f32(b, figure_at + std::size_t(size) + std::size_t(kHeaderSize) + 8,
                 std::numeric_limits<float>::infinity());
     },
     "Final snapshot is damaged"},
};

TEST_F(TaskFileTest, DamagedFilesAreRefusedWholeAndChangeNothing) {
    const LiftTaskFile file = sample();
    const std::vector<std::uint8_t> good = lift_task_file_encode(file);
    // The separator: the zeroed header named "seperate".
    std::size_t separator_at = 0;
    for (std::size_t i = 0; i + 80 < good.size(); ++i)
        if (std::memcmp(&good[i + 72], "seperate", 9) == 0 && good[i] == 0 && good[i + 1] == 0) separator_at = i;
    ASSERT_GT(separator_at, 0u);

    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        std::vector<std::uint8_t> bytes = good;
        d.apply(bytes, separator_at);
        LiftTaskFile out;
        out.task.load = 99;
        std::string error;
        EXPECT_FALSE(lift_task_file_decode(bytes, out, error));
        EXPECT_NE(error.find(d.message), std::string::npos) << error;
        EXPECT_EQ(out.task.load, 99.0f) << "nothing read reaches the caller";
        EXPECT_FALSE(out.initial.has_value());
    }
}

TEST_F(TaskFileTest, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    const LiftTaskFile file = sample();
    std::string error;
    EXPECT_FALSE(lift_task_file_write(dir_ / "missing" / "lift.nio", file, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(dir_ / "missing" / "lift.nio"));

    const fs::path path = dir_ / "old.nio";
    ASSERT_TRUE(lift_task_file_write(path, file, error)) << error;
    const auto size = fs::file_size(path);
    fs::create_directories(dir_ / "blocked.nio");
    EXPECT_FALSE(lift_task_file_write(dir_ / "blocked.nio", file, error)) << "a directory is never replaced";
    EXPECT_EQ(fs::file_size(path), size);
    // No temporary file is left beside the target.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
    EXPECT_EQ(entries, 2u);
}

}  // namespace
}  // namespace fg
