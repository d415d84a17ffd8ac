#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "model/mesh_checks.h"
#include "model/solid_builders.h"

namespace fg {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Each closed solid at a given number of facets, with the volume its
// formula gives.
struct ClosedSolid {
    std::string name;
    std::function<MeshPayload(int facets)> build;
    double volume;
};

std::vector<ClosedSolid> closed_solids() {
    const Vec3 o{3, -2, 5};  // away from the origin: nothing may rely on it
    return {
        {"box",
         [](int) {
             return box_build({1, 2, 3}, {4, 7, -1});
         },
         3.0 * 5 * 4},
        {"sphere",
         [o](int n) {
             return sphere_build(o, {o.x + 10, o.y, o.z}, n);
         },
         4.0 / 3 * kPi * 1000},
        {"cylinder",
         [o](int n) {
             return *cone_build(o, {o.x, o.y + 12, o.z}, 5, 5, n, CapChoice::Both);
         },
         kPi * 25 * 12},
        {"cone",
         [o](int n) {
             return *cone_build(o, {o.x, o.y, o.z + 9}, 6, 2, n, CapChoice::Both);
         },
         kPi * 9 / 3 * (36 + 12 + 4)},
        {"hollow cylinder",
         [o](int n) {
             return *hollow_cylinder_build(o, {o.x + 8, o.y, o.z}, 7, 3, n);
         },
         kPi * (49 - 9) * 8},
        {"torus",
         [o](int n) {
             return *torus_build(o, {o.x + 10, o.y, o.z}, {o.x + 13, o.y, o.z}, 0, 360, CapChoice::Both, n);
         },
         2 * kPi * kPi * 10 * 9},
        {"half torus",
         [o](int n) {
             return *torus_build(o, {o.x + 10, o.y, o.z}, {o.x + 13, o.y, o.z}, 0, 180, CapChoice::Both, n);
         },
         kPi * kPi * 10 * 9},
        {"wedge",
         [o](int n) {
             return wedge_build(o, {o.x + 6, o.y, o.z}, {o.x, o.y + 6, o.z}, {o.x, o.y, o.z + 4}, false, n);
         },
         kPi * 36 / 4 * 4},
    };
}

TEST(ClosedSolids, AreClosedTurnedOutwardsAndHoldTheirVolumeAt64Facets) {
    for (const ClosedSolid& s : closed_solids()) {
        SCOPED_TRACE(s.name);
        const MeshPayload m = s.build(64);
        EXPECT_TRUE(mesh_is_finite(m));
        EXPECT_TRUE(mesh_is_closed(m));
        // Outward faces give a positive volume; within 1 % of the formula.
        EXPECT_NEAR(mesh_signed_volume(m), s.volume, s.volume * 0.01);
    }
}

TEST(ClosedSolids, VolumeConvergesAsFacetsGrow) {
    for (const ClosedSolid& s : closed_solids()) {
        if (s.name == "box") continue;
        SCOPED_TRACE(s.name);
        const double coarse = std::abs(mesh_signed_volume(s.build(12)) - s.volume);
        const double fine = std::abs(mesh_signed_volume(s.build(96)) - s.volume);
        EXPECT_LT(fine, coarse / 4);
    }
}

TEST(Box, FacesTurnOutwardsWhateverOrderTheCornersCome) {
    for (int signs = 0; signs < 8; ++signs) {
        const Vec3 p{0, 0, 0};
        const Vec3 q{signs & 1 ? -2.f : 2.f, signs & 2 ? -3.f : 3.f, signs & 4 ? -4.f : 4.f};
        const MeshPayload m = box_build(p, q);
        SCOPED_TRACE(signs);
        EXPECT_EQ(m.vertices.size(), 8u);
        EXPECT_EQ(m.faces.size(), 6u);
        EXPECT_TRUE(mesh_is_closed(m));
        EXPECT_NEAR(mesh_signed_volume(m), 24, 1e-4);
    }
}

TEST(Sphere, FiveFacetsRoundUpToSixSegments) {
    const MeshPayload m = sphere_build({0, 0, 0}, {1, 0, 0}, 5);
    EXPECT_EQ(m.vertices.size(), 14u);
    EXPECT_EQ(m.faces.size(), 18u);
    EXPECT_TRUE(mesh_is_closed(m));
    // The poles are the first and the last vertex.
    EXPECT_FLOAT_EQ(m.vertices.front().y, 1);
    EXPECT_FLOAT_EQ(m.vertices.back().y, -1);
}

TEST(Sphere, OfNoRadiusHasNoNaN) {
    const MeshPayload m = sphere_build({1, 1, 1}, {1, 1, 1}, 20);
    EXPECT_TRUE(mesh_is_finite(m));
    EXPECT_EQ(m.vertices.size(), 20u * 9 + 2);
}

TEST(Dome, CutBelowTheCentreCollapsesOntoTheBottomPole) {
    // p1 straight below the centre: the cut lies at 180 degrees.
    const MeshPayload m = dome_build({0, 0, 0}, {0, -5, 0});
    EXPECT_EQ(m.vertices.size(), 8u * 16 + 2);
    EXPECT_EQ(m.faces.size(), 9u * 16);
    EXPECT_TRUE(mesh_is_finite(m));
    EXPECT_TRUE(mesh_is_closed(m));
    EXPECT_NEAR(m.vertices.back().y, -5, 1e-3);
    EXPECT_NEAR(m.vertices[m.vertices.size() - 2].y, -5, 1e-3);
}

TEST(Dome, CutLevelWithTheCentreIsAHalfSphere) {
    const MeshPayload m = dome_build({0, 0, 0}, {10, 0, 0});
    EXPECT_TRUE(mesh_is_closed(m));
    EXPECT_NEAR(m.vertices.back().y, 0, 1e-3);
    // Sixteen segments inscribed in the sphere lose about 3.5 % of its volume.
    const double half = 2.0 / 3 * kPi * 1000;
    EXPECT_LT(mesh_signed_volume(m), half);
    EXPECT_GT(mesh_signed_volume(m), half * 0.95);
}

TEST(Dome, CutAboveTheCentreHasNoHeightAndNoNaN) {
    const MeshPayload m = dome_build({0, 0, 0}, {0, 5, 0});
    EXPECT_TRUE(mesh_is_finite(m));
    for (const Vec3& v : m.vertices) EXPECT_NEAR(v.y, 5, 1e-3);
}

TEST(Cone, CapChoicesGiveTheirCounts) {
    struct Case {
        CapChoice caps;
        std::size_t vertices, faces;
        bool closed;
    };
    const int n = 10;
    for (const Case& c :
         {Case{CapChoice::Both, 2 * n + 2, 3 * n, true}, Case{CapChoice::FirstOnly, 2 * n + 1, 2 * n, false},
          Case{CapChoice::SecondOnly, 2 * n + 1, 2 * n, false}, Case{CapChoice::None, 2 * n, n, false}}) {
        SCOPED_TRACE(int(c.caps));
        const auto m = cone_build({0, 0, 0}, {0, 5, 0}, 2, 1, n, c.caps);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->vertices.size(), c.vertices);
        EXPECT_EQ(m->faces.size(), c.faces);
        EXPECT_EQ(mesh_is_closed(*m), c.closed);
        EXPECT_TRUE(mesh_indices_valid(*m));
    }
}

