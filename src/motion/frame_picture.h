#pragma once
// Frame pictures: the picture of the drawing area a recording keeps per
// frame (".PCX" files). A run-length encoded raster after a 136-byte header
// that holds the rectangle the picture was taken from as four 32-bit
// integers (so it is not the 128-byte header common picture programs read).
//
// Stored layout: 8 bits per pixel in three planes (red, green, blue rows one
// after the other), bytes per row = the picture's width. The views paint far
// more than the 16 palette colours (shaded modes, smooth shading), so only
// full 24-bit colour keeps a frame exact; the 256-colour trailer belongs to
// one-plane palette pictures and is not written.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/byte_writer.h"
#include "base/file_io.h"
#include "platform/bitmap.h"

namespace fg {

inline constexpr std::size_t kFramePictureHeaderSize = 136;
inline constexpr std::uint8_t kFramePictureMagic = 0x0A;
inline constexpr std::uint8_t kFramePictureVersion = 5;
inline constexpr std::uint8_t kFramePictureRunLength = 1;
inline constexpr std::uint8_t kFramePictureBitsPerPixel = 8;
inline constexpr std::uint8_t kFramePicturePlanes = 3;
// A byte of this value or more starts a run; the low six bits are its length.
inline constexpr std::uint8_t kRunMarker = 0xC0;
inline constexpr int kLongestRun = 63;
// The largest side a reader accepts, and the largest file it reads.
inline constexpr int kFramePictureMaxSide = 8192;
inline constexpr std::uint64_t kFramePictureMaxFileBytes = 512ull << 20;

// The rectangle a picture was taken from, in main-window client pixels;
// right and bottom are inclusive, as the file stores them.
struct FrameRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = -1;
    std::int32_t bottom = -1;
    friend bool operator==(const FrameRect&, const FrameRect&) = default;
};

struct FramePicture {
    std::int32_t left = 0;  // where the picture was taken (its top left pixel)
    std::int32_t top = 0;
    int screen_width = 0;  // the screen it was taken on
    int screen_height = 0;
    Bitmap pixels;
    friend bool operator==(const FramePicture&, const FramePicture&) = default;
};

// The stored rectangle of a picture: its place and size, right and bottom inclusive.
FrameRect frame_picture_rect(const FramePicture& picture);

// Appends one raster row run-length encoded: runs of up to 63 equal bytes
// as 0xC0 + n and the byte; a single byte below 0xC0 as itself.
void frame_row_encode(std::span<const std::uint8_t> row, ByteWriter& out);

// The file's bytes; none (empty) for a picture with no pixels or a side
// beyond kFramePictureMaxSide.
std::vector<std::uint8_t> frame_picture_encode(const FramePicture& picture);
// Parses and checks a whole file; on failure says why and leaves out alone.
bool frame_picture_decode(std::span<const std::uint8_t> bytes, FramePicture& out, std::string& error);

// Writes atomically (never a partial file under the name).
FileResult frame_picture_write(const std::filesystem::path& path, const FramePicture& picture);
// Reads and checks a file; error names the reason.
FileResult frame_picture_read(const std::filesystem::path& path, FramePicture& out);

}  // namespace fg
