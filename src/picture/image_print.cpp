/*
 * Places an image on a printed page and sends it in horizontal strips. The placement fixes the
 * scale and target rectangle once; each strip is then sampled from the image through that same
 * mapping, so neighbouring strips join without a seam. Only one strip of printer pixels is built
 * at a time.
 */
#include "picture/image_print.h"

#include <algorithm>

namespace fg {

namespace {
constexpr double kMmPerInch = 25.4;
}  // namespace

ImagePlacement image_print_placement(const PageMetrics& page, const ScreenMetrics& screen, int image_width,
                                     int image_height) {
    const double screen_x = screen.dots_per_inch_x / kMmPerInch, screen_y = screen.dots_per_inch_y / kMmPerInch;
    ImagePlacement p;
    // With a 96 dpi screen and a 300 dpi printer this is 3.125 * 0.8 = 2.5, so 100 image pixels
    // span 250 printer pixels.
    p.sx = page.dots_per_mm_x / screen_x * kImagePrintScale;
    p.sy = page.dots_per_mm_y / screen_y * kImagePrintScale;
    const int left = static_cast<int>(page.dots_per_mm_x * kImageMarginMm);
    const int top = static_cast<int>(page.dots_per_mm_y * kImageMarginMm);
    p.target = ScreenRect{left, top, left + static_cast<int>(image_width * p.sx),
                          top + static_cast<int>(image_height * p.sy)};
    return p;
}

// At a scale of 2.5, target columns 0 to 2 read image column 0, columns 3 and 4 read column 1, and
// column 5 reads column 2.
ScreenPoint image_print_source(const ImagePlacement& p, int x, int y) {
    return ScreenPoint{static_cast<int>((x - p.target.left) / p.sx), static_cast<int>((y - p.target.top) / p.sy)};
}

ImageBand image_print_band(const Bitmap& image, const ImagePlacement& p, int band_top, int rows) {
    const int top = std::max(band_top, p.target.top), bottom = std::min(band_top + rows, p.target.bottom);
    const int width = rect_width(p.target);
    ImageBand band{{p.target.left, top}, {}};
    if (bottom <= top || width <= 0 || image.width <= 0 || image.height <= 0) return band;
    band.pixels = bitmap_make(width, bottom - top);
    for (int y = top; y < bottom; ++y) {
        // The clamp keeps a rounding error at the target's last row from reading past the image;
        // columns are clamped likewise.
        const int sy = std::min(image_print_source(p, p.target.left, y).y, image.height - 1);
        const Rgb* src = image.pixels.data() + std::size_t(sy) * std::size_t(image.width);
        Rgb* dst = band.pixels.pixels.data() + std::size_t(y - top) * std::size_t(width);
        for (int x = p.target.left; x < p.target.right; ++x)
            dst[x - p.target.left] = src[std::min(image_print_source(p, x, y).x, image.width - 1)];
    }
    return band;
}

BandedPrintEnd image_print_bands(PrinterDevice& printer, const Bitmap& image, const ImagePlacement& p,
                                 const std::function<bool()>& go_on) {
    // Bands count from the page top, so with a target top of 472 the first band is empty and
    // nothing is sent for it. The hook still runs then, and also after the last band, where false
    // still reports Cancelled.
    for (int band_top = 0; band_top < p.target.bottom; band_top += kPrintBandRows) {
        const ImageBand band = image_print_band(image, p, band_top, kPrintBandRows);
        if (!band.pixels.pixels.empty() && !printer.page_band(band.pixels, band.at))
            return BandedPrintEnd::TransferFailed;
        if (!go_on()) return BandedPrintEnd::Cancelled;
    }
    return BandedPrintEnd::Done;
}

}  // namespace fg
