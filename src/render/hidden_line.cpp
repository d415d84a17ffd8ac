#include "render/hidden_line.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <limits>
#include <cmath>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "render/object_marks.h"
#include "render/render_memory.h"
#include "text/text_object.h"
#include "render/shade.h"
#include "view/figure_fields.h"

namespace fg {

namespace {

// How often the interrupt keys are polled: every so many groups of faces
// while building, every so many edges while hiding.
constexpr int kGroupsPerPoll = 8;
constexpr int kEdgesPerPoll = 256;

// A thread of its own is worth it for about this many groups of edges.
constexpr std::size_t kGroupsPerThread = 8;

// The grid's cells are about this many times a triangle's mean size, and
// there are never more of them than kMaxCells (nor than kCellsPerTriangle
// times the triangles).
constexpr double kCellsPerTriangleSize = 2.0;
constexpr std::size_t kMaxCells = std::size_t(1) << 18;
constexpr std::size_t kCellsPerTriangle = 4;

bool rects_meet(const ScreenRect& a, const ScreenRect& b) { return !rect_is_empty(rect_intersect(a, b)); }

bool is_head_of(const ObjectRecord& object, const ObjectRecord* figure) {
    return figure && figure_segment(*figure, kPieceHead) == &object;
}

// A face's indices all within the mesh.
bool face_valid(const Quad& face, std::size_t count) {
    for (int k = 0; k < 4; ++k)
        if (std::uint64_t(std::uint32_t(face.v[k])) >= count) return false;
    return true;
}

// One triangle per face when every face is a triangle, otherwise two per
// face (a triangle's second one has no area).
int triangles_per_face(const MeshPayload& mesh) {
    for (const Quad& f : mesh.faces)
        if (f.v[2] != f.v[3]) return 2;
    return 1;
}

void box_take(Vec3& lo, Vec3& hi, const Vec3& p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}

constexpr float kFloatMax = 3.4e38f;
constexpr Vec3 kEmptyMin{kFloatMax, kFloatMax, kFloatMax};
constexpr Vec3 kEmptyMax{-kFloatMax, -kFloatMax, -kFloatMax};

std::vector<Vec3> view_points_of(const View& view, const std::vector<Vec3>& world) {
    std::vector<Vec3> points(world.begin(), world.end());
    view_apply_points(view, points);
    return points;
}

// Appends the edge p - q in view coordinates (clipped and converted in a
// look-at view; dropped when nothing of it is seen).
void edge_add(const View& view, const Vec3& p, const Vec3& q, EdgeGroup& group) {
    Vec3 a = p, b = q;
    if (view_is_look_at(view) && !look_at_segment(view, p, q, a, b)) return;
    group.edges.push_back(hidden_edge_make(a, b));
    box_take(group.min, group.max, a);
    box_take(group.min, group.max, b);
}

void group_start(std::vector<EdgeGroup>& groups) {
    groups.emplace_back();
    groups.back().min = kEmptyMin;
    groups.back().max = kEmptyMax;
}

void group_end(std::vector<EdgeGroup>& groups) {
    if (groups.back().edges.empty()) groups.pop_back();
}

void mesh_edge_groups(const View& view, const MeshPayload& mesh, std::vector<EdgeGroup>& groups) {
    const std::vector<Vec3> points = view_points_of(view, mesh.vertices);
    const std::size_t count = points.size();
    const std::size_t per_group = std::size_t(kTrianglesPerBatch / triangles_per_face(mesh));
    std::vector<IndexPair> pairs;  // (larger, smaller)
    for (std::size_t start = 0; start < mesh.faces.size(); start += per_group) {
        const std::size_t end = std::min(mesh.faces.size(), start + per_group);
        pairs.clear();
        for (std::size_t f = start; f < end; ++f) {
            const Quad& face = mesh.faces[f];
            if (!face_valid(face, count)) continue;
            const int n = face.v[2] == face.v[3] ? 3 : 4;
            for (int k = 0; k < n; ++k) {
                const std::int32_t a = face.v[k], b = face.v[(k + 1) % n];
                pairs.push_back({std::max(a, b), std::min(a, b)});
            }
        }
        // Descending by the larger index, then the smaller; each edge once.
        std::sort(pairs.begin(), pairs.end(), [](const IndexPair& l, const IndexPair& r) {
            return l.from != r.from ? l.from > r.from : l.to > r.to;
        });
        pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
        group_start(groups);
        for (const IndexPair& e : pairs)
            edge_add(view, points[std::size_t(e.from)], points[std::size_t(e.to)], groups.back());
        group_end(groups);
    }
}

}  // namespace

bool hidden_line_takes_part(const View& view, const RenderOptions& options, const ObjectRecord& object,
                            const ScreenRect& rect) {
    if (object_is_hidden(object)) return false;
    if (view_type(view) == kViewHuman && is_head_of(object, options.current_figure)) return false;
    return rects_meet(object_screen_rect(view, object), rect);
}

HiddenLineStatus hidden_line_scene_build(const View& view, const RenderOptions& options, const Drawing& drawing,
                                         const ScreenRect& rect, InterruptPoll& poll, HiddenLineScene& scene) {
    scene.triangles.clear();
    scene.batches.clear();
    scene.batch_of.clear();
    const bool look_at = view_is_look_at(view);
    for (const ObjectRecord* r = drawing.first; r; r = r->next) {
        if (r->type != ObjectType::Solid && r->type != ObjectType::Segment) continue;
        const auto* mesh = std::get_if<MeshPayload>(&r->payload);
        if (!mesh || mesh->faces.empty() || !hidden_line_takes_part(view, options, *r, rect)) continue;
        const std::vector<Vec3> points = view_points_of(view, mesh->vertices);
        const int k = triangles_per_face(*mesh);
        const std::size_t per_group = std::size_t(kTrianglesPerBatch / k);
        for (std::size_t start = 0; start < mesh->faces.size(); start += per_group) {
            if (poll.check(kGroupsPerPoll)) return HiddenLineStatus::Interrupted;
            const std::size_t end = std::min(mesh->faces.size(), start + per_group);
            TriangleBatch batch;
            batch.first = static_cast<std::uint32_t>(scene.triangles.size());
            batch.min = kEmptyMin;
            batch.max = kEmptyMax;
            for (std::size_t f = start; f < end; ++f) {
                const Quad& face = mesh->faces[f];
                if (!face_valid(face, points.size())) continue;
                const auto& v = face.v;
                const int corners[2][3] = {{v[0], v[1], v[2]}, {v[2], v[3], v[0]}};
                for (int t = 0; t < k; ++t) {
                    Vec3 c[3] = {points[std::size_t(corners[t][0])], points[std::size_t(corners[t][1])],
                                 points[std::size_t(corners[t][2])]};
                    if (look_at) {
                        Vec3 converted[3];
                        if (!look_at_triangle(view, c, converted)) continue;
                        std::copy(converted, converted + 3, c);
                    }
                    scene.triangles.push_back(hidden_triangle_make(c[0], c[1], c[2]));
                    box_take(batch.min, batch.max, scene.triangles.back().min);
                    box_take(batch.min, batch.max, scene.triangles.back().max);
                }
            }
            batch.count = static_cast<std::uint32_t>(scene.triangles.size()) - batch.first;
            if (batch.count == 0) continue;
            scene.batch_of.resize(scene.triangles.size(), static_cast<std::uint32_t>(scene.batches.size()));
            scene.batches.push_back(batch);
        }
    }
    return HiddenLineStatus::Done;
}

namespace {

// Appends the edge groups of one object.
void edge_groups_append(const View& view, const ObjectRecord& object, std::vector<EdgeGroup>& groups) {
    if (const auto* shape = std::get_if<FlatShapePayload>(&object.payload)) {
        const std::vector<Vec3> points = view_points_of(view, shape->vertices);
        const std::size_t n = points.size();
        group_start(groups);
        for (std::size_t i = 1; i < n; ++i) edge_add(view, points[i - 1], points[i], groups.back());
        if (shape->closed && n > 1) edge_add(view, points[n - 1], points[0], groups.back());
        group_end(groups);
    } else if (const auto* lines = std::get_if<LineSetPayload>(&object.payload)) {
        const std::vector<Vec3> points = view_points_of(view, lines->ends);
        group_start(groups);
        for (std::size_t i = 0; i + 1 < points.size(); i += 2) edge_add(view, points[i], points[i + 1], groups.back());
        group_end(groups);
    } else if (const auto* mesh = std::get_if<MeshPayload>(&object.payload)) {
        mesh_edge_groups(view, *mesh, groups);
    } else if (object.type == ObjectType::Text || object.type == ObjectType::Dimension) {
        // Texts and dimensions take part as their line segments, hidden by
        // the solids in front of them like any edge.
        std::vector<Vec3> ends;
        text_lines_append(object, ends);
        const std::vector<Vec3> points = view_points_of(view, ends);
        group_start(groups);
        for (std::size_t i = 0; i + 1 < points.size(); i += 2) edge_add(view, points[i], points[i + 1], groups.back());
        group_end(groups);
    }
}

}  // namespace

void hidden_line_edge_groups(const View& view, const ObjectRecord& object, std::vector<EdgeGroup>& groups) {
    groups.clear();
    edge_groups_append(view, object, groups);
}

bool batch_meets_group(const TriangleBatch& b, const EdgeGroup& g) {
    return g.min.z < b.max.z && g.max.x > b.min.x && g.min.x < b.max.x && g.max.y > b.min.y && g.min.y < b.max.y;
}

bool triangle_misses_edge(const HiddenTriangle& t, const HiddenEdge& e) {
    if (std::min(e.p.z, e.q.z) >= t.max.z) return true;  // wholly in front
    if (e.p.x <= t.min.x && e.q.x <= t.min.x) return true;
    if (e.p.x >= t.max.x && e.q.x >= t.max.x) return true;
    if (e.p.y <= t.min.y && e.q.y <= t.min.y) return true;
    return e.p.y >= t.max.y && e.q.y >= t.max.y;
}

// --- The grid ------------------------------------------------------------------

TriangleGrid::TriangleGrid(const std::vector<HiddenTriangle>& triangles) { build(triangles); }

void TriangleGrid::build(const std::vector<HiddenTriangle>& triangles) {
    items_.clear();
    runs_.clear();
    if (triangles.empty()) {
        columns_ = rows_ = 1;
        starts_.assign(2, 0);
        run_starts_.assign(2, 0);
        return;
    }
    double x0 = triangles[0].min.x, x1 = triangles[0].max.x, y0 = triangles[0].min.y, y1 = triangles[0].max.y;
    double size_sum = 0;
    for (const HiddenTriangle& t : triangles) {
        x0 = std::min(x0, double(t.min.x));
        x1 = std::max(x1, double(t.max.x));
        y0 = std::min(y0, double(t.min.y));
        y1 = std::max(y1, double(t.max.y));
        size_sum += (double(t.max.x) - t.min.x) + (double(t.max.y) - t.min.y);
    }
    const double width = x1 - x0, height = y1 - y0;
    const std::size_t cap = std::min(kMaxCells, kCellsPerTriangle * triangles.size() + 1);
    double cell = kCellsPerTriangleSize * size_sum / (2.0 * double(triangles.size()));
    // As many cells as the cap allows, and no cell thinner than that.
    const double smallest = std::sqrt(std::max(width * height, 0.0) / double(cap));
    cell = std::max({cell, smallest, std::max(width, height) / double(cap), 1e-6});
    left_ = x0;
    bottom_ = y0;
    inverse_cell_ = 1.0 / cell;
    columns_ = static_cast<int>(std::min<double>(double(cap), std::floor(width / cell) + 1));
    rows_ = static_cast<int>(std::min<double>(double(cap) / columns_, std::floor(height / cell) + 1));
    columns_ = std::max(columns_, 1);
    rows_ = std::max(rows_, 1);
    const std::size_t cells = std::size_t(columns_) * std::size_t(rows_);
    // Counting, then filling in triangle order: each cell's list ascends.
    starts_.assign(cells + 1, 0);
    for (const HiddenTriangle& t : triangles)
        for (int cy = cell_y(t.min.y); cy <= cell_y(t.max.y); ++cy)
            for (int cx = cell_x(t.min.x); cx <= cell_x(t.max.x); ++cx) ++starts_[std::size_t(cy) * columns_ + cx + 1];
    for (std::size_t c = 0; c < cells; ++c) starts_[c + 1] += starts_[c];
    items_.resize(starts_[cells]);
    fill_.assign(starts_.begin(), starts_.end() - 1);
    std::vector<std::uint32_t>& fill = fill_;
    for (std::uint32_t i = 0; i < triangles.size(); ++i) {
        const HiddenTriangle& t = triangles[i];
        const GridItem item{i, {t.max.z, t.min.x, t.max.x, t.min.y, t.max.y}};
        for (int cy = cell_y(t.min.y); cy <= cell_y(t.max.y); ++cy)
            for (int cx = cell_x(t.min.x); cx <= cell_x(t.max.x); ++cx)
                items_[fill[std::size_t(cy) * columns_ + cx]++] = item;
    }
    // Each cell's runs.
    run_starts_.assign(cells + 1, 0);
    std::size_t run_count = 0;
    for (std::size_t c = 0; c < cells; ++c) run_count += (starts_[c + 1] - starts_[c] + kGridRun - 1) / kGridRun;
    runs_.reserve(run_count);
    for (std::size_t c = 0; c < cells; ++c) {
        grid_runs_make(items_.data(), starts_[c], starts_[c + 1], runs_);
        run_starts_[c + 1] = static_cast<std::uint32_t>(runs_.size());
    }
}

void grid_runs_make(const GridItem* items, std::uint32_t begin, std::uint32_t end, std::vector<GridRun>& runs) {
    constexpr float kFar = -std::numeric_limits<float>::infinity();
    constexpr float kBeyond = std::numeric_limits<float>::infinity();
    for (std::uint32_t k = begin; k < end; k += kGridRun) {
        const std::uint32_t count = std::min<std::uint32_t>(kGridRun, end - k);
        GridRun& run = runs.emplace_back();
        run.box = items[k].box;
        for (std::uint32_t j = 0; j < kGridRun; ++j) {
            if (j >= count) {
                // Nearer than nothing and beyond everything: met by no piece.
                run.index[j] = items[k + count - 1].index;
                run.max_z[j] = kFar;
                run.min_x[j] = run.min_y[j] = kBeyond;
                run.max_x[j] = run.max_y[j] = -kBeyond;
                continue;
            }
            const GridItem& item = items[k + j];
            const GridBox& b = item.box;
            run.box = {std::max(run.box.max_z, b.max_z), std::min(run.box.min_x, b.min_x),
                       std::max(run.box.max_x, b.max_x), std::min(run.box.min_y, b.min_y),
                       std::max(run.box.max_y, b.max_y)};
            run.index[j] = item.index;
            run.max_z[j] = b.max_z;
            run.min_x[j] = b.min_x;
            run.max_x[j] = b.max_x;
            run.min_y[j] = b.min_y;
            run.max_y[j] = b.max_y;
        }
        run.last = items[k + count - 1].index;
    }
}

int TriangleGrid::cell_x(double x) const {
    const double c = (x - left_) * inverse_cell_;
    if (!(c >= 0)) return 0;
    return c >= columns_ - 1 ? columns_ - 1 : static_cast<int>(c);
}

int TriangleGrid::cell_y(double y) const {
    const double c = (y - bottom_) * inverse_cell_;
    if (!(c >= 0)) return 0;
    return c >= rows_ - 1 ? rows_ - 1 : static_cast<int>(c);
}

void TriangleGrid::near(double x0, double x1, double y0, double y1, double z0, std::vector<GridItem>& out) const {
    const int cx0 = cell_x(x0), cx1 = cell_x(x1), cy0 = cell_y(y0), cy1 = cell_y(y1);
    out.clear();
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            const std::size_t c = std::size_t(cy) * columns_ + cx;
            for (std::uint32_t k = starts_[c]; k < starts_[c + 1]; ++k) {
                const GridBox& b = items_[k].box;
                if (b.max_z <= z0 || b.min_x >= x1 || b.max_x <= x0 || b.min_y >= y1 || b.max_y <= y0) continue;
                out.push_back(items_[k]);
            }
        }
    // A triangle covering several cells comes once.
    std::sort(out.begin(), out.end(), [](const GridItem& a, const GridItem& b) { return a.index < b.index; });
    out.erase(std::unique(out.begin(), out.end(), [](const GridItem& a, const GridItem& b) { return a.index == b.index; }),
              out.end());
}

