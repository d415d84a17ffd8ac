#include "platform/raster/raster_canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/raster/builtin_font.h"

namespace fg {

namespace {

__extension__ using Wide = __int128;

std::int64_t floor_div(std::int64_t n, std::int64_t d) {  // d > 0
    std::int64_t q = n / d;
    if (n % d != 0 && n < 0) --q;
    return q;
}
std::int64_t ceil_div(std::int64_t n, std::int64_t d) {  // d > 0
    std::int64_t q = n / d;
    if (n % d != 0 && n > 0) ++q;
    return q;
}

// The largest r with r * r <= v.
std::uint64_t isqrt(std::uint64_t v) {
    auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(v)));
    while (r > 0 && Wide(r) * r > Wide(v)) --r;
    while (Wide(r + 1) * (r + 1) <= Wide(v)) ++r;
    return r;
}

struct Span {
    int x0 = 0;
    int x1 = -1;  // inclusive; x1 < x0 means empty
    bool empty() const { return x1 < x0; }
};

// Row y of the ellipse inscribed in [l, r) x [t, b): the pixels whose centres
// lie inside the ellipse that touches the rectangle's outer edges. In doubled
// units (centre l + r, t + b; semi-axes r - l, b - t) the test is
// (2x + 1 - cx2)^2 B^2 + (2y + 1 - cy2)^2 A^2 <= A^2 B^2.
Span ellipse_span(int l, int t, int r, int b, int y) {
    const std::int64_t a = std::int64_t(r) - l;
    const std::int64_t h = std::int64_t(b) - t;
    if (a <= 0 || h <= 0 || y < t || y >= b) return {};
    const std::int64_t cx2 = std::int64_t(l) + r;
    const std::int64_t ey = 2 * std::int64_t(y) + 1 - (std::int64_t(t) + b);
    Wide rest = Wide(a) * a * h * h - Wide(ey) * ey * a * a;
    if (rest < 0) return {};
    auto d = static_cast<std::int64_t>(isqrt(static_cast<std::uint64_t>(rest / (Wide(h) * h))));
    std::int64_t x0 = std::max<std::int64_t>(ceil_div(cx2 - 1 - d, 2), l);
    std::int64_t x1 = std::min<std::int64_t>(floor_div(cx2 - 1 + d, 2), r - 1);
    return {static_cast<int>(x0), static_cast<int>(x1)};
}

// A dotted rim alternates along x where the ellipse runs flatter than 45
// degrees and along y where it runs steeper, so the dots stay evenly spaced
// along the curve as they do along a stepped line.
bool ellipse_dot_on(int l, int t, int r, int b, int x, int y) {
    const Wide a = Wide(r) - l;
    const Wide h = Wide(b) - t;
    Wide ex = Wide(2) * x + 1 - (Wide(l) + r);
    Wide ey = Wide(2) * y + 1 - (Wide(t) + b);
    if (ex < 0) ex = -ex;
    if (ey < 0) ey = -ey;
    const bool flat = ex * h * h < ey * a * a;
    return ((flat ? x : y) & 1) == 0;
}

ScreenRect inflate(const ScreenRect& r, int by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

ScreenRect points_bounds(std::span<const ScreenPoint> points, int margin) {
    if (points.empty()) return {};
    ScreenRect r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (ScreenPoint p : points.subspan(1)) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return {r.left - margin, r.top - margin, r.right + 1 + margin, r.bottom + 1 + margin};
}

int pen_width(const Pen& pen) { return std::max(1, pen.width); }

}  // namespace

RasterCanvas::RasterCanvas(Bitmap& target) : target_(&target) {}

RasterCanvas::RasterCanvas(int width, int height, Rgb fill) : own_(bitmap_make(width, height, fill)), target_(&own_) {}

// --- Pixel plumbing -----------------------------------------------------------

void RasterCanvas::rebuild_clip() {
    const int w = width();
    const int h = height();
    clip_box_ = {0, 0, w, h};
    if (paint_clip_) clip_box_ = rect_intersect(clip_box_, *paint_clip_);
    use_mask_ = has_clip();
    clip_mask_.clear();
    if (use_mask_) {
        const auto& poly = clip_polygon();
        int top = 0;
        int bottom = 0;
        polygon_row_range(poly, top, bottom);
        ScreenRect bounds = points_bounds(poly, 0);
        clip_box_ =
            poly.size() < 3 ? ScreenRect{} : rect_intersect(clip_box_, {bounds.left, top, bounds.right, bottom});
        clip_mask_.assign(static_cast<std::size_t>(w) * h, 0);
        for (int y = clip_box_.top; y < clip_box_.bottom; ++y) {
            polygon_row_spans(poly, y, xs_);
            for (std::size_t k = 0; k + 1 < xs_.size(); k += 2) {
                int x0 = std::max(xs_[k], clip_box_.left);
                int x1 = std::min(xs_[k + 1], clip_box_.right);
                for (int x = x0; x < x1; ++x) clip_mask_[static_cast<std::size_t>(y) * w + x] = 1;
            }
        }
    }
    clip_w_ = w;
    clip_h_ = h;
    clip_dirty_ = false;
}

