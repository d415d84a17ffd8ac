#pragma once
// Angle files of 17-line records: the posture library ("perpost.dat") and
// the hand posture files ("rhand.dat", "lhand.dat").

#include <array>
#include <filesystem>
#include <vector>

#include "datafiles/data_text.h"
#include "geometry/vec3.h"

namespace fg {

inline constexpr std::size_t kAngleRecordLines = 17;

// One library posture: X, Y, Z in whole degrees for pieces 0-15, then the
// whole figure (its Y is replaced by the facing when applied).
struct LibraryPosture {
    std::array<Vec3, 17> angles{};
};

// Reads every record; the file must hold a whole number of 17-line records,
// each line an integer and three whole-degree angles.
DataResult posture_library_read(const std::filesystem::path& path, std::vector<LibraryPosture>& out);

inline constexpr std::size_t kHandPostureMax = 9;

// One hand posture: entries 0-14 the phalanges in piece order, 15 the palm,
// 16 unused; each the angles about X, Y and Z in degrees.
struct HandPosture {
    std::array<Vec3, 17> angles{};
};

// Reads 1 to 9 postures: each 17 lines, the first holding the posture number
// and entry 0, the others one entry each.
DataResult hand_postures_read(const std::filesystem::path& path, std::vector<HandPosture>& out);

}  // namespace fg
