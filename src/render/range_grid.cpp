#include "render/range_grid.h"

#include <cmath>

#include "drawing/palette.h"
#include "view/figure_fields.h"

namespace fg {

namespace {

// Pieces and joint vertices the grids are built from.
constexpr int kChestPiece = 0, kAbdomenPiece = 4;
constexpr int kLeftArmPieces[] = {2, 7, 13};    // LARM, LFARM, LPALM
constexpr int kLeftLegPieces[] = {5, 9, 11};    // LLEG, LLOWLEG, LFOOT
constexpr int kRightLegPieces[] = {6, 10, 14};  // RLEG, RLOWLEG, RFOOT
constexpr double kMeridianStep = 10, kParallelStep = 10, kArcStep = 5;
// An arc whose start lies this close to its centre is not drawn.
constexpr double kArcMinRadius = 1;

struct LimbRow {
    int piece;         // CHEST for the hands, ABDOMEN for the feet
    int centre;        // vertex K: the shoulder or hip
    int axis_end;      // vertex N: the other shoulder or hip
    double side_turn;  // +90 left, -90 right: from straight down to straight ahead
    double sweep_from, sweep_to, top;
    int colour;  // palette index
};

constexpr LimbRow kRows[kRangeLimbCount] = {
    {kChestPiece, 1, 2, 90, -70, 90, 180, 4},
    {kChestPiece, 2, 1, -90, -90, 70, 180, 1},
    {kAbdomenPiece, 2, 1, 90, -45, 45, 120, 12},
    {kAbdomenPiece, 1, 2, -90, -45, 45, 120, 2},
};

bool is_hand(RangeLimb limb) { return limb == RangeLimb::LeftHand || limb == RangeLimb::RightHand; }

struct D3 {
    double x, y, z;
};
D3 d3(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 v3(const D3& d) { return Vec3{float(d.x), float(d.y), float(d.z)}; }
D3 sub(const D3& a, const D3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 add(const D3& a, const D3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
D3 mul(const D3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(const D3& a, const D3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3 cross(const D3& a, const D3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double length(const D3& a) { return std::sqrt(dot(a, a)); }

// p turned by degrees about the line through c along axis (right-handed);
// p itself when the axis has no length.
D3 turn_about(const D3& p, const D3& c, D3 axis, double degrees) {
    const double n = length(axis);
    if (!(n > 0)) return p;
    axis = mul(axis, 1 / n);
    const double r = degrees * 0.0174533;
    const D3 v = sub(p, c);
    const D3 turned =
        add(add(mul(v, std::cos(r)), mul(cross(axis, v), std::sin(r))), mul(axis, dot(axis, v) * (1 - std::cos(r))));
    return add(c, turned);
}

// p turned in the plane of p, c and towards, about c, towards `towards`.
D3 turn_towards(const D3& p, const D3& c, const D3& towards, double degrees) {
    return turn_about(p, c, cross(sub(p, c), sub(towards, c)), degrees);
}

// The arc from start to end about centre, in steps of 5 degrees.
void arc(std::vector<std::vector<Vec3>>& out, const D3& start, const D3& end, const D3& centre) {
    const D3 a = sub(start, centre), b = sub(end, centre);
    const double la = length(a), lb = length(b);
    if (la < kArcMinRadius || !(lb > 0)) return;
    const double cosine = std::fmax(-1.0, std::fmin(1.0, dot(a, b) / (la * lb)));
    const double angle = std::acos(cosine) * 57.29575495751519;
    const D3 axis = cross(a, b);
    std::vector<Vec3> line{v3(start)};
    const int steps = int(std::ceil(angle / kArcStep - 1e-9));
    if (length(axis) > 0)
        for (int i = 1; i <= steps; ++i) line.push_back(v3(turn_about(start, centre, axis, kArcStep * i)));
    if (line.size() > 1) out.push_back(std::move(line));
}

// The point of the line through a and b nearest to p.
D3 nearest_on_line(const D3& p, const D3& a, const D3& b) {
    const D3 d = sub(b, a);
    const double dd = dot(d, d);
    if (!(dd > 0)) return a;
    return add(a, mul(d, dot(sub(p, a), d) / dd));
}

double pieces_length(const ObjectRecord& figure, std::span<const int> pieces) {
    double sum = 0;
    for (int piece : pieces) {
        const ObjectRecord* seg = figure_segment(figure, piece);
        const MeshPayload* mesh = seg ? std::get_if<MeshPayload>(&seg->payload) : nullptr;
        if (!mesh || mesh->vertices.size() < 2) return 0;
        sum += vec3_distance(mesh->vertices[1], mesh->vertices[0]);
    }
    return sum;
}

const std::vector<Vec3>* piece_vertices(const ObjectRecord& figure, int piece, std::size_t needed) {
    const ObjectRecord* seg = figure_segment(figure, piece);
    const MeshPayload* mesh = seg ? std::get_if<MeshPayload>(&seg->payload) : nullptr;
    return mesh && mesh->vertices.size() >= needed ? &mesh->vertices : nullptr;
}

}  // namespace

double range_grid_radius(const ObjectRecord& figure, RangeLimb limb, const RangeReach& reach) {
    switch (limb) {
        case RangeLimb::LeftHand:
        case RangeLimb::RightHand:
            // Both hands reach as far as the left arm: the grids stay the same size.
            return reach.mode == ReachMode::UserSpecified ? reach.user_reach : pieces_length(figure, kLeftArmPieces);
        case RangeLimb::LeftFoot: return pieces_length(figure, kLeftLegPieces);
        case RangeLimb::RightFoot: return pieces_length(figure, kRightLegPieces);
    }
    return 0;
}

std::vector<std::vector<Vec3>> range_grid_lines(const ObjectRecord& figure, RangeLimb limb, const RangeReach& reach) {
    std::vector<std::vector<Vec3>> out;
    const LimbRow& row = kRows[int(limb)];
    const double radius = range_grid_radius(figure, limb, reach);
    const std::vector<Vec3>* v = piece_vertices(figure, row.piece, 4);
    if (!v || !(radius > 0) || !std::isfinite(radius)) return out;
    const D3 K = d3((*v)[std::size_t(row.centre)]);
    const D3 N = d3((*v)[std::size_t(row.axis_end)]);
    // Down along the trunk: neck base to waist, or waist to mid-hips.
    const D3 down =
        is_hand(limb) ? sub(d3((*v)[0]), d3((*v)[3])) : sub(mul(add(d3((*v)[1]), d3((*v)[2])), 0.5), d3((*v)[0]));
    const double down_length = length(down);
    if (!(down_length > 0)) return out;
    const D3 B = add(K, mul(down, radius / down_length));
    const D3 F = turn_about(B, K, sub(N, K), row.side_turn);
    const D3 T = turn_about(F, K, sub(N, K), row.side_turn);
    const D3 up = sub(K, B);

    // Meridians from the bottom pole to the top pole, or for the feet to 30
    // degrees above the horizontal.
    D3 P = turn_about(F, B, up, row.sweep_from);
    for (double theta = row.sweep_from; theta <= row.sweep_to + 1e-9; theta += kMeridianStep) {
        arc(out, B, P, K);
        const D3 E = is_hand(limb) ? T : turn_towards(B, K, P, 120);
        arc(out, E, P, K);
        P = turn_about(P, B, up, kMeridianStep);
    }
    // Parallels every 10 degrees from the bottom, from the first meridian to the last.
    const D3 P0 = turn_about(F, B, up, row.sweep_from);
    const D3 PL = turn_about(F, B, up, row.sweep_to);
    // Each climbs its meridian's plane about the same axis all the way up,
    // past the horizontal where it meets P0 or PL.
    const D3 t_axis = cross(sub(B, K), sub(P0, K)), u_axis = cross(sub(B, K), sub(PL, K));
    D3 t = B, u = B;
    for (double phi = kParallelStep; phi <= row.top + 1e-9; phi += kParallelStep) {
        t = turn_about(t, K, t_axis, kParallelStep);
        u = turn_about(u, K, u_axis, kParallelStep);
        arc(out, u, t, nearest_on_line(t, B, K));
    }
    return out;
}

void range_grid_draw(OutputDevice& device, const View& view, const ObjectRecord& figure, RangeLimb limb,
                     const RangeReach& reach) {
    if (device.cancelled) return;
    Canvas* canvas = device.canvas;
    CanvasState saved;
    if (canvas) {
        saved = canvas->state();
        canvas->set_raster_op(RasterOp::Copy);
        canvas->set_pen(Pen{PenStyle::Dotted, 1, palette_color(kRows[int(limb)].colour)});
    }
    for (const std::vector<Vec3>& line : range_grid_lines(figure, limb, reach)) {
        bool down = false;
        for (const Vec3& p : line) {
            const ScreenPoint s = world_to_screen(view, p);
            plot_to(device, s.x, s.y, down);
            down = true;
        }
    }
    if (canvas) canvas->set_state(saved);
}

void range_grids_draw(OutputDevice& device, const View& view, const ObjectRecord& figure, const RangeReach& reach) {
    const std::uint8_t overlays = figure_overlays(figure);
    for (int limb = 0; limb < kRangeLimbCount; ++limb)
        if (overlays & range_overlay_bit(RangeLimb(limb)))
            range_grid_draw(device, view, figure, RangeLimb(limb), reach);
}

}  // namespace fg
