/*
 * Tests applying a numbered hand grip to one hand of a built figure. Each grip must leave the
 * fingers joined to the palm and the palm to the wrist, replace the earlier grip completely and
 * spare the other hand. The checks compare vertices in world coordinates, partly between several
 * figures built at the same spot, and a grip that cannot be read must leave the hand unchanged.
 */
#include <gtest/gtest.h>

#include "figure/hand_posture.h"
#include "figure/joints.h"
#include "figure/posture.h"
#include "figure_fixture.h"

namespace fg {
namespace {

using namespace fg::test;

// Every phalanx's joint lies where the piece it hangs on carries that joint,
// and the palm's joint on the wrist.
void expect_hand_connected(ObjectRecord& figure, HandSide side) {
    FigureSegments s{};
    ASSERT_TRUE(figure_segments(figure, s));
    const int palm = hand_palm(side);
    const Vec3 wrist = segment_mesh(*s[std::size_t(hand_forearm(side))]).vertices[1];
    EXPECT_NEAR(vec3_distance(segment_mesh(*s[std::size_t(palm)]).vertices[0], wrist), 0.0, 2e-3) << "palm on wrist";
    for (int k = 0; k < kPhalangesPerHand; ++k) {
        // The phalanges of a hand are numbered in a row from the palm's first, so an offset
        // reaches each one.
        const int piece = palm_first_phalanx(palm) + k;
        ObjectRecord& ph = *s[std::size_t(piece)];
        // ref_point is the joint before the parent's movement, and the parent's matrix takes it to
        // where it should be now. Comparing that with the phalanx's own vertex 0 shows whether
        // mesh and matrices agree.
        Vec3 carried = ph.ref_point;
        point_transform(carried, s[std::size_t(piece_parent(piece))]->matrix);
        EXPECT_NEAR(vec3_distance(segment_mesh(ph).vertices[0], carried), 0.0, 2e-3) << piece_name(piece);
        // And it is still within a hand's length of the wrist.
        EXPECT_LT(vec3_distance(segment_mesh(ph).vertices[0], wrist), 9.0) << piece_name(piece);
    }
}

// Works only for figures built alike in the same place, since it compares world positions
// directly.
double fingertip_gap(ObjectRecord& a, ObjectRecord& b, int piece) {
    return vec3_distance(vertex(a, piece, 0), vertex(b, piece, 0));
}

TEST_F(FigureTest, EveryGripOnEitherHandKeepsTheFingersOnThePalm) {
    ctx.selection.posture = kPostureLibraryFirst;
    for (HandSide side : {HandSide::Left, HandSide::Right}) {
        for (int grip = kHandGripFirst; grip <= kHandGripLast; ++grip) {
            SCOPED_TRACE((side == HandSide::Left ? "left grip " : "right grip ") + std::to_string(grip));
            // A new figure for every grip, so none starts from fingers already bent. The earlier
            // ones stay in the drawing under their own numbers.
            ObjectRecord* figure = build();
            ASSERT_NE(figure, nullptr);
            // A forearm turned first: the hand is rebuilt where the forearm holds it.
            figure_rotate_joint(*figure, hand_forearm(side), {-40, 0, 0});
            ASSERT_TRUE(figure_apply_hand_posture(ctx, *figure, grip, side));
            expect_hand_connected(*figure, side);
            // Covers all joints of the figure, not just the hand: after a grip entry 0 may not be
            // negative nor entry 3 positive.
            for (const JointRoomDegrees& room : figure_payload(*figure).joint_room) {
                EXPECT_GE(room[0], 0.0f);
                EXPECT_LE(room[3], 0.0f);
            }
        }
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(FigureTest, AGripBendsTheFingersAndReapplyingItGivesTheSameHand) {
    ObjectRecord* flat = build();
    ObjectRecord* fist = build();
    ObjectRecord* fist_twice = build();
    ASSERT_TRUE(figure_apply_hand_posture(ctx, *flat, 6, HandSide::Right));
    ASSERT_TRUE(figure_apply_hand_posture(ctx, *fist, 9, HandSide::Right));
    // This figure takes grip 1 before grip 9, while the other fist goes straight to 9. Equal
    // results mean that a grip does not build on the one before.
    ASSERT_TRUE(figure_apply_hand_posture(ctx, *fist_twice, 1, HandSide::Right));
    ASSERT_TRUE(figure_apply_hand_posture(ctx, *fist_twice, 9, HandSide::Right));
    // Offsets 0 to 2 are the thumb and 3 to 5 the index finger, so 5 is its last piece.
    const int index_tip = palm_first_phalanx(kRightPalm) + 5;
    EXPECT_GT(fingertip_gap(*flat, *fist, index_tip), 0.5) << "a fist curls the index finger";
    // Nothing of the earlier grip is kept.
    EXPECT_LT(fingertip_gap(*fist, *fist_twice, index_tip), 1e-3);
    EXPECT_EQ(figure_payload(*fist).joint_room, figure_payload(*fist_twice).joint_room);
    // The other hand is left alone.
    const int left_tip = palm_first_phalanx(kLeftPalm) + 5;
    EXPECT_LT(fingertip_gap(*flat, *fist, left_tip), 1e-5);
}

TEST_F(FigureTest, AHandPostureThatCannotBeReadLeavesTheHandAsItWas) {
    ObjectRecord* figure = build();
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(figure_apply_hand_posture(ctx, *figure, 9, HandSide::Left));
    // Taken after grip 9, so a failure that reset the hand to its built shape would be noticed
    // too.
    const Vec3 before = vertex(*figure, palm_first_phalanx(kLeftPalm) + 5, 0);
    // Grip 0 has no readable entry. The message has to name lhand.dat, the file for the left hand.
    EXPECT_FALSE(figure_apply_hand_posture(ctx, *figure, 0, HandSide::Left));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("lhand.dat"), std::string::npos);
    FigureContext elsewhere(drawing, "/nonexistent");
    EXPECT_FALSE(figure_apply_hand_posture(elsewhere, *figure, 1, HandSide::Left));
    // Exact equality, without a tolerance, because a failed call should not have moved the
    // vertices at all.
    EXPECT_TRUE(vec3_equal(vertex(*figure, palm_first_phalanx(kLeftPalm) + 5, 0), before));
    // kHandGripKeep is a valid request that succeeds and leaves the fingers alone, unlike the
    // failures above.
    EXPECT_TRUE(figure_apply_hand_posture(ctx, *figure, kHandGripKeep, HandSide::Left));
    EXPECT_TRUE(vec3_equal(vertex(*figure, palm_first_phalanx(kLeftPalm) + 5, 0), before));
}

}  // namespace
}  // namespace fg
