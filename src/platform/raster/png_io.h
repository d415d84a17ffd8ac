#pragma once
// PNG files of bitmaps (libpng), for tests, golden images and previews.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "platform/bitmap.h"

namespace fg {

// The bitmap as 8-bit RGB PNG bytes; false (and out empty) on failure.
bool bitmap_encode_png(const Bitmap& bitmap, std::vector<std::uint8_t>& out);
// Decodes PNG bytes of any colour type into an RGB bitmap (alpha dropped).
bool bitmap_decode_png(const std::vector<std::uint8_t>& bytes, Bitmap& out, std::string& error);

// Writes the bitmap as a PNG file through file_write_atomic (never a partial file).
FileResult bitmap_write_png(const Bitmap& bitmap, const std::filesystem::path& path);
// Reads a PNG file (at most 64 MiB) into a bitmap.
FileResult bitmap_read_png(const std::filesystem::path& path, Bitmap& out);

}  // namespace fg
