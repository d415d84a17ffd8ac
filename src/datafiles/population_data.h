#pragma once
// Population scale files ("usa2.dat", "mch65_75.dat", ...): five records,
// one per size index, of 17 lines each.

#include <array>
#include <filesystem>

#include "base/piece_counts.h"
#include "datafiles/data_text.h"
#include "geometry/vec3.h"

namespace fg {

inline constexpr int kPopulationRecordCount = 5;
inline constexpr int kPopulationRecordLines = 17;

struct PopulationData {
    float stature_cm = 0;
    float body_mass_kg = 0;
    std::array<Vec3, kMajorPieceCount> scale{};  // sx, sy, sz of pieces 0-15
};

// Reads all five records; refuses the file unless it has exactly 85 lines in
// the record layout with a positive stature, mass and factors.
DataResult population_file_read(const std::filesystem::path& path,
                                std::array<PopulationData, kPopulationRecordCount>& out);

}  // namespace fg
