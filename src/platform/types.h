#pragma once
// Small value types shared by every part of the platform layer.

#include <algorithm>
#include <cstdint>

#include "base/rgb.h"

namespace fg {

// A pixel position in a window or bitmap; y grows downwards.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// A line on the screen from a to b.
struct ScreenSegment {
    ScreenPoint a;
    ScreenPoint b;
    friend bool operator==(const ScreenSegment&, const ScreenSegment&) = default;
};

// A filled polygon of three or four entries of a list of points (a triangle
// repeats its third index as its fourth) and its colour.
struct IndexedFace {
    std::int32_t v[4] = {0, 0, 0, 0};
    Rgb color = 0;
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
// The common part of two rectangles; an empty result is returned as {0,0,0,0}.
inline ScreenRect rect_intersect(const ScreenRect& a, const ScreenRect& b) {
    ScreenRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return rect_is_empty(r) ? ScreenRect{} : r;
}
// The bounding rectangle of two rectangles; an empty one adds nothing.
inline ScreenRect rect_union(const ScreenRect& a, const ScreenRect& b) {
    if (rect_is_empty(a)) return rect_is_empty(b) ? ScreenRect{} : b;
    if (rect_is_empty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// The two scroll bars of a window.
enum class ScrollBar { Horizontal, Vertical };

// What the user did to a scroll bar; Up means left on a horizontal bar.
enum class ScrollAction {
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    Top,            // to the start of the range
    Bottom,         // to the end of the range
    ThumbTrack,     // the thumb is being dragged; pos is where it is
    ThumbPosition,  // the thumb was released; pos is where
};

}  // namespace fg
