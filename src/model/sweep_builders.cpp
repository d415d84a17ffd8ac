#include "model/sweep_builders.h"

#include <cmath>

#include "geometry/matrix4.h"
#include "model/mesh_checks.h"

namespace fg {

namespace {

void add_face(MeshPayload& m, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    Quad q;
    quad_set(q, a, b, c, d);
    m.faces.push_back(q);
}

// The side quads from the layer at `from` to the one at `to`, each n points.
void add_band(MeshPayload& m, int from, int to, int n, bool closed) {
    for (int j = 0; j + 1 < n; ++j) add_face(m, from + j, from + j + 1, to + j + 1, to + j);
    if (closed) add_face(m, from + n - 1, from, to, to + n - 1);
}

// A fan over the layer at `base`. The first layer's cap turns against the
// bands that leave it, the last layer's with the bands that reach it, so
// the caps close the surface the same way round as the sides.
void add_cap(MeshPayload& m, int base, int n, bool first_layer) {
    for (int j = base + 1; j <= base + n - 2; ++j) {
        if (first_layer)
            add_face(m, base, j + 1, j, base);
        else
            add_face(m, base, j, j + 1, base);
    }
}

// A closed sweep encloses a volume; its faces are turned outwards whichever
// way round the source was drawn and whichever way the sweep went.
void orient_outwards(MeshPayload& m) {
    if (mesh_is_closed(m) && mesh_signed_volume(m) < 0) mesh_reverse_faces(m);
}

}  // namespace

std::optional<MeshPayload> extrude_build(std::span<const FlatShapePayload> sources, double distance,
                                         const SweepOptions& options, bool close_shapes) {
    const int s = options.segments;
    if (sources.empty() || s < kExtrudeSegmentsMin || s > kExtrudeSegmentsMax || !std::isfinite(distance))
        return std::nullopt;
    MeshPayload m;
    for (const FlatShapePayload& source : sources) {
        const int n = int(source.vertices.size());
        if (n < 2) continue;
        const bool closed = close_shapes || source.closed != 0;
        const int b = int(m.vertices.size());
        for (int i = 0; i <= s; ++i) {
            const double dz = distance * i / s;
            for (const Vec3& p : source.vertices) m.vertices.push_back({p.x, p.y, float(p.z + dz)});
        }
        for (int i = 0; i < s; ++i) add_band(m, b + i * n, b + (i + 1) * n, n, closed && n > 2);
        if (n >= 3) {
            if (options.cap_start) add_cap(m, b, n, true);
            if (options.cap_end) add_cap(m, b + s * n, n, false);
        }
    }
    if (m.faces.empty()) return std::nullopt;
    orient_outwards(m);
    return m;
}

std::optional<MeshPayload> lathe_build(std::span<const FlatShapePayload> sources, const Vec3& p0, const Vec3& p1,
                                       double angle, const SweepOptions& options) {
    const int k = options.segments;
    if (sources.empty() || k < kLatheSegmentsMin || k > kLatheSegmentsMax || !(angle >= kLatheAngleMin) ||
        angle > kFullTurnDegrees || vec3_distance(p0, p1) <= kLengthTolerance)
        return std::nullopt;
    const bool full = std::abs(angle - kFullTurnDegrees) < 1e-6;
    const int layers = full ? k : k + 1;
    MeshPayload m;
    for (const FlatShapePayload& source : sources) {
        const int n = int(source.vertices.size());
        if (n < 2) continue;
        const bool closed = source.closed != 0 && n > 2;
        const int a = int(m.vertices.size());
        for (int i = 0; i < layers; ++i) {
            Matrix4 turn;
            matrix_rotation_axis(angle * i / k, p0, p1, turn);
            for (Vec3 p : source.vertices) {
                point_transform(p, turn);
                m.vertices.push_back(p);
            }
        }
        for (int i = 0; i < k; ++i) {
            const int from = a + i * n;
            const int to = (full && i == k - 1) ? a : from + n;
            add_band(m, from, to, n, closed);
        }
        if (!full && n >= 3) {
            if (options.cap_start) add_cap(m, a, n, true);
            if (options.cap_end) add_cap(m, a + k * n, n, false);
        }
    }
    if (m.faces.empty()) return std::nullopt;
    orient_outwards(m);
    return m;
}

}  // namespace fg