void RasterCanvas::prepare(bool dedupe) {
    if (clip_dirty_ || clip_w_ != width() || clip_h_ != height()) rebuild_clip();
    dedupe_ = dedupe;
    if (dedupe) {
        const std::size_t n = static_cast<std::size_t>(width()) * height();
        if (stamps_.size() != n) {
            stamps_.assign(n, 0);
            stamp_gen_ = 0;
        }
        if (++stamp_gen_ == 0) {
            std::fill(stamps_.begin(), stamps_.end(), 0);
            stamp_gen_ = 1;
        }
    }
}

bool RasterCanvas::claim(int x, int y) {
    if (x < clip_box_.left || x >= clip_box_.right || y < clip_box_.top || y >= clip_box_.bottom) return false;
    const std::size_t i = static_cast<std::size_t>(y) * target_->width + x;
    if (use_mask_ && !clip_mask_[i]) return false;
    if (dedupe_) {
        if (stamps_[i] == stamp_gen_) return false;
        stamps_[i] = stamp_gen_;
    }
    return true;
}

void RasterCanvas::put(int x, int y, Rgb color) {
    if (!claim(x, y)) return;
    Rgb& p = target_->pixels[static_cast<std::size_t>(y) * target_->width + x];
    p = raster_op_apply(raster_op(), p, color);
}

void RasterCanvas::fill_span(int y, int x0, int x1, Rgb color) {
    if (y < clip_box_.top || y >= clip_box_.bottom) return;
    x0 = std::max(x0, clip_box_.left);
    x1 = std::min(x1, clip_box_.right);
    if (x0 >= x1) return;
    if (!use_mask_ && !dedupe_ && raster_op() == RasterOp::Copy) {
        Rgb* row = target_->pixels.data() + static_cast<std::size_t>(y) * target_->width;
        std::fill(row + x0, row + x1, raster_op_apply(RasterOp::Copy, 0, color));
        return;
    }
    for (int x = x0; x < x1; ++x) put(x, y, color);
}

void RasterCanvas::note_damage(const ScreenRect& r) {
    // Most shapes of a picture fall inside what is already damaged.
    if (r.left >= damage_.left && r.top >= damage_.top && r.right <= damage_.right && r.bottom <= damage_.bottom &&
        !rect_is_empty(damage_))
        return;
    ScreenRect d = rect_intersect(r, clip_box_);
    if (rect_is_empty(d)) return;
    const bool was_empty = rect_is_empty(damage_);
    damage_ = rect_union(damage_, d);
    if (was_empty && damage_listener_) damage_listener_();
}

ScreenRect RasterCanvas::take_damage() {
    ScreenRect d = damage_;
    damage_ = {};
    return d;
}

void RasterCanvas::set_paint_clip(std::optional<ScreenRect> rect) {
    paint_clip_ = rect;
    clip_dirty_ = true;
}

void RasterCanvas::set_clip_polygon(std::span<const ScreenPoint> points) {
    Canvas::set_clip_polygon(points);
    clip_dirty_ = true;
}

void RasterCanvas::clear_clip() {
    Canvas::clear_clip();
    clip_dirty_ = true;
}

// --- Lines ---------------------------------------------------------------------

void RasterCanvas::stamp_disc(int x, int y, Rgb color) {
    const int w = pen_width(pen());
    if (disc_width_ != w) {
        disc_.clear();
        for (int j = 0; j < w; ++j)
            for (int i = 0; i < w; ++i) {
                const int u = 2 * i - (w - 1);
                const int v = 2 * j - (w - 1);
                if (u * u + v * v <= w * w) disc_.push_back({i - (w - 1) / 2, j - (w - 1) / 2});
            }
        disc_width_ = w;
    }
    for (ScreenPoint o : disc_) put(x + o.x, y + o.y, color);
}