bool TriangleGrid::cell_lists(double x0, double x1, double y0, double y1, std::size_t most,
                              std::vector<std::span<const GridRun>>& out) const {
    const int cx0 = cell_x(x0), cx1 = cell_x(x1), cy0 = cell_y(y0), cy1 = cell_y(y1);
    out.clear();
    if (std::size_t(cx1 - cx0 + 1) * std::size_t(cy1 - cy0 + 1) > most) return false;
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            const std::size_t c = std::size_t(cy) * columns_ + cx;
            if (run_starts_[c] < run_starts_[c + 1])
                out.emplace_back(runs_.data() + run_starts_[c], runs_.data() + run_starts_[c + 1]);
        }
    return true;
}

// --- Hiding ----------------------------------------------------------------------

namespace {

// The box the candidate triangles were gathered for: every piece of the
// edge must lie within it in x and y and not nearer than z0 in its
// smallest depth, so that a triangle left out is one the piece-by-piece
// test would pass over anyway.
struct QueryBox {
    double x0, x1, y0, y1, z0;
    bool holds(const HiddenEdge& e) const {
        return e.p.x >= x0 && e.p.x <= x1 && e.p.y >= y0 && e.p.y <= y1 && e.q.x >= x0 && e.q.x <= x1 && e.q.y >= y0 &&
               e.q.y <= y1 && std::min(e.p.z, e.q.z) >= z0;
    }
};

// The box of an edge, a little larger than the edge: pieces may reach a
// thousandth of their length beyond the edge they were cut from.
QueryBox query_box(const HiddenEdge& e) {
    const Vec3& p = e.p;
    const Vec3& q = e.q;
    const double reach = 4 * kHiddenTolerance;
    const double margin = reach * (std::fabs(double(q.x) - p.x) + std::fabs(double(q.y) - p.y)) + kHiddenTolerance;
    const double margin_z = reach * std::fabs(double(q.z) - p.z) + kHiddenTolerance;
    return {std::min(p.x, q.x) - margin, std::max(p.x, q.x) + margin, std::min(p.y, q.y) - margin,
            std::max(p.y, q.y) + margin, std::min(p.z, q.z) - margin_z};
}

QueryBox box_union(const QueryBox& a, const QueryBox& b) {
    return {std::min(a.x0, b.x0), std::max(a.x1, b.x1), std::min(a.y0, b.y0), std::max(a.y1, b.y1),
            std::min(a.z0, b.z0)};
}

// The extent of a piece that the boxes are tested against: a triangle's
// box leaves the piece alone when the piece lies wholly nearer than its
// back, or wholly beside it in x or y (triangle_misses_edge).
struct PieceReach {
    float z, min_x, max_x, min_y, max_y;
    explicit PieceReach(const HiddenEdge& e)
        : z(std::min(e.p.z, e.q.z)),
          min_x(std::min(e.p.x, e.q.x)),
          max_x(std::max(e.p.x, e.q.x)),
          min_y(std::min(e.p.y, e.q.y)),
          max_y(std::max(e.p.y, e.q.y)) {}
    bool missed_by(const GridBox& b) const {
        return z >= b.max_z || max_x <= b.min_x || min_x >= b.max_x || max_y <= b.min_y || min_y >= b.max_y;
    }
};

// An edge within this many cells merges their lists as it goes, so that
// an edge hidden early reads no further; a longer one gathers them.
constexpr std::size_t kMergedCells = 8;

// Which items of a run can meet the piece: bit j for item j.
unsigned run_hits(const GridRun& run, const PieceReach& p) {
    unsigned hits = 0;
    for (int j = 0; j < kGridRun; ++j) {
        const bool missed = (p.z >= run.max_z[j]) | (p.max_x <= run.min_x[j]) | (p.min_x >= run.max_x[j]) |
                            (p.max_y <= run.min_y[j]) | (p.min_y >= run.max_y[j]);
        hits |= unsigned(!missed) << j;
    }
    return hits;
}

// The triangles whose boxes can meet one piece, in ascending order of
// index, each once: each list passes over what misses the piece (whole
// runs at a time) and the lists are merged.
class CandidateWalk {
public:
    std::vector<std::span<const GridRun>> lists;

