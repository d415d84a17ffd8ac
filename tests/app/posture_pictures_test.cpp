// The posture dialogs' pictures, drawn from the posture library. With
// FIGURANTO_POSTURE_SHEET=<file.png> set, the pictures are also laid out on
// one sheet and written there, for looking them over.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/posture_pictures.h"
#include "platform/raster/png_io.h"

namespace fg {
namespace {

int ink(const Bitmap& b) {
    int n = 0;
    for (Rgb p : b.pixels) n += p != kRgbWhite;
    return n;
}

TEST(PosturePictures, EachNameShowsItsPosturesAndDifferentPosturesDiffer) {
    EXPECT_EQ(posture_picture_codes("POST1"), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(posture_picture_codes("POST2"), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(posture_picture_codes("LIFT1"), (std::vector<int>{9}));
    EXPECT_EQ(posture_picture_codes("LIFT29"), (std::vector<int>{37}));
    for (const char* other : {"LIFT0", "LIFT30", "LIFT", "LIFT1x", "POST3", "WCHAIR", "FGWIN"})
        EXPECT_TRUE(posture_picture_codes(other).empty()) << other;

    const auto post1 = posture_picture(FIGURANTO_TEST_DATA_DIR, "POST1");
    ASSERT_TRUE(post1.has_value());
    EXPECT_GT(post1->width, post1->height);
    EXPECT_GT(ink(*post1), 500);
    const auto stoop = posture_picture(FIGURANTO_TEST_DATA_DIR, "LIFT1");
    const auto squat = posture_picture(FIGURANTO_TEST_DATA_DIR, "LIFT6");
    ASSERT_TRUE(stoop && squat);
    EXPECT_GT(ink(*stoop), 100);
    EXPECT_NE(*stoop, *squat);
    EXPECT_FALSE(posture_picture("/nonexistent", "LIFT1").has_value());
    EXPECT_FALSE(posture_picture(FIGURANTO_TEST_DATA_DIR, "FGWIN").has_value());
}

TEST(PosturePictures, ContactSheet) {
    const char* sheet_path = std::getenv("FIGURANTO_POSTURE_SHEET");
    if (!sheet_path) GTEST_SKIP() << "set FIGURANTO_POSTURE_SHEET to write the sheet";
    std::vector<Bitmap> pictures;
    for (const char* name : {"POST1", "POST2"}) pictures.push_back(*posture_picture(FIGURANTO_TEST_DATA_DIR, name));
    for (int n = 1; n <= 29; ++n)
        pictures.push_back(*posture_picture(FIGURANTO_TEST_DATA_DIR, "LIFT" + std::to_string(n)));
    // Both wide pictures on top, the lifting postures eight a row below.
    const int lift = pictures[2].width, gap = 4;
    const int width = std::max(2 * pictures[0].width + gap, 8 * (lift + gap));
    const int height = pictures[0].height + gap + 4 * (lift + gap);
    Bitmap sheet = bitmap_make(width, height, rgb_pack(220, 220, 220));
    auto put = [&](const Bitmap& b, int x0, int y0) {
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
                sheet.pixels[std::size_t((y0 + y) * width + x0 + x)] = b.pixels[std::size_t(y * b.width + x)];
    };
    put(pictures[0], 0, 0);
    put(pictures[1], pictures[0].width + gap, 0);
    for (int i = 0; i < 29; ++i)
        put(pictures[std::size_t(2 + i)], (i % 8) * (lift + gap), pictures[0].height + gap + (i / 8) * (lift + gap));
    ASSERT_TRUE(bitmap_write_png(sheet, sheet_path).ok);
}

}  // namespace
}  // namespace fg
