#pragma once
// Printing: the print dialog, the default printer, and a printer device
// with documents and pages. Each page is a white raster canvas in printer
// pixels, drawn with the same canvas calls as the screen, or filled band by
// band with pixels (an image), and sent to the printer when the page ends.

#include <memory>
#include <optional>
#include <string>

#include "platform/canvas.h"

namespace fg {

struct PrinterInfo {
    std::string device;  // the printer's name
    std::string driver;  // make and model, as the system reports it
    std::string port;
};

struct PageMetrics {
    int width_px = 0;  // the printable area
    int height_px = 0;
    double dots_per_mm_x = 0.0;
    double dots_per_mm_y = 0.0;
};

class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;
    // Copies the user asked for; the program prints each as its own document.
    virtual int copies() const = 0;
    virtual PageMetrics page_metrics() const = 0;
    virtual bool document_start(const std::string& name) = 0;
    // The canvas of a new, white page; none when the printer refuses.
    virtual Canvas* page_start() = 0;
    // Puts a band of pixels on the page started last, one printer pixel
    // each, its top-left corner at `at`; false when the printer refuses it.
    virtual bool page_band(const Bitmap& pixels, ScreenPoint at) = 0;
    virtual bool page_end() = 0;
    virtual bool document_end() = 0;
    // Ends the document early, keeping what was printed (a cancelled job).
    virtual void document_abort() = 0;
};

class PrintService {
public:
    virtual ~PrintService() = default;
    virtual std::optional<PrinterInfo> print_default_printer() const = 0;
    // Shows the print dialog; none when cancelled or when there is no printer.
    virtual std::unique_ptr<PrinterDevice> print_dialog_run() = 0;
    // The default printer with its own settings, without a dialog.
    virtual std::unique_ptr<PrinterDevice> print_default_device() = 0;
};

}  // namespace fg
