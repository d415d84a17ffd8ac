#pragma once
// The solid primitives. Each builder takes the points a drawing tool placed,
// in the coordinates of the view they were placed in (x right, y up, z
// towards the viewer), and makes a mesh whose faces turn counter-clockwise
// seen from outside, the turn the renderer takes as a front face. A builder
// refuses (returns none) input it cannot make a solid of; it never makes a
// vertex that is not a finite number.

#include <optional>

#include "drawing/object_record.h"
#include "model/modelling_settings.h"

namespace fg {

// Facets of a dome, whatever the facets setting.
inline constexpr int kDomeSegments = 16;

// Opposite corners. The corners are taken in whichever order keeps the
// faces turning outwards.
MeshPayload box_build(const Vec3& p, const Vec3& q);

// Centre and a point on the surface; `facets` rounded up to an even count of
// segments around (at least 4).
MeshPayload sphere_build(const Vec3& centre, const Vec3& on_surface, int facets);

// A partial sphere of 16 segments, closed by a cut face: centre and a point
// whose direction from the centre sets how far down the cut lies.
MeshPayload dome_build(const Vec3& centre, const Vec3& cut_point);

// An orthonormal frame across an axis, chosen from the axis alone so that
// it works for every direction (the world axis least aligned with it is
// crossed with it): a along the axis, u where the rings start, w = a x u.
// None when the axis has no length.
struct AxisFrame {
    double a[3], u[3], w[3];
};
std::optional<AxisFrame> axis_frame(const Vec3& p0, const Vec3& p1);

// A cone (or a solid cylinder, r1 = r2) about the axis p0-p1 with `sides`
// sides. None when the axis has no length.
std::optional<MeshPayload> cone_build(const Vec3& p0, const Vec3& p1, double r1, double r2, int sides, CapChoice caps);

// A tube about the axis p0-p1 between two radii (taken in either order).
// None when the axis has no length.
std::optional<MeshPayload> hollow_cylinder_build(const Vec3& p0, const Vec3& p1, double r1, double r2, int facets);

// A grid of u x v quads spanning the four corners p0, p1, p2, p3 (rows run
// from the edge p0-p1 to the edge p3-p2). None when a density is 0.
std::optional<MeshPayload> surface_build(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, int u, int v);

// A torus in the view plane: centre, a point on the centre circle, a point on
// the tube; swept from start to end degrees. None when the tube is wider
// than the ring or the sweep is nothing.
std::optional<MeshPayload> torus_build(const Vec3& centre, const Vec3& on_ring, const Vec3& on_tube, double start,
                                       double end, CapChoice caps, int facets);

// A slice of a cylinder standing along the view's z axis: centre, the
// radius and start angle from p1, the end angle from p2, the height from p3
// (downwards when `downward`).
MeshPayload wedge_build(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, bool downward, int facets);

// The counts the builders above promise, for callers that size ahead and
// for tests.
int sphere_segments(int facets);

}  // namespace fg
