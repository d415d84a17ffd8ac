#pragma once
// Measuring a lift posture from a figure: where its feet stand, where its
// hands hold the load, and how far its hands are turned from its feet.

#include <optional>

#include "drawing/drawing.h"
#include "geometry/vec3.h"
#include "lifting/lifting_equation.h"

namespace fg {

// The figure the lifting tool measures: the first selected figure of the
// list, else the figure of the first selected body piece, else the first
// figure; none without a figure.
ObjectRecord* lift_figure_choose(const Drawing& drawing);

struct LiftPosture {
    Vec3 feet;                   // midway between the feet's floor points, inches
    Vec3 hands;                  // the load's centre: midway between the two hands, inches
    double h = 0, v = 0, a = 0;  // in the task's length unit and degrees
};

// H is the horizontal distance from feet to hands, raised to the equation's
// lower bound; V the height of the hands above the feet; A the angle
// between the line across the hands and the line across the feet, turned
// about the vertical (0 facing the feet, up to 180). None when the figure
// is incomplete.
std::optional<LiftPosture> lift_posture_measure(ObjectRecord& figure, LiftUnits units);

// Measures the chosen figure into the task at `end` and recomputes FM and CM
// at both ends (both depend on V). False, the task unchanged, without a
// figure to measure.
bool capture_lift_posture(const Drawing& drawing, LiftingTask& task, LiftEnd end);

}  // namespace fg
