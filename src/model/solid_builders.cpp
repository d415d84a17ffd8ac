#include "model/solid_builders.h"

#include <algorithm>
#include <cmath>

#include "geometry/plane_geometry.h"
#include "model/mesh_checks.h"

namespace fg {

namespace {

Vec3 point_at(double x, double y, double z) { return {float(x), float(y), float(z)}; }

void add_face(MeshPayload& m, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    Quad q;
    quad_set(q, a, b, c, d);
    m.faces.push_back(q);
}

}  // namespace

std::optional<AxisFrame> axis_frame(const Vec3& p0, const Vec3& p1) {
    double a[3] = {double(p1.x) - p0.x, double(p1.y) - p0.y, double(p1.z) - p0.z};
    const double length = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    if (!(length > kLengthTolerance)) return std::nullopt;
    for (double& c : a) c /= length;
    int least = 0;
    for (int k = 1; k < 3; ++k)
        if (std::abs(a[k]) < std::abs(a[least])) least = k;
    double e[3] = {0, 0, 0};
    e[least] = 1;
    AxisFrame f{};
    std::copy(a, a + 3, f.a);
    // u = a x e, w = a x u
    f.u[0] = a[1] * e[2] - a[2] * e[1];
    f.u[1] = a[2] * e[0] - a[0] * e[2];
    f.u[2] = a[0] * e[1] - a[1] * e[0];
    const double ul = std::sqrt(f.u[0] * f.u[0] + f.u[1] * f.u[1] + f.u[2] * f.u[2]);
    for (double& c : f.u) c /= ul;
    f.w[0] = a[1] * f.u[2] - a[2] * f.u[1];
    f.w[1] = a[2] * f.u[0] - a[0] * f.u[2];
    f.w[2] = a[0] * f.u[1] - a[1] * f.u[0];
    return f;
}

namespace {

// Point k of n on the circle of radius r about c across the frame. The ring
// turns clockwise seen from the axis' far end, the turn that makes the side
// faces below (ring 1 before ring 0) face outwards.
Vec3 ring_point(const AxisFrame& f, const Vec3& c, double r, int k, int n) {
    const double t = kFullTurnRad * k / n;
    const double cu = r * std::cos(t), sw = -r * std::sin(t);
    return point_at(c.x + cu * f.u[0] + sw * f.w[0], c.y + cu * f.u[1] + sw * f.w[1], c.z + cu * f.u[2] + sw * f.w[2]);
}

// The sphere family of the modelling notes: b segments around, rings at the
// given polar step, an optional closing vertex.
MeshPayload sphere_rings(const Vec3& P, double r, int b, int rings, double polar_step, bool bottom_cap,
                         const Vec3& last_vertex) {
    MeshPayload m;
    const double step = kFullTurnRad / b;
    m.vertices.reserve(std::size_t(b * rings + 2));
    m.vertices.push_back(point_at(P.x, P.y + r, P.z));
    for (int i = 1; i <= rings; ++i) {
        const double phi = i * polar_step;
        for (int j = 0; j < b; ++j) {
            const double theta = j * step;
            m.vertices.push_back(point_at(P.x + r * std::sin(phi) * std::cos(theta), P.y + r * std::cos(phi),
                                          P.z + r * std::sin(phi) * std::sin(theta)));
        }
    }
    if (bottom_cap) m.vertices.push_back(last_vertex);

    for (int i = 1; i < b; ++i) add_face(m, 0, i + 1, i, i);
    add_face(m, 0, 1, b, b);
    for (int k = 0; k + 1 < rings; ++k) {
        const int o = 1 + k * b;
        for (int j = 0; j < b - 1; ++j) add_face(m, o + j, o + j + 1, o + j + 1 + b, o + j + b);
        const int j = b - 1;
        add_face(m, o + j, o + j - b + 1, o + j + 1, o + j + b);
    }
    if (bottom_cap) {
        const int d = int(m.vertices.size());
        const int o = 1 + (rings - 1) * b;
        for (int j = 0; j < b - 1; ++j) add_face(m, d - 1, o + j, o + j + 1, o + j + 1);
        add_face(m, d - 1, o + b - 1, o, o);
    }
    return m;
}

}  // namespace

int sphere_segments(int facets) { return std::max(4, 2 * ((std::max(facets, 1) + 1) / 2)); }

MeshPayload box_build(const Vec3& p_in, const Vec3& q_in) {
    Vec3 p = p_in, q = q_in;
    // The faces below face outwards when the corners' differences have a
    // negative product; otherwise take the other pair of corners in depth.
    const double product = (double(q.x) - p.x) * (double(q.y) - p.y) * (double(q.z) - p.z);
    if (product > 0) std::swap(p.z, q.z);
    MeshPayload m;
    m.vertices = {{p.x, p.y, p.z}, {p.x, p.y, q.z}, {q.x, p.y, q.z}, {q.x, p.y, p.z},
                  {p.x, q.y, p.z}, {p.x, q.y, q.z}, {q.x, q.y, q.z}, {q.x, q.y, p.z}};
    add_face(m, 0, 1, 2, 3);
    add_face(m, 4, 7, 6, 5);
    add_face(m, 3, 2, 6, 7);
    add_face(m, 0, 4, 5, 1);
    add_face(m, 1, 5, 6, 2);
    add_face(m, 0, 3, 7, 4);
    return m;
}

MeshPayload sphere_build(const Vec3& centre, const Vec3& on_surface, int facets) {
    const int b = sphere_segments(facets);
    const double r = vec3_distance(centre, on_surface);
    return sphere_rings(centre, r, b, b / 2 - 1, kFullTurnRad / b, true, point_at(centre.x, centre.y - r, centre.z));
}

MeshPayload dome_build(const Vec3& centre, const Vec3& cut_point) {
    const int b = kDomeSegments;
    const double r = vec3_distance(centre, cut_point);
    double cut = plan_direction_angle(centre, cut_point) - 90.0;
    cut = std::fmod(cut + 360.0, 360.0);
    if (cut > 180.0) cut = 360.0 - cut;
    const double cut_rad = deg_to_rad(cut);
    return sphere_rings(centre, r, b, b / 2, cut_rad / (b / 2), true,
                        point_at(centre.x, centre.y + r * std::cos(cut_rad), centre.z));
}

std::optional<MeshPayload> cone_build(const Vec3& p0, const Vec3& p1, double r1, double r2, int sides, CapChoice caps) {
    const auto frame = axis_frame(p0, p1);
    if (!frame || sides < kFacetsMin) return std::nullopt;
    const int n = sides;
    MeshPayload m;
    for (int k = 0; k < n; ++k) m.vertices.push_back(ring_point(*frame, p0, r1, k, n));
    for (int k = 0; k < n; ++k) m.vertices.push_back(ring_point(*frame, p1, r2, k, n));
    if (caps_first(caps)) m.vertices.push_back(p0);
    if (caps_second(caps)) m.vertices.push_back(p1);
    const int w = caps == CapChoice::Both ? 2 * n + 1 : 2 * n;
    for (int i = 0; i < n; ++i) {
        const int e = (i + 1) % n;
        add_face(m, n + i, n + e, e, i);
        if (caps_first(caps)) add_face(m, i, e, 2 * n, 2 * n);
        if (caps_second(caps)) add_face(m, n + e, n + i, w, w);
    }
    return m;
}

std::optional<MeshPayload> hollow_cylinder_build(const Vec3& p0, const Vec3& p1, double r1, double r2, int facets) {
    const auto frame = axis_frame(p0, p1);
    if (!frame || facets < kFacetsMin) return std::nullopt;
    const int n = facets;
    const double rin = std::min(r1, r2), rout = std::max(r1, r2);
    MeshPayload m;
    const std::pair<Vec3, double> rings[] = {{p0, rin}, {p0, rout}, {p1, rin}, {p1, rout}};
    for (const auto& [end, radius] : rings)
        for (int k = 0; k < n; ++k) m.vertices.push_back(ring_point(*frame, end, radius, k, n));
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        add_face(m, i, n + i, n + j, j);
        add_face(m, n + i, 3 * n + i, 3 * n + j, n + j);
        add_face(m, 2 * n + i, i, j, 2 * n + j);
        add_face(m, 3 * n + i, 2 * n + i, 2 * n + j, 3 * n + j);
    }
    return m;
}