void RasterCanvas::stroke(ScreenPoint a, ScreenPoint b, int& phase) {
    const Pen& p = pen();
    const std::int64_t n = line_dda_length(a, b);
    const int start_phase = phase;
    phase = static_cast<int>((phase + n) & 1);
    if (p.style == PenStyle::Null || n == 0 || rect_is_empty(clip_box_)) return;
    const int w = pen_width(p);
    const bool dotted = p.style == PenStyle::Dotted && w == 1;
    const bool opaque_gaps = background_mode() == BackgroundMode::Opaque;
    const Rgb color = p.color;
    const Rgb gap_color = background_color();

    // Only the steps whose major coordinate comes near the clip box matter.
    const std::int64_t dx = std::int64_t(b.x) - a.x;
    const std::int64_t dy = std::int64_t(b.y) - a.y;
    const bool x_major = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t major_delta = x_major ? dx : dy;
    const std::int64_t start = x_major ? a.x : a.y;
    const std::int64_t lo = (x_major ? clip_box_.left : clip_box_.top) - std::int64_t(w);
    const std::int64_t hi = (x_major ? clip_box_.right : clip_box_.bottom) + std::int64_t(w);
    std::int64_t first = 0;
    std::int64_t last = n;
    if (major_delta > 0) {
        first = lo - start;
        last = hi - start;
    } else {
        first = start - hi + 1;
        last = start - lo + 1;
    }

    if (w == 1 && !dotted && !use_mask_ && !dedupe_ && raster_op() == RasterOp::Copy) {
        // The common case of every wireframe edge: plain writes inside the clip box.
        const Rgb copied = raster_op_apply(RasterOp::Copy, 0, color);
        Rgb* pixels = target_->pixels.data();
        const int stride = target_->width;
        const ScreenRect box = clip_box_;
        line_dda_steps(a, b, first, last, [&](int x, int y, std::int64_t) {
            if (x >= box.left && x < box.right && y >= box.top && y < box.bottom)
                pixels[static_cast<std::size_t>(y) * stride + x] = copied;
        });
    } else if (w == 1) {
        line_dda_steps(a, b, first, last, [&](int x, int y, std::int64_t i) {
            if (dotted && ((start_phase + i) & 1)) {
                if (opaque_gaps) put(x, y, gap_color);
            } else {
                put(x, y, color);
            }
        });
    } else {
        line_dda_steps(a, b, first, last, [&](int x, int y, std::int64_t) { stamp_disc(x, y, color); });
    }
}

void RasterCanvas::line_to(ScreenPoint p) {
    const ScreenPoint a = position();
    int phase = state().dot_phase;
    if (a == p) return;  // a line of no length draws nothing and keeps the dot phase
    const int w = pen_width(pen());
    prepare(w > 1);
    stroke(a, p, phase);
    note_damage(
        {std::min(a.x, p.x) - w, std::min(a.y, p.y) - w, std::max(a.x, p.x) + 1 + w, std::max(a.y, p.y) + 1 + w});
    set_position(p, phase);
}

void RasterCanvas::lines_to(std::span<const ScreenPoint> points) {
    if (points.empty()) return;
    ScreenPoint a = position();
    int phase = state().dot_phase;
    const int w = pen_width(pen());
    prepare(w > 1);
    ScreenRect bounds{a.x, a.y, a.x, a.y};
    for (ScreenPoint p : points) {
        if (p == a) continue;
        stroke(a, p, phase);
        bounds = {std::min(bounds.left, p.x), std::min(bounds.top, p.y), std::max(bounds.right, p.x),
                  std::max(bounds.bottom, p.y)};
        a = p;
    }
    if (bounds.right > bounds.left || bounds.bottom > bounds.top)
        note_damage({bounds.left - w, bounds.top - w, bounds.right + 1 + w, bounds.bottom + 1 + w});
    set_position(a, phase);
}

// One segment of segments() in the plain case (a 1-pixel solid pen, Copy,
// no clip polygon). Both ways, the union of the two directions' pixels is
// every step from a to b inclusive, plus, where a step falls exactly half
// way between two rows (the stepper rounds it away from its start, so the
// two directions part), the pixel the way back takes. `inside` gathers the
// bounds of segments lying wholly in the clip box, `clipped` the clipped
// damage of the others.
template <bool BothWays>
void RasterCanvas::segment_copy(ScreenPoint a, ScreenPoint b, Rgb color, ScreenRect& inside, ScreenRect& clipped) {
    const ScreenRect& box = clip_box_;
    auto in_box = [&box](ScreenPoint p) {
        return unsigned(p.x - box.left) < unsigned(box.right - box.left) &&
               unsigned(p.y - box.top) < unsigned(box.bottom - box.top);
    };
    if (a == b) return;  // a line of no length draws nothing
    if (!in_box(a) || !in_box(b)) {
        int phase = 0;
        stroke(a, b, phase);
        if (BothWays) stroke(b, a, phase);
        const ScreenRect bounds{std::min(a.x, b.x) - 1, std::min(a.y, b.y) - 1, std::max(a.x, b.x) + 2,
                                std::max(a.y, b.y) + 2};
        clipped = rect_union(clipped, rect_intersect(bounds, box));
        return;
    }
    inside = {std::min({inside.left, a.x, b.x}), std::min({inside.top, a.y, b.y}), std::max({inside.right, a.x, b.x}),
              std::max({inside.bottom, a.y, b.y})};
    segment_inside<BothWays>(a, b, color);
}

