// Writes the program's window icon at the desktop's icon sizes, as
// OUTPUT_DIR/SIZExSIZE/apps/figuranto.png (the hicolor theme's layout), at
// build time. The icon is the one the main window shows, painted at each
// size rather than scaled, so the small sizes stay sharp.
// Usage: figuranto_icongen OUTPUT_DIR SIZE...
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/raster/png_io.h"
#include "resources/pictures/picture_painters.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: figuranto_icongen OUTPUT_DIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    constexpr int kLargestSize = 1024;
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > kLargestSize) {
            std::fprintf(stderr, "figuranto_icongen: '%s' is not an icon size\n", argv[i]);
            return 2;
        }
        const std::string side = std::to_string(size);
        const std::filesystem::path folder = dir / (side + "x" + side) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::filesystem::path path = folder / "figuranto.png";
        const fg::FileResult written = fg::bitmap_write_png(fg::paint_window_icon(size), path);
        if (!written.ok) {
            std::fprintf(stderr, "figuranto_icongen: cannot write %s: %s\n", path.c_str(), written.error.c_str());
            return 1;
        }
    }
    return 0;
}
