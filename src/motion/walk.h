#pragma once
// A figure walking: on the spot under the keyboard's steering, or along a
// path drawn in plan. The loops run to the end inside the command; the
// caller's hooks draw each frame (and capture it when recording), tell when
// the user asks to stop or to turn, and whether a point is still in view.

#include <functional>
#include <span>

#include "motion/gait.h"
#include "platform/input_poll.h"

namespace fg {

inline constexpr double kWalkKeyTurnDegrees = 45.0;

// What a drawn frame of a walk shows.
enum class WalkFrame {
    Standing,      // stood up, at the start or the end
    Step,          // a gait frame that counts as a step
    BetweenSteps,  // gait frames 2 and 5
    Turn,          // turned on the spot
};

struct WalkHooks {
    // The figure moved: draw every view (and capture a frame when recording).
    std::function<void(WalkFrame)> frame_done;
    // Escape or the right mouse button held, or pressed since the last ask.
    std::function<bool()> stop_requested;
    // The left or right arrow key held, or pressed since the last ask.
    std::function<TurnKey()> turn_requested;
    // Whether a world point shows in the first view, asked before each gait
    // frame of a free walk (false ends it at once); empty: always.
    std::function<bool(const Vec3&)> in_view;
};

struct WalkResult {
    bool walked = false;  // false: the gait file could not be read or the figure is incomplete
    int frames = 0;       // gait frames applied
    int steps = 0;        // of them, those that count as steps
    int turns = 0;        // turns made on the spot
};

// Walks on the spot until the user stops it or the figure is about to leave
// the first view; left and right arrows turn it by 45 degrees. Ends standing
// in the reference pose, facing the way it last walked.
WalkResult walk_free(FigureContext& ctx, ObjectRecord& figure, const WalkHooks& hooks);

// Walks the path P0, P1, ... (P0 the figure's place, P1 a point ahead of it):
// at each vertex it turns toward the next, walks the whole steps that fit
// and is set onto the vertex. Stops early when the user asks. Ends standing.
WalkResult walk_on_path(FigureContext& ctx, ObjectRecord& figure, std::span<const Vec3> path,
                        const WalkHooks& hooks);

// The first two vertices of a path for a figure: its reference point and the
// point one inch ahead of it.
void walk_path_start(ObjectRecord& figure, Vec3& first, Vec3& second);

}  // namespace fg
