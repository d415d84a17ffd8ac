#include <gtest/gtest.h>

#include "platform/headless/headless_print.h"

namespace fg {
namespace {

TEST(RecordingPrinter, KeepsEachDocumentsPagesAsDrawn) {
    HeadlessPrintService printing;
    auto printer = printing.print_dialog_run();
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->page_start(), nullptr) << "no page outside a document";
    ASSERT_TRUE(printer->document_start("ZERUV DRAWING"));
    EXPECT_FALSE(printer->document_start("again")) << "documents do not nest";
    for (int page = 0; page < 2; ++page) {
        Canvas* canvas = printer->page_start();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(printer->page_start(), nullptr) << "one page at a time";
        canvas->set_pen(Pen{PenStyle::Solid, 1, kRgbBlack});
        canvas->move_to({10, 10 + page});
        canvas->line_to({20, 10 + page});
        EXPECT_TRUE(printer->page_end());
    }
    EXPECT_TRUE(printer->document_end());
    ASSERT_EQ(printing.documents.size(), 1u);
    const PrintedDocument& doc = printing.documents[0];
    EXPECT_EQ(doc.name, "ZERUV DRAWING");
    EXPECT_TRUE(doc.completed);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(bitmap_get(doc.pages[0], 15, 10), kRgbBlack);
    EXPECT_EQ(bitmap_get(doc.pages[0], 15, 11), kRgbWhite);
    EXPECT_EQ(bitmap_get(doc.pages[1], 15, 11), kRgbBlack);
}

TEST(RecordingPrinter, AbortKeepsWhatWasPrintedButIsNotCompleted) {
    HeadlessPrintService printing;
    auto printer = printing.print_default_device();
    ASSERT_TRUE(printer->document_start("ZERUV DIALOG BOX"));
    ASSERT_NE(printer->page_start(), nullptr);
    printer->document_abort();
    ASSERT_EQ(printing.documents.size(), 1u);
    EXPECT_FALSE(printing.documents[0].completed);
    EXPECT_EQ(printing.documents[0].pages.size(), 1u);
    EXPECT_FALSE(printer->document_end());
}

TEST(HeadlessPrintService, CancelledDialogOrNoPrinterGivesNoDevice) {
    HeadlessPrintService printing;
    printing.dialog_cancels = true;
    EXPECT_EQ(printing.print_dialog_run(), nullptr);
    printing.dialog_cancels = false;
    printing.default_printer.reset();
    EXPECT_EQ(printing.print_dialog_run(), nullptr);
    EXPECT_EQ(printing.print_default_device(), nullptr);
}

}  // namespace
}  // namespace fg
