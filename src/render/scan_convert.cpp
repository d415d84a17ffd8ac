#include "render/scan_convert.h"

#include <algorithm>
#include <limits>

#include "render/dither.h"

namespace fg {

namespace {

// The interrupt keys are asked every so many rows.
constexpr int kRowsPerPoll = 32;
// The depth of an empty pixel: further than anything drawn.
constexpr float kFarDepth = -99999.0f;

ScanEdge edge_from(const ScanVertex& u, const ScanVertex& w, std::uint32_t polygon, ScanEdgeKind kind) {
    ScanEdge e;
    e.x = static_cast<float>(u.x);
    e.z = u.z;
    const int rows = w.y - u.y;
    if (rows != 0) {
        e.dx = static_cast<float>(double(w.x - u.x) / rows);
        e.dz = static_cast<float>((double(w.z) - u.z) / rows);
    }
    e.y_end = w.y;
    e.polygon = polygon;
    e.kind = kind;
    return e;
}

// The edges of every polygon, in table order, with the rows they start on;
// edges ending above the first painted row never take part.
void edge_starts(const ScanTables& tables, int top, std::vector<ScanEdgeStart>& out) {
    for (std::uint32_t p = 0; p < tables.polygons.size(); ++p) {
        const ScanPolygon& polygon = tables.polygons[p];
        const ScanVertex* v = tables.vertices.data() + polygon.first;
        const int n = polygon.count;
        if (n == 2) {
            if (v[0].y == v[1].y) {
                if (v[0].y < top) continue;
                out.push_back({v[0].y, edge_from(v[0], v[0], p, ScanEdgeKind::LineEnd)});
                out.push_back({v[1].y, edge_from(v[1], v[1], p, ScanEdgeKind::LineEnd)});
            } else {
                const ScanVertex& u = v[0].y < v[1].y ? v[0] : v[1];
                const ScanVertex& w = v[0].y < v[1].y ? v[1] : v[0];
                if (w.y >= top) out.push_back({u.y, edge_from(u, w, p, ScanEdgeKind::Line)});
            }
            continue;
        }
        for (int j = 0; j < n; ++j) {
            const int k = (j + 1) % n;
            if (v[j].y == v[k].y) continue;
            const int iu = v[j].y < v[k].y ? j : k;
            const ScanVertex& u = v[iu];
            const ScanVertex& w = v[iu == j ? k : j];
            if (w.y < top) continue;
            // u is a top of the polygon when the vertices on both sides of
            // it (past those on its row) lie lower.
            int back = (iu + n - 1) % n, ahead = (iu + 1) % n;
            for (int step = 0; step < n && v[back].y == u.y; ++step) back = (back + n - 1) % n;
            for (int step = 0; step < n && v[ahead].y == u.y; ++step) ahead = (ahead + 1) % n;
            const bool top_vertex = v[back].y > u.y && v[ahead].y > u.y;
            out.push_back({u.y, edge_from(u, w, p, top_vertex ? ScanEdgeKind::Ordinary : ScanEdgeKind::PassFirstRow)});
        }
    }
}

// Whether a new edge goes before an active edge of its own polygon.
bool goes_before(const ScanEdge& fresh, const ScanEdge& old) {
    return old.x > fresh.x || (old.x == fresh.x && old.x + old.dx >= fresh.x + fresh.dx);
}

class Scanner {
public:
    Scanner(std::span<const ScanPaint> paint, const ScanRect& rect, Rgb background, ScanMemory& memory)
        : paint_(paint),
          rect_(rect),
          background_(background),
          active_(memory.active),
          merged_(memory.merged),
          keep_(memory.keep),
          colours_(memory.colours),
          depths_(memory.depths) {
        const std::size_t width = std::size_t(rect.right - rect.left + 1);
        colours_.assign(width, background);
        depths_.assign(width, kFarDepth);
        active_.clear();
        merged_.clear();
    }

    // Takes the edges starting on this row (in table order) into the list.
    void activate(std::span<const ScanEdgeStart> starts) {
        merged_.clear();
        // Ends of horizontal lines go to the front, each before the last.
        for (auto s = starts.rbegin(); s != starts.rend(); ++s)
            if (s->edge.kind == ScanEdgeKind::LineEnd) merged_.push_back(s->edge);
        // The others keep the list ordered by polygon; within one polygon a
        // new edge goes before the first lying right of it.
        std::size_t old = 0;
        std::size_t k = 0;
        while (k < starts.size()) {
            if (starts[k].edge.kind == ScanEdgeKind::LineEnd) {
                ++k;
                continue;
            }
            const std::uint32_t polygon = starts[k].edge.polygon;
            while (old < active_.size() && active_[old].polygon < polygon) merged_.push_back(active_[old++]);
            const std::size_t run = merged_.size();
            while (old < active_.size() && active_[old].polygon == polygon) merged_.push_back(active_[old++]);
            for (; k < starts.size() && starts[k].edge.polygon == polygon; ++k) {
                const ScanEdge& fresh = starts[k].edge;
                if (fresh.kind == ScanEdgeKind::LineEnd) continue;
                auto at = merged_.begin() + std::ptrdiff_t(run);
                while (at != merged_.end() && !goes_before(fresh, *at)) ++at;
                merged_.insert(at, fresh);
            }
        }
        while (old < active_.size()) merged_.push_back(active_[old++]);
        active_.swap(merged_);
    }

