#pragma once
// The flat shapes the drawing tools make, as point lists in the
// coordinates of the view they were drawn in. The same generators give the
// outline a rubber band shows while the shape is drawn.

#include <optional>

#include "drawing/object_record.h"
#include "model/modelling_settings.h"

namespace fg {

// Open, two points.
FlatShapePayload line_build(const Vec3& p0, const Vec3& p1);

// Closed, four corners; with `square` the corner q is first moved so that
// the sides are equal (keeping the larger side and p's plane).
FlatShapePayload rectangle_build(const Vec3& p, const Vec3& q, bool square);

// Closed, n points (at least 3). Two-point mode: p0 and p1 span the
// ellipse's box. Three-point mode: p0-p1 is one axis, p2 sets the other.
// With `circle`: two-point mode turns p1 about the centre p0 (the regular
// polygon), three-point mode goes through p0, p1 and p2.
FlatShapePayload ellipse_build(const Vec3& p0, const Vec3& p1, const Vec3& p2, int n, EllipseMode mode, bool circle);

// Open, n + 1 points. Centre-start-end: counter-clockwise from p1 to the
// direction of p2 about p0. Start-middle-end: through the three points;
// three points on one line give the straight line p0-p2.
FlatShapePayload arc_build(const Vec3& p0, const Vec3& p1, const Vec3& p2, int n, ArcMode mode);

// Open, n + 1 points of the cubic from anchor p0 (control p1) to anchor p2
// (control p3).
FlatShapePayload curve_build(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, int n);

}  // namespace fg
