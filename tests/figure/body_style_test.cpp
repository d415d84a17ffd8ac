/*
 * Tests that changing a built figure's body style swaps its meshes while its pose and place stay
 * put, and that a failed change leaves it alone. Both tests build a figure through the shared
 * fixture, ask for a new body kind, then read the segment meshes back from the drawing and compare
 * them with copies taken before.
 */
#include <gtest/gtest.h>

#include "figure/body_scaling.h"
#include "figure/joints.h"
#include "figure/body_style.h"
#include "figure/posture.h"
#include "figure_fixture.h"

namespace fg {
namespace {

using namespace fg::test;

// Vertex 0 of a mesh is the piece's own joint, so these points describe the pose whichever style
// supplies the meshes.
std::vector<Vec3> joint_centres(ObjectRecord& figure) {
    std::vector<Vec3> out;
    for (int piece = 0; piece < kPieceCount; ++piece) out.push_back(vertex(figure, piece, 0));
    return out;
}

TEST_F(FigureTest, ChangingTheStyleKeepsTheJointsPostureAndPlace) {
    ctx.selection.posture = 3;  // reaching forward
    ObjectRecord* figure = build();
    ASSERT_NE(figure, nullptr);
    figure_move_by(*figure, Vec3{20, 0, -35}, true);
    figure_rotate_joint(*figure, kLeftForearm, {-50, 0, 0});
    // The stretch lengthens the forearm by a fifth, so a style change that dropped the user's
    // scale would shift the palm and fingers.
    ASSERT_TRUE(figure_scale_piece(*figure, kRightForearm, Vec3{1, 1.2f, 1}, ScaleMode::User));
    const std::vector<Vec3> before = joint_centres(*figure);
    // A copy, not a reference: the style changes below replace the vertices in the drawing.
    std::vector<Vec3> human_vertices = segment_mesh(*figure_segment(drawing, 1, kHead)).vertices;

    // Each pass starts from the result of the last, so small errors would add up. Human comes last
    // to return to the starting style.
    for (BodyStyle style :
         {BodyStyle::Robot, BodyStyle::Stick, BodyStyle::Skeleton, BodyStyle::Humanoid, BodyStyle::Human}) {
        SCOPED_TRACE("style " + std::to_string(int(style)));
        const int kind = body_kind_for(Sex::Male, style);
        ASSERT_TRUE(figure_change_style(ctx, *figure, kind));
        EXPECT_EQ(figure_payload(*figure).body_kind, kind);
        const std::vector<Vec3> after = joint_centres(*figure);
        for (int piece = 0; piece < kPieceCount; ++piece)
            EXPECT_NEAR(vec3_distance(after[std::size_t(piece)], before[std::size_t(piece)]), 0.0, 2e-3)
                << piece_name(piece);
    }
    // Back in the human style the meshes are the ones it started with.
    const std::vector<Vec3>& head = segment_mesh(*figure_segment(drawing, 1, kHead)).vertices;
    ASSERT_EQ(head.size(), human_vertices.size());
    for (std::size_t k = 0; k < head.size(); ++k) EXPECT_NEAR(vec3_distance(head[k], human_vertices[k]), 0.0, 1e-3);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FigureTest, AStyleWhoseFileCannotBeReadLeavesTheFigureAsItWas) {
    ObjectRecord* figure = build();
    ASSERT_NE(figure, nullptr);
    const std::vector<Vec3> before = segment_mesh(*figure_segment(drawing, 1, kChest)).vertices;
    // The drawing is the same but the data directory does not exist, so only the file read can
    // fail.
    FigureContext elsewhere(drawing, "/nonexistent");
    EXPECT_FALSE(figure_change_style(elsewhere, *figure, body_kind_for(Sex::Male, BodyStyle::Robot)));
    EXPECT_EQ(figure_payload(*figure).body_kind, body_kind_for(Sex::Male, BodyStyle::Human));
    EXPECT_EQ(segment_mesh(*figure_segment(drawing, 1, kChest)).vertices.size(), before.size());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("HUMAN DATA"), std::string::npos);
}

}  // namespace
}  // namespace fg
