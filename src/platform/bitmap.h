#pragma once
// A plain RGB picture in memory: the pixels of a window surface, an
// off-screen picture, a bitmap resource to blit, a snapshot.

#include <vector>

#include "platform/types.h"

namespace fg {

struct Bitmap {
    int width = 0;
    int height = 0;
    // Row by row from the top, width * height entries, each 0x00BBGGRR.
    std::vector<Rgb> pixels;
    friend bool operator==(const Bitmap&, const Bitmap&) = default;
};

// A bitmap of the given size (negative sizes count as 0) filled with one colour.
Bitmap bitmap_make(int width, int height, Rgb fill = kRgbWhite);

inline bool bitmap_contains(const Bitmap& b, int x, int y) { return x >= 0 && y >= 0 && x < b.width && y < b.height; }
// The pixel at (x, y); black outside the bitmap.
inline Rgb bitmap_get(const Bitmap& b, int x, int y) {
    return bitmap_contains(b, x, y) ? b.pixels[static_cast<std::size_t>(y) * b.width + x] : kRgbBlack;
}
// Sets the pixel at (x, y); nothing outside the bitmap.
inline void bitmap_set(Bitmap& b, int x, int y, Rgb c) {
    if (bitmap_contains(b, x, y)) b.pixels[static_cast<std::size_t>(y) * b.width + x] = c & 0xFFFFFF;
}

// Changes the size, keeping the pixels that stay inside at their place and
// filling the new area with `fill`.
void bitmap_resize(Bitmap& b, int width, int height, Rgb fill = kRgbWhite);

// A copy of the part of `b` inside `rect` (clipped to the bitmap).
Bitmap bitmap_crop(const Bitmap& b, const ScreenRect& rect);

}  // namespace fg
