#include <gtest/gtest.h>

#include "figure/joints.h"
#include "figure_fixture.h"

namespace fg {
namespace {

using namespace fg::test;

TEST(JointLimits, ClampAndBookEachTurn) {
    FigurePayload p;
    p.joint_room[kNeck] = {10, 0, 0, -20, 0, 0};
    JointAngles a{15, 0, 0};
    apply_joint_limits(p, kNeck, a);
    EXPECT_DOUBLE_EQ(a[0], 10);
    EXPECT_FLOAT_EQ(p.joint_room[kNeck][0], 0);
    EXPECT_FLOAT_EQ(p.joint_room[kNeck][3], -30);
    a = {-40, 0, 0};
    apply_joint_limits(p, kNeck, a);
    EXPECT_DOUBLE_EQ(a[0], -30);
    EXPECT_FLOAT_EQ(p.joint_room[kNeck][0], 30);
    EXPECT_FLOAT_EQ(p.joint_room[kNeck][3], 0);
}

TEST(JointLimits, FreeModeAppliesEverythingAndBooksNothing) {
    FigurePayload p;
    p.body_modes = 2;
    p.joint_room[kNeck] = {10, 0, 0, -20, 0, 0};
    JointAngles a{90, 0, 0};
    apply_joint_limits(p, kNeck, a);
    EXPECT_DOUBLE_EQ(a[0], 90);
    EXPECT_FLOAT_EQ(p.joint_room[kNeck][0], 10);
}

TEST(JointLimits, BendingTheTrunkTakesRoomFromTheHips) {
    FigurePayload p;
    p.joint_room[kAbdomen] = {62, 0, 0, -23, 0, 0};
    p.joint_room[kLeftLeg] = {30, 0, 0, -122, 0, 0};
    p.joint_room[kRightLeg] = {25, 0, 0, -122, 0, 0};
    JointAngles a{37, 0, 0};  // forward until the negative room is -60
    apply_joint_limits(p, kAbdomen, a);
    EXPECT_FLOAT_EQ(p.joint_room[kAbdomen][3], -60);
    EXPECT_FLOAT_EQ(p.joint_room[kLeftLeg][3], 30 - 115);
    EXPECT_FLOAT_EQ(p.joint_room[kRightLeg][3], 25 - 115);
}

TEST(JointLimits, FlexingAHipLimitsTrunkExtension) {
    FigurePayload p;
    p.joint_room[kAbdomen] = {62, 0, 0, -23, 0, 0};
    p.joint_room[kLeftLeg] = {30, 0, 0, -122, 0, 0};
    p.joint_room[kRightLeg] = {30, 0, 0, -122, 0, 0};
    JointAngles a{-100, 0, 0};  // flexion: the positive room grows to 130
    apply_joint_limits(p, kLeftLeg, a);
    // m = 130: f = 130 - 30 + 58 = 158 >= 122, e = 22; the abdomen keeps t = 0.
    EXPECT_FLOAT_EQ(p.joint_room[kAbdomen][0], 22);
    apply_joint_limits(p, kRightLeg, a);
    EXPECT_FLOAT_EQ(p.joint_room[kAbdomen][0], 180 - (130 - 30 + 68));
}

class Posing : public FigureTest {};

TEST_F(Posing, TurningAnArmCarriesItsHandButNotTheShoulder) {
    ObjectRecord* figure = build();
    ASSERT_NE(figure, nullptr);
    figure_move_by(*figure, {100, 0, 50}, true);
    const Vec3 shoulder = vertex(*figure, kLeftArm, 0);
    const Vec3 elbow = vertex(*figure, kLeftArm, 1);
    const Vec3 thumb = vertex(*figure, kFirstLeftPhalanx, 0);
    const Vec3 other_hand = vertex(*figure, kRightPalm, 0);
    const JointAngles applied = figure_rotate_joint(*figure, kLeftArm, {0, 0, 30});
    EXPECT_NEAR(applied[2], 30, 1e-6);
    const Vec3 shoulder_after = vertex(*figure, kLeftArm, 0);
    EXPECT_NEAR(vec3_distance(shoulder, shoulder_after), 0, 1e-3);
    EXPECT_GT(vec3_distance(elbow, vertex(*figure, kLeftArm, 1)), 1.0);
    EXPECT_GT(vec3_distance(thumb, vertex(*figure, kFirstLeftPhalanx, 0)), 1.0);
    EXPECT_NEAR(vec3_distance(other_hand, vertex(*figure, kRightPalm, 0)), 0, 1e-6);
    // The upper arm keeps its length: a rigid turn.
    EXPECT_NEAR(vec3_distance(shoulder, elbow), vec3_distance(shoulder_after, vertex(*figure, kLeftArm, 1)), 1e-3);
    expect_joints_together(*figure, "after the turn");
}

TEST_F(Posing, TurningTheChestLeavesLegsAndAbdomen) {
    ObjectRecord* figure = build();
    ASSERT_NE(figure, nullptr);
    const Vec3 knee = vertex(*figure, kLeftLeg, 1);
    const Vec3 waist = vertex(*figure, kAbdomen, 0);
    const Vec3 head = vertex(*figure, kHead, 1);
    figure_rotate_joint(*figure, kChest, {20, 0, 0});
    EXPECT_NEAR(vec3_distance(knee, vertex(*figure, kLeftLeg, 1)), 0, 1e-6);
    EXPECT_NEAR(vec3_distance(waist, vertex(*figure, kAbdomen, 0)), 0, 1e-6);
    EXPECT_GT(vec3_distance(head, vertex(*figure, kHead, 1)), 1.0);
    // Flexion bends forward, towards +Z.
    EXPECT_GT(vertex(*figure, kHead, 1).z, head.z);
    expect_joints_together(*figure, "after bending the chest");
}

TEST_F(Posing, AJointAtItsLimitDoesNotMove) {
    ObjectRecord* figure = build();
    ASSERT_NE(figure, nullptr);
    figure_payload(*figure).joint_room[kNeck] = {0, 0, 0, 0, 0, 0};
    const Vec3 head = vertex(*figure, kHead, 1);
    const JointAngles applied = figure_rotate_joint(*figure, kNeck, {10, 0, 0});
    EXPECT_EQ(applied, (JointAngles{0, 0, 0}));
    EXPECT_NEAR(vec3_distance(head, vertex(*figure, kHead, 1)), 0, 1e-9);
}

}  // namespace
}  // namespace fg
