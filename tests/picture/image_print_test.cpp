// An image on a printed page: placed at 0.8 of its screen size 20 mm in,
// each page pixel taken from the right image pixel, sent in bands, and
// stopped between bands.

#include <gtest/gtest.h>

#include "picture/image_print.h"
#include "platform/headless/headless_print.h"

namespace fg {
namespace {

// 10 printer dots a millimetre against a 96 dpi screen: sx = sy = 2.1167,
// the margins 200 dots.
constexpr PageMetrics kPage{2100, 2970, 10.0, 10.0};

Rgb pixel_of(int x, int y) { return rgb_pack(std::uint8_t(40 * x + 1), std::uint8_t(5 * y + 1), 7); }

Bitmap known_image(int width, int height) {
    Bitmap b = bitmap_make(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap_set(b, x, y, pixel_of(x, y));
    return b;
}

TEST(ImagePrint, PlacesTheImageAtFourFifthsOfItsScreenSize) {
    const ImagePlacement p = image_print_placement(kPage, ScreenMetrics{}, 5, 40);
    EXPECT_NEAR(p.sx, 10.0 / (96 / 25.4) * 0.8, 1e-12);
    EXPECT_EQ(p.target, (ScreenRect{200, 200, 210, 284}));  // 5 x 2.1167 and 40 x 2.1167, truncated
}

struct PagePixel {
    int x, y;
    int src_x, src_y;  // -1: left white
};

TEST(ImagePrint, EveryBandTakesTheImagePixelsItCovers) {
    std::vector<PrintedDocument> out;
    RecordingPrinter printer(kPage, 1, out);
    const Bitmap image = known_image(5, 40);
    const ImagePlacement p = image_print_placement(kPage, ScreenMetrics{}, 5, 40);
    ASSERT_TRUE(printer.document_start("ZERUV DIALOG BOX"));
    ASSERT_NE(printer.page_start(), nullptr);
    int polls = 0;
    EXPECT_EQ(image_print_bands(printer, image, p, [&] { return ++polls > 0; }), BandedPrintEnd::Done);
    ASSERT_TRUE(printer.document_end());
    EXPECT_EQ(polls, 2) << "one poll after each band down to the image's bottom";
    // The image's rows cross the second band's top at page row 256.
    ASSERT_EQ(out[0].bands.size(), 2u);
    EXPECT_EQ(out[0].bands[0], (ScreenRect{200, 200, 210, 256}));
    EXPECT_EQ(out[0].bands[1], (ScreenRect{200, 256, 210, 284}));

    const Bitmap& page = out[0].pages.at(0);
    const PagePixel cases[] = {
        {200, 200, 0, 0}, {202, 200, 0, 0},    // 2 / 2.1167 is still column 0
        {203, 200, 1, 0}, {209, 283, 4, 39},   // the last pixel: 9 / 2.1167, 83 / 2.1167
        {205, 255, 2, 25}, {205, 256, 2, 26},  // 55 / 2.1167 = 25.98; 56 / 2.1167 = 26.46
        {199, 200, -1, -1}, {210, 200, -1, -1}, {200, 199, -1, -1}, {200, 284, -1, -1},
    };
    for (const PagePixel& c : cases)
        EXPECT_EQ(bitmap_get(page, c.x, c.y), c.src_x < 0 ? kRgbWhite : pixel_of(c.src_x, c.src_y))
            << c.x << "," << c.y;
}

TEST(ImagePrint, StopsAfterTheBandWhereTheJobWasCancelledOrRefused) {
    std::vector<PrintedDocument> out;
    const PageMetrics tall{2100, 2970, 10.0, 10.0};
    const Bitmap image = known_image(300, 400);  // rows 200 to 1046: four bands
    const ImagePlacement p = image_print_placement(tall, ScreenMetrics{}, image.width, image.height);

    RecordingPrinter printer(tall, 1, out);
    printer.document_start("cancelled");
    printer.page_start();
    int polls = 0;
    EXPECT_EQ(image_print_bands(printer, image, p, [&] { return ++polls < 2; }), BandedPrintEnd::Cancelled);
    EXPECT_EQ(out.back().bands.size(), 2u);
    printer.document_abort();
    // Page (300, 511): column 100 / 2.1167 = 47, row 311 / 2.1167 = 146.
    EXPECT_EQ(bitmap_get(out.back().pages.at(0), 300, 511), pixel_of(47, 146)) << "the second band is printed";
    EXPECT_EQ(bitmap_get(out.back().pages.at(0), 300, 600), kRgbWhite) << "nothing after the cancelled band";

    RecordingPrinter refusing(tall, 1, out, PrinterFaults{1});
    refusing.document_start("refused");
    refusing.page_start();
    polls = 0;
    EXPECT_EQ(image_print_bands(refusing, image, p, [&] { return ++polls > 0; }), BandedPrintEnd::TransferFailed);
    EXPECT_EQ(out.back().bands.size(), 1u);
    EXPECT_EQ(polls, 1);
}

}  // namespace
}  // namespace fg
