#include "platform/canvas.h"

#include <algorithm>
#include <climits>

namespace fg {

namespace {

__extension__ using Wide = __int128;

// ceil(n / d) for d > 0.
std::int64_t ceil_div(Wide n, Wide d) {
    Wide q = n / d;
    if (n % d != 0 && n > 0) ++q;
    return static_cast<std::int64_t>(q);
}
int clamp_int(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN / 2, INT_MAX / 2)); }

}  // namespace

int polygon_edge_crossing_wide(ScreenPoint p, ScreenPoint q, int y) {
    if (p.y > q.y) std::swap(p, q);
    Wide d = Wide(2) * (q.y - p.y);
    Wide num = Wide(p.x) * d + (Wide(2) * y + 1 - Wide(2) * p.y) * (Wide(q.x) - p.x);
    return clamp_int(ceil_div(2 * num - d, 2 * d));
}

void polygon_row_spans(std::span<const ScreenPoint> points, int y, std::vector<int>& xs) {
    xs.clear();
    const std::size_t n = points.size();
    if (n < 3) return;
    for (std::size_t i = 0; i < n; ++i) {
        const ScreenPoint p = points[i];
        const ScreenPoint q = points[(i + 1) % n];
        if (polygon_edge_crosses_row(p, q, y)) xs.push_back(polygon_edge_crossing(p, q, y));
    }
    std::sort(xs.begin(), xs.end());
}

void polygon_row_range(std::span<const ScreenPoint> points, int& top, int& bottom) {
    if (points.size() < 3) {
        top = bottom = 0;
        return;
    }
    top = INT_MAX;
    bottom = INT_MIN;
    for (ScreenPoint p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
}

bool polygon_contains(std::span<const ScreenPoint> points, ScreenPoint p) {
    std::vector<int> xs;
    polygon_row_spans(points, p.y, xs);
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
        if (p.x >= xs[k] && p.x < xs[k + 1]) return true;
    return false;
}

void Canvas::segments(std::span<const ScreenPoint> points, std::span<const IndexPair> one_way,
                      std::span<const IndexPair> both_ways) {
    const ScreenPoint position = state_.position;
    const int dot_phase = state_.dot_phase;
    const auto count = points.size();
    auto valid = [count](const IndexPair& e) {
        return std::uint64_t(std::uint32_t(e.from)) < count && std::uint64_t(std::uint32_t(e.to)) < count;
    };
    for (const IndexPair& e : one_way)
        if (valid(e)) draw_line(points[std::size_t(e.from)], points[std::size_t(e.to)]);
    for (const IndexPair& e : both_ways) {
        if (!valid(e)) continue;
        draw_line(points[std::size_t(e.from)], points[std::size_t(e.to)]);
        draw_line(points[std::size_t(e.to)], points[std::size_t(e.from)]);
    }
    set_position(position, dot_phase);
}

void Canvas::faces(std::span<const ScreenPoint> points, std::span<const IndexedFace> faces) {
    const Brush brush = state_.brush;
    const auto count = points.size();
    ScreenPoint corners[4];
    for (const IndexedFace& face : faces) {
        const std::size_t n = face.v[2] == face.v[3] ? 3 : 4;
        bool valid = true;
        for (std::size_t k = 0; k < n; ++k) {
            valid = valid && std::uint64_t(std::uint32_t(face.v[k])) < count;
            if (valid) corners[k] = points[std::size_t(face.v[k])];
        }
        if (!valid) continue;
        set_brush(Brush{BrushStyle::Solid, face.color});
        polygon(std::span<const ScreenPoint>(corners, n));
    }
    set_brush(brush);
}

void Canvas::pixel_row(ScreenPoint start, std::span<const Rgb> colours, Rgb skip) {
    for (std::size_t k = 0; k < colours.size(); ++k)
        if (colours[k] != skip) set_pixel({start.x + static_cast<int>(k), start.y}, colours[k]);
}

bool Canvas::region_contains(ScreenPoint p) const { return !has_clip_ || polygon_contains(clip_, p); }

}  // namespace fg
