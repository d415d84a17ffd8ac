#pragma once
// The capture raster of the sixteen-colour picture files (PCX, GIF): one
// export-colour index (0-15) per pixel, rows from the top, and the four
// bit planes a PCX row is written as.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/bitmap.h"

namespace fg {

struct IndexRaster {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> index;  // width * height, each 0-15
};

// Each pixel as the export colour nearest to it.
IndexRaster capture_raster_from(const Bitmap& picture);
// Whether every pixel is exactly one of the sixteen export colours, or the
// white ground, which the files give as export white.
bool bitmap_in_export_palette(const Bitmap& picture);

// Bytes of one plane row: one bit a pixel, padded to a multiple of 16 pixels.
int capture_plane_row_bytes(int width);
// Row y as four plane rows (plane k holds bit k of each index, the leftmost
// pixel in the top bit), plane 0 first, appended to out.
void capture_plane_rows(const IndexRaster& raster, int y, std::vector<std::uint8_t>& out);

}  // namespace fg
