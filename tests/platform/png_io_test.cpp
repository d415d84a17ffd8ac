#include <gtest/gtest.h>

#include <filesystem>

#include "platform/raster/png_io.h"
#include "raster_test_util.h"

namespace fg {
namespace {

TEST(PngIo, RoundTrip) {
    const Bitmap b = test::noise_bitmap(17, 9);
    const auto path = std::filesystem::path(testing::TempDir()) / "figuranto_png_round_trip.png";
    ASSERT_TRUE(bitmap_write_png(b, path).ok);
    Bitmap back;
    FileResult r = bitmap_read_png(path, back);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(back, b);
    std::filesystem::remove(path);
}

TEST(PngIo, RefusesGarbageAndEmpty) {
    Bitmap out;
    std::string error;
    EXPECT_FALSE(bitmap_decode_png({1, 2, 3, 4, 5}, out, error));
    EXPECT_FALSE(bitmap_decode_png({}, out, error));
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(bitmap_encode_png(Bitmap{}, bytes));
    EXPECT_FALSE(bitmap_write_png(Bitmap{}, std::filesystem::path(testing::TempDir()) / "figuranto_empty.png").ok);
}

}  // namespace
}  // namespace fg
