#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdlib>

#include "picture/image_print.h"
#include "platform/qt/qt_print.h"

namespace fg {
namespace {

TEST(QtPrinting, WritesEveryPageToAPdf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("drawing.pdf");
    auto printer = qt_pdf_printer_device(path);
    const PageMetrics m = printer->page_metrics();
    // An A4 page at the print resolution, less the printer's margins.
    EXPECT_NEAR(m.dots_per_mm_x, kPrintDotsPerInch / 25.4, 1e-9);
    EXPECT_GT(m.width_px, 2000);
    EXPECT_LT(m.width_px, 2600);
    EXPECT_GT(m.height_px, m.width_px);

    ASSERT_TRUE(printer->document_start("ZERUV DRAWING"));
    for (int page = 0; page < 2; ++page) {
        Canvas* canvas = printer->page_start();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->width(), m.width_px);
        canvas->set_pen(Pen{PenStyle::Solid, 3, kRgbBlack});
        canvas->move_to({100, 100});
        canvas->line_to({1000, 1000});
        ASSERT_TRUE(printer->page_end());
    }
    ASSERT_TRUE(printer->document_end());

    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
}

// Four quadrants of known colours, printed band by band into Qt's own PDF
// and read back by poppler: the picture is where the placement says, at
// 0.8 of its screen size, each quadrant in its colour.
TEST(QtPrinting, AnImagePrintsBandByBandWhereItBelongs) {
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("image.pdf");
    constexpr Rgb kQuadrants[2][2] = {{rgb_pack(255, 0, 0), rgb_pack(0, 0, 255)},
                                      {rgb_pack(0, 160, 0), rgb_pack(0, 0, 0)}};
    Bitmap image = bitmap_make(60, 200);  // tall enough to cross a band
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) bitmap_set(image, x, y, kQuadrants[y >= 100][x >= 30]);

    auto printer = qt_pdf_printer_device(path);
    const ImagePlacement p = image_print_placement(printer->page_metrics(), ScreenMetrics{}, image.width, image.height);
    // 300 printer dots an inch against 96 on the screen, at 0.8: 2.5 each.
    EXPECT_EQ(p.target, (ScreenRect{236, 236, 386, 736}));
    ASSERT_TRUE(printer->document_start("ZERUV DIALOG BOX"));
    ASSERT_NE(printer->page_start(), nullptr);
    int bands = 0;
    EXPECT_EQ(image_print_bands(*printer, image, p, [&] { return ++bands > 0; }), BandedPrintEnd::Done);
    EXPECT_EQ(bands, 3);
    ASSERT_TRUE(printer->document_end());

    const QString stem = dir.filePath("page");
    const std::string command = "pdftoppm -r " + std::to_string(kPrintDotsPerInch) + " -f 1 -l 1 '" +
                                path.toStdString() + "' '" + stem.toStdString() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    QImage page(stem + "-1.ppm");
    ASSERT_FALSE(page.isNull());
    // The printed picture starts at the printable area's corner.
    QPrinter reference(QPrinter::HighResolution);
    reference.setOutputFormat(QPrinter::PdfFormat);
    reference.setResolution(kPrintDotsPerInch);
    const QPoint origin = reference.pageLayout().paintRectPixels(kPrintDotsPerInch).topLeft();

    int left = page.width(), right = -1, top = page.height(), bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixelColor(x, y).lightness() < 200) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_NEAR(left, origin.x() + p.target.left, 1);
    EXPECT_NEAR(right + 1, origin.x() + p.target.right, 1);
    EXPECT_NEAR(top, origin.y() + p.target.top, 1);
    EXPECT_NEAR(bottom + 1, origin.y() + p.target.bottom, 1);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            // The middle of each quadrant: a quarter and three quarters across and down.
            const int x = origin.x() + p.target.left + (1 + 2 * column) * rect_width(p.target) / 4;
            const int y = origin.y() + p.target.top + (1 + 2 * row) * (p.target.bottom - p.target.top) / 4;
            const QColor c = page.pixelColor(x, y);
            const Rgb want = kQuadrants[row][column];
            EXPECT_NEAR(c.red(), rgb_r(want), 8) << row << column;
            EXPECT_NEAR(c.green(), rgb_g(want), 8) << row << column;
            EXPECT_NEAR(c.blue(), rgb_b(want), 8) << row << column;
        }
}

TEST(QtClipboard, HoldsTheLastPicture) {
    QtClipboard clipboard;
    Bitmap picture = bitmap_make(7, 5, rgb_pack(10, 200, 30));
    ASSERT_TRUE(clipboard.clipboard_set_picture(picture));
    const QImage image = QGuiApplication::clipboard()->image();
    ASSERT_EQ(image.size(), QSize(7, 5));
    EXPECT_EQ(image.pixelColor(3, 2), QColor(10, 200, 30));
    EXPECT_FALSE(clipboard.clipboard_set_picture(Bitmap{}));
}

}  // namespace
}  // namespace fg
