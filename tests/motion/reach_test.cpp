// Reaching for points: the hand's reach point lands on the target within
// the joint limits, the chest bends when the arm alone is too short, and a
// point that cannot be reached changes nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "figure/figure_fixture.h"
#include "figure/joints.h"
#include "motion/reach.h"

namespace fg::test {
namespace {

constexpr double kHalfCentimetre = 0.5 / 2.54;

class ReachTest : public FigureTest {
protected:
    struct Arm {
        Vec3 shoulder;
        double length;    // the links added up
        double straight;  // shoulder to the hand's reach point, hanging straight
    };
    Arm arm(ObjectRecord& figure, ReachSide side) {
        const int upper = side == ReachSide::Left ? kLeftArm : kRightArm;
        const int fore = side == ReachSide::Left ? kLeftForearm : kRightForearm;
        const int palm = side == ReachSide::Left ? kLeftPalm : kRightPalm;
        double length = 0;
        for (int p : {upper, fore, palm}) length += vec3_distance(vertex(figure, p, 0), vertex(figure, p, 1));
        return {vertex(figure, upper, 0), length, vec3_distance(vertex(figure, upper, 0), vertex(figure, palm, 1))};
    }

    // Every coordinate of every segment, to compare exactly.
    std::vector<float> all_vertices(ObjectRecord& figure) {
        FigureSegments s;
        EXPECT_TRUE(figure_segments(figure, s));
        std::vector<float> v;
        for (ObjectRecord* seg : s)
            for (const Vec3& p : segment_mesh(*seg).vertices) v.insert(v.end(), {p.x, p.y, p.z});
        return v;
    }

