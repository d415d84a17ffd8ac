#include "platform/headless/headless_print.h"

namespace fg {

RecordingPrinter::RecordingPrinter(PageMetrics metrics, int copies, std::vector<PrintedDocument>& out,
                                   PrinterFaults faults)
    : metrics_(metrics), copies_(copies), out_(out), faults_(faults) {}

bool RecordingPrinter::document_start(const std::string& name) {
    if (in_document_) return false;
    out_.push_back(PrintedDocument{name, {}, false, {}});
    in_document_ = true;
    return true;
}

Canvas* RecordingPrinter::page_start() {
    if (!in_document_ || page_) return nullptr;
    page_.emplace(metrics_.width_px, metrics_.height_px, kRgbWhite);
    return &*page_;
}

bool RecordingPrinter::page_band(const Bitmap& pixels, ScreenPoint at) {
    if (!page_) return false;
    std::vector<ScreenRect>& bands = out_.back().bands;
    if (faults_.band_refused >= 0 && int(bands.size()) >= faults_.band_refused) return false;
    page_->draw_bitmap_at(pixels, at, BlitMode::Copy);
    bands.push_back(ScreenRect{at.x, at.y, at.x + pixels.width, at.y + pixels.height});
    return true;
}

bool RecordingPrinter::page_end() {
    if (!page_) return false;
    out_.back().pages.push_back(page_->bitmap());
    page_.reset();
    return true;
}

bool RecordingPrinter::document_end() {
    if (!in_document_) return false;
    if (page_) page_end();
    out_.back().completed = true;
    in_document_ = false;
    return true;
}

void RecordingPrinter::document_abort() {
    if (!in_document_) return;
    if (page_) page_end();
    in_document_ = false;
}

std::unique_ptr<PrinterDevice> HeadlessPrintService::print_dialog_run() {
    if (dialog_cancels || !default_printer) return nullptr;
    return std::make_unique<RecordingPrinter>(metrics, dialog_copies, documents, faults);
}

std::unique_ptr<PrinterDevice> HeadlessPrintService::print_default_device() {
    if (!default_printer) return nullptr;
    return std::make_unique<RecordingPrinter>(metrics, 1, documents, faults);
}

}  // namespace fg