    // Starts at the first candidate of index `first` or more.
    void start(std::uint32_t first, const PieceReach& reach) {
        reach_ = reach;
        heads_.resize(lists.size());
        for (std::size_t k = 0; k < lists.size(); ++k) {
            const auto runs = lists[k];
            const auto run = std::lower_bound(runs.begin(), runs.end(), first,
                                              [](const GridRun& r, std::uint32_t i) { return r.last < i; });
            Head& head = heads_[k];
            head.run = std::uint32_t(run - runs.begin());
            head.hits = 0;
            if (run == runs.end()) continue;
            unsigned from = 0;  // the items of index `first` or more
            for (int j = 0; j < kGridRun; ++j) from |= unsigned(run->index[j] >= first) << j;
            head.hits = run_hits(*run, reach_) & from;
            seek(k);
        }
    }

    // The index of the next candidate's triangle, or false when there is none.
    bool next(std::uint32_t& index) {
        bool any = false;
        for (std::size_t k = 0; k < lists.size(); ++k)
            if (heads_[k].run < lists[k].size()) {
                const std::uint32_t i = current(k);
                if (!any || i < index) index = i;
                any = true;
            }
        if (!any) return false;
        // A triangle in several cells comes once.
        for (std::size_t k = 0; k < lists.size(); ++k)
            if (heads_[k].run < lists[k].size() && current(k) == index) {
                heads_[k].hits &= heads_[k].hits - 1;
                seek(k);
            }
        return true;
    }

private:
    // Where a list stands: its run, and the items of the run still to come
    // that can meet the piece.
    struct Head {
        std::uint32_t run = 0;
        unsigned hits = 0;
    };

