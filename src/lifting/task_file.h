#pragma once
// Lifting-task files (".nio"): the task, then the Initial and Final
// snapshots of the drawing (views and object records as drawing files hold
// them), split by a zeroed record header named "seperate".
//
// A snapshot is kept as the bytes of a drawing file, so taking one, showing
// one and checking one read from a task file all go through the drawing
// file's own encoder and validating reader.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "drawing/drawing_file.h"
#include "lifting/lifting_equation.h"

namespace fg {

class ByteReader;
class ByteWriter;

inline constexpr std::size_t kLiftingTaskSize = 126;
inline constexpr const char* kTaskFileId = "NIOSH : Figuranto  Window Version 1.0";
inline constexpr std::size_t kTaskFileIdSize = 56;
inline constexpr std::uint32_t kTaskFileVersionBits = 0x40000000;  // the float 2.0
inline constexpr const char* kTaskFileSeparatorName = "seperate";
// Task files above this size are refused rather than read.
inline constexpr std::uint64_t kTaskFileMaxBytes = 2 * kDrawingFileMaxBytes;

// The task's stored 126 bytes.
void lifting_task_encode(const LiftingTask& task, ByteWriter& out);
// False with a reason when a field is out of its range or a number is not sane.
bool lifting_task_decode(ByteReader& in, LiftingTask& task, std::string& error);

// A complete copy of the drawing and its views: a drawing file's bytes.
struct LiftSnapshot {
    std::vector<std::uint8_t> image;
};

LiftSnapshot lift_snapshot_take(const Drawing& drawing, const std::vector<StoredView>& views);
// The snapshot's views and records, validated as a drawing file is.
bool lift_snapshot_contents(const LiftSnapshot& snapshot, DrawingFileContents& out, std::string& error);

struct LiftTaskFile {
    LiftingTask task;
    std::optional<LiftSnapshot> initial;
    std::optional<LiftSnapshot> final_state;
};

std::vector<std::uint8_t> lift_task_file_encode(const LiftTaskFile& file);
// Parses and validates the whole file: its size, header, task, both view
// lists and every embedded record. On failure `error` names what is
// damaged and `out` is left as it was.
bool lift_task_file_decode(std::span<const std::uint8_t> bytes, LiftTaskFile& out, std::string& error);

// Written through a temporary file renamed over the target; a failure
// leaves the old file as it was and says why.
bool lift_task_file_write(const std::filesystem::path& path, const LiftTaskFile& file, std::string& error);
bool lift_task_file_read(const std::filesystem::path& path, LiftTaskFile& out, std::string& error);

}  // namespace fg
