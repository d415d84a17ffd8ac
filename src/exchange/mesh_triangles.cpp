/*
 * Cuts four-cornered faces into triangles, and divides a triangle list into parts that keep within
 * a limit on points and triangles. mesh_parts uses indices unchecked, so they must lie below
 * vertex_count, as those from mesh_triangles do for the same count.
 */
#include "exchange/mesh_triangles.h"

namespace fg {

namespace {
bool degenerate(std::int32_t a, std::int32_t b, std::int32_t c) { return a == b || b == c || a == c; }
}  // namespace

std::vector<MeshTriangle> mesh_triangles(std::span<const Quad> faces, std::size_t vertex_count) {
    std::vector<MeshTriangle> out;
    out.reserve(faces.size() * 2);
    for (const Quad& f : faces) {
        bool inside = true;
        for (std::int32_t i : f.v) inside = inside && i >= 0 && std::size_t(i) < vertex_count;
        // One index out of range drops the whole face.
        if (!inside) continue;
        const bool a_ok = !degenerate(f.v[0], f.v[1], f.v[2]);
        // Corners 0, 1, 2, 3 give 0 1 2 and 2 3 0; a triangle stored as 4, 5, 6, 6 fails here and
        // gives only 4 5 6.
        const bool b_ok = !degenerate(f.v[2], f.v[3], f.v[0]);
        // The flag tells that the other half exists too, so the side from third to first corner is
        // the quad's diagonal.
        if (a_ok) out.push_back({{f.v[0], f.v[1], f.v[2]}, b_ok});
        if (b_ok) out.push_back({{f.v[2], f.v[3], f.v[0]}, a_ok});
    }
    return out;
}

std::vector<MeshPart> mesh_parts(std::span<const MeshTriangle> triangles, std::size_t vertex_count, std::size_t most) {
    std::vector<MeshPart> parts;
    // A mesh that fits stays whole, its points in their own order.
    if (vertex_count <= most && triangles.size() <= most) {
        MeshPart whole;
        whole.vertices.resize(vertex_count);
        for (std::size_t v = 0; v < vertex_count; ++v) whole.vertices[v] = std::int32_t(v);
        whole.triangles.assign(triangles.begin(), triangles.end());
        parts.push_back(std::move(whole));
        return parts;
    }
    // Position of each point in the current part, -1 when absent.
    std::vector<std::int32_t> local(vertex_count, -1);
    auto fresh = [&] {
        for (std::int32_t v : parts.empty() ? std::vector<std::int32_t>{} : parts.back().vertices)
            local[std::size_t(v)] = -1;
        parts.emplace_back();
    };
    fresh();
    for (const MeshTriangle& t : triangles) {
        int added = 0;
        for (std::int32_t v : t.v) added += local[std::size_t(v)] < 0;
        // With most = 4, triangles 0 1 2 and 2 3 0 fill a part; 3 4 5 opens another, where point 3
        // is repeated as 0.
        if (parts.back().triangles.size() + 1 > most || parts.back().vertices.size() + std::size_t(added) > most)
            fresh();
        MeshTriangle mapped = t;
        for (std::size_t k = 0; k < 3; ++k) {
            std::int32_t& l = local[std::size_t(t.v[k])];
            if (l < 0) {
                l = std::int32_t(parts.back().vertices.size());
                parts.back().vertices.push_back(t.v[k]);
            }
            mapped.v[k] = l;
        }
        parts.back().triangles.push_back(mapped);
    }
    return parts;
}

}  // namespace fg
