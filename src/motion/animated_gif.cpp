#include "motion/animated_gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "base/file_io.h"
#include "platform/raster/png_io.h"

namespace fg {

namespace {

constexpr int kGifColours = 256;
constexpr int kGifColourBits = 8;
// The application extension that makes a GIF loop: "NETSCAPE2.0", then
// sub-block 1 with the loop count (0 = for ever).
constexpr char kLoopApplication[] = "NETSCAPE2.0";
constexpr unsigned char kLoopForever[] = {1, 0, 0};

int buffer_write(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

struct GifCloser {
    void operator()(GifFileType* g) const {
        int error = 0;
        EGifCloseFile(g, &error);
    }
};
struct MapFree {
    void operator()(ColorMapObject* m) const { GifFreeMapObject(m); }
};

// A frame as palette indices and its palette.
struct IndexedFrame {
    std::unique_ptr<ColorMapObject, MapFree> map;
    std::vector<GifByteType> indices;
};

bool frame_index(const Bitmap& b, IndexedFrame& out, std::string& error) {
    const std::size_t n = b.pixels.size();
    out.indices.resize(n);
    std::map<Rgb, int> colours;
    for (Rgb c : b.pixels) {
        if (colours.size() > static_cast<std::size_t>(kGifColours)) break;
        colours.emplace(c & 0xFFFFFF, 0);
    }
    out.map.reset(GifMakeMapObject(kGifColours, nullptr));
    if (!out.map) {
        error = "out of memory";
        return false;
    }
    std::memset(out.map->Colors, 0, sizeof(GifColorType) * kGifColours);
    if (colours.size() <= static_cast<std::size_t>(kGifColours)) {
        int i = 0;
        for (auto& [c, index] : colours) {
            index = i;
            out.map->Colors[i] = {static_cast<GifByteType>(rgb_r(c)), static_cast<GifByteType>(rgb_g(c)),
                                  static_cast<GifByteType>(rgb_b(c))};
            ++i;
        }
        for (std::size_t k = 0; k < n; ++k) out.indices[k] = static_cast<GifByteType>(colours[b.pixels[k] & 0xFFFFFF]);
        return true;
    }
    std::vector<GifByteType> r(n), g(n), bl(n);
    for (std::size_t k = 0; k < n; ++k) {
        r[k] = rgb_r(b.pixels[k]);
        g[k] = rgb_g(b.pixels[k]);
        bl[k] = rgb_b(b.pixels[k]);
    }
    int size = kGifColours;
    if (GifQuantizeBuffer(static_cast<unsigned>(b.width), static_cast<unsigned>(b.height), &size, r.data(), g.data(),
                          bl.data(), out.indices.data(), out.map->Colors) != GIF_OK) {
        error = "the colours could not be reduced";
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> animated_gif_encode(std::span<const Bitmap> frames, double frame_seconds,
                                              std::string& error) {
    if (frames.empty()) {
        error = "there are no frames";
        return {};
    }
    int width = 0, height = 0;
    for (const Bitmap& f : frames) {
        if (f.width < 1 || f.height < 1 || f.width > kGifMaxSide || f.height > kGifMaxSide ||
            f.pixels.size() != static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height)) {
            error = "a frame is empty or too large";
            return {};
        }
        width = std::max(width, f.width);
        height = std::max(height, f.height);
    }
    const double units = std::isfinite(frame_seconds) ? frame_seconds * kGifDelayUnitsPerSecond : 0.0;
    const int delay = static_cast<int>(std::lround(std::clamp(units, 0.0, static_cast<double>(kGifMaxDelay))));

    std::vector<std::uint8_t> bytes;
    int gif_error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, buffer_write, &gif_error));
    if (!gif) {
        error = GifErrorString(gif_error);
        return {};
    }
    EGifSetGifVersion(gif.get(), true);
    auto fail = [&]() {
        const char* why = GifErrorString(gif->Error);
        error = why ? why : "the GIF could not be written";
        return std::vector<std::uint8_t>{};
    };
    if (EGifPutScreenDesc(gif.get(), width, height, kGifColourBits, 0, nullptr) != GIF_OK) return fail();
    if (EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif.get(), static_cast<int>(std::strlen(kLoopApplication)), kLoopApplication) != GIF_OK ||
        EGifPutExtensionBlock(gif.get(), sizeof kLoopForever, kLoopForever) != GIF_OK ||
        EGifPutExtensionTrailer(gif.get()) != GIF_OK)
        return fail();
    for (const Bitmap& f : frames) {
        IndexedFrame indexed;
        if (!frame_index(f, indexed, error)) return {};
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_BACKGROUND;
        gcb.DelayTime = delay;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        const std::size_t ext_size = EGifGCBToExtension(&gcb, ext);
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(ext_size), ext) != GIF_OK)
            return fail();
        if (EGifPutImageDesc(gif.get(), 0, 0, f.width, f.height, false, indexed.map.get()) != GIF_OK) return fail();
        for (int y = 0; y < f.height; ++y)
            if (EGifPutLine(gif.get(), indexed.indices.data() + static_cast<std::size_t>(y) * f.width, f.width) !=
                GIF_OK)
                return fail();
    }
    GifFileType* raw = gif.release();
    if (EGifCloseFile(raw, &gif_error) != GIF_OK) {
        error = GifErrorString(gif_error);
        return {};
    }
    return bytes;
}

bool animated_gif_write(const std::filesystem::path& path, std::span<const Bitmap> frames, double frame_seconds,
                        std::string& error) {
    const std::vector<std::uint8_t> bytes = animated_gif_encode(frames, frame_seconds, error);
    if (bytes.empty()) return false;
    const FileResult r = file_write_atomic(path, bytes, false);
    if (!r.ok) error = r.error;
    return r.ok;
}

std::filesystem::path png_sequence_path(const std::filesystem::path& dir, const std::string& stem, std::size_t index) {
    char number[32];
    std::snprintf(number, sizeof number, "%04zu", index + 1);
    return dir / (stem + number + ".png");
}

bool png_sequence_write(const std::filesystem::path& dir, const std::string& stem, std::span<const Bitmap> frames,
                        std::string& error, std::vector<std::filesystem::path>* written) {
    if (frames.empty()) {
        error = "there are no frames";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "Cannot make " + dir.string() + ": " + ec.message();
        return false;
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::filesystem::path path = png_sequence_path(dir, stem, i);
        const FileResult r = bitmap_write_png(frames[i], path);
        if (!r.ok) {
            error = "Cannot write " + path.string() + ": " + r.error;
            return false;
        }
        if (written) written->push_back(path);
    }
    return true;
}

}  // namespace fg
