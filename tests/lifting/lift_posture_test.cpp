// Measuring a lift posture from a posed figure.
#include <gtest/gtest.h>

#include "figure/figure_fixture.h"
#include "figure/joints.h"
#include "lifting/lift_posture.h"

namespace fg {
namespace {

class LiftPostureTest : public test::FigureTest {
protected:
    ObjectRecord& standing() {
        ObjectRecord* f = build();
        EXPECT_NE(f, nullptr);
        figure_stand_on_floor(*f);
        return *f;
    }

    // Turns a piece with the joint limits off, as a user may in free range.
    static void turn_free(ObjectRecord& figure, int piece, JointAngles angles) {
        FigurePayload& p = figure_payload(figure);
        const std::uint8_t modes = p.body_modes;
        p.body_modes = figure_body_modes(RangeMode::Free, figure_size_mode(p));
        RotateJointOptions quiet;
        quiet.quiet = true;
        figure_rotate_joint(figure, piece, angles, quiet);
        p.body_modes = modes;
    }
};

TEST_F(LiftPostureTest, StandingFigureHoldsItsHandsAtKnuckleHeightCloseToTheBody) {
    ObjectRecord& f = standing();
    const auto p = lift_posture_measure(f, LiftUnits::Metric);
    ASSERT_TRUE(p.has_value());
    // A 50th-percentile man's hands hang at about 0.44 of his stature (175 cm).
    EXPECT_GT(p->v, 60.0);
    EXPECT_LT(p->v, 90.0);
    EXPECT_NEAR(p->h, 25.4, 1e-4) << "hands over the feet: H raised to 10 in";
    EXPECT_NEAR(p->a, 0.0, 0.5);
    EXPECT_NEAR(p->feet.y, 0.0, 0.05) << "the feet's floor points stand on the floor";
}

TEST_F(LiftPostureTest, MetricIsUsTimesTwoPointFiveFour) {
    ObjectRecord& f = standing();
    turn_free(f, kRightArm, {-60, 0, 0});
    turn_free(f, kLeftArm, {-60, 0, 0});
    const auto us = lift_posture_measure(f, LiftUnits::Us);
    const auto metric = lift_posture_measure(f, LiftUnits::Metric);
    ASSERT_TRUE(us && metric);
    EXPECT_NEAR(metric->h, us->h * 2.54, 1e-4);
    EXPECT_NEAR(metric->v, us->v * 2.54, 1e-4);
    EXPECT_NEAR(metric->a, us->a, 1e-9);
}

TEST_F(LiftPostureTest, ArmsRaisedForwardMoveTheLoadAwayFromTheFeet) {
    ObjectRecord& f = standing();
    const auto before = lift_posture_measure(f, LiftUnits::Us);
    turn_free(f, kRightArm, {-90, 0, 0});
    turn_free(f, kLeftArm, {-90, 0, 0});
    const auto after = lift_posture_measure(f, LiftUnits::Us);
    ASSERT_TRUE(before && after);
    // Arm and half a palm reach about 2 ft forward of the ankles at shoulder height.
    EXPECT_GT(after->h, 18.0);
    EXPECT_LT(after->h, 28.0);
    EXPECT_GT(after->v, before->v + 15.0);
    EXPECT_NEAR(after->a, 0.0, 1.0) << "both arms straight ahead: no twist";
}

TEST_F(LiftPostureTest, MovingOrTurningTheWholeFigureChangesNothing) {
    ObjectRecord& f = standing();
    turn_free(f, kRightArm, {-60, 0, 0});
    turn_free(f, kLeftArm, {-60, 0, 0});
    const auto before = lift_posture_measure(f, LiftUnits::Us);
    figure_move_by(f, {12, 0, -30}, true);
    figure_rotate_whole(f, 0, 70, 0);
    const auto after = lift_posture_measure(f, LiftUnits::Us);
    ASSERT_TRUE(before && after);
    EXPECT_NEAR(after->h, before->h, 1e-3);
    EXPECT_NEAR(after->v, before->v, 1e-3);
    EXPECT_NEAR(after->a, before->a, 0.05);
}

TEST_F(LiftPostureTest, TwistingTheChestFromTheFeetIsTheAsymmetryAngle) {
    struct Case {
        double twist, expected;
    } const cases[] = {{30, 30}, {-30, 30}, {120, 120}, {-150, 150}};
    for (const Case& c : cases) {
        drawing_clear(drawing);
        ObjectRecord& f = standing();
        turn_free(f, kChest, {0, c.twist, 0});
        const auto p = lift_posture_measure(f, LiftUnits::Metric);
        ASSERT_TRUE(p.has_value());
        EXPECT_NEAR(p->a, c.expected, 0.5) << "chest turned " << c.twist << " degrees";
    }
}

TEST_F(LiftPostureTest, CaptureStoresTheChosenFiguresEndAndItsMultipliers) {
    ObjectRecord& first = standing();
    ObjectRecord* second = build();
    ASSERT_NE(second, nullptr);
    figure_stand_on_floor(*second);
    turn_free(*second, kRightArm, {-90, 0, 0});
    turn_free(*second, kLeftArm, {-90, 0, 0});
    (void)first;

    LiftingTask task;
    task.units = LiftUnits::Metric;
    task.frequency = 1;
    task.hours = 1;
    task.coupling = Coupling::Fair;
    ASSERT_TRUE(capture_lift_posture(drawing, task, LiftEnd::Origin));
    EXPECT_NEAR(task.h[LiftEnd::Origin], 25.4f, 1e-4) << "no selection: the first figure";

    second->flags |= kFlagSelected;
    ASSERT_TRUE(capture_lift_posture(drawing, task, LiftEnd::Destination));
    EXPECT_GT(task.h[LiftEnd::Destination], 30.0f) << "the selected figure, arms forward";
    EXPECT_NEAR(task.h[LiftEnd::Origin], 25.4f, 1e-4) << "the origin stays";
    // V at the destination is above 75 cm: fair coupling there is 1, below it 0.95.
    EXPECT_GT(task.v[LiftEnd::Destination], 75.0f);
    EXPECT_EQ(task.cm[LiftEnd::Destination], 1.0f);
    EXPECT_NEAR(task.fm[LiftEnd::Destination], 0.94f, 1e-6);

    Drawing empty;
    LiftingTask untouched = task;
    EXPECT_FALSE(capture_lift_posture(empty, untouched, LiftEnd::Origin));
    EXPECT_EQ(untouched.h[LiftEnd::Origin], task.h[LiftEnd::Origin]);
}

}  // namespace
}  // namespace fg
