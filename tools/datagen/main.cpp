// figuranto_datagen: turns the sourced tables in data/ into the data files
// the program reads beside it. Deterministic: the same tables always give
// the same bytes.
//
// usage: figuranto_datagen DATA_DIR OUTPUT_DIR

#include <cstdio>
#include <exception>
#include <filesystem>

#include "generate.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path out = argv[2];
        std::filesystem::create_directories(out);
        const int files = fg::datagen::generate_all(argv[1], out);
        std::printf("figuranto_datagen: wrote %d data files to %s\n", files, out.string().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "figuranto_datagen: %s\n", e.what());
        return 1;
    }
    return 0;
}
