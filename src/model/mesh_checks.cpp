#include "model/mesh_checks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace fg {

namespace {

double triangle_volume(const Vec3& a, const Vec3& b, const Vec3& c) {
    // a . (b x c) / 6, in double.
    const double bx = b.x, by = b.y, bz = b.z, cx = c.x, cy = c.y, cz = c.z;
    return (double(a.x) * (by * cz - bz * cy) + double(a.y) * (bz * cx - bx * cz) + double(a.z) * (bx * cy - by * cx)) /
           6.0;
}

}  // namespace

double mesh_signed_volume(const MeshPayload& mesh) {
    double volume = 0;
    const auto& v = mesh.vertices;
    for (const Quad& f : mesh.faces) {
        volume += triangle_volume(v[std::size_t(f.v[0])], v[std::size_t(f.v[1])], v[std::size_t(f.v[2])]);
        volume += triangle_volume(v[std::size_t(f.v[0])], v[std::size_t(f.v[2])], v[std::size_t(f.v[3])]);
    }
    return volume;
}

bool mesh_is_closed(const MeshPayload& mesh) {
    if (!mesh_indices_valid(mesh) || mesh.faces.empty()) return false;
    std::map<std::pair<std::int32_t, std::int32_t>, int> directed;
    for (const Quad& f : mesh.faces)
        for (int k = 0; k < 4; ++k) {
            const std::int32_t a = f.v[k], b = f.v[(k + 1) % 4];
            if (a != b) ++directed[{a, b}];
        }
    for (const auto& [edge, count] : directed) {
        if (count != 1) return false;
        const auto back = directed.find({edge.second, edge.first});
        if (back == directed.end() || back->second != 1) return false;
    }
    return true;
}

bool mesh_is_finite(const MeshPayload& mesh) {
    return std::all_of(mesh.vertices.begin(), mesh.vertices.end(),
                       [](const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); });
}

bool mesh_indices_valid(const MeshPayload& mesh) {
    const auto n = std::int64_t(mesh.vertices.size());
    return std::all_of(mesh.faces.begin(), mesh.faces.end(), [n](const Quad& f) {
        return std::all_of(std::begin(f.v), std::end(f.v), [n](std::int32_t i) { return i >= 0 && i < n; });
    });
}

void mesh_reverse_faces(MeshPayload& mesh) {
    for (Quad& f : mesh.faces) std::swap(f.v[1], f.v[3]);
}

}  // namespace fg
