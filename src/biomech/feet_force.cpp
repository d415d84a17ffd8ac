#include "biomech/feet_force.h"

#include <cmath>
#include <vector>

#include "biomech/load_entry.h"
#include "figure/pieces.h"

namespace fg {

namespace {

// Closer than this (m) to the centre of pressure an outline point gives no
// line through it.
constexpr double kSamePoint = 1e-9;
// A residual moment about the centre of gravity of this much (N m) or more
// is given to the feet as torques.
constexpr double kResidualMomentLimit = 1.0;
constexpr double kHalfTurn = 3.14159265358979323846;

int side_of_line(const SiVector& c, const SiVector& a, const SiVector& b) {
    const double w = (b.z - c.z) * (a.x - c.x) - (b.x - c.x) * (a.z - c.z);
    return w >= 0 ? 1 : -1;
}

bool same_point(const SiVector& a, const SiVector& b) {
    return std::abs(a.x - b.x) < kSamePoint && std::abs(a.z - b.z) < kSamePoint;
}

// Whether the points all lie on one side of the line through c and a.
bool all_one_side(const SiVector& c, const SiVector& a, const FootOutline& points, std::size_t skip) {
    int first = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == skip) continue;
        const int s = side_of_line(c, a, points[i]);
        if (first == 0)
            first = s;
        else if (s != first)
            return false;
    }
    return true;
}

// The last two tangent points of an outline seen from c (s1 the last),
// each kept only when its line passes through the other outline.
struct Tangents {
    std::optional<std::size_t> s1, s2;
};

Tangents tangents_of(const SiVector& c, const FootOutline& own, const FootOutline& other) {
    Tangents t;
    for (std::size_t h = 0; h < own.size(); ++h) {
        if (same_point(own[h], c) || !all_one_side(c, own[h], own, h)) continue;
        t.s2 = t.s1;
        t.s1 = h;
    }
    constexpr std::size_t kNone = std::size_t(-1);
    auto keep = [&](std::optional<std::size_t>& s) {
        if (s && all_one_side(c, own[*s], other, kNone)) s.reset();
    };
    keep(t.s1);
    keep(t.s2);
    return t;
}

// The direction angle of the line from c to p, as atan of its slope dz/dx.
double slope_angle(const SiVector& c, const SiVector& p) {
    double a = std::atan2(p.z - c.z, p.x - c.x);
    if (a > kHalfTurn / 2) a -= kHalfTurn;
    if (a <= -kHalfTurn / 2) a += kHalfTurn;
    return a;
}

struct Line {
    SiVector c;
    double dx = 1, dz = 0;  // unit direction in x-z
};

int side_of(const Line& l, const SiVector& p) { return l.dx * (p.z - l.c.z) - l.dz * (p.x - l.c.x) >= 0 ? 1 : -1; }

bool cuts(const Line& l, const FootOutline& o) {
    bool pos = false, neg = false;
    for (const SiVector& p : o) (side_of(l, p) > 0 ? pos : neg) = true;
    return pos && neg;
}

SiVector centroid(const FootOutline& o) {
    SiVector s;
    for (const SiVector& p : o) s += p;
    return (1.0 / double(o.size())) * s;
}

// Where the dividing line crosses an outline: the mean of the ends of the
// last two edges it cuts, moved onto the line. The outline's centroid when
// the line misses it.
SiVector support_point(const Line& l, const FootOutline& o) {
    std::vector<std::size_t> edges;
    for (std::size_t i = 0; i + 1 < o.size(); ++i)
        if (side_of(l, o[i]) != side_of(l, o[i + 1])) edges.push_back(i);
    if (edges.empty()) return centroid(o);
    const std::size_t last_edge = o.size() - 1;
    const std::size_t e1 = edges.size() >= 2 ? edges[edges.size() - 2] : edges.back();
    const std::size_t e2 = edges.size() >= 2 ? edges.back() : last_edge;
    auto after = [&](std::size_t i) { return i == last_edge ? 0 : i + 1; };
    const SiVector mean = 0.25 * (o[e1] + o[after(e1)] + o[e2] + o[after(e2)]);
    const double along = (mean.x - l.c.x) * l.dx + (mean.z - l.c.z) * l.dz;
    return {l.c.x + along * l.dx, mean.y, l.c.z + along * l.dz};
}

}  // namespace

