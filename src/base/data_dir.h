#pragma once
// Where the data files are: the FIGURANTO_DATA_DIR environment variable,
// else data/ beside the program (the build tree), else the installed
// share/figuranto. The GUI program and figuranto-cli look alike.

#include <filesystem>

namespace fg {

std::filesystem::path data_dir_find(const std::filesystem::path& program_dir);

}  // namespace fg
