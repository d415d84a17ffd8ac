#include "motion/frame_picture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "base/byte_reader.h"
#include "drawing/palette.h"
#include "motion/motion_fixture.h"

namespace fg {
namespace {

using test::test_picture;

FramePicture picture_at(int left, int top, Bitmap pixels) {
    FramePicture p;
    p.left = left;
    p.top = top;
    p.screen_width = 1280;
    p.screen_height = 1024;
    p.pixels = std::move(pixels);
    return p;
}

std::vector<std::uint8_t> encoded_row(std::vector<std::uint8_t> row) {
    ByteWriter w;
    frame_row_encode(row, w);
    return w.take();
}

TEST(FramePicture, RowEncodingRunsAndSingles) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> row;
        std::vector<std::uint8_t> expected;
    };
    const std::vector<Case> cases{
        {"single low bytes stay themselves", {1, 2, 0xBF}, {1, 2, 0xBF}},
        {"a single high byte becomes a run of one", {0xC0, 0xFF}, {0xC1, 0xC0, 0xC1, 0xFF}},
        {"a pair is a run", {5, 5}, {0xC2, 5}},
        {"63 equal bytes are one run", std::vector<std::uint8_t>(63, 9), {0xFF, 9}},
        {"130 equal bytes are runs of 63 and the rest", std::vector<std::uint8_t>(130, 9), {0xFF, 9, 0xFF, 9, 0xC4, 9}},
        {"127 bytes leave a single one", std::vector<std::uint8_t>(127, 7), {0xFF, 7, 0xFF, 7, 7}},
    };
    for (const Case& c : cases) EXPECT_EQ(encoded_row(c.row), c.expected) << c.what;
}

TEST(FramePicture, HeaderHoldsRectangleLayoutAndPalette) {
    const FramePicture p = picture_at(56, 3, test_picture(10, 4, 1));
    const std::vector<std::uint8_t> bytes = frame_picture_encode(p);
    ASSERT_GE(bytes.size(), kFramePictureHeaderSize);
    ByteReader r(bytes);
    EXPECT_EQ(r.u8(), 0x0A);
    EXPECT_EQ(r.u8(), 5);
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.u8(), 8);
    EXPECT_EQ(r.i32(), 56);
    EXPECT_EQ(r.i32(), 3);
    EXPECT_EQ(r.i32(), 65);  // inclusive right
    EXPECT_EQ(r.i32(), 6);   // inclusive bottom
    EXPECT_EQ(r.i16(), 1280);
    EXPECT_EQ(r.i16(), 1024);
    for (int i = 0; i < 16; ++i) {
        const Rgb c = palette_color(i);
        EXPECT_EQ(r.u8(), rgb_b(c));
        EXPECT_EQ(r.u8(), rgb_g(c));
        EXPECT_EQ(r.u8(), rgb_r(c));
    }
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.u8(), 3);    // planes
    EXPECT_EQ(r.i16(), 10);  // bytes per row and plane
    for (int i = 0; i < 60; ++i) EXPECT_EQ(r.u8(), 0);
    EXPECT_TRUE(r.ok());
}

TEST(FramePicture, OneColourRowsAreRunsOf63ThenTheRest) {
    // 100 pixels wide: each plane of 100 bytes is a run of 63 and one of 37.
    const FramePicture p = picture_at(0, 0, bitmap_make(100, 2, rgb_pack(10, 20, 30)));
    const std::vector<std::uint8_t> bytes = frame_picture_encode(p);
    const std::vector<std::uint8_t> one_plane_row_set{0xFF, 10, 0xC0 + 37, 10, 0xFF, 20, 0xC0 + 37, 20,
                                                      0xFF, 30, 0xC0 + 37, 30};
    std::vector<std::uint8_t> expected(bytes.begin(), bytes.begin() + kFramePictureHeaderSize);
    for (int row = 0; row < 2; ++row) expected.insert(expected.end(), one_plane_row_set.begin(), one_plane_row_set.end());
    EXPECT_EQ(bytes, expected);
}