    // Walks the active edges in pairs, filling spans when `paint_row`.
    void walk(int y, bool paint_row) {
        const std::size_t n = active_.size();
        keep_.assign(n, 1);
        std::size_t i = 0;
        auto next_usable = [&]() {
            // Edges passed over on their first row step on and count from the next.
            while (i < n && active_[i].kind == ScanEdgeKind::PassFirstRow) {
                step(active_[i]);
                active_[i].kind = ScanEdgeKind::Ordinary;
                ++i;
            }
            return i < n ? i++ : n;
        };
        while (true) {
            const std::size_t l = next_usable();
            if (l == n) break;
            std::size_t r = l;
            if (active_[l].kind != ScanEdgeKind::Line) {
                r = next_usable();
                if (r == n) {
                    if (active_[l].y_end <= y) keep_[l] = 0;
                    break;
                }
            }
            if (paint_row) {
                const bool line_ends = active_[l].kind == ScanEdgeKind::LineEnd && active_[l].x > active_[r].x;
                fill(line_ends ? active_[r] : active_[l], line_ends ? active_[l] : active_[r], active_[r].polygon, y);
            }
            if (r != l) finish(l, y);
            finish(r, y);
        }
        std::size_t out = 0;
        for (std::size_t k = 0; k < n; ++k)
            if (keep_[k]) active_[out++] = active_[k];
        active_.resize(out);
    }

    void reset_row() {
        std::fill(colours_.begin(), colours_.end(), background_);
        std::fill(depths_.begin(), depths_.end(), kFarDepth);
    }
    std::span<const Rgb> row() const { return colours_; }

private:
    static void step(ScanEdge& e) {
        e.x += e.dx;
        e.z += e.dz;
    }
    void finish(std::size_t k, int y) {
        if (active_[k].y_end <= y)
            keep_[k] = 0;
        else
            step(active_[k]);
    }

    void fill(const ScanEdge& l, const ScanEdge& r, std::uint32_t polygon, int y) {
        const float slope = r.x == l.x ? 0.0f : (r.z - l.z) / (r.x - l.x);
        int x0 = static_cast<int>(l.x);
        float z = l.z;
        const int r_whole = static_cast<int>(r.x);
        if (x0 < rect_.left) {
            if (r_whole < rect_.left) return;
            z += slope * float(rect_.left - x0);
            x0 = rect_.left;
        }
        const int x1 = std::min(r_whole, rect_.right);
        if (x0 > x1) return;
        const ScanPaint& paint = paint_[polygon];
        const std::uint8_t* pattern = kDitherPatterns[std::clamp(paint.pattern, 0, kDitherPatternCount - 1)];
        const int mask = 0x80 >> (y & 7);
        const int last = x0 == x1 ? x0 : x1 - 1;
        float* depth = depths_.data() - rect_.left;
        Rgb* colour = colours_.data() - rect_.left;
        for (int x = x0; x <= last; ++x) {
            if (z > depth[x]) {
                depth[x] = z;
                colour[x] = (pattern[x & 7] & mask) ? paint.upper : paint.lower;
            }
            z += slope;
        }
    }

    std::span<const ScanPaint> paint_;
    ScanRect rect_;
    Rgb background_;
    std::vector<ScanEdge>& active_;
    std::vector<ScanEdge>& merged_;
    std::vector<std::uint8_t>& keep_;
    std::vector<Rgb>& colours_;
    std::vector<float>& depths_;
};

}  // namespace

ScanStatus scan_convert(const ScanTables& tables, std::span<const ScanPaint> paint, const ScanRect& rect,
                        Rgb background, InterruptPoll& poll,
                        const std::function<void(int y, std::span<const Rgb> colours)>& row_out) {
    ScanMemory memory;
    return scan_convert(tables, paint, rect, background, poll, row_out, memory);
}

ScanStatus scan_convert(const ScanTables& tables, std::span<const ScanPaint> paint, const ScanRect& rect,
                        Rgb background, InterruptPoll& poll,
                        const std::function<void(int y, std::span<const Rgb> colours)>& row_out, ScanMemory& memory) {
    if (tables.vertices.empty() || rect.right < rect.left) return ScanStatus::Done;
    int y_min = std::numeric_limits<int>::max(), y_max = std::numeric_limits<int>::min();
    for (const ScanVertex& v : tables.vertices) {
        y_min = std::min(y_min, v.y);
        y_max = std::max(y_max, v.y);
    }
    const int last = std::min(y_max, rect.bottom);
    if (last < rect.top) return ScanStatus::Done;

    std::vector<ScanEdgeStart>& unsorted = memory.unsorted;
    unsorted.clear();
    unsorted.reserve(tables.vertices.size());
    edge_starts(tables, rect.top, unsorted);
    // By row, keeping table order within a row (counted into place).
    std::vector<std::uint32_t>& row_start = memory.row_start;
    row_start.assign(std::size_t(y_max - y_min) + 2, 0);
    for (const ScanEdgeStart& e : unsorted) ++row_start[std::size_t(e.row - y_min) + 1];
    for (std::size_t k = 1; k < row_start.size(); ++k) row_start[k] += row_start[k - 1];
    std::vector<ScanEdgeStart>& starts = memory.starts;
    starts.resize(unsorted.size());
    for (const ScanEdgeStart& e : unsorted) starts[row_start[std::size_t(e.row - y_min)]++] = e;

    Scanner scanner(paint, rect, background, memory);
    std::size_t next = 0;
    for (int y = y_min; y <= last; ++y) {
        if (poll.check(kRowsPerPoll)) return ScanStatus::Interrupted;
        const std::size_t first = next;
        while (next < starts.size() && starts[next].row == y) ++next;
        if (next > first) scanner.activate(std::span<const ScanEdgeStart>(starts.data() + first, next - first));
        const bool painted = y >= rect.top;
        if (painted) scanner.reset_row();
        scanner.walk(y, painted);
        if (painted) row_out(y, scanner.row());
    }
    return ScanStatus::Done;
}

}  // namespace fg
