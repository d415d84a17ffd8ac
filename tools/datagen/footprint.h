#pragma once
// Footprint outlines ("footprn2.dat"): 26 points per foot, right then left,
// in the reference-pose axes (y = 0, toes along +Z), point 0 the heel and
// point 14 the toe tip, from ANSUR 1988 foot proportions.

#include <array>
#include <filesystem>
#include <string>

#include "population.h"

namespace fg::datagen {

struct Footprints {
    std::array<Vec3d, 26> right{}, left{};
};

Footprints footprints_build(const Anthropometry& a, const std::filesystem::path& data_dir);

std::string footprints_bytes(const Footprints& f);

}  // namespace fg::datagen
