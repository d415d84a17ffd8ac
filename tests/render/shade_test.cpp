// Face orientation and the Quick Shade colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/shade.h"

namespace fg {
namespace {

TEST(ShadeColour, Ranges) {
    struct Case {
        Rgb colour;
        int index;
        Rgb expected;
    };
    const Case cases[] = {
        {rgb_pack(84, 84, 84), 0, rgb_pack(0, 0, 0)},  // limited, never wrapped
        {rgb_pack(84, 84, 84), 6, rgb_pack(180, 180, 180)},
        {rgb_pack(255, 255, 255), 0, rgb_pack(159, 159, 159)},
        {rgb_pack(255, 255, 255), 6, rgb_pack(255, 255, 255)},
        {rgb_pack(0, 0, 0), 0, rgb_pack(0, 0, 0)},
        {rgb_pack(0, 0, 0), 6, rgb_pack(96, 96, 96)},
        {rgb_pack(255, 0, 0), 0, rgb_pack(128, 64, 64)},  // h > 192, dark end
        {rgb_pack(255, 0, 0), 1, rgb_pack(128, 32, 32)},
        {rgb_pack(255, 0, 0), 2, rgb_pack(127, 0, 0)},  // lowered by 4 * 32
        {rgb_pack(255, 0, 0), 6, rgb_pack(255, 0, 0)},
        {rgb_pack(0, 160, 40), 5, rgb_pack(0, 160, 40)},  // h = 160: s = 5
        {rgb_pack(0, 160, 40), 0, rgb_pack(0, 0, 40)},
        {rgb_pack(0, 0, 100), 4, rgb_pack(0, 0, 132)},  // first non-zero is blue
    };
    for (const Case& c : cases)
        EXPECT_EQ(shade_colour(c.colour, c.index), c.expected)
            << std::hex << c.colour << " index " << std::dec << c.index;
}

TEST(BackFace, ParallelAndFromTheEye) {
    const Vec3 a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};
    EXPECT_FALSE(is_back_face_parallel(a, b, c));  // counter-clockwise on screen: towards the viewer
    EXPECT_TRUE(is_back_face_parallel(a, c, b));
    EXPECT_FALSE(is_back_face_from_eye(100, a, b, c));
    EXPECT_TRUE(is_back_face_from_eye(100, a, c, b));
    // A side wall of a box to the right of the eye: edge-on in parallel, but
    // the eye sees its left side in perspective.
    const Vec3 w0{20, 0, 0}, w1{20, 0, -10}, w2{20, 10, -10};
    EXPECT_FALSE(is_back_face_parallel(w0, w1, w2));
    EXPECT_TRUE(is_back_face_from_eye(100, w0, w1, w2));  // its normal points to +X, away from the eye
    EXPECT_FALSE(is_back_face_from_eye(100, w0, w2, w1));
}

TEST(ShadeIndex, LitFacesAreBrighterAndTheRangeIsKept) {
    const Vec3 light_position{0, 0, 100};
    const Vec3 light_vector{0, 0, 100};  // the target is the origin
    const ShadeLight light = shade_light(light_vector, light_position);
    const Vec3 p0{-1, -1, 0}, p1{1, -1, 0}, p2{1, 1, 0};
    const int facing = shade_index(light, p0, p1, p2);
    const int away = shade_index(light, p0, p2, p1);
    EXPECT_GT(facing, 3);
    EXPECT_LE(facing, 6);
    EXPECT_EQ(away, 0);
}

// The shading written out step by step in double precision, every vector
// normalised on its own: what the single-precision shade_index must agree
// with except where the value lies a hair from a step between two indices.
double shade_value_reference(const Vec3& light, const Vec3& light_position, const Vec3& p0, const Vec3& p1,
                             const Vec3& p2) {
    auto unit = [](double v[3]) {
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (length >= kLengthTolerance)
            for (int k = 0; k < 3; ++k) v[k] /= length;
    };
    const double e1[3] = {double(p1.x) - p0.x, double(p1.y) - p0.y, double(p1.z) - p0.z};
    const double e2[3] = {double(p2.x) - p0.x, double(p2.y) - p0.y, double(p2.z) - p0.z};
    double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    unit(n);
    const double l[3] = {light.x, light.y, light.z};
    const double cl = l[0] * n[0] + l[1] * n[1] + l[2] * n[2];
    double r[3] = {2 * cl * n[0] - l[0], 2 * cl * n[1] - l[1], 2 * cl * n[2] - l[2]};
    unit(r);
    double t[3] = {p0.x, p0.y, p0.z};
    unit(t);
    const double d = std::max(vec3_distance(light_position, p0), kLengthTolerance);
    return (0.2 * (r[0] * t[0] + r[1] * t[1] + r[2] * t[2]) + 0.8 * cl) / d * 7.0;
}

TEST(ShadeIndex, AgreesWithTheShadingWorkedOutInDouble) {
    // Faces of every size and turn scattered round a view, lit as a view lights them.
    const Vec3 light_vector{-12.5f, 40.0f, 310.0f};
    const Vec3 light_position{35.0f, 90.0f, 160.0f};
    const ShadeLight light = shade_light(light_vector, light_position);
    std::uint32_t seed = 12345;
    auto next = [&seed](float scale) {
        seed = seed * 1664525u + 1013904223u;
        return (float(seed >> 8) / float(1u << 24) - 0.5f) * scale;
    };
    int compared = 0;
    int lit = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vec3 p0{next(200), next(200), next(200)};
        const float size = i % 3 == 0 ? 0.05f : i % 3 == 1 ? 2.0f : 40.0f;
        const Vec3 p1{p0.x + next(size), p0.y + next(size), p0.z + next(size)};
        const Vec3 p2{p0.x + next(size), p0.y + next(size), p0.z + next(size)};
        const double reference = shade_value_reference(light_vector, light_position, p0, p1, p2);
        const double to_step = std::abs(reference - std::round(reference));
        if (to_step < 1e-4) continue;  // single precision may fall either side
        const int expected = reference > 0 ? std::min(6, int(reference)) : 0;
        EXPECT_EQ(shade_index(light, p0, p1, p2), expected) << "face " << i << ", value " << reference;
        ++compared;
        lit += expected > 0 ? 1 : 0;
    }
    EXPECT_GT(compared, 19000);
    EXPECT_GT(lit, 5000);  // the cases reach past the dark end
}

}  // namespace
}  // namespace fg
