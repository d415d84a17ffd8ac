#include "platform/raster/png_io.h"

#include <png.h>
#include <zlib.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <new>

namespace fg {

namespace {

constexpr std::uint64_t kMaxPngBytes = 64u << 20;
constexpr int kMaxPngSide = 1 << 15;

}  // namespace

namespace {

// Where libpng's output goes: the caller's vector, grown as it comes.
struct PngSink {
    std::vector<std::uint8_t>* out = nullptr;
    bool failed = false;
};

void png_sink_write(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    if (sink->failed) return;
    try {
        sink->out->insert(sink->out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        sink->failed = true;  // told after libpng has finished, not through its error jump
    }
}

void png_sink_flush(png_structp) {}

}  // namespace

bool bitmap_encode_png(const Bitmap& bitmap, std::vector<std::uint8_t>& out) {
    out.clear();
    if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.width > kMaxPngSide || bitmap.height > kMaxPngSide ||
        bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * bitmap.height)
        return false;
    // The rows go to libpng as they are: a pixel 0x00BBGGRR is the bytes
    // R, G, B and a filler, which libpng drops. One pass, no copy of the
    // picture, and each row compressed once.
    PngSink sink{&out};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports its errors by jumping back here; nothing between
    // holds a resource of its own.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return false;
    }
    png_set_write_fn(png, &sink, png_sink_write, png_sink_flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width), static_cast<png_uint_32>(bitmap.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The program's pictures are runs of flat colour: the left-neighbour
    // filter and run-length matching compress them about as small as the
    // default adaptive filters and full matching, three times as fast.
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    if constexpr (std::endian::native == std::endian::little) {
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
        png_set_bgr(png);
    }
    for (int y = 0; y < bitmap.height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(bitmap.pixels.data() +
                                                             static_cast<std::size_t>(y) * std::size_t(bitmap.width)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (sink.failed) {
        out.clear();
        return false;
    }
    return true;
}

bool bitmap_decode_png(const std::vector<std::uint8_t>& bytes, Bitmap& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxPngSide || image.height > kMaxPngSide) {
        error = "picture size out of range";
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    Bitmap b = bitmap_make(static_cast<int>(image.width), static_cast<int>(image.height));
    for (std::size_t i = 0; i < b.pixels.size(); ++i)
        b.pixels[i] = rgb_pack(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    out = std::move(b);
    png_image_free(&image);
    return true;
}

FileResult bitmap_write_png(const Bitmap& bitmap, const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    if (!bitmap_encode_png(bitmap, bytes)) return {false, "cannot encode the picture as PNG"};
    return file_write_atomic(path, bytes, false);
}

FileResult bitmap_read_png(const std::filesystem::path& path, Bitmap& out) {
    std::vector<std::uint8_t> bytes;
    FileResult r = file_read_all(path, kMaxPngBytes, bytes);
    if (!r.ok) return r;
    std::string error;
    if (!bitmap_decode_png(bytes, out, error)) return {false, "not a readable PNG picture: " + error};
    return {true, {}};
}

}  // namespace fg
