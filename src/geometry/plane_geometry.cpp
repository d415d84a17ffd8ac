#include "geometry/plane_geometry.h"

#include <algorithm>
#include <cmath>

namespace fg {

namespace {

double clamped_acos(double c) { return std::acos(std::clamp(c, -1.0, 1.0)); }

// p turned 90 degrees counter-clockwise about m, in plan; keeps p's height.
Vec3 bisector_point(const Vec3& p, const Vec3& m) {
    return Vec3{static_cast<float>(double(m.x) - (double(p.y) - m.y)),
                static_cast<float>(double(m.y) + (double(p.x) - m.x)), p.z};
}

}  // namespace

double angle_at_vertex(const Vec3& p, const Vec3& q, const Vec3& r) {
    const double ux = double(q.x) - p.x, uy = double(q.y) - p.y, uz = double(q.z) - p.z;
    const double vx = double(q.x) - r.x, vy = double(q.y) - r.y, vz = double(q.z) - r.z;
    double d = std::sqrt(ux * ux + uy * uy + uz * uz) * std::sqrt(vx * vx + vy * vy + vz * vz);
    if (std::fabs(d) < kLengthTolerance) d = kLengthTolerance;
    const double cosine = (ux * vx + uy * vy + uz * vz) / d;
    return rad_to_deg(clamped_acos(cosine));
}

double distance_point_line(const Vec3& p, const Vec3& q, const Vec3& r) {
    return vec3_distance(q, p) * std::sin(deg_to_rad(angle_at_vertex(r, q, p)));
}

void foot_of_perpendicular(const Vec3& p, const Vec3& a, const Vec3& b, Vec3& out) {
    const double h = vec3_distance(a, p);
    const double d = distance_point_line(p, a, b);
    const double theta = angle_at_vertex(p, a, b);
    Vec3 dir;
    vec3_sub(b, a, dir);
    vec3_normalize(dir);
    // Rounding can make d a hair longer than h; the root must not go NaN.
    double along = std::sqrt(std::max(0.0, h * h - d * d));
    if (theta > 90.0) along = -along;
    out = Vec3{static_cast<float>(a.x + dir.x * along), static_cast<float>(a.y + dir.y * along),
               static_cast<float>(a.z + dir.z * along)};
}

bool circle_centre_3points(const Vec3& p1, const Vec3& p2, const Vec3& p3, Vec3& out) {
    const Vec3 a = p1, b = p2, c = p3;  // out may alias an input
    out = a;
    if (vec3_equal(a, b) || vec3_equal(b, c) || vec3_equal(c, a)) return false;

    Vec3 m1, m2;
    vec3_midpoint(a, b, m1);
    vec3_midpoint(b, c, m2);
    const Vec3 q1 = bisector_point(a, m1);
    const Vec3 q1b = bisector_point(b, m1);
    const Vec3 q2 = bisector_point(b, m2);
    const Vec3 q2b = bisector_point(c, m2);

    const double d1x = double(q1b.x) - q1.x, d1y = double(q1b.y) - q1.y;
    const double d2x = double(q2b.x) - q2.x, d2y = double(q2b.y) - q2.y;
    const double num = d1x * (double(q2.y) - q1.y) - d1y * (double(q2.x) - q1.x);
    const double den = d1y * d2x - d1x * d2y;
    // Collinear points have parallel bisectors. A zero numerator is fine: the
    // centre then lies exactly on q2.
    if (std::fabs(den) < kLengthTolerance) return false;

    const double t = num / den;
    out = Vec3{static_cast<float>(q2.x + d2x * t), static_cast<float>(q2.y + d2y * t),
               static_cast<float>(q2.z + t * (double(q2b.z) - q2.z))};
    return true;
}

double plan_angle_of_unit(double x, double y) {
    double a = clamped_acos(x);
    if (y < -kLengthTolerance) a = kFullTurnRad - a;
    return rad_to_deg(a);
}

double plan_direction_angle(const Vec3& from, const Vec3& to) {
    Vec3 v{to.x, to.y, from.z};
    vec3_sub(v, from, v);
    if (!vec3_normalize(v)) return 0.0;
    return plan_angle_of_unit(v.x, v.y);
}

double plan_direction_angle_minus_90(const Vec3& from, const Vec3& to) {
    double a = plan_direction_angle(from, to) - 90.0;
    if (a < 0.0) a += 360.0;
    return a;
}

Vec3 plan_turned_point(const Vec3& centre, const Vec3& p, double degrees) {
    const double dx = double(p.x) - centre.x, dy = double(p.y) - centre.y;
    const double a = deg_to_rad(degrees);
    return Vec3{float(centre.x + dx * std::cos(a) - dy * std::sin(a)),
                float(centre.y + dx * std::sin(a) + dy * std::cos(a)), p.z};
}

void plan_turned_points(const Vec3& centre, const Vec3& first, double sweep, int steps, int n, std::vector<Vec3>& out) {
    for (int k = 0; k < n; ++k) out.push_back(plan_turned_point(centre, first, k * sweep / steps));
}

double plan_sweep(const Vec3& centre, const Vec3& start, const Vec3& end) {
    const double a1 = plan_direction_angle(centre, start);
    double a2 = plan_direction_angle(centre, end);
    if (a2 < a1) a2 += 360.0;
    return a2 - a1;
}

}  // namespace fg
