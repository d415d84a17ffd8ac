#include "platform/raster/png_io.h"

#include <png.h>

#include <cstring>
#include <memory>

namespace fg {

namespace {

constexpr std::uint64_t kMaxPngBytes = 64u << 20;
constexpr int kMaxPngSide = 1 << 15;

}  // namespace

bool bitmap_encode_png(const Bitmap& bitmap, std::vector<std::uint8_t>& out) {
    out.clear();
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * bitmap.height)
        return false;
    // Scratch buffers are left uninitialised: both are written before they
    // are read, and the PNG buffer's untouched tail is never even paged in.
    const std::unique_ptr<std::uint8_t[]> rgb(new std::uint8_t[bitmap.pixels.size() * 3]);
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++i) {
        rgb[3 * i] = rgb_r(bitmap.pixels[i]);
        rgb[3 * i + 1] = rgb_g(bitmap.pixels[i]);
        rgb[3 * i + 2] = rgb_b(bitmap.pixels[i]);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width);
    image.height = static_cast<png_uint_32>(bitmap.height);
    image.format = PNG_FORMAT_RGB;
    // Room for the largest PNG the picture can make, so it is compressed
    // once (asking libpng for the size first compresses it twice).
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    const std::unique_ptr<std::uint8_t[]> png(new std::uint8_t[size]);
    const bool written = png_image_write_to_memory(&image, png.get(), &size, 0, rgb.get(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!written) return false;
    out.assign(png.get(), png.get() + size);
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
