#pragma once
// The raster picture files, each built whole in memory: BMP and RDI (a BMP
// inside a RIFF "RDIB" wrapper), PCX (ZSoft version 5, run-length coded;
// four bit planes, or one 8-bit plane with a 256-colour trailer) and GIF87a
// (through giflib).

#include <cstdint>
#include <optional>
#include <vector>

#include "picture/capture_raster.h"
#include "platform/bitmap.h"

namespace fg {

inline constexpr int kDibHeaderSize = 40;
inline constexpr int kBmpFileHeaderSize = 14;

// A device-independent bitmap (header, colour table, rows bottom-up): four
// bits a pixel with the export palette when every pixel is an export
// colour (or the white ground), else 24 bits without a table, so no shade
// of a smoothly shaded picture is lost.
std::vector<std::uint8_t> bitmap_to_dib(const Bitmap& picture);
// A BMP file of the DIB; with riff set, inside the RIFF "RDIB" wrapper.
std::vector<std::uint8_t> dib_file_bytes(const std::vector<std::uint8_t>& dib, bool riff);

std::vector<std::uint8_t> pcx_file_bytes(const IndexRaster& raster);
// One PCX line: runs of equal bytes, at most 63, never across the line's end.
void pcx_encode_line(const std::uint8_t* bytes, std::size_t count, std::vector<std::uint8_t>& out);

// None when giflib fails (no memory).
std::optional<std::vector<std::uint8_t>> gif_file_bytes(const IndexRaster& raster);

}  // namespace fg
