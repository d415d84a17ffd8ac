#pragma once
// The distinct edges of a mesh's faces, so that a wireframe draws each edge
// once instead of once per face that has it.
//
// A face's outline runs v0 -> v1 -> v2 (-> v3) -> v0 (a triangle repeats
// v2 as v3). The line stepper may round a pixel differently in the two
// directions, so an edge keeps the directions its faces run it in: an edge
// run both ways is drawn both ways, and the pixels stay exactly those of
// drawing every face's outline.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/index_pair.h"
#include "geometry/vec3.h"

namespace fg {

struct MeshEdgeList {
    // Edges from vertex `from` to vertex `to` (0-based indices).
    std::vector<IndexPair> one_way;    // run in one direction only, as the faces run them
    std::vector<IndexPair> both_ways;  // run both ways; from < to
    // v0 of the last face drawn, where the pen rests after drawing every
    // outline; -1 when no face is drawn.
    std::int32_t pen_rest = -1;
};

// The edges of the faces whose indices all lie in [0, vertex_count) (others
// are not drawn), without edges from a vertex to itself, each edge once,
// ordered by their vertex indices.
MeshEdgeList mesh_edges_build(std::span<const Quad> faces, std::size_t vertex_count);

// The edge list kept with a mesh. It remembers a copy of the faces and the
// vertex count it was built from and is rebuilt whenever either differs, so a
// changed mesh can never be drawn with the edges of its old shape, however
// the faces were changed. A copied mesh copies its cache; both stay valid.
struct MeshEdgeCache {
    bool built = false;
    std::vector<Quad> faces;
    std::size_t vertex_count = 0;
    MeshEdgeList edges;
};

// The edges of `faces`, from the cache when it was built from the same faces
// and vertex count, otherwise built afresh and kept in it.
const MeshEdgeList& mesh_edges_cached(MeshEdgeCache& cache, std::span<const Quad> faces, std::size_t vertex_count);

}  // namespace fg
