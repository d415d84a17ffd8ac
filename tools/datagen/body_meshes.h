#pragma once
// The ten body data files: five styles for each sex, from one reference
// skeleton per sex.

#include <filesystem>
#include <string>
#include <vector>

#include "population.h"

namespace fg::datagen {

struct BodyMeshFile {
    std::string name;  // "usa_m.per" ...
    std::string bytes;
    int faces = 0;  // all faces of the figure
};

// How finely the figures are divided (it scales the sections and rings);
// at 0.9 a human figure has about 4,900 faces.
inline constexpr double body_mesh_detail = 0.9;

// Builds the ten files at the given detail.
std::vector<BodyMeshFile> body_mesh_files_build(const Anthropometry& a, const std::filesystem::path& data_dir,
                                                double detail);

}  // namespace fg::datagen
