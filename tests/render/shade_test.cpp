// Face orientation and the Quick Shade colours.

#include <gtest/gtest.h>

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
        {rgb_pack(255, 0, 0), 0, rgb_pack(128, 64, 64)},     // h > 192, dark end
        {rgb_pack(255, 0, 0), 1, rgb_pack(128, 32, 32)},
        {rgb_pack(255, 0, 0), 2, rgb_pack(127, 0, 0)},       // lowered by 4 * 32
        {rgb_pack(255, 0, 0), 6, rgb_pack(255, 0, 0)},
        {rgb_pack(0, 160, 40), 5, rgb_pack(0, 160, 40)},     // h = 160: s = 5
        {rgb_pack(0, 160, 40), 0, rgb_pack(0, 0, 40)},
        {rgb_pack(0, 0, 100), 4, rgb_pack(0, 0, 132)},       // first non-zero is blue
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
    const Vec3 light{0, 0, 100};  // the target is the origin
    const Vec3 p0{-1, -1, 0}, p1{1, -1, 0}, p2{1, 1, 0};
    const int facing = shade_index(light, light_position, p0, p1, p2);
    const int away = shade_index(light, light_position, p0, p2, p1);
    EXPECT_GT(facing, 3);
    EXPECT_LE(facing, 6);
    EXPECT_EQ(away, 0);
}

}  // namespace
}  // namespace fg