class FramePictureFile : public test::MotionScratch {};

TEST_F(FramePictureFile, WriteReadRoundTripIsExact) {
    // Odd sizes, a negative place and every byte value in each plane.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {257, 3}, {64, 65}}) {
        const FramePicture p = picture_at(-5, 17, test_picture(w, h, w));
        const auto path = dir_ / "ABCD1.PCX";
        ASSERT_TRUE(frame_picture_write(path, p).ok);
        FramePicture back;
        const FileResult r = frame_picture_read(path, back);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(back, p) << w << " x " << h;
    }
}

TEST_F(FramePictureFile, DamagedFilesAreRefusedWithAReason) {
    const std::vector<std::uint8_t> good = frame_picture_encode(picture_at(0, 0, test_picture(40, 30, 2)));
    auto set_i32 = [](std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"empty", [](auto& b) { b.clear(); }, "shorter than a picture header"},
        {"header cut", [](auto& b) { b.resize(100); }, "shorter than a picture header"},
        {"wrong magic", [](auto& b) { b[0] = 0x0B; }, "not a frame picture"},
        {"one plane", [](auto& b) { b[73] = 1; }, "pixel layout"},
        {"four bits", [](auto& b) { b[3] = 4; }, "pixel layout"},
        {"right before left", [&](auto& b) { set_i32(b, 12, -2); }, "size out of range"},
        {"huge width", [&](auto& b) { set_i32(b, 12, 2000000000); }, "size out of range"},
        {"huge height, short file", [&](auto& b) { set_i32(b, 16, 8000); }, "too short for its"},
        {"rows narrower than the picture", [](auto& b) { b[74] = 20; }, "rows shorter"},
        {"last row cut", [](auto& b) { b.resize(b.size() - 3); }, "ends in row 30 of 30"},
        {"run marker at the very end", [](auto& b) { b.back() = 0xC5; b.pop_back(); b.push_back(0xC5); }, "ends in row"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        FramePicture out;
        out.left = 77;
        std::string error;
        EXPECT_FALSE(frame_picture_decode(bytes, out, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(out.left, 77) << c.what << ": a refused file changes nothing";
    }
}

TEST_F(FramePictureFile, ARunPastTheRowEndIsCutAtTheRow) {
    // A reader drops what a run brings beyond a row: the next row starts fresh.
    FramePicture p = picture_at(0, 0, bitmap_make(2, 2, kRgbBlack));
    std::vector<std::uint8_t> bytes = frame_picture_encode(p);
    bytes.resize(kFramePictureHeaderSize);
    for (int v : {0xC8, 0x11}) bytes.push_back(static_cast<std::uint8_t>(v));           // row 1: 8 bytes of 0x11 for 6
    for (int v : {1, 2, 3, 4, 5, 6}) bytes.push_back(static_cast<std::uint8_t>(v));     // row 2 literally
    FramePicture out;
    std::string error;
    ASSERT_TRUE(frame_picture_decode(bytes, out, error)) << error;
    EXPECT_EQ(bitmap_get(out.pixels, 1, 0), rgb_pack(0x11, 0x11, 0x11));
    EXPECT_EQ(bitmap_get(out.pixels, 0, 1), rgb_pack(1, 3, 5));
    EXPECT_EQ(bitmap_get(out.pixels, 1, 1), rgb_pack(2, 4, 6));
}

TEST_F(FramePictureFile, AFailedWriteLeavesTheOldFile) {
    const auto path = dir_ / "ABCD1.PCX";
    const FramePicture old_picture = picture_at(0, 0, test_picture(8, 8, 1));
    ASSERT_TRUE(frame_picture_write(path, old_picture).ok);
    EXPECT_FALSE(frame_picture_write(path, picture_at(0, 0, Bitmap{})).ok);
    FramePicture back;
    ASSERT_TRUE(frame_picture_read(path, back).ok);
    EXPECT_EQ(back, old_picture);
    EXPECT_FALSE(frame_picture_read(dir_ / "missing.PCX", back).ok);
}

}  // namespace
}  // namespace fg