std::optional<MeshPayload> surface_build(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, int u, int v) {
    if (u <= 0 || v <= 0 || u > kSurfaceDensityMax || v > kSurfaceDensityMax) return std::nullopt;
    MeshPayload m;
    m.vertices.reserve(std::size_t((u + 1) * (v + 1)));
    for (int k = 0; k <= v; ++k) {
        const double t = double(k) / v;
        const double ax = p0.x + t * (double(p3.x) - p0.x), ay = p0.y + t * (double(p3.y) - p0.y),
                     az = p0.z + t * (double(p3.z) - p0.z);
        const double bx = p1.x + t * (double(p2.x) - p1.x), by = p1.y + t * (double(p2.y) - p1.y),
                     bz = p1.z + t * (double(p2.z) - p1.z);
        for (int c = 0; c <= u; ++c) {
            const double s = double(c) / u;
            m.vertices.push_back(point_at(ax + s * (bx - ax), ay + s * (by - ay), az + s * (bz - az)));
        }
    }
    for (int row = 0; row < v; ++row)
        for (int c = 0; c < u; ++c) {
            const int a = row * (u + 1) + c;
            add_face(m, a, a + u + 1, a + u + 2, a + 1);
        }
    return m;
}

std::optional<MeshPayload> torus_build(const Vec3& P, const Vec3& on_ring, const Vec3& on_tube, double start,
                                       double end, CapChoice caps, int facets) {
    const double R = vec3_distance(P, on_ring), r = vec3_distance(on_ring, on_tube);
    if (R < r || facets < kFacetsMin || !std::isfinite(start) || !std::isfinite(end)) return std::nullopt;
    const double s = std::fmod(start, 360.0);
    const double t = end == 360.0 ? 360.0 : std::fmod(end, 360.0);
    double sweep = t - s;
    if (std::abs(sweep) < 1e-6) return std::nullopt;
    if (std::abs(sweep) > 360.0) sweep = 360.0;
    const bool full = std::abs(sweep - 360.0) <= 1e-6;
    const int n = facets;
    const int m = full ? n : n + 1;

    MeshPayload mesh;
    mesh.vertices.reserve(std::size_t(n * m));
    for (int i = 0; i < n; ++i) {
        const double phi = deg_to_rad(i * 360.0 / n);
        const double rho = R + r * std::cos(phi);
        for (int j = 0; j < m; ++j) {
            const double theta = deg_to_rad(s + j * sweep / n);
            mesh.vertices.push_back(
                point_at(P.x + rho * std::cos(theta), P.y + rho * std::sin(theta), P.z + r * std::sin(phi)));
        }
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const int v = i * m + j;
            const bool last_full = full && j == n - 1;
            if (i < n - 1) {
                if (last_full)
                    add_face(mesh, v, i * m, (i + 1) * m, v + m);
                else
                    add_face(mesh, v, v + 1, v + m + 1, v + m);
            } else {
                if (last_full)
                    add_face(mesh, v, (n - 1) * n, 0, n - 1);
                else
                    add_face(mesh, v, v + 1, j + 1, j);
            }
        }
    if (!full) {
        if (caps_first(caps))
            for (int k = 1; k <= n - 2; ++k) add_face(mesh, 0, 0, k * m, (k + 1) * m);
        if (caps_second(caps))
            for (int k = 1; k <= n - 2; ++k) add_face(mesh, n, n, n + (k + 1) * m, n + k * m);
    }
    // A clockwise sweep mirrors the turn of every face.
    if (sweep < 0) mesh_reverse_faces(mesh);
    return mesh;
}