    // Booked room never goes past the limits: positive room at least 0,
    // negative room at most 0.
    void expect_within_limits(ObjectRecord& figure) {
        const FigurePayload& p = figure_payload(figure);
        for (int piece = 0; piece < kPieceCount; ++piece)
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(p.joint_room[std::size_t(piece)][std::size_t(axis)], -1e-3f) << piece_name(piece);
                EXPECT_LE(p.joint_room[std::size_t(piece)][std::size_t(axis + 3)], 1e-3f) << piece_name(piece);
            }
    }
};

TEST_F(ReachTest, PointsWithinTheArmsLengthAreReachedWithoutBending) {
    struct Case {
        const char* what;
        ReachSide side;
        double ahead, up, across;  // fractions of the arm's length from the shoulder; across to the figure's left
    };
    const Case cases[] = {
        {"right, straight ahead", ReachSide::Right, 0.8, 0.0, 0.0},
        {"left, straight ahead", ReachSide::Left, 0.8, 0.0, 0.0},
        {"right, ahead and up", ReachSide::Right, 0.6, 0.4, 0.0},
        {"right, ahead and down", ReachSide::Right, 0.6, -0.4, -0.1},
        {"left, ahead and outward", ReachSide::Left, 0.6, 0.1, 0.4},
        {"right, a little across", ReachSide::Right, 0.7, 0.0, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectRecord* figure = build();
        ASSERT_TRUE(figure);
        const Arm a = arm(*figure, c.side);
        // The built figure faces +Z with its left towards +X.
        const Vec3 target{float(a.shoulder.x + c.across * a.length), float(a.shoulder.y + c.up * a.length),
                          float(a.shoulder.z + c.ahead * a.length)};
        ReachAngles angles;
        ASSERT_TRUE(figure_reach(*figure, c.side, target, data_dir(), &angles));
        EXPECT_EQ(angles.chest_bend, 0);
        Vec3 hand;
        ASSERT_TRUE(reach_hand_point(*figure, c.side, hand));
        EXPECT_LT(vec3_distance(hand, target), kHalfCentimetre);
        expect_within_limits(*figure);
        expect_joints_together(*figure, c.what);
        drawing_clear(drawing);
    }
}

TEST_F(ReachTest, APointJustOutOfReachBendsTheChestForward) {
    ObjectRecord* figure = build();
    ASSERT_TRUE(figure);
    const Arm a = arm(*figure, ReachSide::Right);
    const Vec3 target{a.shoulder.x, float(a.shoulder.y - 0.3 * a.length), float(a.shoulder.z + 1.05 * a.length)};
    ReachAngles angles;
    ASSERT_TRUE(figure_reach(*figure, ReachSide::Right, target, data_dir(), &angles));
    EXPECT_GT(angles.chest_bend, 0);
    // The first bend that works: one degree less leaves the target beyond
    // the straight arm (less the margin that lets the hand land on it).
    ObjectRecord* fresh = build();
    ASSERT_TRUE(fresh);
    figure_rotate_joint(*fresh, kChest, {angles.chest_bend - 1, 0, 0});
    const Arm bent = arm(*fresh, ReachSide::Right);
    EXPECT_GT(vec3_distance(bent.shoulder, target), bent.straight - kReachMargin - 1e-3);
    Vec3 hand;
    ASSERT_TRUE(reach_hand_point(*figure, ReachSide::Right, hand));
    EXPECT_LT(vec3_distance(hand, target), kHalfCentimetre);
    expect_within_limits(*figure);
}

TEST_F(ReachTest, UnreachablePointsChangeNothing) {
    struct Case {
        const char* what;
        ReachSide side;
        double ahead, up, across;
    };
    const Case cases[] = {
        {"behind the shoulder", ReachSide::Right, -0.5, 0.0, 0.0},
        {"far ahead", ReachSide::Right, 4.0, 0.0, 0.0},
        {"right hand far across to the left", ReachSide::Right, 0.15, 0.0, 0.9},
        {"left hand far across to the right", ReachSide::Left, 0.15, 0.0, -0.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectRecord* figure = build();
        ASSERT_TRUE(figure);
        const Arm a = arm(*figure, c.side);
        const Vec3 target{float(a.shoulder.x + c.across * a.length), float(a.shoulder.y + c.up * a.length),
                          float(a.shoulder.z + c.ahead * a.length)};
        const auto before = all_vertices(*figure);
        const JointRooms room = figure_payload(*figure).joint_room;
        EXPECT_FALSE(figure_reach(*figure, c.side, target, data_dir()));
        EXPECT_EQ(all_vertices(*figure), before);
        EXPECT_EQ(figure_payload(*figure).joint_room, room);
        drawing_clear(drawing);
    }
}

TEST_F(ReachTest, AnEarlierArmPoseIsReplacedNotAddedTo) {
    ObjectRecord* figure = build();
    ASSERT_TRUE(figure);
    const Arm a = arm(*figure, ReachSide::Left);
    figure_rotate_joint(*figure, kLeftArm, {-120, 0, 0});
    figure_rotate_joint(*figure, kLeftForearm, {-60, 0, 0});
    const Vec3 target{a.shoulder.x, float(a.shoulder.y - 0.2 * a.length), float(a.shoulder.z + 0.75 * a.length)};
    ASSERT_TRUE(figure_reach(*figure, ReachSide::Left, target, data_dir()));
    Vec3 hand;
    ASSERT_TRUE(reach_hand_point(*figure, ReachSide::Left, hand));
    EXPECT_LT(vec3_distance(hand, target), kHalfCentimetre);
    expect_joints_together(*figure, "reached again");
}

TEST(ReachArmAngles, DegenerateArmsGiveNoNaN) {
    struct Case {
        double upper, lower, distance;
        Vec3 w;
    };
    const Case cases[] = {
        {10, 12, 0, {0, 0, 0}},     // the target on the shoulder
        {10, 12, 5, {0, 5, 0}},     // straight above: no plan direction
        {10, 12, 22, {0, 0, 22}},   // fully stretched
        {0, 12, 5, {0, 0, 5}},      // no upper arm
        {10, 12, 23, {0, 0, 23}},   // too far
    };
    for (const Case& c : cases) {
        ReachAngles r;
        if (reach_arm_angles(ReachSide::Right, c.upper, c.lower, c.distance, c.w, r)) {
            EXPECT_TRUE(std::isfinite(r.swing) && std::isfinite(r.lift) && std::isfinite(r.elbow));
        }
        EXPECT_FALSE(std::isnan(r.swing) || std::isnan(r.lift) || std::isnan(r.elbow));
    }
}

}  // namespace
}  // namespace fg::test
