// External loads in the analyses: a load in the hand worked by hand and on
// a posed figure, Auto Balance cancelling the resultant, the predicted
// foot reactions carrying the body and its loads, loads staying with a
// figure whose body is changed, joint angles and the low-back model.

#include <cmath>

#include "biomech/feet_force.h"
#include "biomech/joint_angles.h"
#include "biomech/load_entry.h"
#include "biomech/low_back.h"
#include "biomech_fixture.h"
#include "figure/change_body.h"

namespace fg {
namespace {

using test::BiomechTest;

constexpr double kG = 9.81;

void expect_near(const SiVector& a, const SiVector& b, double tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// The forearm and hand of the joint-load test, horizontal forward from the
// elbow: 1.5 kg at 12 cm and 0.5 kg at 32 cm give the elbow 3.3354 N m.
// 10 kg more in the hand at 32 cm (22.046 lb, 98.1 N) add 98.1 x 0.32 =
// 31.392 N m: 34.7274 N m, and 19.62 + 98.1 = 117.72 N.
TEST(ExternalLoads, TenKilogramsInTheHandWorkedByHand) {
    BodyGeometry body;
    SegmentMassTable masses{};
    masses[kRightForearm].mass_kg = 1.5;
    masses[kRightPalm].mass_kg = 0.5;
    body.joint[kRightForearm] = {0.10, 1.0, 0.0};
    body.centre_of_mass[kRightForearm] = {0.10, 1.0, 0.12};
    body.joint[kRightPalm] = {0.10, 1.0, 0.25};
    body.centre_of_mass[kRightPalm] = {0.10, 1.0, 0.32};
    LoadSetPayload loads;
    // The palm's matrix is the identity: its frame is the drawing's.
    loads.entries.push_back({kRightPalm, LoadKind::User, si_to_inches({0.10, 1.0, 0.32}), {0, -22.046f, 0}, {}});
    const JointLoadTable f = joint_loads_compute(masses, body, accumulate_external_loads(body, &loads), {});
    EXPECT_NEAR(f[kRightForearm].force.y, -117.72, 1e-4);
    EXPECT_NEAR(f[kRightForearm].moment.x, 34.7274, 1e-4);
    EXPECT_NEAR(f[kRightPalm].moment.x, 0.34335 + 98.1 * 0.07, 1e-4);
}

TEST_F(BiomechTest, AHandLoadAddsItsForceAndMomentArmToEveryJointAboveIt) {
    ObjectRecord* figure = build(Sex::Male);
    ASSERT_NE(figure, nullptr);
    figure_rotate_joint(*figure, kRightForearm, {-90, 0, 0}, test::quietly());
    JointLoadTable before, after;
    ASSERT_EQ(compute_joint_loads(test::data_dir(), drawing, *figure, gravity, before), BiomechFailure::None);
    const BodyGeometry body = geometry_of(*figure);
    // A 10 kg box held at the hand's centre, a little in front of it.
    const SiVector at = body.centre_of_mass[kRightPalm] + SiVector{0, 0, 0.05};
    const SiVector force{0, -10 * kG, 0};
    ASSERT_NE(load_append(drawing, figure_number_of(*figure),
                          load_entry_make(kRightPalm, LoadKind::User, at, body, force, {})),
              nullptr);
    ASSERT_EQ(compute_joint_loads(test::data_dir(), drawing, *figure, gravity, after), BiomechFailure::None);
    for (int joint : {kRightPalm, kRightForearm, kRightArm, kChest}) {
        SCOPED_TRACE(std::string(joint_name(joint)));
        const std::size_t k = std::size_t(joint);
        // Stored in 32-bit pounds: right to a few micronewtons.
        expect_near(after[k].force - before[k].force, force, 1e-4, "force");
        expect_near(after[k].moment - before[k].moment, si_cross(at - body.joint[k], force), 1e-4, "moment");
    }
    for (int joint : {kLeftForearm, kLeftArm, kNeck, kLeftLowerLeg, kAbdomen}) {
        const std::size_t k = std::size_t(joint);
        expect_near(after[k].force, before[k].force, 0, joint_name(joint).data());
        expect_near(after[k].moment, before[k].moment, 0, joint_name(joint).data());
    }
}

TEST_F(BiomechTest, AutoBalanceProposesTheLoadThatCancelsTheResultant) {
    ObjectRecord* figure = build(Sex::Female);
    ASSERT_NE(figure, nullptr);
    figure_rotate_joint(*figure, kLeftArm, {-60, 0, 0}, test::quietly());
    const std::uint32_t number = figure_number_of(*figure);
    Balance b;
    ASSERT_EQ(balance_compute(test::data_dir(), drawing, *figure, gravity, b), BiomechFailure::None);
    const BodyGeometry body = geometry_of(*figure);
    const SiVector at = body.centre_of_mass[kLeftPalm];

    // Without loads it holds the body up: its weight, upward.
    LoadProposal p = auto_balance_proposal(b.resultant.force, b.resultant.moment, b.centre_of_gravity, at);
    expect_near(p.force, {0, body.body_mass_kg * kG, 0}, 1e-6, "the body's weight");
    load_append(drawing, number, load_entry_make(kLeftPalm, LoadKind::User, at, body, p.force, p.torque));
    ASSERT_EQ(balance_compute(test::data_dir(), drawing, *figure, gravity, b), BiomechFailure::None);
    EXPECT_LT(si_length(b.resultant.force), 1e-3);
    EXPECT_LT(si_length(b.resultant.moment), 1e-3);

    // Editing a load: its own share comes out first, so the proposal replaces it.
    ObjectRecord* set = load_set_of(drawing, number);
    LoadEntry& held = load_set_payload(*set).entries[0];
    held.force.y *= 0.5f;
    ASSERT_EQ(balance_compute(test::data_dir(), drawing, *figure, gravity, b), BiomechFailure::None);
    EXPECT_GT(si_length(b.resultant.force), 100.0);
    p = auto_balance_proposal(b.resultant.force, b.resultant.moment, b.centre_of_gravity, at, load_force_si(held),
                              load_torque_si(held));
    ASSERT_TRUE(load_replace({set, 0}, load_entry_make(kLeftPalm, LoadKind::User, at, body, p.force, p.torque)));
    ASSERT_EQ(balance_compute(test::data_dir(), drawing, *figure, gravity, b), BiomechFailure::None);
    EXPECT_LT(si_length(b.resultant.force), 1e-3);
    EXPECT_LT(si_length(b.resultant.moment), 1e-3);
}

SiVector foot_reaction_sum(const Drawing& d, std::uint32_t number, int& count) {
    SiVector sum;
    count = 0;
    if (const LoadSetPayload* loads = figure_loads(d, number))
        for (const LoadEntry& e : loads->entries)
            if (e.kind == LoadKind::FootReaction) sum += load_force_si(e), ++count;
    return sum;
}

TEST_F(BiomechTest, PredictedFeetCarryTheBodyAndItsLoads) {
    ObjectRecord* figure = build(Sex::Male);
    ASSERT_NE(figure, nullptr);
    const std::uint32_t number = figure_number_of(*figure);
    const BodyGeometry body = geometry_of(*figure);
    const double weight = body.body_mass_kg * kG;

    // Standing symmetrically: half the weight on each foot.
    Balance b;
    ASSERT_EQ(balance_compute(test::data_dir(), drawing, *figure, gravity, b), BiomechFailure::None);
    const std::optional<FeetForce> feet = predict_feet_force(b);
    ASSERT_TRUE(feet.has_value());
    EXPECT_NEAR(feet->left_force.y, weight / 2, 1e-3 * weight);
    EXPECT_NEAR(feet->right_force.y, weight / 2, 1e-3 * weight);

    // With 10 kg in the hand the feet carry both, and predicting again
    // replaces the reactions instead of adding to them.
    load_append(
        drawing, number,
        load_entry_make(kRightPalm, LoadKind::User, body.centre_of_mass[kRightPalm], body, {0, -10 * kG, 0}, {}));
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(feet_force_add(test::data_dir(), drawing, *figure, gravity).outcome, FeetPrediction::Done);
        int count = 0;
        const SiVector sum = foot_reaction_sum(drawing, number, count);
        EXPECT_EQ(count, 2);
        expect_near(sum, {0, weight + 10 * kG, 0}, 1e-3, "the feet carry body and box");
    }
    EXPECT_EQ(figure_loads(drawing, number)->entries.size(), 3u);
    // The body now stands in equilibrium, and the ankles carry it.
    ASSERT_EQ(balance_compute(test::data_dir(), drawing, *figure, gravity, b), BiomechFailure::None);
    EXPECT_LT(si_length(b.resultant.force), 1e-2);
    EXPECT_TRUE(resultant_balanced(b.resultant));
    JointLoadTable loads;
    ASSERT_EQ(compute_joint_loads(test::data_dir(), drawing, *figure, gravity, loads), BiomechFailure::None);
    EXPECT_GT(loads[kLeftFoot].force.y, 0.3 * weight) << "the floor pushes the ankle up";
}

TEST_F(BiomechTest, AFigureLeaningOutOfItsFeetIsUnbalancedAndLosesItsOldReactions) {
    ObjectRecord* figure = build(Sex::Male);
    ASSERT_NE(figure, nullptr);
    const std::uint32_t number = figure_number_of(*figure);
    ASSERT_EQ(feet_force_add(test::data_dir(), drawing, *figure, gravity).outcome, FeetPrediction::Done);
    // A strong push forward at the chest tips the centre of pressure out.
    const BodyGeometry body = geometry_of(*figure);
    load_append(drawing, number, load_entry_make(kChest, LoadKind::User, body.joint[kNeck], body, {0, 0, 600}, {}));
    EXPECT_EQ(feet_force_add(test::data_dir(), drawing, *figure, gravity).outcome, FeetPrediction::Unbalanced);
    int count = 0;
    foot_reaction_sum(drawing, number, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(figure_loads(drawing, number)->entries.size(), 1u);
}

TEST_F(BiomechTest, LoadsStayOnTheFigureWhoseBodyIsChanged) {
    ObjectRecord* figure = build(Sex::Male);
    ObjectRecord* other = build(Sex::Female);
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(other, nullptr);
    const BodyGeometry body = geometry_of(*figure);
    load_append(drawing, figure_number_of(*figure),
                load_entry_make(kRightPalm, LoadKind::User, body.centre_of_mass[kRightPalm], body, {0, -50, 0}, {}));
    ObjectRecord* rebuilt = figure_rebuild_body(ctx, *figure, Sex::Female, 1, 2, BodyType::Average);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(count_of_type(drawing, ObjectType::LoadSet), 1u);
    const LoadSetPayload* loads = figure_loads(drawing, figure_number_of(*rebuilt));
    ASSERT_NE(loads, nullptr);
    EXPECT_EQ(loads->entries.at(0).piece, kRightPalm);
    EXPECT_EQ(figure_loads(drawing, figure_number_of(*other)), nullptr);
}

TEST_F(BiomechTest, JointAnglesReadThePose) {
    ObjectRecord* figure = build(Sex::Male);
    ASSERT_NE(figure, nullptr);
    BodyGeometry body = geometry_of(*figure);
    for (int k : kRotationJointOrder) {
        const JointRotation a = joint_rotation_angles(body, k);
        EXPECT_EQ(std::trunc(a.x) + std::trunc(a.y) + std::trunc(a.z), 0.0) << joint_name(k);
        EXPECT_EQ(joint_rotation_word(k, AngleAxis::X, a.x), "None");
    }
    // Elbows bent to a right angle read 90, in the flexion direction.
    figure_rotate_joint(*figure, kRightForearm, {-90, 0, 0}, test::quietly());
    figure_rotate_joint(*figure, kLeftForearm, {-90, 0, 0}, test::quietly());
    body = geometry_of(*figure);
    for (int elbow : {kRightForearm, kLeftForearm}) {
        const JointRotation a = joint_rotation_angles(body, elbow);
        EXPECT_NEAR(std::abs(a.x), 90.0, 1e-3) << joint_name(elbow);
        EXPECT_NEAR(a.y, 0.0, 1e-3);
        EXPECT_NEAR(a.z, 0.0, 1e-3);
        EXPECT_EQ(joint_rotation_word(elbow, AngleAxis::X, a.x), "Flexion") << joint_name(elbow);
    }
    // The shoulder above did not turn.
    EXPECT_NEAR(joint_rotation_angles(body, kRightArm).x, 0.0, 1e-3);
}

TEST(JointAngles, WholeDegreesForgiveTheMatricesNoise) {
    EXPECT_EQ(joint_angle_whole(-29.99999), -30);
    EXPECT_EQ(joint_angle_whole(29.6), 29);
    EXPECT_EQ(joint_angle_whole(-0.4), 0);
    EXPECT_EQ(joint_angle_whole(89.9995), 90);
}

TEST(JointAngles, WordsFollowTheWholeDegrees) {
    EXPECT_EQ(joint_rotation_word(kChest, AngleAxis::X, 0.9), "None");
    EXPECT_EQ(joint_rotation_word(kChest, AngleAxis::X, 1.0), "Flexion");
    EXPECT_EQ(joint_rotation_word(kChest, AngleAxis::Y, -3), "Twisting right");
    EXPECT_EQ(joint_rotation_word(kLeftLowerLeg, AngleAxis::Y, 5), "External rot");
    EXPECT_EQ(joint_rotation_word(kRightLowerLeg, AngleAxis::Z, -5), "Abduction");
    EXPECT_EQ(joint_rotation_word(kLeftArm, AngleAxis::X, -40), "Flexion");
}

TEST_F(BiomechTest, UprightWithoutLoadTheDiscCarriesTheUpperBody) {
    ObjectRecord* figure = build(Sex::Male);
    ASSERT_NE(figure, nullptr);
    JointLoadTable loads;
    ASSERT_EQ(compute_joint_loads(test::data_dir(), drawing, *figure, gravity, loads), BiomechFailure::None);
    const BodyGeometry body = geometry_of(*figure);
    const LowBackLoad back = low_back_load(body, loads[kChest]);
    const double upper_body = -loads[kChest].force.y;
    // Everything above stands over the disc: almost no moment, no muscle.
    EXPECT_NEAR(back.compression_n, upper_body, 0.05 * upper_body);
    EXPECT_LT(back.shear_n, 0.01 * upper_body);
    EXPECT_EQ(back.band, BackLimitBand::Below);
}

// Trunk flexed 20 degrees forward (its y axis (0, cos 20, sin 20)), L5/S1 at
// the middle between the mid-hip point and the Lower Back joint, 0.1 m
// along the trunk either side. Above it: 40 kg whose centre lies 0.25 m up
// the trunk, and 10 kg in the hands 0.40 m in front of the disc.
//   weight:  W = 50 x 9.81 = 490.5 N straight down
//   moment about L5/S1: 392.4 x 0.25 sin 20 + 98.1 x 0.40
//                     = 33.552 + 39.240 = 72.792 N m (flexion)
//   the joint load is given about the Lower Back joint, 0.1 m up the
//   trunk: 72.792 - 0.1 x 490.5 x sin 20 = 56.016 N m
//   muscle: 72.792 / 0.05 = 1455.84 N
//   compression: 1455.84 + 490.5 cos 20 = 1455.84 + 460.92 = 1916.76 N
//   shear: 490.5 sin 20 = 167.76 N
TEST(LowBack, TwentyDegreesOfFlexionWithTenKilogramsWorkedByHand) {
    const double c = std::cos(20 * 3.14159265358979323846 / 180);
    const double s = std::sin(20 * 3.14159265358979323846 / 180);
    const SiVector disc{0, 1.0, 0};
    const SiVector up{0, c, s};
    BodyGeometry body;
    body.joint[kChest] = disc + 0.1 * up;
    body.joint[kLeftLeg] = disc - 0.1 * up + SiVector{0.09, 0, 0};
    body.joint[kRightLeg] = disc - 0.1 * up - SiVector{0.09, 0, 0};
    body.orientation[kChest].m[1][1] = float(c);
    body.orientation[kChest].m[1][2] = float(s);
    body.orientation[kChest].m[2][1] = float(-s);
    body.orientation[kChest].m[2][2] = float(c);
    const JointLoad lower_back{{0, -490.5, 0}, {56.016088, 0, 0}};
    const LowBackLoad back = low_back_load(body, lower_back);
    expect_near(back.disc_centre, disc, 1e-12, "L5/S1");
    EXPECT_NEAR(back.moment_nm, 72.792, 1e-3);
    EXPECT_NEAR(back.muscle_n, 1455.84, 0.05);
    EXPECT_NEAR(back.compression_n, 1916.76, 0.05);
    EXPECT_NEAR(back.shear_n, 167.76, 0.05);
    EXPECT_EQ(back.band, BackLimitBand::Below);
}

TEST(LowBack, LimitBands) {
    EXPECT_EQ(back_limit_text(back_limit_band(3399.9)), "below 3400");
    EXPECT_EQ(back_limit_text(back_limit_band(3400)), "3400-6400");
    EXPECT_EQ(back_limit_text(back_limit_band(6400)), "3400-6400");
    EXPECT_EQ(back_limit_text(back_limit_band(6400.1)), "above 6400");
}

}  // namespace
}  // namespace fg
