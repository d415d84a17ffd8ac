#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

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
