// The gait's frame order, the turn between path directions, the step a
// frame moves the figure by and one whole cycle of the gait file.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "figure/figure_fixture.h"
#include "figure/joints.h"
#include "motion/gait.h"

namespace fg::test {
namespace {

TEST(GaitOrder, FrameZeroLeadsInThenOneToSixRepeat) {
    std::vector<int> order{0};
    while (order.size() < 14) order.push_back(gait_frame_after(order.back()));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1}));
    for (int f = 0; f <= 6; ++f) EXPECT_EQ(gait_frame_counts_as_step(f), f != 2 && f != 5) << f;
}

TEST(WalkTurnAngle, SignedTurnInPlan) {
    struct Case {
        Vec3 d1, d2;
        double degrees;
    };
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, 90},     // +Z to +X: a right turn of the path
        {{1, 0, 0}, {0, 0, 1}, -90},    //
        {{0, 0, 5}, {0, 3, 2}, 0},      // height is ignored
        {{0, 0, 1}, {0, 0, -1}, 180},   //
        {{1, 0, 1}, {1, 0, 0}, 45},     //
        {{0, 0, 0}, {1, 0, 0}, 90},     // a zero direction gives no NaN
    };
    for (const Case& c : cases) {
        const double a = walk_turn_angle(c.d1, c.d2);
        EXPECT_NEAR(a, c.degrees, 1e-3) << c.d1.x << "," << c.d1.z << " -> " << c.d2.x << "," << c.d2.z;
        // The turn about Y by that angle takes d1's direction onto d2's.
        const double r = a * kDegToRad;
        const double x = c.d1.x * std::cos(r) + c.d1.z * std::sin(r);
        const double z = -c.d1.x * std::sin(r) + c.d1.z * std::cos(r);
        if (std::hypot(c.d1.x, c.d1.z) > 0 && std::hypot(c.d2.x, c.d2.z) > 0) {
            EXPECT_NEAR(std::remainder(std::atan2(x, z) - std::atan2(double(c.d2.x), double(c.d2.z)), 2 * M_PI), 0,
                        1e-3);
        }
    }
}

class GaitTest : public FigureTest {};

TEST_F(GaitTest, HeadingFollowsTheWholeFigureTurn) {
    ObjectRecord* figure = build();
    ASSERT_TRUE(figure);
    EXPECT_NEAR(figure_heading(*figure), 0.0, 1e-3);
    for (double turn : {30.0, 60.0, -150.0}) {
        figure_rotate_whole(*figure, 0, turn, 0);
        const double heading = figure_heading(*figure);
        figure_rotate_whole(*figure, 0, -turn, 0);
        EXPECT_NEAR(heading, turn, 1e-3) << turn;
    }
}

// Frames 1-6 turn every joint back to where it was and move the figure
// four step lengths forward: each vertex of a figure in frame 0's pose
// ends exactly that far ahead of where it was.
TEST_F(GaitTest, OneCycleReturnsTheJointsAndAdvancesFourStepLengths) {
    for (double heading : {0.0, 90.0, -135.0}) {
        SCOPED_TRACE(heading);
        ObjectRecord* figure = build(Sex::Female, 1, 4, BodyType::Thin);
        ASSERT_TRUE(figure);
        figure_rotate_whole(*figure, 0, heading, 0);
        GaitFrames frames;
        std::string error;
        ASSERT_TRUE(gait_load(data_dir(), frames, error)) << error;
        gait_scale_steps(*figure, frames);
        gait_apply_frame(*figure, frames[0]);

        FigureSegments s;
        ASSERT_TRUE(figure_segments(*figure, s));
        std::vector<std::vector<Vec3>> before;
        for (ObjectRecord* seg : s) before.push_back(segment_mesh(*seg).vertices);
        const JointRooms room_before = figure_payload(*figure).joint_room;

        for (int f = 1; f <= 6; ++f) gait_apply_frame(*figure, frames[std::size_t(f)]);

        const double stride = 4 * gait_step_length(figure_payload(*figure));
        EXPECT_NEAR(stride, 4 * 12.5 * figure_payload(*figure).population_scale[kRightLeg].x, 1e-9);
        const double r = heading * kDegToRad;
        const Vec3 expected{float(stride * std::sin(r)), 0, float(stride * std::cos(r))};
        double worst = 0;
        for (std::size_t p = 0; p < s.size(); ++p) {
            const auto& now = segment_mesh(*s[p]).vertices;
            for (std::size_t v = 0; v < now.size(); ++v) {
                Vec3 moved;
                vec3_sub(now[v], before[p][v], moved);
                worst = std::max(worst, vec3_distance(moved, expected));
            }
        }
        EXPECT_LT(worst, 2e-3) << "inches off a rigid stride";
        for (int p = 0; p < kMajorPieceCount; ++p)
            for (int k = 0; k < 6; ++k)
                EXPECT_NEAR(figure_payload(*figure).joint_room[std::size_t(p)][std::size_t(k)],
                            room_before[std::size_t(p)][std::size_t(k)], 1e-3)
                    << piece_name(p) << " room " << k;
        expect_joints_together(*figure, "after a cycle");
        drawing_clear(drawing);
    }
}

TEST_F(GaitTest, StandingUpKeepsTheHeadingAndThePlace) {
    ObjectRecord* posed = build();
    ObjectRecord* plain = build();
    ASSERT_TRUE(posed && plain);
    for (ObjectRecord* f : {posed, plain}) {
        figure_rotate_whole(*f, 0, 70, 0);
        figure_move_by(*f, {40, 0, -25}, true);
    }
    figure_rotate_joint(*posed, kRightArm, {-40, 0, 0});
    figure_rotate_joint(*posed, kAbdomen, {20, 0, 0});
    ASSERT_TRUE(figure_stand_keep_heading(ctx, *posed));
    EXPECT_NEAR(figure_heading(*posed), 70, 1e-3);
    // Exactly the unposed figure turned and moved the same way.
    FigureSegments a, b;
    ASSERT_TRUE(figure_segments(*posed, a) && figure_segments(*plain, b));
    double worst = 0;
    for (std::size_t p = 0; p < a.size(); ++p) {
        const auto& va = segment_mesh(*a[p]).vertices;
        const auto& vb = segment_mesh(*b[p]).vertices;
        ASSERT_EQ(va.size(), vb.size());
        for (std::size_t v = 0; v < va.size(); ++v) worst = std::max(worst, vec3_distance(va[v], vb[v]));
    }
    EXPECT_LT(worst, 1e-3);
}

}  // namespace
}  // namespace fg::test
