#include "platform/bitmap.h"

#include <algorithm>

namespace fg {

Bitmap bitmap_make(int width, int height, Rgb fill) {
    Bitmap b;
    b.width = std::max(width, 0);
    b.height = std::max(height, 0);
    b.pixels.assign(static_cast<std::size_t>(b.width) * b.height, fill & 0xFFFFFF);
    return b;
}

void bitmap_resize(Bitmap& b, int width, int height, Rgb fill) {
    Bitmap n = bitmap_make(width, height, fill);
    int w = std::min(n.width, b.width);
    int h = std::min(n.height, b.height);
    for (int y = 0; y < h; ++y) {
        auto src = b.pixels.begin() + static_cast<std::ptrdiff_t>(y) * b.width;
        std::copy(src, src + w, n.pixels.begin() + static_cast<std::ptrdiff_t>(y) * n.width);
    }
    b = std::move(n);
}

Bitmap bitmap_crop(const Bitmap& b, const ScreenRect& rect) {
    ScreenRect r = rect_intersect(rect, ScreenRect{0, 0, b.width, b.height});
    Bitmap out = bitmap_make(rect_width(r), rect_height(r));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels[static_cast<std::size_t>(y) * out.width + x] = bitmap_get(b, r.left + x, r.top + y);
    return out;
}

}  // namespace fg
