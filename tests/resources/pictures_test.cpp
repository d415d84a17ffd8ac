#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/dialog_template.h"
#include "platform/raster/png_io.h"
#include "platform/raster/raster_canvas.h"
#include "resources/dialogs/program_dialogs.h"
#include "resources/pictures/pictures.h"

namespace fg {
namespace {

constexpr Rgb kButtonFace = rgb_pack(192, 192, 192);

struct Expected {
    std::string name;
    int width;
    int height;
};

// Every picture the shell, the About box and the view tools ask for, with
// the size they lay it out for.
std::vector<Expected> expected_pictures() {
    std::vector<Expected> all;
    for (int n = 1; n <= 42; ++n) {
        if (n == 40) continue;
        const bool tall = n <= 22 || n == 39;
        all.push_back({"FGICON" + std::to_string(n), 28, tall ? 26 : 16});
    }
    all.push_back({"SELECT", 28, 26});
    all.push_back({"FGWIN", 32, 32});
    all.push_back({"FGWIN16", 16, 16});
    all.push_back({"FGPLOGO", 480, 270});
    all.push_back({"GOODBYE", 480, 270});
    all.push_back({"DEVERI", 160, 100});
    all.push_back({"CAMERA", 24, 24});
    all.push_back({"LIGHT", 24, 24});
    all.push_back({"UP", 11, 8});
    all.push_back({"DOWN", 11, 8});
    for (const char* name : {"ANIARROW", "ANI_ESC", "ANIMINUS", "ANIRETUR", "ANITIME"}) all.push_back({name, 20, 16});
    return all;
}

int pixels_differing_from(const Bitmap& b, Rgb fill) {
    int n = 0;
    for (Rgb p : b.pixels) n += p != fill;
    return n;
}

TEST(Pictures, EveryNamedPictureHasItsDesignSizeAndIsDrawnTheSameEachTime) {
    const auto expected = expected_pictures();
    EXPECT_EQ(picture_names().size(), expected.size());
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const auto first = picture_find(e.name);
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(first->width, e.width);
        EXPECT_EQ(first->height, e.height);
        EXPECT_EQ(first->pixels.size(), static_cast<std::size_t>(e.width * e.height));
        EXPECT_EQ(picture_find(e.name), first);
        // Not an empty picture: a good share of it differs from its corner colour.
        EXPECT_GT(pixels_differing_from(*first, first->pixels.front()), e.width * e.height / 12);
    }
}

TEST(Pictures, UnknownOrMisspelledNamesGiveNone) {
    for (const char* name : {"", "FGICON", "FGICON0", "FGICON40", "FGICON43", "FGICON01", "fgicon1", "FGICON1 ",
                             "select", "FGWIN32", "PENCILCUR", "NOSUCHBITMAP"})
        EXPECT_FALSE(picture_find(name).has_value()) << '"' << name << '"';
}

TEST(Pictures, PaletteFacesSitOnTheButtonGreyAndAreAllDifferent) {
    std::set<std::vector<Rgb>> seen;
    for (const Expected& e : expected_pictures()) {
        if (e.name.rfind("FGICON", 0) != 0 && e.name != "SELECT") continue;
        SCOPED_TRACE(e.name);
        const Bitmap b = *picture_find(e.name);
        // The face shows at its edges, so the button's bevel frames the picture.
        EXPECT_EQ(bitmap_get(b, 0, 0), kButtonFace);
        EXPECT_EQ(bitmap_get(b, b.width - 1, b.height - 1), kButtonFace);
        EXPECT_TRUE(seen.insert(b.pixels).second) << "looks exactly like another face";
    }
    EXPECT_EQ(seen.size(), 42u);
}

TEST(Pictures, MarkersKeepTheirBackgroundBlackForXorAndMarkTheCentre) {
    for (const char* name : {"CAMERA", "LIGHT"}) {
        SCOPED_TRACE(name);
        const Bitmap b = *picture_find(name);
        EXPECT_EQ(bitmap_get(b, 0, 0), kRgbBlack);
        EXPECT_NE(bitmap_get(b, b.width / 2, b.height / 2), kRgbBlack);
    }
}

TEST(CursorPictures, HaveTheirHotSpotInsideAndTheTransparentKey) {
    EXPECT_EQ(cursor_picture_names().size(), 3u);
    for (std::string_view name : cursor_picture_names()) {
        SCOPED_TRACE(name);
        const auto cursor = cursor_picture_find(name);
        ASSERT_TRUE(cursor.has_value());
        EXPECT_EQ(cursor->bitmap.width, 32);
        EXPECT_EQ(cursor->bitmap.height, 32);
        EXPECT_TRUE(bitmap_contains(cursor->bitmap, cursor->hot_spot.x, cursor->hot_spot.y));
        // The hot spot is on the drawn part, not on a see-through pixel.
        EXPECT_NE(bitmap_get(cursor->bitmap, cursor->hot_spot.x, cursor->hot_spot.y), kPictureTransparentKey);
        const int see_through =
            static_cast<int>(32 * 32) - pixels_differing_from(cursor->bitmap, kPictureTransparentKey);
        EXPECT_GT(see_through, 32 * 32 / 4);
        EXPECT_LT(see_through, 32 * 32 - 32 * 32 / 8);
        EXPECT_EQ(cursor_picture_find(name)->bitmap, cursor->bitmap);
    }
    EXPECT_FALSE(cursor_picture_find("PENCIL").has_value());
    EXPECT_FALSE(cursor_picture_find("FGWIN").has_value());
}

TEST(AboutBox, TemplateIsSoundAndShowsBothPicturesAndOk) {
    DialogTemplateRegistry registry;
    ASSERT_TRUE(program_dialogs_add(registry));
    const DialogTemplate* about = dialog_template_find(registry, "ABOUTFG");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(dialog_template_check(*about).empty());
    EXPECT_EQ(about->caption, "About FigurantoPRO");
    for (auto [id, picture] : {std::pair{110, "FGWIN"}, std::pair{111, "DEVERI"}}) {
        const ControlTemplate* button = dialog_control(*about, id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->kind, ControlKind::BitmapButton);
        EXPECT_EQ(button->text, picture);
        EXPECT_TRUE(picture_find(button->text).has_value());
    }
    ASSERT_NE(dialog_control(*about, 1), nullptr);
    EXPECT_EQ(dialog_default_button(*about), 1);
}

// --- Contact sheet ------------------------------------------------------------
// With FIGURANTO_PICTURE_SHEET=<file.png> set, lays every picture out with its
// name under it (the small ones doubled) and writes the sheet there, for
// looking the set over; the normal run writes nothing.

Bitmap doubled(const Bitmap& b) {
    Bitmap out = bitmap_make(b.width * 2, b.height * 2);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) bitmap_set(out, x, y, bitmap_get(b, x / 2, y / 2));
    return out;
}

