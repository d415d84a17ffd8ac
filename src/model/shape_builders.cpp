#include "model/shape_builders.h"

#include <algorithm>
#include <cmath>

#include "geometry/matrix4.h"
#include "geometry/plane_geometry.h"

namespace fg {

namespace {

Vec3 point_at(double x, double y, double z) { return {float(x), float(y), float(z)}; }

// Three points on one line (or two of them the same) in plan.
bool collinear_in_plan(const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 centre;
    return !circle_centre_3points(a, b, c, centre);
}

}  // namespace

FlatShapePayload line_build(const Vec3& p0, const Vec3& p1) { return {0, 0, {p0, p1}}; }

FlatShapePayload rectangle_build(const Vec3& p, const Vec3& q_in, bool square) {
    Vec3 q = q_in;
    if (square) {
        const double dx = double(q.x) - p.x, dy = double(q.y) - p.y;
        if (std::abs(dy) > std::abs(dx))
            q = point_at(p.x + std::abs(dy) * sign_of(float(dx)), q.y, p.z);
        else
            q = point_at(q.x, p.y + std::abs(dx) * sign_of(float(dy)), p.z);
    }
    FlatShapePayload s{1, 0, {}};
    constexpr double kSamePlane = 0.001;
    if (std::abs(double(p.z) - q.z) < kSamePlane)
        s.vertices = {{p.x, p.y, p.z}, {p.x, q.y, p.z}, {q.x, q.y, p.z}, {q.x, p.y, p.z}};
    else if (std::abs(double(p.y) - q.y) < kSamePlane)
        s.vertices = {{p.x, p.y, p.z}, {p.x, p.y, q.z}, {q.x, p.y, q.z}, {q.x, p.y, p.z}};
    else
        s.vertices = {{p.x, p.y, p.z}, {p.x, p.y, q.z}, {p.x, q.y, q.z}, {p.x, q.y, p.z}};
    return s;
}

FlatShapePayload ellipse_build(const Vec3& p0, const Vec3& p1, const Vec3& p2, int n_in, EllipseMode mode,
                               bool circle) {
    const int n = std::max(n_in, kFacetsMin);
    FlatShapePayload s{1, 0, {}};
    s.vertices.reserve(std::size_t(n));
    if (circle) {
        if (mode == EllipseMode::TwoPoint) {
            plan_turned_points(p0, p1, 360.0, n, n, s.vertices);
        } else {
            Vec3 centre;
            circle_centre_3points(p0, p1, p2, centre);  // p0 itself when there is no circle
            plan_turned_points(centre, p0, 360.0, n, n, s.vertices);
        }
        return s;
    }
    const Vec3 m = point_at((double(p0.x) + p1.x) / 2, (double(p0.y) + p1.y) / 2, p0.z);
    double a = 0, b = 0, phi = 0;
    if (mode == EllipseMode::TwoPoint) {
        a = std::abs(double(m.x) - p1.x);
        b = std::abs(double(m.y) - p1.y);
    } else {
        a = vec3_distance(p1, m);
        b = vec3_distance(p2, m);
        phi = deg_to_rad(plan_direction_angle(m, p1));
    }
    for (int k = 0; k < n; ++k) {
        const double t = deg_to_rad(k * 360.0 / n);
        const double x = a * std::cos(t), y = b * std::sin(t);
        s.vertices.push_back(
            point_at(m.x + x * std::cos(phi) - y * std::sin(phi), m.y + x * std::sin(phi) + y * std::cos(phi), m.z));
    }
    return s;
}

FlatShapePayload arc_build(const Vec3& p0, const Vec3& p1, const Vec3& p2, int n_in, ArcMode mode) {
    const int n = std::max(n_in, 1);
    FlatShapePayload s{0, 0, {}};
    s.vertices.reserve(std::size_t(n + 1));
    if (mode == ArcMode::CentreStartEnd) {
        plan_turned_points(p0, p1, plan_sweep(p0, p1, p2), n, n + 1, s.vertices);
        return s;
    }
    if (collinear_in_plan(p0, p1, p2)) {
        // No circle goes through three points on a line: the straight line
        // from the start to the end, in as many steps.
        for (int k = 0; k <= n; ++k) {
            const double t = double(k) / n;
            s.vertices.push_back(point_at(p0.x + t * (double(p2.x) - p0.x), p0.y + t * (double(p2.y) - p0.y),
                                          p0.z + t * (double(p2.z) - p0.z)));
        }
        return s;
    }
    Vec3 centre;
    circle_centre_3points(p0, p1, p2, centre);
    const double a = plan_direction_angle(centre, p0);
    double b = plan_direction_angle(centre, p2), e = plan_direction_angle(centre, p1);
    if (b < a) b += 360.0;
    if (e < a) e += 360.0;
    const double d = b - a;
    if (e > b)
        plan_turned_points(centre, p2, 360.0 - d, n, n + 1, s.vertices);
    else
        plan_turned_points(centre, p0, d, n, n + 1, s.vertices);
    return s;
}

FlatShapePayload curve_build(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, int n_in) {
    const int n = std::max(n_in, 1);
    const Vec3 P0 = p0, P1 = p1, P2 = p3, P3 = p2;
    auto coefficients = [&](float Vec3::*c) {
        const double c0 = P0.*c, c1 = 3.0 * (double(P1.*c) - P0.*c), c2 = 3.0 * (double(P0.*c) - 2.0 * P1.*c + P2.*c),
                     c3 = double(P3.*c) - 3.0 * P2.*c + 3.0 * P1.*c - P0.*c;
        return std::array<double, 4>{c0, c1, c2, c3};
    };
    const auto cx = coefficients(&Vec3::x), cy = coefficients(&Vec3::y), cz = coefficients(&Vec3::z);
    FlatShapePayload s{0, 0, {}};
    s.vertices.reserve(std::size_t(n + 1));
    for (int k = 0; k <= n; ++k) {
        // t = k / n exactly, so the last point is the end anchor itself.
        const double t = double(k) / n;
        auto at = [t](const std::array<double, 4>& c) { return c[0] + t * (c[1] + t * (c[2] + t * c[3])); };
        s.vertices.push_back(point_at(at(cx), at(cy), at(cz)));
    }
    return s;
}

}  // namespace fg
