#pragma once
// Figures built from the generated data files, read as the analyses read
// them, and the pieces that hang from each joint.

#include <set>
#include <vector>

#include "biomech/balance.h"
#include "biomech/joint_names.h"
#include "figure/figure_fixture.h"
#include "figure/joints.h"

namespace fg::test {

// Turns without messages, as the command line does.
inline RotateJointOptions quietly() {
    RotateJointOptions o;
    o.quiet = true;
    return o;
}

class BiomechTest : public FigureTest {
protected:
    BodyGeometry geometry_of(ObjectRecord& figure) {
        BodyGeometry body;
        EXPECT_EQ(body_geometry_read(figure, body), BiomechFailure::None);
        return body;
    }
    SegmentMassTable masses_of(const BodyGeometry& body) {
        SegmentMassTable masses{};
        EXPECT_EQ(load_segment_mass_properties(data_dir(), body, masses), BiomechFailure::None);
        return masses;
    }
    GravityVector gravity;
};

// The pieces whose weight each joint carries when nothing else acts on the
// body: its own piece and everything hanging from it. The legs hang from
// the pelvis, the arms, neck and head from the lower back.
struct Hanging {
    int joint;
    std::set<int> pieces;
};

inline const std::vector<Hanging>& hanging_table() {
    static const std::vector<Hanging> table = {
        {kHead, {kHead}},
        {kNeck, {kNeck, kHead}},
        {kLeftPalm, {kLeftPalm}},
        {kLeftForearm, {kLeftForearm, kLeftPalm}},
        {kLeftArm, {kLeftArm, kLeftForearm, kLeftPalm}},
        {kRightPalm, {kRightPalm}},
        {kRightForearm, {kRightForearm, kRightPalm}},
        {kRightArm, {kRightArm, kRightForearm, kRightPalm}},
        {kLeftFoot, {kLeftFoot}},
        {kLeftLowerLeg, {kLeftLowerLeg, kLeftFoot}},
        {kLeftLeg, {kLeftLeg, kLeftLowerLeg, kLeftFoot}},
        {kRightFoot, {kRightFoot}},
        {kRightLowerLeg, {kRightLowerLeg, kRightFoot}},
        {kRightLeg, {kRightLeg, kRightLowerLeg, kRightFoot}},
        {kAbdomen, {kAbdomen, kLeftLeg, kLeftLowerLeg, kLeftFoot, kRightLeg, kRightLowerLeg, kRightFoot}},
        {kChest, {kChest, kNeck, kHead, kLeftArm, kLeftForearm, kLeftPalm, kRightArm, kRightForearm, kRightPalm}},
    };
    return table;
}

}  // namespace fg::test
