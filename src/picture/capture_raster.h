#pragma once
// The capture raster of the indexed picture files (PCX, GIF): one colour
// index per pixel, rows from the top, and the way a PCX row is laid out:
// four bit planes for the sixteen-colour raster, one byte a pixel for the
// 8-bit raster.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/bitmap.h"

namespace fg {

// Bits a pixel, the stored value: four planes of one bit (indices 0-15) or
// one plane of eight bits (indices 0-255).
enum class RasterDepth : std::uint8_t { FourPlanes = 4, EightBits = 8 };

struct IndexRaster {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> index;  // width * height
    RasterDepth depth = RasterDepth::FourPlanes;
};

// A pixel's colour index as the files give it: a four-plane pixel holds
// only the low four bits.
inline std::uint8_t capture_pixel_index(const IndexRaster& raster, std::uint8_t stored) {
    return raster.depth == RasterDepth::FourPlanes ? std::uint8_t(stored & 0x0F) : stored;
}

// Each pixel as the export colour nearest to it.
IndexRaster capture_raster_from(const Bitmap& picture);
// Whether every pixel is exactly one of the sixteen export colours, or the
// white ground, which the files give as export white.
bool bitmap_in_export_palette(const Bitmap& picture);

// Bytes of one plane row: one bit a pixel, padded to a multiple of 16 pixels.
int capture_plane_row_bytes(int width);
// Bytes of one row of an 8-bit raster, padded to a multiple of 16 bits.
int capture_byte_row_bytes(int width);
// The bytes of one plane row of the raster, whichever its depth.
int capture_row_bytes(const IndexRaster& raster);
// Row y as four plane rows (plane k holds bit k of each index, the leftmost
// pixel in the top bit), plane 0 first, appended to out.
void capture_plane_rows(const IndexRaster& raster, int y, std::vector<std::uint8_t>& out);
// Row y as a PCX line holds it: the four plane rows, or for an 8-bit
// raster the row's bytes padded with zeros to capture_byte_row_bytes.
void capture_line(const IndexRaster& raster, int y, std::vector<std::uint8_t>& out);

}  // namespace fg
