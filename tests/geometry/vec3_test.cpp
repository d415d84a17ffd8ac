#include <gtest/gtest.h>

#include "geometry/vec3.h"

namespace fg {
namespace {

TEST(Vec3, NormalizeRefusesShortVectorsAndLeavesThemAlone) {
    for (const Vec3 v : {Vec3{0, 0, 0}, Vec3{5e-7f, 0, 0}, Vec3{0, 3e-7f, -3e-7f}}) {
        Vec3 w = v;
        EXPECT_FALSE(vec3_normalize(w));
        EXPECT_EQ(w.x, v.x);
        EXPECT_EQ(w.y, v.y);
        EXPECT_EQ(w.z, v.z);
    }
    Vec3 v{3, 0, 4};
    ASSERT_TRUE(vec3_normalize(v));
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
}

TEST(Vec3, AngleFactorsAreTheProgramsOwn) {
    EXPECT_FLOAT_EQ(static_cast<float>(deg_to_rad(180)), 3.1415940f);
    EXPECT_NE(static_cast<float>(deg_to_rad(180)), 3.14159265f);
    for (float x : {-720.0f, -45.5f, 0.0f, 1.0f, 90.0f, 359.9f}) {
        EXPECT_FLOAT_EQ(static_cast<float>(rad_to_deg(deg_to_rad(x))), x);
    }
}

TEST(Vec3, CrossAllowsOutputToAliasAnInput) {
    Vec3 a{1, 0, 0};
    const Vec3 b{0, 1, 0};
    vec3_cross(a, b, a);
    EXPECT_EQ(a.x, 0.0f);
    EXPECT_EQ(a.y, 0.0f);
    EXPECT_EQ(a.z, 1.0f);
}

TEST(Vec3, AddAndSubtractAllowOutputToAliasAnInput) {
    Vec3 a{1, -2, 3};
    vec3_add(a, a, a);
    EXPECT_EQ(a.x, 2.0f);
    EXPECT_EQ(a.y, -4.0f);
    EXPECT_EQ(a.z, 6.0f);
    Vec3 b{0.5f, 0.5f, 0.5f};
    vec3_sub(a, b, b);
    EXPECT_EQ(b.x, 1.5f);
    EXPECT_EQ(b.y, -4.5f);
    EXPECT_EQ(b.z, 5.5f);
}

TEST(Vec3, EqualUsesTheLengthTolerancePerComponent) {
    EXPECT_TRUE(vec3_equal({1, 2, 3}, {1, 2, 3.0000005f}));
    EXPECT_FALSE(vec3_equal({1, 2, 3}, {1, 2, 3.00001f}));
    EXPECT_FALSE(vec3_equal({0, 0, 0}, {0, 2e-6f, 0}));
}

TEST(Vec3, SignOfZeroIsPositive) {
    EXPECT_EQ(sign_of(0.0f), 1.0f);
    EXPECT_EQ(sign_of(-0.0f), 1.0f);
    EXPECT_EQ(sign_of(-1e-30f), -1.0f);
}

}  // namespace
}  // namespace fg
