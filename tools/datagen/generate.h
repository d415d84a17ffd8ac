#pragma once
#include <filesystem>

namespace fg::datagen {

// Writes every generated data file into out_dir; returns how many. Throws
// with a message naming the table or file on any failure.
int generate_all(const std::filesystem::path& data_dir, const std::filesystem::path& out_dir);

}  // namespace fg::datagen