Bitmap contact_sheet() {
    constexpr int kWidth = 1000;
    RasterCanvas sheet(kWidth, 1400, rgb_pack(236, 236, 236));
    int x = 10, y = 10, row_height = 0;
    auto place = [&](const Bitmap& b, std::string_view label) {
        const int cell_w = std::max(b.width, sheet.text_extent(label).width) + 14;
        if (x + cell_w > kWidth) {
            x = 10;
            y += row_height + 8;
            row_height = 0;
        }
        sheet.draw_bitmap_at(b, {x, y}, BlitMode::Copy);
        sheet.set_background_mode(BackgroundMode::Transparent);
        sheet.text_out({x, y + b.height + 2}, label);
        row_height = std::max(row_height, b.height + 16);
        x += cell_w;
    };
    for (std::string_view name : picture_names()) {
        const Bitmap b = *picture_find(name);
        place(b.width <= 32 ? doubled(b) : b, name);
    }
    for (std::string_view name : cursor_picture_names()) place(doubled(cursor_picture_find(name)->bitmap), name);
    Bitmap out = sheet.bitmap();
    bitmap_resize(out, kWidth, y + row_height + 10);
    return out;
}

TEST(PictureSheet, WritesTheContactSheetWhenAsked) {
    const char* path = std::getenv("FIGURANTO_PICTURE_SHEET");
    if (path == nullptr || *path == '\0') GTEST_SKIP() << "set FIGURANTO_PICTURE_SHEET=<file.png> to write the sheet";
    const FileResult written = bitmap_write_png(contact_sheet(), path);
    EXPECT_TRUE(written.ok) << written.error;
}

}  // namespace
}  // namespace fg
