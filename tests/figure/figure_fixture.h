/*
 * Gives the figure tests a drawing, a context that reads the test data and a list that collects
 * error messages. Tests derive from FigureTest, may adjust ctx.selection, call build and then read
 * vertices or check the joints with the helpers here. The helpers return world positions from the
 * segment meshes, so they see what a change did to the geometry itself.
 */
#pragma once
// A drawing and figure context over the generated data files, and the
// joint pairs every connected figure keeps together.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "figure/figure.h"
#include "figure/pieces.h"

namespace fg::test {

// The path is a macro that the build must define for the test target.
inline std::filesystem::path data_dir() { return FIGURANTO_TEST_DATA_DIR; }

// A vertex of one piece of a figure, in world coordinates.
inline Vec3 vertex(ObjectRecord& figure, int piece, int index) {
    // Looks the segments up afresh on each call and returns a copy, so the result stays valid when
    // the mesh changes later. The index is not checked and must exist in the piece's mesh.
    FigureSegments s;
    EXPECT_TRUE(figure_segments(figure, s));
    return segment_mesh(*s[std::size_t(piece)]).vertices[std::size_t(index)];
}

class FigureTest : public ::testing::Test {
protected:
    FigureTest() : ctx(drawing, data_dir()) {
        // Errors are stored instead of shown, so tests can check their number and text.
        drawing.show_error = [this](std::string_view m) { messages.emplace_back(m); };
    }

    ObjectRecord* build(Sex sex = Sex::Male, int population = 1, int size_index = 2,
                        BodyType body_type = BodyType::Average, BodyStyle style = BodyStyle::Human) {
        // Only these five fields are overwritten. A posture that a test put into ctx.selection
        // beforehand still takes effect, and all the values stay set after the call.
        ctx.selection.sex = sex;
        ctx.selection.population = population;
        ctx.selection.size_index = size_index;
        ctx.selection.body_type = body_type;
        ctx.selection.style = style;
        return figure_build(ctx, figure_request_from_selection(ctx.selection));
    }

    // Must be declared before ctx, which is constructed from it.
    Drawing drawing;
    FigureContext ctx;
    std::vector<std::string> messages;
};

struct JointPair {
    int child;
    int parent;
    int parent_vertex;
};

// The third number is the parent's vertex: {kLeftArm, kChest, 1} puts the left arm's vertex 0 on
// the chest's vertex 1. Fingers are not listed, so this check does not cover them.
inline constexpr JointPair kJointPairs[] = {
    {kChest, kAbdomen, 0},
    {kLeftArm, kChest, 1},
    {kRightArm, kChest, 2},
    {kNeck, kChest, 3},
    {kHead, kNeck, 1},
    {kLeftForearm, kLeftArm, 1},
    {kRightForearm, kRightArm, 1},
    {kLeftPalm, kLeftForearm, 1},
    {kRightPalm, kRightForearm, 1},
    {kLeftLeg, kAbdomen, 2},
    {kRightLeg, kAbdomen, 1},
    {kLeftLowerLeg, kLeftLeg, 1},
    {kRightLowerLeg, kRightLeg, 1},
    {kLeftFoot, kLeftLowerLeg, 1},
    {kRightFoot, kRightLowerLeg, 1},
};

// Every child's vertex 0 lies on its parent's joint vertex.
inline void expect_joints_together(ObjectRecord& figure, const char* when) {
    SCOPED_TRACE(when);
    FigureSegments s;
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(figure_segments(figure, s));
    for (const JointPair& j : kJointPairs) {
        const Vec3 a = segment_mesh(*s[std::size_t(j.child)]).vertices[0];
        const Vec3 b = segment_mesh(*s[std::size_t(j.parent)]).vertices[std::size_t(j.parent_vertex)];
        EXPECT_NEAR(vec3_distance(a, b), 0.0, 2e-3) << piece_name(j.child) << " on " << piece_name(j.parent);
    }
}

}  // namespace fg::test
