#pragma once
// Perspective projection of the look-at views (CAMERA, HUMAN): view-space
// points are turned into eye space, clipped against the four side planes of
// the viewing pyramid (so nothing behind the eye is ever projected through
// it) and divided by their depth. At the target's depth the result agrees
// with the parallel projection of the same view.

#include <span>
#include <vector>

#include "geometry/vec3.h"
#include "platform/types.h"
#include "view/view.h"

namespace fg {

// Eye-space point: x, y scaled so that the pyramid's side planes are
// |x| = z and |y| = z; z is the depth in front of the eye.
using EyePoint = Vec3;

// Sutherland-Hodgman clipping of a closed polygon (or, with two points, a
// segment) against y >= -z, y <= z, x >= -z, x <= z. Returns the clipped
// points; empty when nothing is left.
std::vector<EyePoint> frustum_clip(std::span<const EyePoint> points);

// Projects a closed polygon or a segment of view-space points in a look-at
// view; `out` is empty when the shape lies outside the field of view.
void perspective_project(const View& v, std::span<const Vec3> points, std::vector<ScreenPoint>& out);
// The same, also giving each point's view-space depth (z, larger nearer the
// viewer), for renderers that test depth.
void perspective_project_depth(const View& v, std::span<const Vec3> points, std::vector<ScreenPoint>& out,
                               std::vector<float>& depths);

// Projects view-space points: in perspective in a look-at view (which may
// change their number) unless force_parallel, otherwise point by point.
void project_points(const View& v, std::span<const Vec3> points, std::vector<ScreenPoint>& out,
                    bool force_parallel = false);

}  // namespace fg
