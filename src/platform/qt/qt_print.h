#pragma once
// Printing through QPrinter, and the clipboard through QClipboard.

#include <QString>
#include <memory>

#include "platform/clipboard_service.h"
#include "platform/print_service.h"

class QPrinter;
class QWidget;

namespace fg {

// Page pictures are rendered at this resolution: fine enough for print, and
// an A4 page stays near 35 MB of pixels.
inline constexpr int kPrintDotsPerInch = 300;

// A printer device over a QPrinter it owns.
std::unique_ptr<PrinterDevice> qt_printer_device(std::unique_ptr<QPrinter> printer, int copies);
// A device that writes a PDF file instead of printing (tests, and saving a
// print to a file).
std::unique_ptr<PrinterDevice> qt_pdf_printer_device(const QString& path);

class QtPrintService : public PrintService {
public:
    explicit QtPrintService(QWidget* owner) : owner_(owner) {}
    std::optional<PrinterInfo> print_default_printer() const override;
    std::unique_ptr<PrinterDevice> print_dialog_run() override;
    std::unique_ptr<PrinterDevice> print_default_device() override;

private:
    QWidget* owner_;
};

class QtClipboard : public ClipboardService {
public:
    bool clipboard_set_picture(const Bitmap& picture) override;
};

}  // namespace fg
