#pragma once
// Exact comparison against a committed PNG, for every golden-picture test
// (the test target defines FIGURANTO_GOLDEN_DIR and FIGURANTO_GOLDEN_OUTPUT_DIR). On a mismatch the actual picture
// and a difference picture go to the build tree; a missing golden fails.
// To accept a new golden, review the actual picture and copy it over.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/raster/png_io.h"

namespace fg::test {

inline void expect_matches_golden(const Bitmap& actual, const std::string& name) {
    const std::filesystem::path golden_dir = FIGURANTO_GOLDEN_DIR;
    const std::filesystem::path output_dir = FIGURANTO_GOLDEN_OUTPUT_DIR;
    Bitmap golden;
    const FileResult read = bitmap_read_png(golden_dir / (name + ".png"), golden);
    std::filesystem::create_directories(output_dir);
    const auto actual_path = output_dir / (name + ".actual.png");
    if (!read.ok) {
        bitmap_write_png(actual, actual_path);
        FAIL() << "golden " << name << ".png missing or unreadable (" << read.error << "); actual picture written to "
               << actual_path;
    }
    if (golden == actual) return;
    bitmap_write_png(actual, actual_path);
    Bitmap diff = bitmap_make(actual.width, actual.height, kRgbWhite);
    int count = 0;
    if (golden.width == actual.width && golden.height == actual.height) {
        for (std::size_t i = 0; i < actual.pixels.size(); ++i)
            if (actual.pixels[i] != golden.pixels[i]) {
                diff.pixels[i] = rgb_pack(255, 0, 0);
                ++count;
            }
        bitmap_write_png(diff, output_dir / (name + ".diff.png"));
    }
    FAIL() << "picture " << name << " differs from its golden in " << count << " pixels (size " << actual.width << "x"
           << actual.height << " vs " << golden.width << "x" << golden.height << "); see " << output_dir;
}

}  // namespace fg::test
