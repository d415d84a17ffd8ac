#include "motion/frame_picture.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "drawing/palette.h"

namespace fg {

namespace {

constexpr int kPaletteEntries = 16;
constexpr std::size_t kHeaderPaletteOffset = 24;
constexpr std::size_t kHeaderTailZeros = 60;

int picture_side_ok(int side) { return side >= 1 && side <= kFramePictureMaxSide; }

void write_palette_entry(ByteWriter& w, Rgb c) {
    w.u8(static_cast<std::uint8_t>(rgb_b(c)));
    w.u8(static_cast<std::uint8_t>(rgb_g(c)));
    w.u8(static_cast<std::uint8_t>(rgb_r(c)));
}

// Decodes runs until `row` is full. Bytes a run brings beyond the row's end
// are dropped; running out of input fails.
bool frame_row_decode(ByteReader& in, std::span<std::uint8_t> row) {
    std::size_t filled = 0;
    while (filled < row.size()) {
        if (!in.has(1)) return false;
        const std::uint8_t b = in.u8();
        if (b >= kRunMarker) {
            if (!in.has(1)) return false;
            const std::uint8_t value = in.u8();
            const std::size_t n = std::min<std::size_t>(b - kRunMarker, row.size() - filled);
            std::fill_n(row.begin() + static_cast<std::ptrdiff_t>(filled), n, value);
            filled += n;
        } else {
            row[filled++] = b;
        }
    }
    return true;
}

}  // namespace

FrameRect frame_picture_rect(const FramePicture& p) {
    return {p.left, p.top, p.left + p.pixels.width - 1, p.top + p.pixels.height - 1};
}

void frame_row_encode(std::span<const std::uint8_t> row, ByteWriter& out) {
    std::size_t i = 0;
    while (i < row.size()) {
        const std::uint8_t b = row[i];
        std::size_t n = 1;
        while (i + n < row.size() && row[i + n] == b && n < static_cast<std::size_t>(kLongestRun)) ++n;
        if (n == 1 && b < kRunMarker) {
            out.u8(b);
        } else {
            out.u8(static_cast<std::uint8_t>(kRunMarker + n));
            out.u8(b);
        }
        i += n;
    }
}

std::vector<std::uint8_t> frame_picture_encode(const FramePicture& p) {
    const int width = p.pixels.width;
    const int height = p.pixels.height;
    if (!picture_side_ok(width) || !picture_side_ok(height) ||
        p.pixels.pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return {};
    const FrameRect r = frame_picture_rect(p);
    ByteWriter w;
    w.u8(kFramePictureMagic);
    w.u8(kFramePictureVersion);
    w.u8(kFramePictureRunLength);
    w.u8(kFramePictureBitsPerPixel);
    w.i32(r.left);
    w.i32(r.top);
    w.i32(r.right);
    w.i32(r.bottom);
    w.i16(static_cast<std::int16_t>(std::clamp(p.screen_width, 0, 32767)));
    w.i16(static_cast<std::int16_t>(std::clamp(p.screen_height, 0, 32767)));
    for (int i = 0; i < kPaletteEntries; ++i) write_palette_entry(w, palette_color(i));
    w.u8(0);
    w.u8(kFramePicturePlanes);
    w.i16(static_cast<std::int16_t>(width));
    w.zeros(kHeaderTailZeros);
    // One row of raw planes at a time: red, green, blue.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * kFramePicturePlanes);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = bitmap_get(p.pixels, x, y);
            row[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(rgb_r(c));
            row[static_cast<std::size_t>(width + x)] = static_cast<std::uint8_t>(rgb_g(c));
            row[static_cast<std::size_t>(2 * width + x)] = static_cast<std::uint8_t>(rgb_b(c));
        }
        frame_row_encode(row, w);
    }
    return w.take();
}

bool frame_picture_decode(std::span<const std::uint8_t> bytes, FramePicture& out, std::string& error) {
    ByteReader in(bytes);
    if (!in.has(kFramePictureHeaderSize)) {
        error = "the file is shorter than a picture header";
        return false;
    }
    const std::uint8_t magic = in.u8();
    const std::uint8_t version = in.u8();
    const std::uint8_t encoding = in.u8();
    const std::uint8_t bits = in.u8();
    FrameRect r;
    r.left = in.i32();
    r.top = in.i32();
    r.right = in.i32();
    r.bottom = in.i32();
    const int screen_width = in.i16();
    const int screen_height = in.i16();
    in.skip(kHeaderPaletteOffset + 3 * kPaletteEntries - in.offset());
    in.u8();
    const std::uint8_t planes = in.u8();
    const int bytes_per_row = in.i16();
    in.skip(kHeaderTailZeros);
    if (magic != kFramePictureMagic || version != kFramePictureVersion || encoding != kFramePictureRunLength) {
        error = "not a frame picture";
        return false;
    }
    if (bits != kFramePictureBitsPerPixel || planes != kFramePicturePlanes) {
        error = "a pixel layout this program does not write (" + std::to_string(bits) + " bits, " +
                std::to_string(planes) + " planes)";
        return false;
    }
    const std::int64_t width = static_cast<std::int64_t>(r.right) - r.left + 1;
    const std::int64_t height = static_cast<std::int64_t>(r.bottom) - r.top + 1;
    if (width < 1 || height < 1 || width > kFramePictureMaxSide || height > kFramePictureMaxSide) {
        error = "a picture size out of range";
        return false;
    }
    if (bytes_per_row < width) {
        error = "rows shorter than the picture is wide";
        return false;
    }
    // A row of n raster bytes takes at least two file bytes per 63 of them
    // (and one byte at the least): a file too short for its rows is refused
    // before anything is sized from them.
    const std::size_t row_bytes = static_cast<std::size_t>(bytes_per_row) * kFramePicturePlanes;
    const std::uint64_t min_row = std::max<std::uint64_t>(1, 2 * (row_bytes / kLongestRun));
    if (static_cast<std::uint64_t>(height) * min_row > in.remaining()) {
        error = "the file is too short for its " + std::to_string(height) + " rows";
        return false;
    }
    Bitmap pixels = bitmap_make(static_cast<int>(width), static_cast<int>(height), kRgbBlack);
    std::vector<std::uint8_t> row(row_bytes);
    const std::size_t plane = static_cast<std::size_t>(bytes_per_row);
    for (int y = 0; y < height; ++y) {
        if (!frame_row_decode(in, row)) {
            error = "the file ends in row " + std::to_string(y + 1) + " of " + std::to_string(height);
            return false;
        }
        for (int x = 0; x < width; ++x) {
            const auto i = static_cast<std::size_t>(x);
            bitmap_set(pixels, x, y, rgb_pack(row[i], row[plane + i], row[2 * plane + i]));
        }
    }
    out.left = r.left;
    out.top = r.top;
    out.screen_width = screen_width;
    out.screen_height = screen_height;
    out.pixels = std::move(pixels);
    return true;
}

FileResult frame_picture_write(const std::filesystem::path& path, const FramePicture& picture) {
    const std::vector<std::uint8_t> bytes = frame_picture_encode(picture);
    if (bytes.empty()) return {false, "the picture is empty or too large"};
    return file_write_atomic(path, bytes, false);
}

FileResult frame_picture_read(const std::filesystem::path& path, FramePicture& out) {
    std::vector<std::uint8_t> bytes;
    FileResult r = file_read_all(path, kFramePictureMaxFileBytes, bytes);
    if (!r.ok) return r;
    std::string error;
    if (!frame_picture_decode(bytes, out, error)) return {false, error};
    return {true, {}};
}

}  // namespace fg
