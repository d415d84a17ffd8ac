/*
 * Plays a repeating gait on a figure, either on the spot under key control or leg by leg along a
 * path. Both walks load the gait and stand the figure up first, then apply one frame at a time,
 * report it through the hooks, and stand the figure again at the end. The gait frames are a
 * working copy for one walk, scaled to the figure and turned whenever the figure turns.
 */
#include "motion/walk.h"

#include <cmath>
#include <vector>

#include "figure/figure.h"
#include "figure/joints.h"
#include "figure/pieces.h"

namespace fg {

namespace {

bool asked(const std::function<bool()>& f) { return f && f(); }

// Tests the watch point of the frame about to be applied; a figure that yields no such point
// counts as out of view, which ends the walk.
bool shows(const WalkHooks& hooks, ObjectRecord& figure, int frame) {
    if (!hooks.in_view) return true;
    Vec3 p;
    return gait_watch_point(figure, frame, p) && hooks.in_view(p);
}

void frame_done(const WalkHooks& hooks, WalkFrame what) {
    if (hooks.frame_done) hooks.frame_done(what);
}

WalkFrame gait_frame_kind(int frame) { return gait_frame_counts_as_step(frame) ? WalkFrame::Step : WalkFrame::BetweenSteps; }

// The figure and the gait's steps must turn by the same angle, or the steps would keep the old
// heading.
void turn_figure(ObjectRecord& figure, GaitFrames& frames, double degrees) {
    RotateJointOptions quiet;
    quiet.quiet = true;
    figure_rotate_joint(figure, kWholeFigure, {0, degrees, 0}, quiet);
    gait_turn_steps(frames, degrees);
}

// Stands the figure up for walking and makes its gait; false when it cannot.
bool walk_begin(FigureContext& ctx, ObjectRecord& figure, GaitFrames& frames, const WalkHooks& hooks) {
    std::string error;
    // Loading comes before standing up, so an unreadable gait leaves the figure's pose untouched.
    if (!gait_load(ctx.data_dir, frames, error)) return false;
    if (!figure_stand_keep_heading(ctx, figure)) return false;
    frame_done(hooks, WalkFrame::Standing);
    gait_scale_steps(figure, frames);
    return true;
}

void walk_end(FigureContext& ctx, ObjectRecord& figure, const WalkHooks& hooks) {
    figure_stand_keep_heading(ctx, figure);
    frame_done(hooks, WalkFrame::Standing);
}

void set_over(ObjectRecord& figure, const Vec3& target) {
    const Vec3 offset{target.x - figure.ref_point.x, 0, target.z - figure.ref_point.z};
    figure_move_by(figure, offset, true);
}

}  // namespace

WalkResult walk_free(FigureContext& ctx, ObjectRecord& figure, const WalkHooks& hooks) {
    WalkResult result;
    if (hooks.turn_requested) hooks.turn_requested();  // forget arrows pressed before the walk
    if (!shows(hooks, figure, 0)) return result;
    GaitFrames frames;
    if (!walk_begin(ctx, figure, frames, hooks)) return result;
    result.walked = true;
    int frame = 0;
    bool stop = false;
    while (!stop) {
        if (!shows(hooks, figure, frame)) break;
        // The answer is tested only at the top of the loop, so the frame or turn of this pass is
        // still carried out and drawn.
        stop = asked(hooks.stop_requested);
        const TurnKey turn = hooks.turn_requested ? hooks.turn_requested() : TurnKey::None;
        if (turn != TurnKey::None) {
            turn_figure(figure, frames, turn == TurnKey::Left ? -kWalkKeyTurnDegrees : kWalkKeyTurnDegrees);
            ++result.turns;
            frame_done(hooks, WalkFrame::Turn);
            // Skips the frame advance, so the gait resumes at the same frame after the turn.
            continue;
        }
        gait_apply_frame(figure, frames[std::size_t(frame)]);
        ++result.frames;
        if (gait_frame_counts_as_step(frame)) ++result.steps;
        frame_done(hooks, gait_frame_kind(frame));
        frame = gait_frame_after(frame);
    }
    walk_end(ctx, figure, hooks);
    return result;
}

void walk_path_start(ObjectRecord& figure, Vec3& first, Vec3& second) {
    first = figure.ref_point;
    Vec3 forward = figure_forward(figure);
    forward.y = 0;
    // A figure facing straight up or down has no heading in plan; +z stands in so that the second
    // vertex differs from the first.
    if (!vec3_normalize(forward)) forward = {0, 0, 1};
    vec3_add(first, forward, second);
}

WalkResult walk_on_path(FigureContext& ctx, ObjectRecord& figure, std::span<const Vec3> path,
                        const WalkHooks& hooks) {
    WalkResult result;
    GaitFrames frames;
    if (!walk_begin(ctx, figure, frames, hooks)) return result;
    result.walked = true;
    std::vector<Vec3> p(path.begin(), path.end());
    for (Vec3& v : p) v.y = 0;
    const double step = gait_step_length(figure_payload(figure));
    int frame = 0;
    bool stop = false;
    // Each leg needs three points, the first two giving the present heading. Four points give two
    // legs; fewer than three give none, and the figure just stands.
    for (std::size_t j = 0; j + 2 < p.size() && !stop; ++j) {
        Vec3 d1, d2;
        vec3_sub(p[j + 1], p[j], d1);
        vec3_sub(p[j + 2], p[j + 1], d2);
        turn_figure(figure, frames, walk_turn_angle(d1, d2));
        frame_done(hooks, WalkFrame::Turn);
        const double length = std::hypot(d2.x, d2.z);
        // With a step of 30 and a leg of 100 this gives 3 steps; set_over closes the remaining 10.
        // A zero step length walks no frames.
        const int steps = step > 0 ? int(length / step) : 0;
        // Only frames that count as steps advance k, so the in-between frames are drawn without
        // using up the leg. The frame number carries over into the next leg.
        for (int k = 0; k < steps && !stop;) {
            if (asked(hooks.stop_requested)) stop = true;
            if (gait_frame_counts_as_step(frame)) {
                ++k;
                ++result.steps;
            }
            gait_apply_frame(figure, frames[std::size_t(frame)]);
            ++result.frames;
            frame_done(hooks, gait_frame_kind(frame));
            frame = gait_frame_after(frame);
        }
        // A stopped figure stays where it is instead of jumping to the vertex.
        if (!stop) set_over(figure, p[j + 2]);
    }
    walk_end(ctx, figure, hooks);
    return result;
}

}  // namespace fg
