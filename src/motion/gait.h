#pragma once
// The gait of a walking figure: the seven key frames of the gait file, the
// order they repeat in, the step a frame moves the figure by, and the
// figure's forward direction and heading that steer it.

#include <array>
#include <filesystem>
#include <string>

#include "datafiles/gait_data.h"
#include "drawing/drawing.h"
#include "figure/figure_context.h"

namespace fg {

using GaitFrames = std::array<GaitFrame, kGaitFrameCount>;

// The step length at the reference size, inches; the figure's thigh length
// factors scale it.
inline constexpr double kGaitStepInches = 12.5;

// Frame 0 is used once to lead into the cycle; frames 1 to 6 then repeat.
int gait_frame_after(int frame);
// Frames 2 and 5 move the figure only a little and do not count as steps
// when walking a path.
bool gait_frame_counts_as_step(int frame);

// The step length of a figure: its right thigh's X factors times 12.5 in.
double gait_step_length(const FigurePayload& payload);
// Multiplies every frame's shift factors by the figure's step vector (its
// horizontal forward direction times its step length).
void gait_scale_steps(ObjectRecord& figure, GaitFrames& frames);
// Turns every frame's shift about the world Y axis, as the figure turns.
void gait_turn_steps(GaitFrames& frames, double degrees);
// Turns pieces 0-15 by the frame's increments (each about X, then Y, then
// Z, within the figure's joint limits) and moves the figure by its shift.
void gait_apply_frame(ObjectRecord& figure, const GaitFrame& frame);

// The figure's forward direction from its chest: the normal of the plane
// through the shoulders and the neck base. Zero when the chest is missing.
Vec3 figure_forward(ObjectRecord& figure);
// The turn about Y, degrees, that takes a figure facing +Z to the way this
// one faces (its forward direction seen in plan).
double figure_heading(ObjectRecord& figure);
// Back to the reference pose where it stands, still facing the same way.
bool figure_stand_keep_heading(FigureContext& ctx, ObjectRecord& figure);

// The signed turn about Y, degrees, that takes plan direction d1 onto d2.
double walk_turn_angle(const Vec3& d1, const Vec3& d2);

// The vertex a walk watches before a frame, to stop when the figure is
// about to leave the first view: a foot before the first frame, then the
// palm that swings forward. The world point; false when the figure lacks it.
bool gait_watch_point(ObjectRecord& figure, int frame, Vec3& out);

// Reads the gait file of the data directory; false with the reason.
bool gait_load(const std::filesystem::path& data_dir, GaitFrames& frames, std::string& error);

}  // namespace fg
