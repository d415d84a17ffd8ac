// The posture dialogs' pictures, drawn from the posture library. With
// FIGURANTO_POSTURE_SHEET=<file.png> set, the pictures are also laid out on
// one sheet and written there, for looking them over.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/posture_pictures.h"
#include "figure/figure.h"
#include "platform/raster/png_io.h"
#include "render/paint_view.h"
#include "view/figure_fields.h"
#include "view/view_layout.h"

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
    // The devices' pictures come from their drawings: each shows something
    // of its own.
    std::vector<Bitmap> devices;
    for (const char* name : {"WCHAIR", "WALKER", "CRUTCH", "CANE"}) {
        auto picture = posture_picture(FIGURANTO_TEST_DATA_DIR, name);
        ASSERT_TRUE(picture.has_value()) << name;
        EXPECT_GT(ink(*picture), 300) << name;
        devices.push_back(*picture);
    }
    for (std::size_t i = 0; i < devices.size(); ++i)
        for (std::size_t j = i + 1; j < devices.size(); ++j) EXPECT_NE(devices[i], devices[j]) << i << " " << j;
    // The grips: five places each, over the dialog's radio buttons.
    const auto grips1 = posture_picture(FIGURANTO_TEST_DATA_DIR, "HANDPOS1");
    const auto grips2 = posture_picture(FIGURANTO_TEST_DATA_DIR, "HANDPOS2");
    ASSERT_TRUE(grips1 && grips2);
    EXPECT_GT(ink(*grips1), 1000);
    EXPECT_NE(*grips1, *grips2);
    // HANDPOS2's fifth place ("Current Posture") is empty; HANDPOS1's is not.
    auto fifth_ink = [](const Bitmap& b) {
        int n = 0;
        for (int y = 0; y < b.height; ++y)
            for (int x = 4 * b.width / 5; x < b.width; ++x) n += b.pixels[std::size_t(y * b.width + x)] != kRgbWhite;
        return n;
    };
    EXPECT_GT(fifth_ink(*grips1), 100);
    EXPECT_EQ(fifth_ink(*grips2), 0);
    EXPECT_FALSE(posture_picture("/nonexistent", "HANDPOS1").has_value());
    EXPECT_FALSE(posture_picture("/nonexistent", "WCHAIR").has_value());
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
    for (const char* name : {"WCHAIR", "WALKER", "CRUTCH", "CANE"})
        pictures.push_back(*posture_picture(FIGURANTO_TEST_DATA_DIR, name));
    for (const char* name : {"HANDPOS1", "HANDPOS2"})
        pictures.push_back(*posture_picture(FIGURANTO_TEST_DATA_DIR, name));
    // Both wide pictures on top, the lifting postures eight a row below,
    // the devices at the bottom.
    const int lift = pictures[2].width, gap = 4;
    const int device_w = pictures[31].width, device_h = pictures[31].height;
    const int width = std::max(2 * pictures[0].width + gap, 8 * (lift + gap));
    const int hands_h = pictures[35].height;
    const int height = pictures[0].height + gap + 4 * (lift + gap) + device_h + 2 * (hands_h + gap);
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
    for (int i = 0; i < 4; ++i)
        put(pictures[std::size_t(31 + i)], i * (device_w + gap), pictures[0].height + gap + 4 * (lift + gap));
    for (int i = 0; i < 2; ++i)
        put(pictures[std::size_t(35 + i)], 0,
            pictures[0].height + gap + 4 * (lift + gap) + device_h + gap + i * (hands_h + gap));
    ASSERT_TRUE(bitmap_write_png(sheet, sheet_path).ok);
}

}  // namespace
}  // namespace fg

namespace fg {
namespace {

// With FIGURANTO_RANGE_GRID_PICTURE=<file.png> set, a figure reaching
// forward with all four range-of-motion grids on, seen from the user view,
// for looking the grids over.
TEST(RangeGridPicture, AllFourGrids) {
    const char* path = std::getenv("FIGURANTO_RANGE_GRID_PICTURE");
    if (!path) GTEST_SKIP() << "set FIGURANTO_RANGE_GRID_PICTURE to write the picture";
    Drawing drawing;
    FigureContext figures(drawing, FIGURANTO_TEST_DATA_DIR);
    figures.selection.posture = 3;
    ObjectRecord* figure = figure_place(figures, Vec3{0, 0, 0}, false);
    ASSERT_NE(figure, nullptr);
    figure_stand_on_floor(*figure);
    figure_set_overlays(*figure, 0x0F);
    constexpr int width = 640, height = 480;
    Views views;
    views.drawing = &drawing;
    views.metrics.full_client_width = width + views.metrics.palette_width + views.metrics.vscroll_width;
    views.metrics.full_client_height =
        height + 2 * views.metrics.dialog_base_height + views.metrics.hscroll_height + views.metrics.menu_height + 2;
    views.settings.user_view_angles = {20, 35, 0};
    const int types[] = {kViewUser};
    views_layout(views, 1, types, kRenderQuick, Vec3{0, 40, 0}, 150,
                 {0, 0, width + views.metrics.vscroll_width, height + views.metrics.hscroll_height});
    View* head = views_head(views);
    ASSERT_NE(head, nullptr);
    PaintContext context{views, drawing, {}, nullptr, {}};
    context.selection_marks = false;
    const Bitmap picture = paint_view_picture(context, *head, width, height);
    views_destroy_all(views);
    ASSERT_TRUE(bitmap_write_png(picture, path).ok);
}

}  // namespace
}  // namespace fg