    std::uint32_t current(std::size_t k) const {
        return lists[k][heads_[k].run].index[std::countr_zero(heads_[k].hits)];
    }

    // Moves list k on to its next item that can meet the piece.
    void seek(std::size_t k) {
        const auto runs = lists[k];
        Head& head = heads_[k];
        while (head.hits == 0) {
            if (++head.run >= runs.size()) return;
            const GridRun& run = runs[head.run];
            if (!reach_.missed_by(run.box)) head.hits = run_hits(run, reach_);
        }
    }

    PieceReach reach_{HiddenEdge{}};
    std::vector<Head> heads_;
};

// A piece and the first triangle it is still to be tested against.
struct PendingPiece {
    HiddenEdge edge;
    std::uint32_t next = 0;
};

}  // namespace

HiddenLineStatus hide_edges(const HiddenLineScene& scene, const TriangleGrid& grid, const EdgeGroup& group,
                            InterruptPoll& poll, std::vector<HiddenEdge>& visible) {
    // The batches the group can meet.
    std::vector<std::uint8_t> live(scene.batches.size(), 0);
    bool any = false;
    for (std::size_t b = 0; b < scene.batches.size(); ++b)
        if (batch_meets_group(scene.batches[b], group)) {
            live[b] = 1;
            any = true;
        }
    if (!any) {
        visible.insert(visible.end(), group.edges.begin(), group.edges.end());
        return HiddenLineStatus::Done;
    }
    std::vector<GridItem> gathered;
    std::vector<GridRun> gathered_runs;
    std::vector<PendingPiece> pending;
    std::vector<HiddenEdge> pieces;
    CandidateWalk walk;
    const auto candidates_for = [&](const QueryBox& box) {
        if (grid.cell_lists(box.x0, box.x1, box.y0, box.y1, kMergedCells, walk.lists)) return;
        grid.near(box.x0, box.x1, box.y0, box.y1, box.z0, gathered);
        gathered_runs.clear();
        grid_runs_make(gathered.data(), 0, static_cast<std::uint32_t>(gathered.size()), gathered_runs);
        walk.lists.assign(1, gathered_runs);
    };
    for (const HiddenEdge& edge : group.edges) {
        if (poll.check(kEdgesPerPoll)) return HiddenLineStatus::Interrupted;
        QueryBox box = query_box(edge);
        candidates_for(box);
        pending.clear();
        pending.push_back({edge, 0});
        while (!pending.empty()) {
            const PendingPiece piece = pending.back();
            pending.pop_back();
            walk.start(piece.next, PieceReach(piece.edge));
            bool replaced = false;
            std::uint32_t i = 0;
            while (walk.next(i)) {
                if (!live[scene.batch_of[i]]) continue;
                pieces.clear();
                const ClipOutcome outcome = clip_edge_by_triangle(scene.triangles[i], piece.edge, pieces);
                if (outcome == ClipOutcome::Unresolved) return HiddenLineStatus::Unresolved;
                if (outcome == ClipOutcome::Unchanged) continue;
                // A piece reaching out of the box gathers the triangles again
                // for the wider box, so none it could meet is missed.
                bool escaped = false;
                for (const HiddenEdge& p : pieces) escaped = escaped || !box.holds(p);
                if (escaped) {
                    for (const HiddenEdge& p : pieces) box = box_union(box, query_box(p));
                    candidates_for(box);
                }
                // The first piece is tested first: pushed last.
                for (auto p = pieces.rbegin(); p != pieces.rend(); ++p) pending.push_back({*p, i + 1});
                replaced = true;
                break;
            }
            if (!replaced) visible.push_back(piece.edge);
        }
    }
    return HiddenLineStatus::Done;
}

