#include "drawing/mesh_edges.h"

#include <algorithm>
#include <cstring>

namespace fg {

namespace {

// One directed use of an edge: the lower index in the top 31 bits of the
// pair, the higher below it, and whether the face ran it from high to low.
constexpr unsigned kIndexBits = 31;
constexpr std::uint64_t kIndexMask = (std::uint64_t(1) << kIndexBits) - 1;

std::uint64_t edge_key(std::int32_t a, std::int32_t b) {
    const auto lo = std::uint64_t(std::min(a, b));
    const auto hi = std::uint64_t(std::max(a, b));
    const std::uint64_t reversed = a > b ? 1 : 0;
    return (lo << (kIndexBits + 1)) | (hi << 1) | reversed;
}

bool face_valid(const Quad& face, std::size_t vertex_count) {
    for (std::int32_t i : face.v)
        if (i < 0 || std::size_t(i) >= vertex_count) return false;
    return true;
}

bool same_faces(std::span<const Quad> a, std::span<const Quad> b) {
    static_assert(sizeof(Quad) == 4 * sizeof(std::int32_t), "a face is four indices with no padding");
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

}  // namespace

MeshEdgeList mesh_edges_build(std::span<const Quad> faces, std::size_t vertex_count) {
    MeshEdgeList list;
    std::vector<std::uint64_t> keys;
    keys.reserve(faces.size() * 4);
    for (const Quad& face : faces) {
        if (!face_valid(face, vertex_count)) continue;
        const int n = face.v[2] == face.v[3] ? 3 : 4;
        for (int k = 0; k < n; ++k) {
            const std::int32_t a = face.v[k];
            const std::int32_t b = face.v[(k + 1) % n];
            if (a != b) keys.push_back(edge_key(a, b));
        }
        list.pen_rest = face.v[0];
    }
    std::sort(keys.begin(), keys.end());
    for (std::size_t i = 0; i < keys.size();) {
        const std::uint64_t pair = keys[i] >> 1;
        bool forward = false;
        bool reversed = false;
        for (; i < keys.size() && keys[i] >> 1 == pair; ++i) (keys[i] & 1 ? reversed : forward) = true;
        const auto lo = std::int32_t(pair >> kIndexBits);
        const auto hi = std::int32_t(pair & kIndexMask);
        if (forward && reversed)
            list.both_ways.push_back({lo, hi});
        else if (forward)
            list.one_way.push_back({lo, hi});
        else
            list.one_way.push_back({hi, lo});
    }
    return list;
}

const MeshEdgeList& mesh_edges_cached(MeshEdgeCache& cache, std::span<const Quad> faces, std::size_t vertex_count) {
    if (!cache.built || cache.vertex_count != vertex_count || !same_faces(cache.faces, faces)) {
        cache.edges = mesh_edges_build(faces, vertex_count);
        cache.faces.assign(faces.begin(), faces.end());
        cache.vertex_count = vertex_count;
        cache.built = true;
    }
    return cache.edges;
}

}  // namespace fg
