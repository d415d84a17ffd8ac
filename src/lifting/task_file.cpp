#include "lifting/task_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/file_io.h"
#include "drawing/object_codec.h"

namespace fg {

namespace {

constexpr std::size_t kTaskReservedAfterCoupling = 4;
constexpr std::size_t kTaskReservedAfterV = 8;
constexpr std::size_t kTaskReservedTail = 50;
constexpr std::size_t kDrawingIdSize = 56;
constexpr std::size_t kDrawingImageViewsAt = kDrawingIdSize + 4;  // the view count of a drawing file
constexpr std::size_t kRecordNameAt = 72;                         // the name field in a record header
constexpr std::size_t kRecordNameSize = 12;
constexpr std::size_t kRecordHeaderSize = std::size_t(kHeaderSize);
constexpr std::uint16_t kMaxViewCount = 0x7fff;  // what a drawing file's 16-bit signed count holds

void write_pair(ByteWriter& out, const PerEnd<float>& pair) {
    for (LiftEnd e : kLiftEnds) out.f32(pair[e]);
}

bool read_pair(ByteReader& in, PerEnd<float>& pair) {
    bool ok = true;
    for (LiftEnd e : kLiftEnds) {
        pair[e] = in.f32();
        ok = ok && std::isfinite(pair[e]) && stored_number_sane(pair[e]);
    }
    return ok;
}

bool is_separator(std::span<const std::uint8_t> header) {
    if (header.size() < kRecordHeaderSize) return false;
    const bool size_zero = header[0] == 0 && header[1] == 0 && header[2] == 0 && header[3] == 0;
    const auto name = header.subspan(kRecordNameAt, kRecordNameSize);
    const std::size_t n = std::strlen(kTaskFileSeparatorName);
    return size_zero && std::memcmp(name.data(), kTaskFileSeparatorName, n) == 0 && name[n] == 0;
}

// The views and records of a snapshot image, as the task file stores them.
struct SnapshotParts {
    std::span<const std::uint8_t> views;  // count and view records
    std::span<const std::uint8_t> records;
};

SnapshotParts snapshot_parts(const LiftSnapshot& s) {
    ByteReader in(s.image);
    in.skip(kDrawingImageViewsAt);
    const std::int16_t count = in.i16();
    const std::size_t views_end =
        kDrawingImageViewsAt + 2 + std::size_t(std::max<std::int16_t>(count, 0)) * kStoredViewSize;
    if (!in.ok() || views_end > s.image.size()) return {};
    return {std::span(s.image).subspan(kDrawingImageViewsAt, views_end - kDrawingImageViewsAt),
            std::span(s.image).subspan(views_end)};
}

// A drawing-file image of the views and records read from a task file, so
// the drawing file's reader checks every one of them.
bool snapshot_from_parts(std::span<const std::uint8_t> views, std::span<const std::uint8_t> records, const char* which,
                         std::optional<LiftSnapshot>& out, std::string& error) {
    ByteWriter image;
    image.fixed_string(kDrawingFileId, kDrawingIdSize);
    image.f32(kDrawingFileVersion);
    image.write_bytes(views);
    image.write_bytes(records);
    LiftSnapshot snapshot{image.take()};
    DrawingFileContents contents;
    std::string why;
    if (!drawing_file_decode(snapshot.image, contents, why)) {
        error = std::string("the ") + which + " snapshot is damaged: " + why;
        return false;
    }
    if (contents.views.empty() && contents.records.empty()) {
        out.reset();  // saved without this snapshot
        return true;
    }
    out = std::move(snapshot);
    return true;
}

}  // namespace

void lifting_task_encode(const LiftingTask& t, ByteWriter& out) {
    out.u8(std::uint8_t(t.units));
    out.f32(t.load);
    out.f32(t.frequency);
    out.f32(t.hours);
    out.u8(std::uint8_t(t.coupling));
    out.zeros(kTaskReservedAfterCoupling);
    write_pair(out, t.h);
    write_pair(out, t.v);
    out.zeros(kTaskReservedAfterV);
    write_pair(out, t.a);
    write_pair(out, t.fm);
    write_pair(out, t.cm);
    write_pair(out, t.rwl);
    out.zeros(kTaskReservedTail);
    out.u16(0);
}

bool lifting_task_decode(ByteReader& in, LiftingTask& task, std::string& error) {
    if (!in.has(kLiftingTaskSize)) {
        error = "the task is cut short";
        return false;
    }
    LiftingTask t;
    const std::uint8_t units = in.u8();
    t.load = in.f32();
    t.frequency = in.f32();
    t.hours = in.f32();
    const std::uint8_t coupling = in.u8();
    in.skip(kTaskReservedAfterCoupling);
    bool sane = read_pair(in, t.h) && read_pair(in, t.v);
    in.skip(kTaskReservedAfterV);
    sane = read_pair(in, t.a) && sane;
    sane = read_pair(in, t.fm) && sane;
    sane = read_pair(in, t.cm) && sane;
    sane = read_pair(in, t.rwl) && sane;
    in.skip(kTaskReservedTail + 2);
    for (float f : {t.load, t.frequency, t.hours}) sane = sane && std::isfinite(f) && stored_number_sane(f) && f >= 0;
    for (LiftEnd e : kLiftEnds)
        sane = sane && t.h[e] >= 0 && t.v[e] >= 0 && t.fm[e] >= 0 && t.fm[e] <= 1 && t.cm[e] >= 0 && t.cm[e] <= 1 &&
               t.rwl[e] >= 0;
    if (units > std::uint8_t(LiftUnits::Us)) {
        error = "the task's unit flag is damaged";
        return false;
    }
    if (coupling >= kCouplingCount) {
        error = "the task's coupling is damaged";
        return false;
    }
    if (!sane || !in.ok()) {
        error = "a number of the task is damaged";
        return false;
    }
    t.units = LiftUnits(units);
    t.coupling = Coupling(coupling);
    task = t;
    return true;
}

LiftSnapshot lift_snapshot_take(const Drawing& drawing, const std::vector<StoredView>& views) {
    return {drawing_file_encode(drawing, views, DrawingWriteMode::Save)};
}

bool lift_snapshot_contents(const LiftSnapshot& snapshot, DrawingFileContents& out, std::string& error) {
    return drawing_file_decode(snapshot.image, out, error);
}

std::vector<std::uint8_t> lift_task_file_encode(const LiftTaskFile& file) {
    ByteWriter out;
    out.fixed_string(kTaskFileId, kTaskFileIdSize);
    out.u32(kTaskFileVersionBits);
    lifting_task_encode(file.task, out);
    const SnapshotParts initial = file.initial ? snapshot_parts(*file.initial) : SnapshotParts{};
    const SnapshotParts final_parts = file.final_state ? snapshot_parts(*file.final_state) : SnapshotParts{};
    for (const SnapshotParts* p : {&initial, &final_parts}) {
        if (p->views.empty())
            out.u16(0);
        else
            out.write_bytes(p->views);
    }
    out.write_bytes(initial.records);
    // The separator: a record header of zeros named "seperate".
    ByteWriter separator;
    separator.zeros(kRecordNameAt);
    separator.fixed_string(kTaskFileSeparatorName, kRecordNameSize);
    separator.zeros(kRecordHeaderSize - kRecordNameAt - kRecordNameSize);
    out.write_bytes(separator.bytes());
    out.write_bytes(final_parts.records);
    return out.take();
}

bool lift_task_file_decode(std::span<const std::uint8_t> bytes, LiftTaskFile& out, std::string& error) {
    constexpr std::size_t kSmallest = kTaskFileIdSize + 4 + kLiftingTaskSize + 2 + 2 + kRecordHeaderSize;
    if (bytes.size() < kSmallest) {
        error = "it is too short to be a lifting-task file";
        return false;
    }
    if (std::memcmp(bytes.data(), kTaskFileId, std::strlen(kTaskFileId) + 1) != 0) {
        error = "it is not a lifting-task file";
        return false;
    }
    ByteReader in(bytes);
    in.skip(kTaskFileIdSize + 4);  // the version is not used
    LiftTaskFile result;
    if (!lifting_task_decode(in, result.task, error)) return false;

    std::span<const std::uint8_t> view_lists[2];
    const char* names[2] = {"Initial", "Final"};
    for (int i = 0; i < 2; ++i) {
        const std::size_t start = in.offset();
        const std::uint16_t count = in.u16();
        if (!in.ok() || count > kMaxViewCount || !in.has_items(count, kStoredViewSize)) {
            error = std::string("the ") + names[i] + " view list is damaged";
            return false;
        }
        in.skip(std::size_t(count) * kStoredViewSize);
        view_lists[i] = bytes.subspan(start, in.offset() - start);
    }

    // The Initial records run to the separator, each as long as its size field says.
    const std::size_t initial_start = in.offset();
    std::size_t separator_at = 0;
    for (std::size_t index = 1;; ++index) {
        const auto header = in.peek(kRecordHeaderSize);
        if (header.size() < kRecordHeaderSize) {
            error = "the Initial snapshot has no end";
            return false;
        }
        if (is_separator(header)) {
            separator_at = in.offset();
            break;
        }
        const std::int32_t size = std::int32_t(std::uint32_t(header[0]) | std::uint32_t(header[1]) << 8 |
                                               std::uint32_t(header[2]) << 16 | std::uint32_t(header[3]) << 24);
        if (size < kHeaderSize || std::size_t(size) > in.remaining()) {
            error = "the Initial snapshot is damaged: record " + std::to_string(index) + ": its size is damaged";
            return false;
        }
        in.skip(std::size_t(size));
    }
    const auto initial_records = bytes.subspan(initial_start, separator_at - initial_start);
    const auto final_records = bytes.subspan(separator_at + kRecordHeaderSize);

    if (!snapshot_from_parts(view_lists[0], initial_records, names[0], result.initial, error)) return false;
    if (!snapshot_from_parts(view_lists[1], final_records, names[1], result.final_state, error)) return false;
    out = std::move(result);
    return true;
}

bool lift_task_file_write(const std::filesystem::path& path, const LiftTaskFile& file, std::string& error) {
    const std::vector<std::uint8_t> bytes = lift_task_file_encode(file);
    const FileResult r = file_write_atomic(path, bytes, false);
    if (!r.ok) error = r.error;
    return r.ok;
}

bool lift_task_file_read(const std::filesystem::path& path, LiftTaskFile& out, std::string& error) {
    std::vector<std::uint8_t> bytes;
    const FileResult r = file_read_all(path, kTaskFileMaxBytes, bytes);
    if (!r.ok) {
        error = r.error;
        return false;
    }
    return lift_task_file_decode(bytes, out, error);
}

}  // namespace fg
