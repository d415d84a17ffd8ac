#pragma once
// The footprint templates ("footprn2.dat"): 26 points of the right foot,
// then 26 of the left, as little-endian 32-bit floats (624 bytes). Point 0
// and point 14 are the two reference points the outline is fitted by.

#include <array>
#include <filesystem>

#include "datafiles/data_text.h"
#include "geometry/vec3.h"

namespace fg {

inline constexpr std::size_t kFootprintPoints = 26;

struct FootprintTemplates {
    std::array<Vec3, kFootprintPoints> right{};
    std::array<Vec3, kFootprintPoints> left{};
};

// Refuses a file of another size, with a non-finite value, or whose
// reference points coincide (the outline could not be scaled).
DataResult footprints_read(const std::filesystem::path& path, FootprintTemplates& out);

}  // namespace fg