TEST(Cone, RingsStartAcrossAnyAxisAndTurnOutwards) {
    // Axes along each world axis, slanted, and through the point the ring
    // direction used to be taken from: all must give a whole, outward cone.
    const std::pair<Vec3, Vec3> axes[] = {{{0, 0, 0}, {5, 0, 0}},         {{0, 0, 0}, {0, 5, 0}},
                                          {{0, 0, 0}, {0, 0, 5}},         {{1, 2, 3}, {-4, 6, 2}},
                                          {{0.02f, 0, 0}, {5.02f, 0, 0}}, {{0.02f, 0, 0}, {-3, 0, 0}}};
    for (const auto& [p0, p1] : axes) {
        const auto m = cone_build(p0, p1, 2, 2, 32, CapChoice::Both);
        ASSERT_TRUE(m);
        EXPECT_TRUE(mesh_is_finite(*m));
        EXPECT_TRUE(mesh_is_closed(*m));
        const double expected = kPi * 4 * vec3_distance(p0, p1);
        EXPECT_NEAR(mesh_signed_volume(*m), expected, expected * 0.01);
    }
}

TEST(Cone, AxisOfNoLengthIsRefused) {
    EXPECT_FALSE(cone_build({1, 1, 1}, {1, 1, 1}, 2, 2, 20, CapChoice::Both));
    EXPECT_FALSE(hollow_cylinder_build({1, 1, 1}, {1, 1, 1}, 2, 3, 20));
}

TEST(HollowCylinder, HasFourRingsAndFourFacesPerSegment) {
    const auto m = hollow_cylinder_build({0, 0, 0}, {0, 0, 4}, 3, 1, 12);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->vertices.size(), 48u);
    EXPECT_EQ(m->faces.size(), 48u);
    EXPECT_TRUE(mesh_is_closed(*m));
}