// --- Rendering -------------------------------------------------------------------

namespace {

// Whether a piece is long enough on the screen's plane to be drawn.
bool piece_drawn(const HiddenEdge& e) {
    return std::fabs(double(e.p.x) - e.q.x) > kHiddenTolerance || std::fabs(double(e.p.y) - e.q.y) > kHiddenTolerance;
}

// Draws the pieces in one colour: on a canvas as separate lines in one
// call (the pixels of a move and a line each), elsewhere through plot_to.
void draw_pieces(OutputDevice& device, const View& view, Rgb colour, const std::vector<HiddenEdge>& pieces,
                 std::vector<ScreenPoint>& points, std::vector<IndexPair>& pairs) {
    Canvas* canvas = device.canvas;
    if (canvas && !device.sink && !device.y_up) {
        points.clear();
        pairs.clear();
        for (const HiddenEdge& e : pieces) {
            const auto at = static_cast<std::int32_t>(points.size());
            points.push_back(view_project(view, e.p));
            points.push_back(view_project(view, e.q));
            pairs.push_back({at, at + 1});
        }
        const CanvasState saved = canvas->state();
        canvas->set_raster_op(RasterOp::Copy);
        canvas->set_pen(Pen{PenStyle::Solid, 1, colour});
        canvas->segments(points, pairs, {});
        canvas->set_state(saved);
        return;
    }
    CanvasState saved;
    if (canvas) {
        saved = canvas->state();
        canvas->set_raster_op(RasterOp::Copy);
        canvas->set_pen(Pen{PenStyle::Solid, 1, colour});
    }
    for (const HiddenEdge& e : pieces) {
        const ScreenPoint a = view_project(view, e.p), b = view_project(view, e.q);
        plot_to(device, a.x, a.y, false);
        plot_to(device, b.x, b.y, true);
    }
    if (canvas) canvas->set_state(saved);
}

HiddenLineResult run_hidden_line(OutputDevice& device, View& view, const RenderOptions& options, const Drawing& drawing,
                                 const ScreenRect& rect, const std::function<bool()>& interrupt_requested) {
    InterruptPoll poll{interrupt_requested};
    std::optional<HiddenLineMemory> own;
    HiddenLineMemory& memory = options.memory ? options.memory->hidden_line : own.emplace();
    HiddenLineScene& scene = memory.scene;
    HiddenLineStatus status = hidden_line_scene_build(view, options, drawing, rect, poll, scene);
    if (status != HiddenLineStatus::Done) return {status, {}};
    memory.grid.build(scene.triangles);
    // The edge groups of every object taking part, in list order, each
    // object's ending where the next one's begin.
    std::vector<EdgeGroup>& groups = memory.groups;
    groups.clear();
    std::vector<std::pair<const ObjectRecord*, std::size_t>> objects;  // and the end of its groups
    for (const ObjectRecord* r = drawing.first; r; r = r->next) {
        if (!hidden_line_takes_part(view, options, *r, rect)) continue;
        const std::size_t before = groups.size();
        edge_groups_append(view, *r, groups);
        if (groups.size() > before) objects.emplace_back(r, groups.size());
    }
    const int threads = options.threads > 0 ? options.threads : int(std::max(1u, std::thread::hardware_concurrency()));
    status = hide_edge_groups(scene, memory.grid, groups, poll, threads, memory.results);
    if (status != HiddenLineStatus::Done) return {status, {}};
    std::vector<HiddenEdge> drawn;
    std::vector<ScreenPoint> points;
    std::vector<IndexPair> pairs;
    std::size_t g = 0;
    for (const auto& [r, end] : objects) {
        drawn.clear();
        for (; g < end; ++g)
            for (const HiddenEdge& e : memory.results[g])
                if (piece_drawn(e)) {
                    drawn.push_back(e);
                    view.visible_edges.push_back({r->color, e.p.x, e.p.y, e.q.x, e.q.y});
                }
        draw_pieces(device, view, r->color, drawn, points, pairs);
    }
    return {HiddenLineStatus::Done, {}};
}

}  // namespace

