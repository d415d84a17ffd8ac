// Range-of-motion grids on a figure built from the data files: every grid
// point lies on the sphere of the limb's reach about its shoulder or hip,
// the radius follows the arm and leg pieces, the grid turns with the trunk.
#include <gtest/gtest.h>

#include "figure/body_scaling.h"
#include "figure/figure.h"
#include "figure/joints.h"
#include "figure/pieces.h"
#include "render/range_grid.h"

namespace fg {
namespace {

class RangeGrid : public ::testing::Test {
protected:
    RangeGrid() : ctx(drawing, FIGURANTO_TEST_DATA_DIR) {
        figure = figure_build(ctx, figure_request_from_selection(ctx.selection));
    }
    Vec3 vertex(int piece, int index) {
        FigureSegments s{};
        EXPECT_TRUE(figure_segments(*figure, s));
        return segment_mesh(*s[std::size_t(piece)]).vertices[std::size_t(index)];
    }
    double piece_length(int piece) { return vec3_distance(vertex(piece, 1), vertex(piece, 0)); }

    Drawing drawing;
    FigureContext ctx;
    ObjectRecord* figure = nullptr;
};

TEST_F(RangeGrid, EveryPointLiesAtTheReachFromTheShoulderOrHip) {
    ASSERT_NE(figure, nullptr);
    const double arm = piece_length(kLeftArm) + piece_length(kLeftForearm) + piece_length(kLeftPalm);
    const double leg = piece_length(kRightLeg) + piece_length(kRightLowerLeg) + piece_length(kRightFoot);
    struct Case {
        RangeLimb limb;
        Vec3 centre;
        double radius;
    };
    const Case cases[] = {{RangeLimb::LeftHand, vertex(kChest, 1), arm},
                          {RangeLimb::RightHand, vertex(kChest, 2), arm},
                          {RangeLimb::LeftFoot, vertex(kAbdomen, 2),
                           piece_length(kLeftLeg) + piece_length(kLeftLowerLeg) + piece_length(kLeftFoot)},
                          {RangeLimb::RightFoot, vertex(kAbdomen, 1), leg}};
    const RangeReach calculated;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.limb));
        EXPECT_NEAR(range_grid_radius(*figure, c.limb, calculated), c.radius, 1e-6);
        const auto lines = range_grid_lines(*figure, c.limb, calculated);
        ASSERT_FALSE(lines.empty());
        std::size_t points = 0;
        for (const auto& line : lines) {
            EXPECT_GE(line.size(), 2u);
            for (const Vec3& p : line) {
                ++points;
                EXPECT_NEAR(vec3_distance(p, c.centre), c.radius, 1e-3) << "line " << (&line - lines.data());
            }
        }
        EXPECT_GT(points, 100u);
    }
    // A user's reach replaces the arm for both hands and never the legs.
    const RangeReach user{ReachMode::UserSpecified, 25};
    EXPECT_EQ(range_grid_radius(*figure, RangeLimb::RightHand, user), 25);
    EXPECT_NEAR(range_grid_radius(*figure, RangeLimb::RightFoot, user), leg, 1e-6);
    EXPECT_TRUE(range_grid_lines(*figure, RangeLimb::LeftHand, RangeReach{ReachMode::UserSpecified, 0}).empty());
}

TEST_F(RangeGrid, TheLeftArmSetsBothHandGrids) {
    ASSERT_NE(figure, nullptr);
    const RangeReach calculated;
    const double before = range_grid_radius(*figure, RangeLimb::RightHand, calculated);
    ASSERT_TRUE(figure_scale_piece(*figure, kRightForearm, Vec3{1, 1.3f, 1}, ScaleMode::User));
    EXPECT_NEAR(range_grid_radius(*figure, RangeLimb::RightHand, calculated), before, 1e-6);
    ASSERT_TRUE(figure_scale_piece(*figure, kLeftForearm, Vec3{1, 1.3f, 1}, ScaleMode::User));
    EXPECT_GT(range_grid_radius(*figure, RangeLimb::RightHand, calculated), before + 1);
    EXPECT_EQ(range_grid_radius(*figure, RangeLimb::LeftHand, calculated),
              range_grid_radius(*figure, RangeLimb::RightHand, calculated));
}

TEST_F(RangeGrid, HandGridsTiltWithTheTrunkAndFootGridsSpanNinetyDegrees) {
    ASSERT_NE(figure, nullptr);
    const RangeReach calculated;
    // The bottom pole (every meridian's first point) hangs below the shoulder.
    const Vec3 shoulder = vertex(kChest, 1);
    Vec3 bottom = range_grid_lines(*figure, RangeLimb::LeftHand, calculated).front().front();
    EXPECT_NEAR(bottom.x, shoulder.x, 1e-3);
    EXPECT_LT(bottom.y, shoulder.y - 20);
    figure_rotate_joint(*figure, kAbdomen, {40, 0, 0});  // bend forward
    const Vec3 bent_shoulder = vertex(kChest, 1);
    bottom = range_grid_lines(*figure, RangeLimb::LeftHand, calculated).front().front();
    // The pole lies along the trunk, from the neck base through the waist:
    // with the chest bent forward it swings back below the shoulder.
    EXPECT_LT(bottom.z - bent_shoulder.z, -10) << "the grid tilts with the chest";
    // Ten foot meridians, each drawn as two arcs.
    EXPECT_EQ(range_grid_lines(*figure, RangeLimb::LeftFoot, calculated).size(), 10u * 2 + 12u);
}

}  // namespace
}  // namespace fg
