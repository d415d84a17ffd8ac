#include <gtest/gtest.h>

#include <cmath>

#include "geometry/plane_geometry.h"
#include "model/shape_builders.h"

namespace fg {
namespace {

void expect_point(const Vec3& p, double x, double y, double z, double tolerance = 1e-3) {
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
    EXPECT_NEAR(p.z, z, tolerance);
}

TEST(Rectangle, ConstrainedBecomesASquareOnTheLargerSide) {
    // dx = 30, dy = -10: a 30 x 30 square below p.
    const FlatShapePayload s = rectangle_build({0, 0, 2}, {30, -10, 2}, true);
    ASSERT_EQ(s.vertices.size(), 4u);
    EXPECT_EQ(s.closed, 1);
    expect_point(s.vertices[0], 0, 0, 2);
    expect_point(s.vertices[1], 0, -30, 2);
    expect_point(s.vertices[2], 30, -30, 2);
    expect_point(s.vertices[3], 30, 0, 2);
}

TEST(Rectangle, OutOfTheViewPlaneLiesInTheOtherPlanes) {
    const FlatShapePayload flat_y = rectangle_build({0, 1, 0}, {3, 1, 4}, false);
    for (const Vec3& v : flat_y.vertices) EXPECT_FLOAT_EQ(v.y, 1);
    const FlatShapePayload flat_x = rectangle_build({2, 0, 0}, {5, 3, 4}, false);
    for (const Vec3& v : flat_x.vertices) EXPECT_FLOAT_EQ(v.x, 2);
}

TEST(Ellipse, TwoPointsOnOneLevelGiveAFlatEllipse) {
    const FlatShapePayload s = ellipse_build({0, 5, 0}, {10, 5, 0}, {}, 20, EllipseMode::TwoPoint, false);
    ASSERT_EQ(s.vertices.size(), 20u);
    EXPECT_EQ(s.closed, 1);
    for (const Vec3& v : s.vertices) EXPECT_NEAR(v.y, 5, 1e-4);
    expect_point(s.vertices[0], 10, 5, 0);
    expect_point(s.vertices[10], 0, 5, 0);
}

TEST(Ellipse, ThreePointsTurnWithTheFirstAxis) {
    // First axis from (0,0) to (0,10): turned 90 degrees; second semi-axis 2.
    const FlatShapePayload s = ellipse_build({0, 0, 0}, {0, 10, 0}, {2, 5, 0}, 4, EllipseMode::ThreePoint, false);
    ASSERT_EQ(s.vertices.size(), 4u);
    expect_point(s.vertices[0], 0, 10, 0);
    expect_point(s.vertices[1], -2, 5, 0);
    expect_point(s.vertices[2], 0, 0, 0);
    expect_point(s.vertices[3], 2, 5, 0);
}

TEST(Circle, FromCentreAndThroughThreePoints) {
    const FlatShapePayload hexagon = ellipse_build({1, 1, 0}, {4, 1, 0}, {}, 6, EllipseMode::TwoPoint, true);
    ASSERT_EQ(hexagon.vertices.size(), 6u);
    for (const Vec3& v : hexagon.vertices) EXPECT_NEAR(vec3_distance(v, {1, 1, 0}), 3, 1e-4);
    expect_point(hexagon.vertices[0], 4, 1, 0);

    const FlatShapePayload through = ellipse_build({5, 0, 0}, {0, 5, 0}, {-5, 0, 0}, 36, EllipseMode::ThreePoint, true);
    expect_point(through.vertices[0], 5, 0, 0);
    expect_point(through.vertices[9], 0, 5, 0, 1e-2);
    expect_point(through.vertices[18], -5, 0, 0, 1e-2);
}

TEST(Circle, ThroughThreePointsOnALineHasNoNaN) {
    const FlatShapePayload s = ellipse_build({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 12, EllipseMode::ThreePoint, true);
    for (const Vec3& v : s.vertices) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

TEST(Arc, CentreStartEndGoesCounterClockwise) {
    const FlatShapePayload s = arc_build({0, 0, 0}, {5, 0, 0}, {0, -3, 0}, 6, ArcMode::CentreStartEnd);
    ASSERT_EQ(s.vertices.size(), 7u);
    EXPECT_EQ(s.closed, 0);
    expect_point(s.vertices[0], 5, 0, 0);
    expect_point(s.vertices[2], 0, 5, 0);  // 270 degrees in six steps: the second at 90
    expect_point(s.vertices[6], 0, -5, 0);
}

TEST(Arc, CentreStartEndWithEqualAnglesRepeatsTheStart) {
    const FlatShapePayload s = arc_build({0, 0, 0}, {5, 0, 0}, {9, 0, 0}, 4, ArcMode::CentreStartEnd);
    ASSERT_EQ(s.vertices.size(), 5u);
    for (const Vec3& v : s.vertices) expect_point(v, 5, 0, 0);
}

TEST(Arc, MiddleOnTheClockwiseSideStartsFromTheEnd) {
    // Start (5,0), end (0,5): the middle (0,-5) lies outside the quarter
    // counter-clockwise from start to end, so the arc runs the long way,
    // generated from the end point.
    const FlatShapePayload s = arc_build({5, 0, 0}, {0, -5, 0}, {0, 5, 0}, 6, ArcMode::StartMiddleEnd);
    ASSERT_EQ(s.vertices.size(), 7u);
    expect_point(s.vertices.front(), 0, 5, 0);
    expect_point(s.vertices.back(), 5, 0, 0, 1e-2);
    expect_point(s.vertices[2], -5, 0, 0, 1e-2);  // through 180 degrees, the far side
}

TEST(Arc, ThreePointsOnALineGiveTheStraightLine) {
    const FlatShapePayload s = arc_build({0, 0, 0}, {1, 1, 0}, {4, 4, 0}, 4, ArcMode::StartMiddleEnd);
    ASSERT_EQ(s.vertices.size(), 5u);
    for (int k = 0; k <= 4; ++k) expect_point(s.vertices[std::size_t(k)], k, k, 0);
}

TEST(Curve, RunsFromAnchorToAnchorTowardsTheControls) {
    const FlatShapePayload s = curve_build({0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {10, 10, 0}, 10);
    ASSERT_EQ(s.vertices.size(), 11u);
    expect_point(s.vertices.front(), 0, 0, 0);
    expect_point(s.vertices.back(), 10, 0, 0);
    expect_point(s.vertices[5], 5, 7.5, 0);  // the middle of a symmetric cubic: 3/4 of the control height
}

TEST(Line, IsTwoPointsOpen) {
    const FlatShapePayload s = line_build({1, 2, 3}, {4, 5, 6});
    ASSERT_EQ(s.vertices.size(), 2u);
    EXPECT_EQ(s.closed, 0);
}

}  // namespace
}  // namespace fg
