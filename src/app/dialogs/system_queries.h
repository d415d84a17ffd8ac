#pragma once
// Small questions put to the file system.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace fg {

// Whether path names an existing plain file (a directory is not a file).
bool file_exists(const std::filesystem::path& path);

// The bytes free to this user on the file system that holds path (on Linux
// a path stands for what a drive letter named: the file system it lies on);
// none when the file system cannot be asked. 64 bits: large disks exceed 4 GB.
std::optional<std::uint64_t> disk_free_bytes(const std::filesystem::path& path);

}  // namespace fg
