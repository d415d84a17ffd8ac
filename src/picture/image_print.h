#pragma once
// An image on a printed page: at 0.8 of its size on the screen, 20 mm from
// the page's left and top edges, sent to the printer band by band so that a
// job can be cancelled part-way through a page.

#include <functional>

#include "platform/bitmap.h"
#include "platform/print_service.h"
#include "platform/screen_metrics.h"

namespace fg {

// Printer rows sent at a time; the job may stop between two bands.
inline constexpr int kPrintBandRows = 256;
// An image prints at this part of its size on the screen, this far from
// the page's left and top edges.
inline constexpr double kImagePrintScale = 0.8;
inline constexpr double kImageMarginMm = 20.0;

struct ImagePlacement {
    double sx = 1.0;  // printer pixels per image pixel
    double sy = 1.0;
    ScreenRect target;  // in printer pixels
};

ImagePlacement image_print_placement(const PageMetrics& page, const ScreenMetrics& screen, int image_width,
                                     int image_height);

// The image's pixel that prints at page pixel (x, y) inside the target:
// column (x - left) / sx and row (y - top) / sy, truncated (our images are
// stored top-down; counted from the bottom of a bottom-up bitmap this is
// row height - 1 - that).
ScreenPoint image_print_source(const ImagePlacement& p, int x, int y);

// The part of the target inside page rows [band_top, band_top + rows),
// filled from the image; `at` is where it goes. Empty pixels when the band
// misses the target.
struct ImageBand {
    ScreenPoint at;
    Bitmap pixels;
};
ImageBand image_print_band(const Bitmap& image, const ImagePlacement& p, int band_top, int rows);

enum class BandedPrintEnd { Done, Cancelled, TransferFailed };

// Sends the page's bands from the top, down to the target's last row, onto
// the page the printer has started. After each band `go_on` runs (the job's
// cancellation hook); false stops before the next band.
BandedPrintEnd image_print_bands(PrinterDevice& printer, const Bitmap& image, const ImagePlacement& p,
                                 const std::function<bool()>& go_on);

}  // namespace fg
