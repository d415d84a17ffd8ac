#pragma once
// User posture files (".pos"): the joint angles of every piece of a posed
// figure, its range mode and its remaining joint room, in a fixed layout of
// 1683 little-endian bytes that begins with the mark "POSTURE".

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/object_record.h"

namespace fg {

inline constexpr std::string_view kPostureFileMark = "POSTURE";
inline constexpr float kPostureFileVersion = 3.0f;
// Mark, version, range mode, 46 angle triples, the whole-figure triple and
// 46 rooms of six values.
inline constexpr std::size_t kPostureFileSize = 7 + 4 + 4 + 12 * kPieceCount + 12 + 24 * kPieceCount;
static_assert(kPostureFileSize == 1683);
// No joint angle of a posture goes round more than once; joint room left
// after booking stays within a few turns. Anything beyond is damage.
inline constexpr float kPostureAngleLimit = 360.0f;
inline constexpr float kPostureRoomLimit = 1440.0f;

struct PostureFile {
    RangeMode range_mode = RangeMode::Normal;
    // About each piece's own X, Y and Z in degrees, applied X, then Z, then Y
    // from the parent's frame.
    std::array<Vec3, kPieceCount> angles{};
    std::array<JointRoomDegrees, kPieceCount> joint_room{};
};

std::vector<std::uint8_t> posture_file_encode(const PostureFile& file);
// Refuses anything but a whole posture file: another size, a missing mark,
// another version, a range mode outside 0-2, a number that is not finite or
// beyond its limit. error says what was wrong.
bool posture_file_decode(std::span<const std::uint8_t> bytes, PostureFile& out, std::string& error);

// Reading and writing a file; on failure message names the file and the reason.
bool posture_file_read(const std::filesystem::path& path, PostureFile& out, std::string& message);
bool posture_file_write(const std::filesystem::path& path, const PostureFile& file, std::string& message);

}  // namespace fg
