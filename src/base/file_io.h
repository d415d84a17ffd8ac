#pragma once
// Whole-file reading and safe writing.
//
// Readers take the file into memory first and parse it with ByteReader.
// Writers hand the finished bytes to file_write_atomic: the data goes to a
// new temporary file in the target's directory, which is renamed over the
// target only when every byte is on disk, so a failed write never leaves a
// partial file under the real name.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace fg {

struct FileResult {
    bool ok = false;
    std::string error;  // the system's reason, for the message shown to the user
};

// Reads the whole file; refuses files larger than max_bytes.
FileResult file_read_all(const std::filesystem::path& path, std::uint64_t max_bytes, std::vector<std::uint8_t>& out);

// Whether the file may not be written: by its permission bits, so the answer
// is the same for root. A missing file is not read-only. Links are followed.
bool file_is_read_only(const std::filesystem::path& path);

// Writes bytes to path through a temporary file. With backup set, an existing
// target is also kept as the same name with the extension ".BAK".
FileResult file_write_atomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, bool backup);

// The backup name: same directory, base name without its extension + ".BAK".
std::filesystem::path file_backup_path(const std::filesystem::path& path);

}  // namespace fg
