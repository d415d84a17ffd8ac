#include "base/data_dir.h"

#include <cstdlib>

namespace fg {

std::filesystem::path data_dir_find(const std::filesystem::path& program_dir) {
    if (const char* env = std::getenv("FIGURANTO_DATA_DIR"); env && *env) return env;
    std::error_code ec;
    if (std::filesystem::is_directory(program_dir / "data", ec)) return program_dir / "data";
    return program_dir.parent_path() / "share" / "figuranto";
}

}  // namespace fg
