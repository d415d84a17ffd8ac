#include <gtest/gtest.h>

#include <cmath>

#include "model/mesh_checks.h"
#include "model/shape_builders.h"
#include "model/sweep_builders.h"

namespace fg {
namespace {

constexpr double kPi = 3.14159265358979323846;

FlatShapePayload square(float side, bool closed, bool clockwise = false) {
    FlatShapePayload s{std::uint8_t(closed ? 1 : 0), 0, {{0, 0, 0}, {side, 0, 0}, {side, side, 0}, {0, side, 0}}};
    if (clockwise) std::reverse(s.vertices.begin(), s.vertices.end());
    return s;
}

TEST(Extrude, ClosedSquareInTwoSegmentsCountsAndCaps) {
    struct Case {
        bool cap_start, cap_end;
        std::size_t faces;
        bool closed;
    };
    const FlatShapePayload sources[] = {square(3, true)};
    for (const Case& c : {Case{false, false, 8, false}, Case{true, false, 10, false}, Case{false, true, 10, false},
                          Case{true, true, 12, true}}) {
        SCOPED_TRACE(std::to_string(c.cap_start) + std::to_string(c.cap_end));
        const auto m = extrude_build(sources, 5, {2, c.cap_start, c.cap_end}, false);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->vertices.size(), 12u);
        EXPECT_EQ(m->faces.size(), c.faces);
        EXPECT_EQ(mesh_is_closed(*m), c.closed);
    }
}

TEST(Extrude, CappedSolidFacesOutWhicheverWayTheShapeWasDrawn) {
    for (const bool clockwise : {false, true}) {
        const FlatShapePayload sources[] = {square(3, true, clockwise)};
        const auto m = extrude_build(sources, 5, {3, true, true}, false);
        ASSERT_TRUE(m);
        EXPECT_TRUE(mesh_is_closed(*m));
        EXPECT_NEAR(mesh_signed_volume(*m), 45, 1e-3);
        EXPECT_FLOAT_EQ(m->vertices.back().z, 5);  // along the view's z axis
    }
}

TEST(Extrude, OpenShapeGetsSidesOnlyUnlessClosingIsAsked) {
    const FlatShapePayload sources[] = {square(3, false)};
    const auto open = extrude_build(sources, 5, {1, false, false}, false);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->faces.size(), 3u);
    const auto closed = extrude_build(sources, 5, {1, true, true}, true);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->faces.size(), 4u + 2 + 2);
    EXPECT_TRUE(mesh_is_closed(*closed));
}

TEST(Extrude, NothingWithoutSourcesOrWithSegmentsOutOfRange) {
    EXPECT_FALSE(extrude_build({}, 5, {1, false, false}, false));
    const FlatShapePayload sources[] = {square(3, true)};
    EXPECT_FALSE(extrude_build(sources, 5, {0, false, false}, false));
    EXPECT_FALSE(extrude_build(sources, 5, {100, false, false}, false));
}

TEST(Lathe, FullTurnHasNoCapsWhateverThePlanes) {
    // A closed square 10..13 from the y axis, turned about it in 3 steps.
    FlatShapePayload ring{1, 0, {{10, 0, 0}, {13, 0, 0}, {13, 3, 0}, {10, 3, 0}}};
    const FlatShapePayload sources[] = {ring};
    const auto m = lathe_build(sources, {0, 0, 0}, {0, 1, 0}, 360, {3, true, true});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->vertices.size(), 12u);  // three layers
    EXPECT_EQ(m->faces.size(), 12u);     // 3 x (3 + 1), no caps
    EXPECT_TRUE(mesh_is_closed(*m));
}

TEST(Lathe, VolumeFollowsPappusAt64Segments) {
    FlatShapePayload ring{1, 0, {{10, 0, 0}, {13, 0, 0}, {13, 3, 0}, {10, 3, 0}}};
    const FlatShapePayload sources[] = {ring};
    const auto m = lathe_build(sources, {0, 0, 0}, {0, 1, 0}, 360, {64, false, false});
    ASSERT_TRUE(m);
    const double expected = 2 * kPi * 11.5 * 9;
    EXPECT_NEAR(mesh_signed_volume(*m), expected, expected * 0.01);
}

TEST(Lathe, PartialTurnWithCapsIsClosed) {
    FlatShapePayload ring{1, 0, {{10, 0, 0}, {13, 0, 0}, {13, 3, 0}, {10, 3, 0}}};
    const FlatShapePayload sources[] = {ring};
    const auto m = lathe_build(sources, {0, 0, 0}, {0, 1, 0}, 90, {8, true, true});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->vertices.size(), 4u * 9);
    EXPECT_EQ(m->faces.size(), 8u * 4 + 2 + 2);
    EXPECT_TRUE(mesh_is_closed(*m));
    EXPECT_GT(mesh_signed_volume(*m), 0);
}

TEST(Lathe, RefusesAnAxisOfNoLengthAndAnglesOutOfRange) {
    const FlatShapePayload sources[] = {square(3, true)};
    EXPECT_FALSE(lathe_build(sources, {1, 1, 1}, {1, 1, 1}, 360, {3, false, false}));
    EXPECT_FALSE(lathe_build(sources, {0, 0, 0}, {0, 1, 0}, 0, {3, false, false}));
    EXPECT_FALSE(lathe_build(sources, {0, 0, 0}, {0, 1, 0}, 400, {3, false, false}));
    EXPECT_FALSE(lathe_build(sources, {0, 0, 0}, {0, 1, 0}, 360, {2, false, false}));
}

}  // namespace
}  // namespace fg
