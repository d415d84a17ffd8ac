#pragma once
// The ten body data files: five styles for each sex, from one reference
// skeleton per sex.

#include <filesystem>
#include <string>
#include <vector>

#include "population.h"

namespace fg::datagen {

struct BodyMeshFile {
    std::string name;   // "usa_m.per" ...
    std::string bytes;
    int faces = 0;      // all faces of the figure
};

// How finely the figures are divided: 1 gives about 5,500 faces for a human
// figure; the installed files use 0.9, about 4,900.
inline constexpr double body_mesh_detail = 0.9;

// Builds the ten files at the given detail.
std::vector<BodyMeshFile> body_mesh_files_build(const Anthropometry& a, const std::filesystem::path& data_dir,
                                                double detail);

}  // namespace fg::datagen
