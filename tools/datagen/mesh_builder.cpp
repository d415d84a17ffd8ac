#include "mesh_builder.h"

#include <algorithm>

namespace fg::datagen {

namespace {

constexpr double pi = 3.14159265358979323846;

// Faces between consecutive rings; a pole is a ring of one repeated index.
void stitch_rings(Mesh& m, const std::vector<std::vector<int>>& rings, bool right_handed, bool closed_path) {
    const std::size_t n = rings.size();
    const std::size_t last = closed_path ? n : n - 1;
    for (std::size_t i = 0; i < last; ++i) {
        const auto& r0 = rings[i];
        const auto& r1 = rings[(i + 1) % n];
        const std::size_t s = r0.size();
        for (std::size_t j = 0; j < s; ++j) {
            const std::size_t k = (j + 1) % s;
            if (right_handed)
                mesh_face(m, r0[j], r0[k], r1[k], r1[j]);
            else
                mesh_face(m, r1[j], r1[k], r0[k], r0[j]);
        }
    }
}

std::vector<int> pole_ring(Mesh& m, Vec3d p, int segments) {
    return std::vector<int>(static_cast<std::size_t>(segments), mesh_point(m, p));
}

}  // namespace

int mesh_point(Mesh& m, Vec3d p) {
    m.points.push_back(p);
    return static_cast<int>(m.points.size()) - 1;
}

void mesh_face(Mesh& m, int a, int b, int c, int d) {
    int v[4];
    int n = 0;
    for (int idx : {a, b, c, d})
        if (n == 0 || v[n - 1] != idx) v[n++] = idx;
    if (n > 1 && v[n - 1] == v[0]) --n;
    if (n == 3) m.faces.push_back({v[0], v[1], v[2], v[2]});
    if (n == 4) m.faces.push_back({v[0], v[1], v[2], v[3]});
}

void mesh_append(Mesh& to, const Mesh& from) {
    const int base = static_cast<int>(to.points.size());
    to.points.insert(to.points.end(), from.points.begin(), from.points.end());
    for (const auto& f : from.faces) to.faces.push_back({f[0] + base, f[1] + base, f[2] + base, f[3] + base});
}

Mesh mesh_mirrored(const Mesh& m) {
    Mesh out;
    for (const Vec3d& p : m.points) out.points.push_back(mirror_x(p));
    for (const auto& f : m.faces) {
        if (f[2] == f[3])
            out.faces.push_back({f[0], f[2], f[1], f[1]});
        else
            out.faces.push_back({f[0], f[3], f[2], f[1]});
    }
    return out;
}

void mesh_transform(Mesh& m, const std::function<Vec3d(Vec3d)>& f) {
    for (Vec3d& p : m.points) p = f(p);
}

std::vector<double> loft_range(double a, double b, int n) {
    std::vector<double> ts;
    for (int i = 0; i < n; ++i) ts.push_back(n == 1 ? a : a + (b - a) * i / (n - 1));
    return ts;
}

double superellipse_radius(double a, double b, double n, double angle) {
    const double c = std::abs(std::cos(angle)) / a;
    const double s = std::abs(std::sin(angle)) / b;
    return std::pow(std::pow(c, n) + std::pow(s, n), -1.0 / n);
}

std::vector<double> profile_at(const std::vector<ProfileKey>& keys, double t) {
    if (t <= keys.front().t) return keys.front().values;
    if (t >= keys.back().t) return keys.back().values;
    std::size_t k = 0;
    while (keys[k + 1].t < t) ++k;
    const ProfileKey& p0 = keys[k];
    const ProfileKey& p1 = keys[k + 1];
    const double h = p1.t - p0.t;
    const double s = (t - p0.t) / h;
    std::vector<double> out(p0.values.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Tangents from the neighbouring secants, flattened at a turning
        // point so the profile never overshoots its keys.
        auto tangent = [&](std::size_t at) {
            if (at == 0 || at + 1 >= keys.size()) return 0.0;
            const double before = (keys[at].values[i] - keys[at - 1].values[i]) / (keys[at].t - keys[at - 1].t);
            const double after = (keys[at + 1].values[i] - keys[at].values[i]) / (keys[at + 1].t - keys[at].t);
            if (before * after <= 0) return 0.0;
            const double m = (before + after) / 2;
            const double limit = 3 * std::min(std::abs(before), std::abs(after));
            return std::clamp(m, -limit, limit);
        };
        const double m0 = tangent(k) * h;
        const double m1 = tangent(k + 1) * h;
        const double s2 = s * s, s3 = s2 * s;
        out[i] = (2 * s3 - 3 * s2 + 1) * p0.values[i] + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * p1.values[i] +
                 (s3 - s2) * m1;
    }
    return out;
}

double bumps_at(const std::vector<Bump>& bumps, double t, double angle) {
    double sum = 0;
    for (const Bump& b : bumps) {
        double d = std::remainder(angle - b.angle, 2 * pi);
        const double et = (t - b.t) / b.sigma_t;
        const double ea = d / b.sigma_angle;
        sum += b.amplitude * std::exp(-0.5 * (et * et + ea * ea));
    }
    return sum;
}

Mesh loft_build(const Loft& loft) {
    Mesh m;
    const int seg = loft.segments;
    std::vector<std::vector<Vec3d>> ring_points;
    for (double t : loft.ts) {
        const Vec3d c = loft.axis(t);
        std::vector<Vec3d> ring;
        for (int j = 0; j < seg; ++j) {
            const double angle = loft.angle0 + 2 * pi * j / seg;
            const auto s = loft.section(t, angle);
            ring.push_back(c + loft.u * s[0] + loft.v * s[1]);
        }
        ring_points.push_back(std::move(ring));
    }
    const Vec3d a_start = normalized(loft.axis(loft.ts[1]) - loft.axis(loft.ts[0]));
    const Vec3d a_end = normalized(loft.axis(loft.ts.back()) - loft.axis(loft.ts[loft.ts.size() - 2]));
    const Vec3d a_all = loft.axis(loft.ts.back()) - loft.axis(loft.ts.front());

    auto centroid = [](const std::vector<Vec3d>& ring) {
        Vec3d g{};
        for (const Vec3d& p : ring) g = g + p;
        return g * (1.0 / static_cast<double>(ring.size()));
    };
    // Dome rings from the end ring outward, ending in the pole.
    auto dome = [&](const std::vector<Vec3d>& ring, Vec3d outward, double depth) {
        std::vector<std::vector<int>> rings;
        const Vec3d g = centroid(ring);
        if (depth > 0)
            for (int i = 1; i <= loft.dome_rings; ++i) {
                const double phi = (pi / 2) * i / (loft.dome_rings + 1);
                std::vector<int> r;
                for (const Vec3d& p : ring)
                    r.push_back(mesh_point(m, g + (p - g) * std::cos(phi) + outward * (depth * std::sin(phi))));
                rings.push_back(std::move(r));
            }
        rings.push_back(pole_ring(m, g + outward * depth, seg));
        return rings;
    };

    std::vector<std::vector<int>> rings;
    auto start = dome(ring_points.front(), a_start * -1.0, loft.start_dome);
    std::reverse(start.begin(), start.end());
    rings.insert(rings.end(), start.begin(), start.end());
    for (const auto& ring : ring_points) {
        std::vector<int> r;
        for (const Vec3d& p : ring) r.push_back(mesh_point(m, p));
        rings.push_back(std::move(r));
    }
    const auto end = dome(ring_points.back(), a_end, loft.end_dome);
    rings.insert(rings.end(), end.begin(), end.end());
    stitch_rings(m, rings, dot(cross(loft.u, loft.v), a_all) > 0, false);
    return m;
}

std::array<Vec3d, 2> frame_around(Vec3d axis, Vec3d hint) {
    const Vec3d a = normalized(axis);
    Vec3d u = hint - a * dot(hint, a);
    if (length(u) < 1e-6) {
        const Vec3d other = std::abs(a.x) < 0.9 ? Vec3d{1, 0, 0} : Vec3d{0, 1, 0};
        u = other - a * dot(other, a);
    }
    u = normalized(u);
    return {u, cross(a, u)};
}

Mesh ellipsoid(Vec3d centre, Vec3d radii, int rings, int segments) {
    Loft l;
    l.axis = [=](double t) { return centre + Vec3d{0, radii.y * t, 0}; };
    l.u = {1, 0, 0};
    l.v = {0, 0, 1};
    for (int k = 1; k < rings; ++k) l.ts.push_back(-std::cos(pi * k / rings));
    l.segments = segments;
    l.section = [=](double t, double angle) {
        const double r = std::sqrt(std::max(0.0, 1 - t * t));
        return std::array<double, 2>{radii.x * r * std::cos(angle), radii.z * r * std::sin(angle)};
    };
    l.start_dome = l.end_dome = radii.y * (1 - std::cos(pi / rings));
    l.dome_rings = 0;
    return loft_build(l);
}

Mesh sphere(Vec3d centre, double radius, int rings, int segments) {
    return ellipsoid(centre, {radius, radius, radius}, rings, segments);
}

Mesh box(Vec3d lo, Vec3d hi) {
    Mesh m;
    for (int i = 0; i < 8; ++i) mesh_point(m, {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    mesh_face(m, 0, 4, 6, 2);
    mesh_face(m, 1, 3, 7, 5);
    mesh_face(m, 0, 1, 5, 4);
    mesh_face(m, 2, 6, 7, 3);
    mesh_face(m, 0, 2, 3, 1);
    mesh_face(m, 4, 5, 7, 6);
    return m;
}

Mesh cylinder(Vec3d a, Vec3d b, double radius, int sides, Vec3d up) {
    const auto f = frame_around(b - a, up);
    Loft l;
    l.axis = [=](double t) { return lerp(a, b, t); };
    l.u = f[0];
    l.v = f[1];
    l.ts = {0, 1};
    l.segments = sides;
    l.angle0 = pi / sides;
    l.section = [=](double, double angle) {
        return std::array<double, 2>{radius * std::cos(angle), radius * std::sin(angle)};
    };
    return loft_build(l);
}

Mesh capsule(Vec3d a, Vec3d b, double ra, double rb, int sides, int rings) {
    const auto f = frame_around(b - a, {0, 0, 1});
    Loft l;
    l.axis = [=](double t) { return lerp(a, b, t); };
    l.u = f[0];
    l.v = f[1];
    l.ts = loft_range(0, 1, std::max(2, rings));
    l.segments = sides;
    l.section = [=](double t, double angle) {
        const double r = ra + (rb - ra) * t;
        return std::array<double, 2>{r * std::cos(angle), r * std::sin(angle)};
    };
    l.start_dome = ra;
    l.end_dome = rb;
    l.dome_rings = 2;
    return loft_build(l);
}

Mesh tube(const std::vector<Vec3d>& path, double radius, int sides, bool closed) {
    Mesh m;
    const std::size_t n = path.size();
    auto tangent = [&](std::size_t i) {
        const Vec3d prev = closed ? path[(i + n - 1) % n] : path[i == 0 ? 0 : i - 1];
        const Vec3d next = closed ? path[(i + 1) % n] : path[i + 1 == n ? i : i + 1];
        return normalized(next - prev);
    };
    Vec3d normal = frame_around(tangent(0), {0, 1, 0})[0];
    std::vector<std::vector<int>> rings;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3d t = tangent(i);
        normal = normalized(normal - t * dot(normal, t));
        const Vec3d binormal = cross(t, normal);
        std::vector<int> ring;
        for (int j = 0; j < sides; ++j) {
            const double angle = 2 * pi * j / sides;
            ring.push_back(
                mesh_point(m, path[i] + normal * (radius * std::cos(angle)) + binormal * (radius * std::sin(angle))));
        }
        rings.push_back(std::move(ring));
    }
    if (!closed) {
        rings.insert(rings.begin(), pole_ring(m, path.front(), sides));
        rings.push_back(pole_ring(m, path.back(), sides));
    }
    stitch_rings(m, rings, true, closed);
    return m;
}

}  // namespace fg::datagen
