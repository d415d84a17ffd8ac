#pragma once
// The line stepper (GDI's LineDDA): the one definition of which pixels a
// line covers. Canvas::line_to draws exactly these pixels and picking walks
// them, so what is drawn is what is hit.
//
// A line from a to b covers max(|dx|, |dy|) pixels: the start pixel is
// visited, the end pixel is not (a zero-length line visits nothing). Step i
// (0-based) moves i pixels along the major axis (x when |dx| >= |dy|) and
// round(i * |minor| / |major|) along the minor one, exact halves rounding
// away from the start. Pure integer arithmetic: the same on every machine.
// Coordinates are meant to stay within +-2^28 (GDI's limit is 2^27).

#include <algorithm>
#include <cstdint>

#include "platform/types.h"

namespace fg {

// The number of pixels line_dda(a, b) visits.
inline std::int64_t line_dda_length(ScreenPoint a, ScreenPoint b) {
    std::int64_t dx = std::int64_t(b.x) - a.x;
    std::int64_t dy = std::int64_t(b.y) - a.y;
    return std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
}

// Visits the pixels of steps [first, last) of the line from a to b (clamped to
// the line's length) in order, calling fn(x, y, step). Drawing code uses the
// range to skip the parts of long lines that lie outside the canvas.
template <class Fn>
void line_dda_steps(ScreenPoint a, ScreenPoint b, std::int64_t first, std::int64_t last, Fn&& fn) {
    std::int64_t dx = std::int64_t(b.x) - a.x;
    std::int64_t dy = std::int64_t(b.y) - a.y;
    const bool x_major = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    std::int64_t major = x_major ? dx : dy;
    std::int64_t minor = x_major ? dy : dx;
    const std::int64_t major_step = major < 0 ? -1 : 1;
    const std::int64_t minor_step = minor < 0 ? -1 : 1;
    major = major < 0 ? -major : major;
    minor = minor < 0 ? -minor : minor;
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, major);
    if (first >= last) return;
    // Minor offset at step i: floor((2*i*minor + major) / (2*major)); `rest` is
    // the remainder of that division, kept incrementally.
    const std::int64_t two_major = 2 * major;
    const std::int64_t two_minor = 2 * minor;
    std::int64_t offset = 0;
    std::int64_t rest = major;  // the remainder at step 0
    if (first > 0) {
        // Wide arithmetic only when the line starts outside the canvas: the
        // product can pass 2^63 for lines near the coordinate limit.
        __extension__ using wide = __int128;
        const wide numerator = wide(2) * first * minor + major;
        offset = static_cast<std::int64_t>(numerator / two_major);
        rest = static_cast<std::int64_t>(numerator % two_major);
    }
    std::int64_t p_major = (x_major ? a.x : a.y) + major_step * first;
    std::int64_t p_minor = (x_major ? a.y : a.x) + minor_step * offset;
    for (std::int64_t i = first; i < last; ++i) {
        if (x_major)
            fn(static_cast<int>(p_major), static_cast<int>(p_minor), i);
        else
            fn(static_cast<int>(p_minor), static_cast<int>(p_major), i);
        p_major += major_step;
        rest += two_minor;
        if (rest >= two_major) {
            rest -= two_major;
            p_minor += minor_step;
        }
    }
}

// Visits every pixel of the line from a to b in order: fn(x, y).
template <class Fn>
void line_dda(ScreenPoint a, ScreenPoint b, Fn&& fn) {
    line_dda_steps(a, b, 0, line_dda_length(a, b), [&fn](int x, int y, std::int64_t) { fn(x, y); });
}

}  // namespace fg
