#pragma once
// The triangles of a mesh's four-index faces, as the 3DS and glTF writers
// give them: A = (i0, i1, i2) and B = (i2, i3, i0), a triangle with two
// equal indices left out. Each triangle carries whether its edge flags
// hide the diagonal it shares with its twin.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "geometry/vec3.h"

namespace fg {

struct MeshTriangle {
    std::array<std::int32_t, 3> v{};
    bool paired = false;  // the other half of a quadrilateral was written too
};

// Faces with an index outside [0, vertex_count) give nothing.
std::vector<MeshTriangle> mesh_triangles(std::span<const Quad> faces, std::size_t vertex_count);

// A mesh cut into parts that each hold at most `most` vertices and `most`
// triangles, the vertices renumbered within each part. A mesh within both
// counts is one part with every vertex in its own order.
struct MeshPart {
    std::vector<std::int32_t> vertices;  // indices into the whole mesh's vertices
    std::vector<MeshTriangle> triangles;  // indices into `vertices`
};
std::vector<MeshPart> mesh_parts(std::span<const MeshTriangle> triangles, std::size_t vertex_count, std::size_t most);

}  // namespace fg