MeshPayload wedge_build(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, bool downward, int facets) {
    const int k = std::max(facets, 1);
    const double rho = vec3_distance(p0, p1);
    const double a1 = plan_direction_angle(p0, p1);
    double a2 = plan_direction_angle(p0, p2);
    if (a2 < a1) a2 += 360.0;
    const double step = (a2 - a1) / k;
    const double h = downward ? -vec3_distance(p0, p3) : vec3_distance(p0, p3);

    MeshPayload m;
    for (const double z : {0.0, h})
        for (int i = 0; i <= k; ++i) {
            const double theta = deg_to_rad(a1 + i * step);
            m.vertices.push_back(point_at(p0.x + rho * std::cos(theta), p0.y + rho * std::sin(theta), p0.z + z));
        }
    m.vertices.push_back(p0);
    m.vertices.push_back(point_at(p0.x, p0.y, p0.z + h));
    const int top = k + 1, centre = 2 * k + 2, top_centre = 2 * k + 3;
    add_face(m, top_centre, centre, 0, top);
    add_face(m, centre, top_centre, 2 * k + 1, k);
    for (int i = 0; i < k; ++i) {
        add_face(m, i, i + 1, top + i + 1, top + i);
        add_face(m, centre, i + 1, i, i);
        add_face(m, top_centre, top + i, top + i + 1, top + i + 1);
    }
    // A wedge hanging below its centre is the mirror image of one standing up.
    if (h < 0) mesh_reverse_faces(m);
    return m;
}

}  // namespace fg
