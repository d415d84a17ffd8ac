#pragma once
// A figure reaching for a point with one hand. The chest bends one degree
// at a time until the point is within the arm's length and in front of the
// shoulder; the shoulder and elbow angles of the two-link arm (upper arm;
// forearm and hand) then follow in closed form. The arm is rebuilt straight
// on the chest and turned through the normal joint operation, so the joint
// limits still hold (and may leave the hand short of the point).

#include <filesystem>

#include "drawing/drawing.h"

namespace fg {

enum class ReachSide { Left = 0, Right = 1 };

// The angles the solver found, degrees.
struct ReachAngles {
    double swing = 0;  // upper arm about Z, across the body
    double lift = 0;   // upper arm about X
    double elbow = 0;  // forearm about X
    double chest_bend = 0;
    double abdomen_bend = 0;  // always 0: only the chest bends
};

inline constexpr double kReachMaxSwing = 70.0;  // degrees across the body either way
inline constexpr float kReachBehindTolerance = 0.5f;  // inches behind the shoulder still reachable
// The chest bends until the target is this much inside the straight arm's
// reach, so the hand can land on it rather than stop short at full stretch.
inline constexpr double kReachMargin = 0.25;

// The closed-form arm: upper arm length, forearm-and-hand length, the
// distance to the target and the target seen from the shoulder in the
// chest's reference frame (X to the figure's left, Y up, Z forward).
bool reach_arm_angles(ReachSide side, double upper, double lower, double distance, const Vec3& w, ReachAngles& out);

// Finds the angles for the figure to reach the target (world inches);
// false when it cannot: too far from the hips, behind the shoulder, too far
// across the body, or not within the chest's bending room.
bool reach_solve(ObjectRecord& figure, ReachSide side, const Vec3& target, ReachAngles& out);

// Puts the arm of a side back in its reference shape, hanging straight from
// the chest as it now stands, with the arm's joint room from the limit file
// of the data directory.
void reach_rebuild_arm(ObjectRecord& figure, ReachSide side, const std::filesystem::path& data_dir);

// Turns the chest and the arm by the solved angles within the joint limits.
void reach_apply_angles(ObjectRecord& figure, ReachSide side, const ReachAngles& angles);

// Solves, rebuilds the arm and applies the angles; the figure is unchanged
// when the point cannot be reached.
bool figure_reach(ObjectRecord& figure, ReachSide side, const Vec3& target, const std::filesystem::path& data_dir,
                  ReachAngles* solved = nullptr);

// The point of the hand that reaches: the far end of the palm.
bool reach_hand_point(ObjectRecord& figure, ReachSide side, Vec3& out);

inline constexpr std::string_view kMsgCannotReach = "Cannot  reach";
inline constexpr std::string_view kCaptionReach = "REACH";

}  // namespace fg
