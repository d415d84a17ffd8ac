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

int clamp_int(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN / 2, INT_MAX / 2));
}

}  // namespace

void polygon_row_spans(std::span<const ScreenPoint> points, int y, std::vector<int>& xs) {
    xs.clear();
    const std::size_t n = points.size();
    if (n < 3) return;
    for (std::size_t i = 0; i < n; ++i) {
        ScreenPoint p = points[i];
        ScreenPoint q = points[(i + 1) % n];
        if (p.y == q.y) continue;
        if (p.y > q.y) std::swap(p, q);
        // The edge crosses the row's centre line y + 0.5 when p.y <= y < q.y.
        if (y < p.y || y >= q.y) continue;
        // Crossing X = N / D with D = 2 (q.y - p.y); the first pixel whose
        // centre lies at or right of X is ceil(X - 0.5) = ceil((2N - D) / 2D).
        Wide d = Wide(2) * (q.y - p.y);
        Wide num = Wide(p.x) * d + (Wide(2) * y + 1 - Wide(2) * p.y) * (Wide(q.x) - p.x);
        xs.push_back(clamp_int(ceil_div(2 * num - d, 2 * d)));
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

bool Canvas::region_contains(ScreenPoint p) const {
    return !has_clip_ || polygon_contains(clip_, p);
}

}  // namespace fg
