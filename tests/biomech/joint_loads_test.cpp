// Joint loads: the weight hanging from every joint of a standing figure, a
// forearm and hand worked by hand, the elbow of a posed figure against its
// own centres of mass, zero gravity, local axes and the effect words.

#include "biomech_fixture.h"

namespace fg {
namespace {

using test::BiomechTest;

constexpr double kG = 9.81;

TEST_F(BiomechTest, StandingFiguresCarryTheWeightHangingFromEachJoint) {
    for (Sex sex : {Sex::Male, Sex::Female}) {
        SCOPED_TRACE(sex == Sex::Male ? "male" : "female");
        ObjectRecord* figure = build(sex);
        ASSERT_NE(figure, nullptr);
        const BodyGeometry body = geometry_of(*figure);
        const SegmentMassTable masses = masses_of(body);
        JointLoadTable loads;
        ASSERT_EQ(compute_joint_loads(test::data_dir(), drawing, *figure, gravity, loads), BiomechFailure::None);
        for (const test::Hanging& h : test::hanging_table()) {
            SCOPED_TRACE(std::string(joint_name(h.joint)));
            double hanging = 0;
            for (int p : h.pieces) hanging += masses[std::size_t(p)].mass_kg;
            const SiVector& f = loads[std::size_t(h.joint)].force;
            EXPECT_EQ(f.x, 0.0);
            EXPECT_EQ(f.z, 0.0);
            EXPECT_NEAR(f.y, -kG * hanging, 1e-9 * kG * hanging);
        }
    }
}

// A forearm held horizontally forward from the elbow with the hand in
// line: 1.5 kg at 12 cm and 0.5 kg at 32 cm. The elbow carries 19.62 N and
// 1.5 x 9.81 x 0.12 + 0.5 x 9.81 x 0.32 = 3.3354 N m about x; the wrist
// 4.905 N and 0.5 x 9.81 x 0.07 = 0.34335 N m.
TEST(JointLoads, ForearmAndHandWorkedByHand) {
    BodyGeometry body;
    SegmentMassTable masses{};
    masses[kRightForearm].mass_kg = 1.5;
    masses[kRightPalm].mass_kg = 0.5;
    body.joint[kRightForearm] = {0.10, 1.0, 0.0};
    body.centre_of_mass[kRightForearm] = {0.10, 1.0, 0.12};
    body.joint[kRightPalm] = {0.10, 1.0, 0.25};
    body.centre_of_mass[kRightPalm] = {0.10, 1.0, 0.32};
    const JointLoadTable loads = joint_loads_compute(masses, body, {}, GravityVector{});

    const JointLoad& wrist = loads[kRightPalm];
    EXPECT_NEAR(wrist.force.y, -4.905, 1e-12);
    EXPECT_NEAR(wrist.moment.x, 0.34335, 1e-12);
    const JointLoad& elbow = loads[kRightForearm];
    EXPECT_NEAR(elbow.force.y, -19.62, 1e-12);
    EXPECT_NEAR(elbow.moment.x, 3.3354, 1e-12);
    EXPECT_NEAR(elbow.moment.y, 0.0, 1e-12);
    EXPECT_NEAR(elbow.moment.z, 0.0, 1e-12);
    // The shoulder above sees the same arm through the elbow.
    EXPECT_NEAR(loads[kRightArm].force.y, -19.62, 1e-12);
}

TEST_F(BiomechTest, ElbowMomentIsTheForearmAndHandWeightsTimesTheirLevers) {
    for (Sex sex : {Sex::Male, Sex::Female}) {
        SCOPED_TRACE(sex == Sex::Male ? "male" : "female");
        ObjectRecord* figure = build(sex);
        ASSERT_NE(figure, nullptr);
        // Upper arm hanging, forearm bent up to the horizontal.
        figure_rotate_joint(*figure, kRightForearm, {-90, 0, 0}, test::quietly());
        const BodyGeometry body = geometry_of(*figure);
        const SiVector elbow = body.joint[kRightForearm];
        const SiVector wrist = body.joint[kRightPalm];
        ASSERT_NEAR(wrist.y, elbow.y, 0.002) << "the forearm is not horizontal";
        const SegmentMassTable masses = masses_of(body);
        double expected = 0;
        for (int piece : {kRightForearm, kRightPalm}) {
            const SiVector lever = body.centre_of_mass[std::size_t(piece)] - elbow;
            expected += masses[std::size_t(piece)].mass_kg * kG * std::hypot(lever.x, lever.z);
        }
        JointLoadTable loads;
        ASSERT_EQ(compute_joint_loads(test::data_dir(), drawing, *figure, gravity, loads), BiomechFailure::None);
        const SiVector& m = loads[kRightForearm].moment;
        EXPECT_NEAR(si_length(m), expected, 0.001 * expected);
        // Weights give no moment about the vertical.
        EXPECT_NEAR(m.y, 0.0, 1e-9);
        EXPECT_GT(expected, 1.0);
    }
}

TEST_F(BiomechTest, ZeroGravityGivesNoLoads) {
    ObjectRecord* figure = build();
    figure_rotate_joint(*figure, kLeftArm, {-40, 0, 0}, test::quietly());
    gravity.g = {};
    JointLoadTable loads;
    ASSERT_EQ(compute_joint_loads(test::data_dir(), drawing, *figure, gravity, loads), BiomechFailure::None);
    for (const JointLoad& l : loads) {
        EXPECT_EQ(si_length(l.force), 0.0);
        EXPECT_EQ(si_length(l.moment), 0.0);
    }
}

TEST_F(BiomechTest, LocalAxesFollowThePiece) {
    ObjectRecord* figure = build();
    figure_rotate_joint(*figure, kRightForearm, {-90, 0, 0}, test::quietly());
    JointLoadTable global;
    ASSERT_EQ(compute_joint_loads(test::data_dir(), drawing, *figure, gravity, global), BiomechFailure::None);
    const BodyGeometry body = geometry_of(*figure);
    const JointLoadTable local = joint_loads_local(global, body);
    // The hand now points forward: its weight pulls across it, not along it.
    const SiVector& f = local[kRightPalm].force;
    // Across it exactly: what the 32-bit matrices leave along it is no load.
    EXPECT_EQ(f.y, 0.0);
    EXPECT_EQ(joint_effect_word(kRightPalm, LoadComponent::ForceY, f.y), "None");
    EXPECT_NEAR(si_length(f), si_length(global[kRightPalm].force), 1e-9);
    // The upper arm still hangs: along it its load pulls (extends) the shoulder.
    const SiVector& shoulder = local[kRightArm].force;
    EXPECT_NEAR(shoulder.y, global[kRightArm].force.y, 1e-6);
    EXPECT_EQ(joint_effect_word(kRightArm, LoadComponent::ForceY, shoulder.y), "Shear down");
}

TEST(JointLoads, EffectWords) {
    struct Case {
        int piece;
        LoadComponent component;
        double value;
        std::string_view word;
    };
    const Case cases[] = {
        {kChest, LoadComponent::ForceY, -500.0, "Compress"},
        {kHead, LoadComponent::MomentX, 2.0, "Flexion"},
        {kLeftArm, LoadComponent::ForceX, 1.0, "Extend"},
        {kRightArm, LoadComponent::ForceX, 1.0, "Compress"},
        {kLeftForearm, LoadComponent::ForceY, -20.0, "Extend"},
        {kRightPalm, LoadComponent::MomentY, 0.5, "Internal rot"},
        {kRightLeg, LoadComponent::MomentZ, 0.5, "Abduction"},
        {kLeftLowerLeg, LoadComponent::MomentX, -3.0, "Extension"},  // not the misspelt word
        {kRightLowerLeg, LoadComponent::MomentZ, -3.0, "Abduction"},
        {kLeftFoot, LoadComponent::MomentZ, 0.0, "None"},
        {kAbdomen, LoadComponent::ForceY, -300.0, "N/A"},
        {kAbdomen, LoadComponent::MomentZ, 0.0, "N/A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joint_effect_word(c.piece, c.component, c.value), c.word)
            << joint_name(c.piece) << " component " << int(c.component);
}

TEST(JointNames, ListsCoverEveryJointOnce) {
    for (const auto* order : {&kJointListOrder, &kSegmentListOrder, &kJointSumOrder}) {
        std::set<int> seen(order->begin(), order->end());
        EXPECT_EQ(seen.size(), std::size_t(kMajorPieceCount));
    }
    EXPECT_EQ(joint_of_name("R_Elbow"), kRightForearm);
    EXPECT_EQ(segment_of_name("Lt Calf"), kLeftLowerLeg);
    EXPECT_EQ(joint_of_name("Elbow"), -1);
    // Children before parents: each joint's children come earlier.
    for (const test::Hanging& h : test::hanging_table()) {
        const auto at = [&](int p) { return std::find(kJointSumOrder.begin(), kJointSumOrder.end(), p); };
        for (int p : h.pieces) EXPECT_LE(at(p), at(h.joint)) << joint_name(p) << " under " << joint_name(h.joint);
    }
}

}  // namespace
}  // namespace fg