// The pixels of a segment whose ends both lie in the clip box, where every
// coordinate is a pixel index: plain int steps, no test per pixel.
template <bool BothWays>
void RasterCanvas::segment_inside(ScreenPoint a, ScreenPoint b, Rgb color) {
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    if (dx == 0 && dy == 0) return;
    const std::ptrdiff_t stride = target_->width;
    Rgb* pixels = target_->pixels.data();
    Rgb* p = pixels + a.y * stride + a.x;
    if (unsigned(dx + 1) <= 2 && unsigned(dy + 1) <= 2) {
        // One step: the start pixel, and both ways the end pixel too.
        *p = color;
        if (BothWays) pixels[b.y * stride + b.x] = color;
        return;
    }
    const int adx = dx < 0 ? -dx : dx;
    const int ady = dy < 0 ? -dy : dy;
    const bool x_major = adx >= ady;
    const int major = x_major ? adx : ady;
    const int minor = x_major ? ady : adx;
    const std::ptrdiff_t step_x = dx < 0 ? -1 : 1;
    const std::ptrdiff_t step_y = dy < 0 ? -stride : stride;
    const std::ptrdiff_t major_step = x_major ? step_x : step_y;
    const std::ptrdiff_t minor_step = x_major ? step_y : step_x;
    const int two_major = 2 * major;
    const int two_minor = 2 * minor;
    int rest = major;  // as line_dda_steps keeps it: (2 i minor + major) mod 2 major at step i
    const int steps = BothWays ? major + 1 : major;
    for (int i = 0; i < steps; ++i) {
        *p = color;
        if (BothWays && rest == 0) p[-minor_step] = color;
        p += major_step;
        rest += two_minor;
        if (rest >= two_major) {
            rest -= two_major;
            p += minor_step;
        }
    }
}

// The segments of at most one step in x and y, drawn as segment_inside
// draws them: one step draws its start pixel (both ways its end pixel too),
// no step nothing, a write that is not wanted going to a scratch pixel. The
// others' places in `edges` are left at the start of longer_; returns their
// count.
template <bool BothWays>
std::size_t RasterCanvas::short_segments(const ScreenPoint* at, std::span<const IndexPair> edges, Rgb color) {
    Rgb* const pixels = target_->pixels.data();
    const std::ptrdiff_t stride = target_->width;
    Rgb scratch = 0;
    std::uint32_t* longer = longer_.data();
    std::size_t count = 0;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const ScreenPoint a = at[edges[i].from];
        const ScreenPoint b = at[edges[i].to];
        const int dx = b.x - a.x;
        const int dy = b.y - a.y;
        const bool one_step = unsigned(dx + 1) <= 2 && unsigned(dy + 1) <= 2;
        const bool drawn = one_step && (dx | dy) != 0;
        Rgb* first = pixels + a.y * stride + a.x;
        *(drawn ? first : &scratch) = color;
        if (BothWays) {
            Rgb* last = pixels + b.y * stride + b.x;
            *(drawn ? last : &scratch) = color;
        }
        longer[count] = std::uint32_t(i);
        count += one_step ? 0 : 1;
    }
    return count;
}

