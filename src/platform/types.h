#pragma once
// Small value types shared by every part of the platform layer.

#include <cstdint>

namespace fg {

// A pixel position in a window or bitmap; y grows downwards.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// A pixel rectangle; right and bottom are exclusive, as in GDI.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

inline int rect_width(const ScreenRect& r) { return r.right - r.left; }
inline int rect_height(const ScreenRect& r) { return r.bottom - r.top; }
inline bool rect_is_empty(const ScreenRect& r) { return r.right <= r.left || r.bottom <= r.top; }

// Colours are 0x00BBGGRR, red in the low byte, as stored in drawings
// (see drawing/palette.h for the helpers that build them).
using Rgb = std::uint32_t;

}  // namespace fg
