#include <gtest/gtest.h>

#include "geometry/plane_geometry.h"

namespace fg {
namespace {

TEST(PlanAngle, KeepsTheProgramsConstants) {
    struct Case {
        double x, y, degrees;
    };
    // The factors 57.29575495751519 and 6.28318 are not exact; results keep the difference.
    const Case cases[] = {{1, 0, 0.0}, {0, 1, 89.99996}, {-1, 0, 179.99992}, {0, -1, 269.99958}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_NEAR(plan_angle_of_unit(c.x, c.y), c.degrees, 5e-6);
    }
}

TEST(PlanAngle, OutOfRangeUnitDoesNotGiveNaN) {
    EXPECT_NEAR(plan_angle_of_unit(1.0000001, 0), 0.0, 1e-9);
    EXPECT_NEAR(plan_angle_of_unit(-1.0000001, 0), 179.99992, 5e-6);
}

TEST(PlanDirection, IgnoresHeightAndFallsBackToZero) {
    EXPECT_EQ(plan_direction_angle({1, 2, 3}, {1, 2, 50}), 0.0);
    EXPECT_NEAR(plan_direction_angle({1, 1, 0}, {1, 5, -7}), 89.99996, 5e-6);
    EXPECT_NEAR(plan_direction_angle_minus_90({0, 0, 0}, {1, 0, 0}), 270.0, 1e-9);
    EXPECT_NEAR(plan_direction_angle_minus_90({0, 0, 0}, {-1, 0, 0}), 89.99992, 5e-6);
}

TEST(AngleAtVertex, CoincidentPointsFallBackToTheDivisor) {
    EXPECT_NEAR(angle_at_vertex({0, 0, 0}, {0, 0, 0}, {1, 0, 0}), 89.99996, 5e-6);
    EXPECT_NEAR(angle_at_vertex({1, 0, 0}, {0, 0, 0}, {0, 0, 0}), 89.99996, 5e-6);
}

TEST(AngleAtVertex, MeasuresTheAngleAtTheMiddlePoint) {
    EXPECT_NEAR(angle_at_vertex({1, 0, 0}, {0, 0, 0}, {0, 1, 0}), 90.0, 1e-4);
    EXPECT_NEAR(angle_at_vertex({1, 0, 0}, {0, 0, 0}, {-1, 0, 0}), 180.0, 1e-3);
    EXPECT_NEAR(angle_at_vertex({1, 0, 0}, {0, 0, 0}, {2, 0, 0}), 0.0, 1e-9);
    EXPECT_NEAR(angle_at_vertex({1, 1, 0}, {0, 0, 0}, {1, 0, 0}), 45.0, 1e-4);
}

TEST(PointLine, DistanceAndFoot) {
    EXPECT_NEAR(distance_point_line({3, 4, 0}, {0, 0, 0}, {10, 0, 0}), 4.0, 1e-4);
    Vec3 foot;
    foot_of_perpendicular({3, 4, 0}, {0, 0, 0}, {10, 0, 0}, foot);
    EXPECT_NEAR(foot.x, 3.0f, 1e-4);
    EXPECT_NEAR(foot.y, 0.0f, 1e-6);
    // Beyond the first point the foot lies behind it.
    foot_of_perpendicular({-2, 1, 0}, {0, 0, 0}, {10, 0, 0}, foot);
    EXPECT_NEAR(foot.x, -2.0f, 1e-4);
    // A point on the line: the root must not go NaN through rounding.
    foot_of_perpendicular({0.3f, 0.3f, 0.3f}, {0, 0, 0}, {1, 1, 1}, foot);
    EXPECT_NEAR(foot.x, 0.3f, 1e-3);
    EXPECT_NEAR(foot.z, 0.3f, 1e-3);
}

TEST(CircleCentre, FailsOnCoincidentOrCollinearPointsAndLeavesTheFirst) {
    struct Case {
        const char* name;
        Vec3 p1, p2, p3;
    };
    const Case cases[] = {
        {"p1 = p2", {1, 2, 0}, {1, 2, 0}, {5, 5, 0}},
        {"p2 = p3", {1, 2, 0}, {3, 3, 0}, {3, 3, 0}},
        {"p3 = p1", {1, 2, 0}, {3, 3, 0}, {1, 2, 0}},
        {"collinear", {1, 2, 0}, {2, 4, 0}, {4, 8, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vec3 out{99, 99, 99};
        EXPECT_FALSE(circle_centre_3points(c.p1, c.p2, c.p3, out));
        EXPECT_TRUE(vec3_equal(out, c.p1));
    }
}

TEST(CircleCentre, FindsTheCentre) {
    struct Case {
        const char* name;
        Vec3 p1, p2, p3, centre;
    };
    const Case cases[] = {
        {"unit circle", {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 0}},
        // p2 and p3 a quarter turn apart: the centre falls exactly on the
        // second bisector's first point, which must still count as success.
        {"quarter turn", {-2, -2, 0}, {8, -2, 0}, {3, -7, 0}, {3, -2, 0}},
        {"offset", {4, 1, 0}, {1, 4, 0}, {-2, 1, 0}, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vec3 out;
        ASSERT_TRUE(circle_centre_3points(c.p1, c.p2, c.p3, out));
        EXPECT_NEAR(out.x, c.centre.x, 1e-4);
        EXPECT_NEAR(out.y, c.centre.y, 1e-4);
        // All three points lie on the circle found.
        const double r = vec3_distance(out, c.p1);
        EXPECT_NEAR(vec3_distance(out, c.p2), r, 1e-4);
        EXPECT_NEAR(vec3_distance(out, c.p3), r, 1e-4);
    }
}

}  // namespace
}  // namespace fg