void RasterCanvas::segments(std::span<const ScreenPoint> points, std::span<const IndexPair> one_way,
                            std::span<const IndexPair> both_ways) {
    const Pen& p = pen();
    if (p.style != PenStyle::Solid || pen_width(p) != 1 || raster_op() != RasterOp::Copy) {
        Canvas::segments(points, one_way, both_ways);
        return;
    }
    prepare(false);
    if (use_mask_) {
        Canvas::segments(points, one_way, both_ways);
        return;
    }
    if (rect_is_empty(clip_box_) || points.empty()) return;
    const Rgb color = raster_op_apply(RasterOp::Copy, 0, p.color);
    // Two tight passes first: the largest index named and the points' bounds.
    std::uint32_t top_index = 0;
    for (const IndexPair& e : one_way) top_index = std::max({top_index, std::uint32_t(e.from), std::uint32_t(e.to)});
    for (const IndexPair& e : both_ways) top_index = std::max({top_index, std::uint32_t(e.from), std::uint32_t(e.to)});
    const bool all_valid = top_index < points.size();
    const ScreenRect bounds = points_bounds(points, 0);
    if (all_valid && bounds.left >= clip_box_.left && bounds.top >= clip_box_.top && bounds.right <= clip_box_.right &&
        bounds.bottom <= clip_box_.bottom) {
        // The usual wireframe: every point on the canvas, no test per segment.
        // In Copy mode with one colour the order of the writes does not
        // matter, so the segments of one step or none (most of a figure's)
        // go first without a branch, the longer ones after.
        const ScreenPoint* at = points.data();
        longer_.resize(std::max(one_way.size(), both_ways.size()));
        const std::size_t longer_one_way = short_segments<false>(at, one_way, color);
        for (std::size_t i = 0; i < longer_one_way; ++i) {
            const IndexPair& e = one_way[longer_[i]];
            segment_inside<false>(at[e.from], at[e.to], color);
        }
        const std::size_t longer_both_ways = short_segments<true>(at, both_ways, color);
        for (std::size_t i = 0; i < longer_both_ways; ++i) {
            const IndexPair& e = both_ways[longer_[i]];
            segment_inside<true>(at[e.from], at[e.to], color);
        }
        // The damage of a 1-pixel line reaches one pixel past its ends, as line_to notes it.
        note_damage(rect_intersect(inflate(bounds, 1), clip_box_));
        return;
    }
    const auto count = points.size();
    auto valid = [count](const IndexPair& e) {
        return std::uint64_t(std::uint32_t(e.from)) < count && std::uint64_t(std::uint32_t(e.to)) < count;
    };
    ScreenRect inside{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    ScreenRect clipped;
    for (const IndexPair& e : one_way)
        if (valid(e))
            segment_copy<false>(points[std::size_t(e.from)], points[std::size_t(e.to)], color, inside, clipped);
    for (const IndexPair& e : both_ways)
        if (valid(e))
            segment_copy<true>(points[std::size_t(e.from)], points[std::size_t(e.to)], color, inside, clipped);
    if (inside.left <= inside.right)
        clipped = rect_union(
            clipped, rect_intersect({inside.left - 1, inside.top - 1, inside.right + 2, inside.bottom + 2}, clip_box_));
    if (!rect_is_empty(clipped)) note_damage(clipped);
}

void RasterCanvas::polyline(std::span<const ScreenPoint> points) {
    if (points.size() < 2) return;
    prepare(true);
    int phase = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) stroke(points[i], points[i + 1], phase);
    note_damage(points_bounds(points, pen_width(pen())));
}

// --- Shapes --------------------------------------------------------------------

// Rows [top, bottom) of the polygon's inside (alternate rule). A face of a
// shaded figure covers a row or two, so small polygons gather their
// crossings on the stack instead of through the general span routine.
void RasterCanvas::fill_polygon(std::span<const ScreenPoint> points, int top, int bottom, Rgb color) {
    top = std::max(top, clip_box_.top);
    bottom = std::min(bottom, clip_box_.bottom);
    constexpr std::size_t kSmallPolygon = 8;
    const std::size_t n = points.size();
    if (n > kSmallPolygon) {
        for (int y = top; y < bottom; ++y) {
            polygon_row_spans(points, y, xs_);
            for (std::size_t k = 0; k + 1 < xs_.size(); k += 2) fill_span(y, xs_[k], xs_[k + 1], color);
        }
        return;
    }
    int xs[kSmallPolygon];
    // Plain writes straight into the row, without fill_span's checks per span.
    const bool plain = !use_mask_ && !dedupe_ && raster_op() == RasterOp::Copy;
    const Rgb copied = raster_op_apply(RasterOp::Copy, 0, color);
    for (int y = top; y < bottom; ++y) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const ScreenPoint p = points[i];
            const ScreenPoint q = points[i + 1 < n ? i + 1 : 0];
            if (!polygon_edge_crosses_row(p, q, y)) continue;
            // Insertion into the sorted crossings so far.
            const int x = polygon_edge_crossing(p, q, y);
            std::size_t k = count++;
            for (; k > 0 && xs[k - 1] > x; --k) xs[k] = xs[k - 1];
            xs[k] = x;
        }
        if (!plain) {
            for (std::size_t k = 0; k + 1 < count; k += 2) fill_span(y, xs[k], xs[k + 1], color);
            continue;
        }
        Rgb* row = target_->pixels.data() + static_cast<std::size_t>(y) * target_->width;
        for (std::size_t k = 0; k + 1 < count; k += 2) {
            const int x1 = std::min(xs[k + 1], clip_box_.right);
            for (int x = std::max(xs[k], clip_box_.left); x < x1; ++x) row[x] = copied;
        }
    }
}