TEST(Torus, RefusesATubeWiderThanTheRingAndANoSweep) {
    EXPECT_FALSE(torus_build({0, 0, 0}, {2, 0, 0}, {5, 0, 0}, 0, 360, CapChoice::Both, 20));
    EXPECT_FALSE(torus_build({0, 0, 0}, {10, 0, 0}, {12, 0, 0}, 90, 90, CapChoice::Both, 20));
}

TEST(Torus, PartialCountsByCaps) {
    const int n = 8;
    struct Case {
        CapChoice caps;
        std::size_t faces;
    };
    for (const Case& c : {Case{CapChoice::Both, n * n + 2 * n - 4}, Case{CapChoice::FirstOnly, n * n + n - 2},
                          Case{CapChoice::SecondOnly, n * n + n - 2}, Case{CapChoice::None, n * n}}) {
        const auto m = torus_build({0, 0, 0}, {10, 0, 0}, {12, 0, 0}, 30, 200, c.caps, n);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->vertices.size(), std::size_t(n * (n + 1)));
        EXPECT_EQ(m->faces.size(), c.faces);
    }
    const auto full = torus_build({0, 0, 0}, {10, 0, 0}, {12, 0, 0}, 0, 360, CapChoice::Both, n);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->vertices.size(), std::size_t(n * n));
    EXPECT_EQ(full->faces.size(), std::size_t(n * n));
}

TEST(Torus, FromLateToEarlyAngleSweepsClockwiseAndStillFacesOut) {
    const auto m = torus_build({0, 0, 0}, {10, 0, 0}, {12, 0, 0}, 270, 90, CapChoice::Both, 32);
    ASSERT_TRUE(m);
    EXPECT_TRUE(mesh_is_closed(*m));
    const double half = kPi * kPi * 10 * 4;
    EXPECT_NEAR(mesh_signed_volume(*m), half, half * 0.02);
    // A clockwise half from 270 degrees passes through 180: the -x side.
    float min_x = 0;
    for (const Vec3& v : m->vertices) min_x = std::min(min_x, v.x);
    EXPECT_LT(min_x, -11);
    for (const Vec3& v : m->vertices) EXPECT_LT(v.x, 0.01);
}

TEST(Wedge, EndAngleBelowStartWrapsThrough360) {
    // From 270 degrees to 0 (= 360): a quarter on the +x, -y side.
    const MeshPayload m = wedge_build({0, 0, 0}, {0, -5, 0}, {5, 0, 0}, {0, 0, 2}, false, 16);
    EXPECT_EQ(m.vertices.size(), 2u * 16 + 4);
    EXPECT_EQ(m.faces.size(), 3u * 16 + 2);
    EXPECT_TRUE(mesh_is_closed(m));
    for (const Vec3& v : m.vertices) {
        EXPECT_GT(v.x, -1e-3);
        EXPECT_LT(v.y, 1e-3);
    }
}

TEST(Wedge, DownwardHeightHangsBelowAndFacesOut) {
    const MeshPayload m = wedge_build({0, 0, 0}, {5, 0, 0}, {0, 5, 0}, {0, 0, 2}, true, 16);
    EXPECT_TRUE(mesh_is_closed(m));
    EXPECT_FLOAT_EQ(m.vertices.back().z, -2);
    EXPECT_GT(mesh_signed_volume(m), 0);
}

TEST(Surface, DensityOneIsOneQuadOverTheFourCorners) {
    const Vec3 p0{0, 0, 0}, p1{4, 0, 0}, p2{4, 3, 1}, p3{0, 3, 0};
    const auto m = surface_build(p0, p1, p2, p3, 1, 1);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->vertices.size(), 4u);
    ASSERT_EQ(m->faces.size(), 1u);
    // Rows (p0, p1) then (p3, p2).
    EXPECT_TRUE(vec3_equal(m->vertices[0], p0));
    EXPECT_TRUE(vec3_equal(m->vertices[1], p1));
    EXPECT_TRUE(vec3_equal(m->vertices[2], p3));
    EXPECT_TRUE(vec3_equal(m->vertices[3], p2));
}

TEST(Surface, GridCountsAndZeroDensityRefused) {
    const auto m = surface_build({0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}, 5, 3);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->vertices.size(), 6u * 4);
    EXPECT_EQ(m->faces.size(), 15u);
    EXPECT_TRUE(mesh_indices_valid(*m));
    EXPECT_FALSE(surface_build({0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}, 0, 3));
    EXPECT_FALSE(surface_build({0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}, 2, 0));
}

}  // namespace
}  // namespace fg
