#pragma once
// The gait file ("walk.dat"): seven frames, each the frame number and 18
// entries "piece x y z": turn increments of pieces 0-15, an unused entry,
// and the shift factors that multiply the step vector.

#include <array>
#include <filesystem>

#include "base/piece_counts.h"
#include "datafiles/data_text.h"
#include "geometry/vec3.h"

namespace fg {

inline constexpr std::size_t kGaitFrameCount = 7;
inline constexpr std::size_t kGaitFrameLines = 18;

struct GaitFrame {
    std::array<Vec3, kMajorPieceCount> turn{};  // degrees about X, Y, Z, added to the pose
    Vec3 shift{};                               // times the step vector, component-wise
};

// Refuses the file unless it has exactly 7 frames of 18 lines, the first
// line of each frame holding the frame number and entry 0.
DataResult gait_read(const std::filesystem::path& path, std::array<GaitFrame, kGaitFrameCount>& out);

}  // namespace fg