void RasterCanvas::polygon(std::span<const ScreenPoint> points) {
    if (points.size() < 2) return;
    const Pen& p = pen();
    // In Copy mode the outline may simply go over the fill afterwards: the
    // pixels end as when the fill leaves the outline's pixels alone. Not so
    // for a dotted pen, whose off pixels may be met again by a crossing edge.
    const bool outline_last = raster_op() == RasterOp::Copy && !(p.style == PenStyle::Dotted && pen_width(p) == 1);
    prepare(!outline_last);
    const std::size_t n = points.size();
    int phase = 0;
    if (!outline_last)
        for (std::size_t i = 0; i < n; ++i) stroke(points[i], points[(i + 1) % n], phase);
    const ScreenRect bounds = points_bounds(points, 0);  // the rows [top, bottom - 1) hold the inside
    if (brush().style == BrushStyle::Solid && n >= 3)
        fill_polygon(points, bounds.top, bounds.bottom - 1, brush().color);
    if (outline_last && p.style != PenStyle::Null)
        for (std::size_t i = 0; i < n; ++i) stroke(points[i], points[(i + 1) % n], phase);
    note_damage(inflate(bounds, pen_width(p)));
}

void RasterCanvas::faces(std::span<const ScreenPoint> points, std::span<const IndexedFace> faces) {
    // Without an outline in Copy mode a face is its fill alone, so the faces
    // go straight to the rows, with one preparation and one damage note.
    if (pen().style != PenStyle::Null || raster_op() != RasterOp::Copy) {
        Canvas::faces(points, faces);
        return;
    }
    prepare(false);
    if (use_mask_) {
        Canvas::faces(points, faces);
        return;
    }
    const auto count = points.size();
    ScreenRect reach{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    ScreenPoint corners[4];
    for (const IndexedFace& face : faces) {
        const std::size_t n = face.v[2] == face.v[3] ? 3 : 4;
        bool valid = true;
        for (std::size_t k = 0; k < n; ++k) valid = valid && std::uint64_t(std::uint32_t(face.v[k])) < count;
        if (!valid) continue;
        int top = INT_MAX, bottom = INT_MIN, left = INT_MAX, right = INT_MIN;
        for (std::size_t k = 0; k < n; ++k) {
            const ScreenPoint p = points[std::size_t(face.v[k])];
            corners[k] = p;
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
        reach = {std::min(reach.left, left), std::min(reach.top, top), std::max(reach.right, right),
                 std::max(reach.bottom, bottom)};
        // As polygon(): the rows [top, bottom) hold the inside.
        fill_polygon(std::span<const ScreenPoint>(corners, n), top, bottom, face.color);
    }
    // As polygon() notes it: the bounds widened by the pen's width.
    const int w = pen_width(pen());
    if (reach.left <= reach.right)
        note_damage({reach.left - w, reach.top - w, reach.right + 1 + w, reach.bottom + 1 + w});
}

void RasterCanvas::ellipse(const ScreenRect& bounds) {
    if (rect_is_empty(bounds)) return;
    prepare(true);
    const Pen& p = pen();
    const bool rim = p.style != PenStyle::Null;
    const bool fill = brush().style == BrushStyle::Solid;
    const Rgb fill_color = brush().color;
    const Rgb rim_color = p.color;
    const int w = pen_width(p);
    const int l = bounds.left;
    const int t = bounds.top;
    const int r = bounds.right;
    const int b = bounds.bottom;

    if (!rim) {
        if (fill)
            for (int y = std::max(t, clip_box_.top); y < std::min(b, clip_box_.bottom); ++y) {
                Span s = ellipse_span(l, t, r, b, y);
                if (!s.empty()) fill_span(y, s.x0, s.x1 + 1, fill_color);
            }
        note_damage(bounds);
        return;
    }
    if (w == 1) {
        const bool dotted = p.style == PenStyle::Dotted;
        const bool opaque_gaps = background_mode() == BackgroundMode::Opaque;
        for (int y = std::max(t, clip_box_.top); y < std::min(b, clip_box_.bottom); ++y) {
            Span s = ellipse_span(l, t, r, b, y);
            if (s.empty()) continue;
            Span above = ellipse_span(l, t, r, b, y - 1);
            Span below = ellipse_span(l, t, r, b, y + 1);
            // Inside: not at the row's ends and with pixels above and below.
            Span in;
            if (!above.empty() && !below.empty())
                in = {std::max({s.x0 + 1, above.x0, below.x0}), std::min({s.x1 - 1, above.x1, below.x1})};
            for (int x = std::max(s.x0, clip_box_.left); x <= std::min(s.x1, clip_box_.right - 1); ++x) {
                if (!in.empty() && x >= in.x0 && x <= in.x1) continue;
                if (dotted && !ellipse_dot_on(l, t, r, b, x, y)) {
                    if (opaque_gaps) put(x, y, background_color());
                } else {
                    put(x, y, rim_color);
                }
            }
            if (fill && !in.empty()) fill_span(y, in.x0, in.x1 + 1, fill_color);
        }
        note_damage(bounds);
        return;
    }
    // Wide pen: the ring between an outer and an inner ellipse.
    const int out = w / 2;
    const int inn = w - out;
    const ScreenRect o = inflate(bounds, out);
    const ScreenRect i = inflate(bounds, -inn);
    for (int y = std::max(o.top, clip_box_.top); y < std::min(o.bottom, clip_box_.bottom); ++y) {
        Span so = ellipse_span(o.left, o.top, o.right, o.bottom, y);
        if (so.empty()) continue;
        Span si = ellipse_span(i.left, i.top, i.right, i.bottom, y);
        if (si.empty()) {
            fill_span(y, so.x0, so.x1 + 1, rim_color);
            continue;
        }
        fill_span(y, so.x0, si.x0, rim_color);
        fill_span(y, si.x1 + 1, so.x1 + 1, rim_color);
        if (fill) fill_span(y, si.x0, si.x1 + 1, fill_color);
    }
    note_damage(o);
}

void RasterCanvas::rectangle(const ScreenRect& bounds) {
    if (rect_is_empty(bounds)) return;
    prepare(true);
    const Pen& p = pen();
    const bool fill = brush().style == BrushStyle::Solid;
    const Rgb fill_color = brush().color;
    const int w = pen_width(p);
    ScreenRect inner = bounds;
    ScreenRect damage = bounds;
    if (p.style == PenStyle::Null) {
        // no rim
    } else if (w == 1) {
        const int l = bounds.left;
        const int t = bounds.top;
        const int r = bounds.right - 1;
        const int b = bounds.bottom - 1;
        if (l == r && t == b) {
            put(l, t, p.color);
        } else {
            const ScreenPoint path[5] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
            int phase = 0;
            for (int k = 0; k < 4; ++k) stroke(path[k], path[k + 1], phase);
        }
        inner = inflate(bounds, -1);
    } else {
        const ScreenRect o = inflate(bounds, (w - 1) / 2);
        inner = inflate(o, -w);
        for (int y = std::max(o.top, clip_box_.top); y < std::min(o.bottom, clip_box_.bottom); ++y) {
            if (rect_is_empty(inner) || y < inner.top || y >= inner.bottom) {
                fill_span(y, o.left, o.right, p.color);
            } else {
                fill_span(y, o.left, inner.left, p.color);
                fill_span(y, inner.right, o.right, p.color);
            }
        }
        damage = o;
    }
    if (fill && !rect_is_empty(inner))
        for (int y = std::max(inner.top, clip_box_.top); y < std::min(inner.bottom, clip_box_.bottom); ++y)
            fill_span(y, inner.left, inner.right, fill_color);
    note_damage(damage);
}

void RasterCanvas::fill_rect(const ScreenRect& rect) {
    if (rect_is_empty(rect) || brush().style == BrushStyle::Null) return;
    prepare(false);
    const Rgb color = brush().color;
    for (int y = std::max(rect.top, clip_box_.top); y < std::min(rect.bottom, clip_box_.bottom); ++y)
        fill_span(y, rect.left, rect.right, color);
    note_damage(rect);
}

// --- Pixels and pictures -----------------------------------------------------

void RasterCanvas::set_pixel(ScreenPoint p, Rgb c) {
    prepare(false);
    put(p.x, p.y, c);
    note_damage({p.x, p.y, p.x + 1, p.y + 1});
}

void RasterCanvas::pixel_row(ScreenPoint start, std::span<const Rgb> colours, Rgb skip) {
    prepare(false);
    const int y = start.y;
    if (y < clip_box_.top || y >= clip_box_.bottom || colours.empty()) return;
    // Columns of the row inside the clip box, as offsets into colours.
    const std::int64_t first = std::max<std::int64_t>(0, std::int64_t(clip_box_.left) - start.x);
    const std::int64_t end =
        std::min<std::int64_t>(std::int64_t(colours.size()), std::int64_t(clip_box_.right) - start.x);
    if (first >= end) return;
    int written_left = INT_MAX, written_right = INT_MIN;
    if (!use_mask_ && raster_op() == RasterOp::Copy) {
        Rgb* row = target_->pixels.data() + static_cast<std::size_t>(y) * target_->width;
        for (std::int64_t k = first; k < end; ++k) {
            const Rgb c = colours[std::size_t(k)];
            if (c == skip) continue;
            row[start.x + k] = c & 0xFFFFFF;
            written_left = std::min(written_left, static_cast<int>(k));
            written_right = static_cast<int>(k);
        }
    } else {
        for (std::int64_t k = first; k < end; ++k) {
            const Rgb c = colours[std::size_t(k)];
            if (c == skip) continue;
            put(start.x + static_cast<int>(k), y, c);
            written_left = std::min(written_left, static_cast<int>(k));
            written_right = static_cast<int>(k);
        }
    }
    if (written_left <= written_right) note_damage({start.x + written_left, y, start.x + written_right + 1, y + 1});
}

Rgb RasterCanvas::get_pixel(ScreenPoint p) const { return bitmap_get(*target_, p.x, p.y); }

void RasterCanvas::draw_bitmap(const Bitmap& src, const ScreenRect& src_rect, const ScreenRect& dst_rect,
                               BlitMode mode) {
    if (rect_is_empty(src_rect) || rect_is_empty(dst_rect)) return;
    prepare(false);
    const std::int64_t sw = rect_width(src_rect);
    const std::int64_t sh = rect_height(src_rect);
    const std::int64_t dw = rect_width(dst_rect);
    const std::int64_t dh = rect_height(dst_rect);
    const ScreenRect area = rect_intersect(dst_rect, clip_box_);
    for (int y = area.top; y < area.bottom; ++y) {
        const std::int64_t row = y - dst_rect.top;
        const auto sy = static_cast<int>(src_rect.top + (2 * row + 1) * sh / (2 * dh));
        if (sy < 0 || sy >= src.height) continue;
        for (int x = area.left; x < area.right; ++x) {
            const std::int64_t col = x - dst_rect.left;
            const auto sx = static_cast<int>(src_rect.left + (2 * col + 1) * sw / (2 * dw));
            if (sx < 0 || sx >= src.width || !claim(x, y)) continue;
            Rgb& d = target_->pixels[static_cast<std::size_t>(y) * target_->width + x];
            d = blit_mode_apply(mode, d, src.pixels[static_cast<std::size_t>(sy) * src.width + sx]);
        }
    }
    note_damage(dst_rect);
}

// --- Text --------------------------------------------------------------------

void RasterCanvas::text_out(ScreenPoint at, std::string_view text) {
    if (text.empty()) return;
    prepare(false);
    const bool opaque = background_mode() == BackgroundMode::Opaque;
    const Rgb fg = text_color();
    const Rgb bg = background_color();
    int x0 = at.x;
    for (char ch : text) {
        const int cell_right = x0 + kBuiltinFontWidth;
        if (cell_right > clip_box_.left && x0 < clip_box_.right) {
            const auto& glyph = kBuiltinFontGlyphs[builtin_font_glyph(static_cast<unsigned char>(ch))];
            for (int row = 0; row < kBuiltinFontHeight; ++row) {
                const int y = at.y + row;
                for (int col = 0; col < kBuiltinFontWidth; ++col) {
                    if (glyph[row] & (0x80 >> col))
                        put(x0 + col, y, fg);
                    else if (opaque)
                        put(x0 + col, y, bg);
                }
            }
        }
        x0 = cell_right;
        if (x0 >= clip_box_.right) break;
    }
    TextSize size = text_extent(text);
    note_damage({at.x, at.y, at.x + size.width, at.y + size.height});
}

TextSize RasterCanvas::text_extent(std::string_view text) const {
    return {static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX / kBuiltinFontWidth)) * kBuiltinFontWidth,
            kBuiltinFontHeight};
}

FontMetrics RasterCanvas::font_metrics() const { return {kBuiltinFontWidth, kBuiltinFontHeight, kBuiltinFontAscent}; }

}  // namespace fg
