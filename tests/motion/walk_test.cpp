// Walking on the spot and along a path, driven through the hooks the GUI
// uses: stop and turn requests, and the check that the figure is in view.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "figure/figure_fixture.h"
#include "figure/joints.h"
#include "motion/walk.h"

namespace fg::test {
namespace {

class WalkTest : public FigureTest {
protected:
    // Hooks that stop after `frames_before_stop` drawn frames and turn when
    // the frame count is in `turn_at`.
    WalkHooks hooks(int frames_before_stop, std::vector<std::pair<int, TurnKey>> turn_at = {}) {
        WalkHooks h;
        h.frame_done = [this](WalkFrame) { ++drawn; };
        h.stop_requested = [this, frames_before_stop] { return drawn >= frames_before_stop; };
        h.turn_requested = [this, turn_at] {
            for (const auto& [at, turn] : turn_at)
                if (at == drawn && !turned_at(at)) {
                    turns_done.push_back(at);
                    return turn;
                }
            return TurnKey::None;
        };
        return h;
    }
    bool turned_at(int at) const { return std::find(turns_done.begin(), turns_done.end(), at) != turns_done.end(); }

    int drawn = 0;
    std::vector<int> turns_done;
};

TEST_F(WalkTest, FreeWalkStopsWhenAskedAndStandsFacingTheSameWay) {
    ObjectRecord* figure = build();
    ASSERT_TRUE(figure);
    figure_rotate_whole(*figure, 0, 90, 0);  // facing +X
    const Vec3 start = figure->ref_point;
    const WalkResult r = walk_free(ctx, *figure, hooks(8));
    ASSERT_TRUE(r.walked);
    // The stop is noticed before the frame that follows the eighth drawing.
    EXPECT_EQ(r.frames, 8);
    EXPECT_EQ(r.turns, 0);
    EXPECT_NEAR(figure_heading(*figure), 90, 1e-3);
    EXPECT_GT(figure->ref_point.x - start.x, 10.0f) << "walked forward along +X";
    EXPECT_NEAR(figure->ref_point.z, start.z, 1e-3);
    expect_joints_together(*figure, "after walking");
}

TEST_F(WalkTest, ArrowsTurnByFortyFiveDegreesWithoutAdvancingTheGait) {
    ObjectRecord* figure = build();
    ASSERT_TRUE(figure);
    const WalkResult r = walk_free(ctx, *figure, hooks(6, {{2, TurnKey::Left}, {3, TurnKey::Left}}));
    ASSERT_TRUE(r.walked);
    EXPECT_EQ(r.turns, 2);
    // Drawings 1 (standing up), 2 and 5-7 are gait frames (the stop noted at
    // the sixth still lets that pass finish); 3 and 4 are the turns.
    EXPECT_EQ(r.frames, 4);
    EXPECT_NEAR(figure_heading(*figure), -90, 1e-3);
}

TEST_F(WalkTest, FreeWalkEndsWhenTheWatchedPointLeavesTheView) {
    ObjectRecord* figure = build();
    ASSERT_TRUE(figure);
    const float limit = figure->ref_point.z + 60;
    WalkHooks h = hooks(1000);
    h.in_view = [limit](const Vec3& p) { return p.z < limit; };
    const WalkResult r = walk_free(ctx, *figure, h);
    ASSERT_TRUE(r.walked);
    EXPECT_GT(r.frames, 3);
    EXPECT_LT(r.frames, 1000);
    EXPECT_LT(figure->ref_point.z, limit);

    // A figure already out of view does not walk at all.
    drawn = 0;
    h.in_view = [](const Vec3&) { return false; };
    EXPECT_FALSE(walk_free(ctx, *figure, h).walked);
    EXPECT_EQ(drawn, 0);
}

TEST_F(WalkTest, PathWalkCountsStepsTurnsAndEndsOnTheLastVertex) {
    ObjectRecord* figure = build();
    ASSERT_TRUE(figure);
    const double step = gait_step_length(figure_payload(*figure));
    Vec3 p0, p1;
    walk_path_start(*figure, p0, p1);
    EXPECT_NEAR(vec3_distance(p0, p1), 1.0, 1e-5);
    // Ten and a half steps ahead, then a right turn to +X for 3.2 steps, then
    // a segment shorter than a step.
    const Vec3 a{p0.x, 0, float(p0.z + 10.5 * step)};
    const Vec3 b{float(a.x + 3.2 * step), 0, a.z};
    const Vec3 c{b.x, 0, float(b.z + 0.4 * step)};
    const std::vector<Vec3> path{p0, p1, a, b, c};
    const WalkResult r = walk_on_path(ctx, *figure, path, hooks(1 << 30));
    ASSERT_TRUE(r.walked);
    EXPECT_EQ(r.steps, 10 + 3 + 0);
    EXPECT_NEAR(figure->ref_point.x, c.x, 0.5 * step);
    EXPECT_NEAR(figure->ref_point.z, c.z, 0.5 * step);
    EXPECT_NEAR(vec3_distance({figure->ref_point.x, 0, figure->ref_point.z}, c), 0, 1e-3);
    EXPECT_NEAR(figure_heading(*figure), 0, 1e-2) << "turned back to +Z for the last, short segment";
}

TEST_F(WalkTest, APathWithoutClickedPointsOnlyStandsTheFigureUp) {
    ObjectRecord* figure = build();
    ASSERT_TRUE(figure);
    figure_rotate_joint(*figure, kLeftArm, {-50, 0, 0});
    Vec3 p0, p1;
    walk_path_start(*figure, p0, p1);
    const std::vector<Vec3> path{p0, p1};
    const WalkResult r = walk_on_path(ctx, *figure, path, hooks(1 << 30));
    EXPECT_TRUE(r.walked);
    EXPECT_EQ(r.frames, 0);
    EXPECT_NEAR(vec3_distance(figure->ref_point, p0), 0, 1e-4);
    EXPECT_EQ(figure_payload(*figure).joint_room, figure_payload(*build()).joint_room) << "the arm's room back";
}

TEST_F(WalkTest, StoppingAPathWalkStandsTheFigureWhereItIs) {
    ObjectRecord* figure = build();
    ASSERT_TRUE(figure);
    const double step = gait_step_length(figure_payload(*figure));
    Vec3 p0, p1;
    walk_path_start(*figure, p0, p1);
    const Vec3 far{p0.x, 0, float(p0.z + 40 * step)};
    const std::vector<Vec3> path{p0, p1, far};
    const WalkResult r = walk_on_path(ctx, *figure, path, hooks(5));
    EXPECT_LT(r.steps, 10);
    EXPECT_LT(figure->ref_point.z, far.z - 20 * step);
    expect_joints_together(*figure, "stopped");
}

TEST_F(WalkTest, WithoutTheGaitFileNothingHappens) {
    ObjectRecord* figure = build();
    ASSERT_TRUE(figure);
    const Vec3 start = figure->ref_point;
    ctx.data_dir = std::filesystem::temp_directory_path() / "no-such-figuranto-data";
    EXPECT_FALSE(walk_free(ctx, *figure, hooks(10)).walked);
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(vec3_equal(figure->ref_point, start));
}

}  // namespace
}  // namespace fg::test