std::optional<FeetForce> predict_feet_force(const Balance& balance) {
    if (!balance.centre_of_pressure || !balance.supported) return std::nullopt;
    const SiVector c = *balance.centre_of_pressure;
    const FootOutline& L = balance.footprints.left;
    const FootOutline& R = balance.footprints.right;
    const Tangents tl = tangents_of(c, L, R);
    const Tangents tr = tangents_of(c, R, L);

    // The pairs of lines whose bisector may part the feet, the last
    // available one winning.
    struct Candidate {
        const FootOutline* a;
        std::optional<std::size_t> ia;
        const FootOutline* b;
        std::optional<std::size_t> ib;
    };
    const Candidate pairs[] = {{&L, tl.s2, &L, tl.s1}, {&R, tr.s1, &L, tl.s1}, {&R, tr.s2, &L, tl.s1},
                               {&R, tr.s1, &L, tl.s2}, {&R, tr.s2, &L, tl.s2}, {&R, tr.s2, &R, tr.s1}};
    std::optional<double> angle;
    for (const Candidate& p : pairs)
        if (p.ia && p.ib) angle = (slope_angle(c, (*p.a)[*p.ia]) + slope_angle(c, (*p.b)[*p.ib])) / 2;

    Line line{c};
    if (angle) {
        line.dx = std::cos(*angle);
        line.dz = std::sin(*angle);
        if (!cuts(line, L) || !cuts(line, R)) line = Line{c, -line.dz, line.dx};
    } else {
        // No two tangent lines pass through the other foot: the line across
        // the one joining the feet's middles parts them.
        const SiVector between = centroid(R) - centroid(L);
        const double length = std::hypot(between.x, between.z);
        if (length > kSamePoint) line = Line{c, -between.z / length, between.x / length};
    }
    const SiVector left_point = support_point(line, L);
    const SiVector right_point = support_point(line, R);
    const double dl = si_length(c - left_point);
    const double dr = si_length(c - right_point);
    // Both support points on the centre of pressure: each foot takes half.
    const double left_share = dl + dr > kSamePoint ? dr / (dl + dr) : 0.5;
    const SiVector& t = balance.resultant.force;
    return FeetForce{(-left_share) * t, left_point, (-(1.0 - left_share)) * t, right_point};
}

FeetPredictionResult feet_force_add(const std::filesystem::path& data_dir, Drawing& drawing, ObjectRecord& figure,
                                    const GravityVector& gravity) {
    const std::uint32_t number = figure_number_of(figure);
    BiomechModel m;
    if (const BiomechFailure f = biomech_model_read(data_dir, drawing, figure, m); f != BiomechFailure::None)
        return {FeetPrediction::Failed, f};
    FootprintTemplates templates;
    if (!footprints_read(data_dir / "footprn2.dat", templates).ok)
        return {FeetPrediction::Failed, BiomechFailure::NoFootprintData};
    loads_remove_kind(drawing, number, LoadKind::FootReaction);
    m.external = accumulate_external_loads(m.body, figure_loads(drawing, number));
    const Balance before = balance_of(m, templates, gravity);
    const std::optional<FeetForce> feet = predict_feet_force(before);
    if (!feet) return {FeetPrediction::Unbalanced, BiomechFailure::None};

    const LoadEntry left =
        load_entry_make(kLeftFoot, LoadKind::FootReaction, feet->left_point, m.body, feet->left_force, {});
    const LoadEntry right =
        load_entry_make(kRightFoot, LoadKind::FootReaction, feet->right_point, m.body, feet->right_force, {});
    if (!load_append(drawing, number, left) || !load_append(drawing, number, right))
        return {FeetPrediction::Failed, BiomechFailure::None};

    ObjectRecord* set = load_set_of(drawing, number);
    m.external = accumulate_external_loads(m.body, &load_set_payload(*set));
    const Balance after = balance_of(m, templates, gravity);
    const SiVector& residual = after.resultant.moment;
    if (si_length(residual) >= kResidualMomentLimit) {
        const double fl = si_length(feet->left_force);
        const double fr = si_length(feet->right_force);
        auto& entries = load_set_payload(*set).entries;
        const std::size_t n = entries.size();
        if (fl + fr > 0) {
            entries[n - 2].torque = vec3_of((-fl / (fl + fr) / kNewtonMetresPerPoundInch) * residual);
            entries[n - 1].torque = vec3_of((-fr / (fl + fr) / kNewtonMetresPerPoundInch) * residual);
        }
    }
    return {FeetPrediction::Done, BiomechFailure::None};
}

}  // namespace fg