HiddenLineStatus hide_edge_groups(const HiddenLineScene& scene, const TriangleGrid& grid,
                                  const std::vector<EdgeGroup>& groups, InterruptPoll& poll, int threads,
                                  std::vector<std::vector<HiddenEdge>>& results) {
    results.resize(groups.size());
    for (std::vector<HiddenEdge>& r : results) r.clear();
    const std::size_t helpers =
        std::min<std::size_t>(threads > 1 ? std::size_t(threads - 1) : 0, groups.size() / kGroupsPerThread);
    if (helpers == 0) {
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (poll.check(kGroupsPerPoll)) return HiddenLineStatus::Interrupted;
            const HiddenLineStatus status = hide_edges(scene, grid, groups[g], poll, results[g]);
            if (status != HiddenLineStatus::Done) return status;
        }
        return HiddenLineStatus::Done;
    }
    // The groups are handed out one at a time; a failure or an interruption
    // stops every thread at its next group or poll.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false}, out_of_memory{false};
    std::vector<HiddenLineStatus> statuses(groups.size(), HiddenLineStatus::Done);
    const auto work = [&](InterruptPoll& own_poll) {
        try {
            for (std::size_t g = next++; g < groups.size() && !stop; g = next++) {
                statuses[g] = hide_edges(scene, grid, groups[g], own_poll, results[g]);
                if (statuses[g] != HiddenLineStatus::Done) stop = true;
            }
        } catch (const std::bad_alloc&) {
            out_of_memory = true;
            stop = true;
        }
    };
    bool interrupted = false;
    InterruptPoll main_poll{[&]() {
        if (!interrupted && poll.requested && poll.requested()) interrupted = true;
        if (interrupted) stop = true;
        return stop.load();
    }};
    {
        std::vector<std::jthread> pool;
        try {
            for (std::size_t k = 0; k < helpers; ++k)
                pool.emplace_back([&]() {
                    InterruptPoll helper_poll{[&stop]() { return stop.load(); }};
                    work(helper_poll);
                });
        } catch (const std::system_error&) {
            // Fewer threads than asked for: the ones there share the work.
        }
        work(main_poll);
    }
    if (out_of_memory) throw std::bad_alloc();
    if (interrupted) return HiddenLineStatus::Interrupted;
    for (const HiddenLineStatus s : statuses)
        if (s != HiddenLineStatus::Done) return s;
    return HiddenLineStatus::Done;
}

