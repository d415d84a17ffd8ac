#pragma once
// A private scratch directory per test, and small pictures to record.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/bitmap.h"

namespace fg::test {

class MotionScratch : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() / ("fg_motion_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
};

// A picture whose every pixel differs from its neighbours and from the
// pictures of other seeds: a misplaced row, plane or frame shows.
inline Bitmap test_picture(int width, int height, int seed) {
    Bitmap b = bitmap_make(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap_set(b, x, y,
                       rgb_pack(static_cast<std::uint8_t>(x * 7 + seed * 31), static_cast<std::uint8_t>(y * 13 + seed),
                                static_cast<std::uint8_t>((x ^ y) + seed * 50)));
    return b;
}

}  // namespace fg::test
