#pragma once
// Helpers shared by the raster canvas tests.

#include <cstdint>
#include <set>
#include <utility>

#include "platform/bitmap.h"

namespace fg::test {

using PixelSet = std::set<std::pair<int, int>>;

// A deterministic speckled picture, so that restoring it proves something.
inline Bitmap noise_bitmap(int w, int h, std::uint32_t seed = 12345) {
    Bitmap b = bitmap_make(w, h);
    std::uint32_t s = seed;
    for (auto& p : b.pixels) {
        s = s * 1664525u + 1013904223u;
        p = (s >> 8) & 0xFFFFFF;
    }
    return b;
}

// The pixels where a and b differ.
inline PixelSet changed(const Bitmap& a, const Bitmap& b) {
    PixelSet out;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (bitmap_get(a, x, y) != bitmap_get(b, x, y)) out.insert({x, y});
    return out;
}

}  // namespace fg::test
