#include "platform/qt/qt_print.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

#include "platform/qt/qt_image.h"
#include "platform/raster/raster_canvas.h"

namespace fg {

namespace {

class QtPrinterDevice : public PrinterDevice {
public:
    QtPrinterDevice(std::unique_ptr<QPrinter> printer, int copies)
        : printer_(std::move(printer)), copies_(std::max(1, copies)) {
        printer_->setResolution(kPrintDotsPerInch);
        // Copies are printed by the program as separate documents.
        printer_->setCopyCount(1);
    }
    ~QtPrinterDevice() override { document_abort(); }

    int copies() const override { return copies_; }

    PageMetrics page_metrics() const override {
        const QRect page = printer_->pageLayout().paintRectPixels(printer_->resolution());
        const double dots_per_mm = printer_->resolution() / 25.4;
        return PageMetrics{page.width(), page.height(), dots_per_mm, dots_per_mm};
    }

    bool document_start(const std::string& name) override {
        if (painter_.isActive()) return false;
        printer_->setDocName(QString::fromStdString(name));
        first_page_ = true;
        in_document_ = true;
        return true;
    }

    Canvas* page_start() override {
        if (!in_document_ || page_) return nullptr;
        if (first_page_) {
            // The painter starts the printer's document at its first page.
            if (!painter_.begin(printer_.get())) return nullptr;
            first_page_ = false;
        } else if (!printer_->newPage()) {
            return nullptr;
        }
        const PageMetrics m = page_metrics();
        page_.emplace(m.width_px, m.height_px, kRgbWhite);
        return &*page_;
    }

    bool page_band(const Bitmap& pixels, ScreenPoint at) override {
        if (!page_) return false;
        page_->draw_bitmap_at(pixels, at, BlitMode::Copy);
        return true;
    }

    bool page_end() override {
        if (!page_) return false;
        // Qt's PDF engine (the print path on Linux) masks out a page of
        // RGBX pixels as if it were transparent: the page goes as RGB32.
        painter_.drawImage(QPoint(0, 0), qt_image_view(page_->bitmap()).convertToFormat(QImage::Format_RGB32));
        page_.reset();
        return true;
    }

    bool document_end() override {
        if (!in_document_) return false;
        if (page_) page_end();
        in_document_ = false;
        return !painter_.isActive() || painter_.end();
    }

    void document_abort() override {
        if (!in_document_) return;
        if (page_) page_end();
        in_document_ = false;
        if (painter_.isActive()) painter_.end();
    }

private:
    std::unique_ptr<QPrinter> printer_;
    int copies_;
    QPainter painter_;
    std::optional<RasterCanvas> page_;
    bool first_page_ = true;
    bool in_document_ = false;
};

}  // namespace

std::unique_ptr<PrinterDevice> qt_printer_device(std::unique_ptr<QPrinter> printer, int copies) {
    return std::make_unique<QtPrinterDevice>(std::move(printer), copies);
}

std::unique_ptr<PrinterDevice> qt_pdf_printer_device(const QString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return qt_printer_device(std::move(printer), 1);
}

std::optional<PrinterInfo> QtPrintService::print_default_printer() const {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return std::nullopt;
    return PrinterInfo{info.printerName().toStdString(), info.makeAndModel().toStdString(), {}};
}

std::unique_ptr<PrinterDevice> QtPrintService::print_dialog_run() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), owner_);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    const int copies = printer->copyCount();
    return qt_printer_device(std::move(printer), copies);
}

std::unique_ptr<PrinterDevice> QtPrintService::print_default_device() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    return qt_printer_device(std::make_unique<QPrinter>(info, QPrinter::HighResolution), 1);
}

bool QtClipboard::clipboard_set_picture(const Bitmap& picture) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || picture.width <= 0 || picture.height <= 0) return false;
    clipboard->setImage(qt_image_copy(picture));
    return true;
}

}  // namespace fg
