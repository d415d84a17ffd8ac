#pragma once
// A printer that keeps its pages as pictures, and a clipboard that keeps
// the last picture, for tests and the command-line tool.

#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard_service.h"
#include "platform/print_service.h"
#include "platform/raster/raster_canvas.h"

namespace fg {

struct PrintedDocument {
    std::string name;
    std::vector<Bitmap> pages;
    bool completed = false;  // ended normally rather than aborted
    std::vector<ScreenRect> bands;  // where each band of pixels went, in order
};

// What a recording printer refuses, for tests of a job's failures.
struct PrinterFaults {
    int band_refused = -1;  // this band of a document (counted from 0) and the rest
};

class RecordingPrinter : public PrinterDevice {
public:
    RecordingPrinter(PageMetrics metrics, int copies, std::vector<PrintedDocument>& out, PrinterFaults faults = {});
    int copies() const override { return copies_; }
    PageMetrics page_metrics() const override { return metrics_; }
    bool document_start(const std::string& name) override;
    Canvas* page_start() override;
    bool page_band(const Bitmap& pixels, ScreenPoint at) override;
    bool page_end() override;
    bool document_end() override;
    void document_abort() override;

private:
    PageMetrics metrics_;
    int copies_;
    std::vector<PrintedDocument>& out_;
    PrinterFaults faults_;
    std::optional<RasterCanvas> page_;
    bool in_document_ = false;
};

class HeadlessPrintService : public PrintService {
public:
    std::optional<PrinterInfo> print_default_printer() const override { return default_printer; }
    std::unique_ptr<PrinterDevice> print_dialog_run() override;
    std::unique_ptr<PrinterDevice> print_default_device() override;

    std::optional<PrinterInfo> default_printer = PrinterInfo{"Test Printer", "Recording", "memory"};
    // A small page keeps tests light: 1 dot per millimetre on A4.
    PageMetrics metrics{210, 297, 1.0, 1.0};
    bool dialog_cancels = false;  // the "user" cancels the print dialog
    int dialog_copies = 1;
    PrinterFaults faults;  // of every device made from now on
    std::vector<PrintedDocument> documents;  // everything printed
};

class HeadlessClipboard : public ClipboardService {
public:
    bool clipboard_set_picture(const Bitmap& p) override {
        picture = p;
        return true;
    }
    std::optional<Bitmap> picture;
};

}  // namespace fg