HiddenLineResult render_hidden_line(OutputDevice& device, View& view, const RenderOptions& options,
                                    const Drawing& drawing, const ScreenRect& rect,
                                    const std::function<bool()>& interrupt_requested) {
    view.visible_edges.clear();
    try {
        return run_hidden_line(device, view, options, drawing, rect, interrupt_requested);
    } catch (const std::bad_alloc&) {
        return {HiddenLineStatus::OutOfMemory, "Out of Memory."};
    }
}

// --- Outline -----------------------------------------------------------------------

void render_outline(OutputDevice& device, const View& view, const RenderOptions& options, const Drawing& drawing,
                    const std::function<Rgb(Rgb)>& colour_of, const std::function<void(std::string_view)>& report) {
    const auto mapped = [&colour_of](Rgb c) { return colour_of ? colour_of(c) : c; };
    const ScreenRect whole = view.canvas;
    struct OutlineEdge {
        Vec3 a, b;
        bool removed = false;
    };
    std::vector<OutlineEdge> edges;
    std::unordered_map<std::uint64_t, std::size_t> collected;
    std::vector<ScreenPoint> screen;
    for (const ObjectRecord* r = drawing.first; r; r = r->next) {
        if (object_is_hidden(*r)) continue;
        const auto* mesh = std::get_if<MeshPayload>(&r->payload);
        const bool meshed = mesh && (r->type == ObjectType::Solid || r->type == ObjectType::Segment);
        if (!meshed) {
            if (r->type == ObjectType::Figure || !rects_meet(object_screen_rect(view, *r), whole)) continue;
            ObjectRecord recoloured = *r;
            recoloured.color = mapped(r->color);
            draw_object(device, view, options, recoloured, nullptr, RasterOp::Copy);
            continue;
        }
        edges.clear();
        collected.clear();
        const std::vector<Vec3> points = view_points_of(view, mesh->vertices);
        for (const Quad& face : mesh->faces) {
            if (!face_valid(face, points.size())) continue;
            const auto& v = face.v;
            if (is_back_face(view, points[std::size_t(v[0])], points[std::size_t(v[1])], points[std::size_t(v[2])]))
                continue;
            for (int k = 0; k < 4; ++k) {
                const std::int32_t i0 = v[k], i1 = v[(k + 1) % 4];
                if (i0 == i1) continue;
                const std::uint64_t key =
                    (std::uint64_t(std::uint32_t(std::min(i0, i1))) << 32) | std::uint32_t(std::max(i0, i1));
                try {
                    const auto found = collected.find(key);
                    if (found != collected.end()) {
                        // Shared by two front faces: inside the outline.
                        edges[found->second].removed = true;
                        collected.erase(found);
                    } else {
                        edges.push_back({points[std::size_t(i0)], points[std::size_t(i1)]});
                        collected.emplace(key, edges.size() - 1);
                    }
                } catch (const std::bad_alloc&) {
                    if (report) report("Not enough memory for OUTLINE.");
                }
            }
        }
        Canvas* canvas = device.canvas;
        CanvasState saved;
        if (canvas) {
            saved = canvas->state();
            canvas->set_raster_op(RasterOp::Copy);
            canvas->set_pen(Pen{PenStyle::Solid, 1, mapped(r->color)});
        }
        for (const OutlineEdge& e : edges) {
            if (e.removed) continue;
            const Vec3 pair[2] = {e.a, e.b};
            project_points(view, pair, screen);
            if (screen.size() < 2) continue;
            plot_to(device, screen[0].x, screen[0].y, false);
            plot_to(device, screen[1].x, screen[1].y, true);
        }
        if (canvas) canvas->set_state(saved);
    }
}

}  // namespace fg
