// The distinct edges of a mesh and the cache kept with it.

#include <gtest/gtest.h>

#include <vector>

#include "drawing/mesh_edges.h"
#include "drawing/object_record.h"

namespace fg {
namespace {

Quad face(int a, int b, int c, int d) {
    Quad q;
    quad_set(q, a, b, c, d);
    return q;
}

TEST(MeshEdges, EachEdgeOnceWithTheDirectionsItsFacesRun) {
    struct Case {
        const char* what;
        std::vector<Quad> faces;
        std::size_t vertices;
        std::vector<IndexPair> one_way, both_ways;
        std::int32_t pen_rest;
    };
    const Case cases[] = {
        {"a triangle repeats its third index", {face(0, 1, 2, 2)}, 3, {{0, 1}, {2, 0}, {1, 2}}, {}, 0},
        {"two faces sharing an edge run opposite ways",
         {face(0, 1, 2, 2), face(2, 1, 3, 3)},
         4,
         {{0, 1}, {2, 0}, {1, 3}, {3, 2}},
         {{1, 2}},
         2},
        {"an edge run twice the same way is kept once",
         {face(0, 1, 2, 2), face(0, 1, 3, 3)},
         4,
         {{0, 1}, {2, 0}, {3, 0}, {1, 2}, {1, 3}},
         {},
         0},
        {"an edge from a vertex to itself draws nothing", {face(0, 0, 1, 2)}, 3, {{0, 1}, {2, 0}, {1, 2}}, {}, 0},
        {"a face naming a missing vertex is not drawn",
         {face(0, 1, 2, 2), face(0, 1, 5, 5)},
         3,
         {{0, 1}, {2, 0}, {1, 2}},
         {},
         0},
        {"a negative index too", {face(-1, 1, 2, 2)}, 3, {}, {}, -1},
    };
    for (const Case& c : cases) {
        const MeshEdgeList list = mesh_edges_build(c.faces, c.vertices);
        EXPECT_EQ(list.one_way, c.one_way) << c.what;
        EXPECT_EQ(list.both_ways, c.both_ways) << c.what;
        EXPECT_EQ(list.pen_rest, c.pen_rest) << c.what;
    }
}

TEST(MeshEdges, TheCacheFollowsEveryChangeOfTheFaces) {
    MeshPayload mesh;
    mesh.vertices.resize(4);
    mesh.faces = {face(0, 1, 2, 2)};
    EXPECT_EQ(mesh_edges(mesh).one_way.size(), 3u);
    mesh.faces[0] = face(0, 1, 2, 3);  // same size, new contents
    EXPECT_EQ(mesh_edges(mesh).one_way.size(), 4u);
    mesh.vertices.resize(3);  // the quad now names a missing vertex
    EXPECT_TRUE(mesh_edges(mesh).one_way.empty());
    MeshPayload copy = mesh;  // a copy keeps a cache that is still right for it
    copy.vertices.resize(4);
    EXPECT_EQ(mesh_edges(copy).one_way.size(), 4u);
    EXPECT_TRUE(mesh_edges(mesh).one_way.empty());
}

}  // namespace
}  // namespace fg
