// Writes the manual pages figuranto.1 and figuranto-cli.1 into a folder, at
// build time, from the tables figuranto-cli's --help prints.
// Usage: figuranto_mangen OUTPUT_DIR VERSION
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string_view>

#include "cli/cli_man.h"

namespace {

bool write_page(const std::filesystem::path& path, void (*write)(std::ostream&, std::string_view),
                std::string_view version) {
    std::ofstream out(path, std::ios::binary);
    write(out, version);
    out.close();
    if (out) return true;
    std::fprintf(stderr, "figuranto_mangen: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: figuranto_mangen OUTPUT_DIR VERSION\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string_view version = argv[2];
    const bool ok = write_page(dir / "figuranto.1", fg::program_write_man_page, version) &&
                    write_page(dir / "figuranto-cli.1", fg::cli_write_man_page, version);
    return ok ? 0 : 1;
}
