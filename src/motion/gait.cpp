/*
 * Turns the gait file's key frames into movement of one figure. Frames come in through gait_load
 * with shifts as bare factors; gait_scale_steps turns those into inches along the figure's facing,
 * gait_turn_steps swings them round later, and gait_apply_frame poses the joints and moves the
 * body. Scaling overwrites the shifts, so it belongs once after each load and before any turning.
 * Facing is read from the chest mesh, so it follows the current pose.
 */
#include "motion/gait.h"

#include <algorithm>
#include <cmath>

#include "figure/body_kind.h"
#include "figure/figure.h"
#include "figure/joints.h"
#include "figure/pieces.h"
#include "geometry/matrix4.h"
#include "geometry/plane_geometry.h"

namespace fg {

namespace {

constexpr int kFirstCycleFrame = 1;
constexpr int kLastCycleFrame = 6;
constexpr double kDegreesPerRadian = 57.29582790879778;
constexpr float kMinPlanLength = 1e-6f;

// The chest's vertices that give the facing: left and right shoulder, neck base.
constexpr std::size_t kChestLeftShoulder = 1;
constexpr std::size_t kChestRightShoulder = 2;
constexpr std::size_t kChestNeckBase = 3;
// The palm vertex a walk watches.
constexpr std::size_t kPalmWatchVertex = 1;

// The left-foot vertex a walk watches first, by body style: the styles'
// feet are meshed differently.
std::size_t foot_watch_vertex(int body_kind) {
    switch (body_kind) {
        case 0:
        case 3: return 2;  // human
        case 2:
        case 5: return 3;  // stick figure
        case 1:
        case 4: return 6;  // robot
        default: return 0;  // skeleton and humanoid
    }
}

// Reads one mesh vertex of a piece. An index past the end of that mesh gives false and leaves
// `out` as it was, so callers can test figures whose meshes differ.
bool segment_vertex(ObjectRecord& figure, int piece, std::size_t vertex, Vec3& out) {
    FigureSegments segments;
    if (!figure_segments(figure, segments)) return false;
    const auto& vertices = segment_mesh(*segments[std::size_t(piece)]).vertices;
    if (vertex >= vertices.size()) return false;
    out = vertices[vertex];
    return true;
}

}  // namespace

// Frame 0 leads to 1, 5 to 6 and 6 back to 1, so the lead-in frame is not entered again.
int gait_frame_after(int frame) { return frame >= kLastCycleFrame ? kFirstCycleFrame : frame + 1; }

bool gait_frame_counts_as_step(int frame) { return frame != 2 && frame != 5; }

double gait_step_length(const FigurePayload& payload) {
    const auto leg = std::size_t(kRightLeg);
    return kGaitStepInches * payload.population_scale[leg].x * payload.custom_scale[leg].x;
}

// The step has no Y part, so the scaled shifts stay level. At a step length of 12.5 and facing +Z
// the step is (0, 0, 12.5), and a Z factor of 0.5 becomes 6.25 inches.
void gait_scale_steps(ObjectRecord& figure, GaitFrames& frames) {
    Vec3 forward = figure_forward(figure);
    forward.y = 0;
    // A figure without a usable chest, or one facing straight up or down, has no plan direction;
    // it walks towards +Z.
    if (!vec3_normalize(forward)) forward = {0, 0, 1};
    const auto length = static_cast<float>(gait_step_length(figure_payload(figure)));
    Vec3 step;
    vec3_scale(forward, length, step);
    for (GaitFrame& f : frames) vec3_mul(f.shift, step, f.shift);
}

void gait_turn_steps(GaitFrames& frames, double degrees) {
    Matrix4 turn;
    matrix_rotation_y(degrees, turn);
    for (GaitFrame& f : frames) point_transform(f.shift, turn);
}

void gait_apply_frame(ObjectRecord& figure, const GaitFrame& frame) {
    RotateJointOptions quiet;
    quiet.quiet = true;
    for (int piece = 0; piece < kMajorPieceCount; ++piece) {
        // One axis per call keeps the X, Y, Z order, which matters because turns about different
        // axes do not commute.
        const Vec3& t = frame.turn[std::size_t(piece)];
        if (t.x != 0) figure_rotate_joint(figure, piece, {t.x, 0, 0}, quiet);
        if (t.y != 0) figure_rotate_joint(figure, piece, {0, t.y, 0}, quiet);
        if (t.z != 0) figure_rotate_joint(figure, piece, {0, 0, t.z}, quiet);
    }
    figure_move_by(figure, frame.shift, true);
}

Vec3 figure_forward(ObjectRecord& figure) {
    Vec3 a, b, c;
    if (!segment_vertex(figure, kChest, kChestLeftShoulder, a) ||
        !segment_vertex(figure, kChest, kChestRightShoulder, b) || !segment_vertex(figure, kChest, kChestNeckBase, c))
        return {};
    // Shoulders at (1,0,0) and (-1,0,0) with the neck base at (0,1,0) give (2,0,0) x (1,1,0) =
    // (0,0,2), which is +Z. Swapping the operands would point backwards. The length is not 1.
    Vec3 ab, cb, forward;
    vec3_sub(a, b, ab);
    vec3_sub(c, b, cb);
    vec3_cross(ab, cb, forward);
    return forward;
}

double figure_heading(ObjectRecord& figure) {
    Vec3 forward = figure_forward(figure);
    forward.y = 0;
    if (std::hypot(forward.x, forward.z) < kMinPlanLength) return 0;
    const double angle = angle_at_vertex({0, 0, 1}, {0, 0, 0}, forward);
    // The angle itself carries no sign; X supplies it, so facing +X gives 90 and facing -X gives
    // -90.
    return forward.x < 0 ? -angle : angle;
}

bool figure_stand_keep_heading(FigureContext& ctx, ObjectRecord& figure) {
    // Read before the reset, which replaces the pose the heading is taken from.
    const double heading = figure_heading(figure);
    if (!figure_reset_shape(ctx, figure)) return false;
    RotateJointOptions quiet;
    quiet.quiet = true;
    figure_rotate_joint(figure, kWholeFigure, {0, heading, 0}, quiet);
    return true;
}

double walk_turn_angle(const Vec3& d1, const Vec3& d2) {
    const double l1 = std::max<double>(std::hypot(d1.x, d1.z), kMinPlanLength);
    const double l2 = std::max<double>(std::hypot(d2.x, d2.z), kMinPlanLength);
    // Rounding can push the quotient just past 1, where acos has no value.
    const double cosine = std::clamp((double(d1.x) * d2.x + double(d1.z) * d2.z) / l1 / l2, -1.0, 1.0);
    const double angle = std::acos(cosine) * kDegreesPerRadian;
    // From +Z to +X the cross term is 1 and the turn is +90; the other way round it is -90.
    return double(d1.z) * d2.x - double(d1.x) * d2.z < 0 ? -angle : angle;
}

bool gait_watch_point(ObjectRecord& figure, int frame, Vec3& out) {
    if (frame == 0) return segment_vertex(figure, kLeftFoot, foot_watch_vertex(figure_payload(figure).body_kind), out);
    const int palm = frame == 3 || frame == 4 ? kRightPalm : kLeftPalm;
    return segment_vertex(figure, palm, kPalmWatchVertex, out);
}

bool gait_load(const std::filesystem::path& data_dir, GaitFrames& frames, std::string& error) {
    const DataResult r = gait_read(data_dir / "walk.dat", frames);
    if (!r.ok) error = r.message;
    return r.ok;
}

}  // namespace fg
