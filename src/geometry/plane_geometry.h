#pragma once
// Angles, distances and plan (XY) constructions on points.

#include <vector>

#include "geometry/vec3.h"

namespace fg {

// Angle at q between the directions to p and to r, degrees in [0, 180].
double angle_at_vertex(const Vec3& p, const Vec3& q, const Vec3& r);
// Distance from p to the line through q and r.
double distance_point_line(const Vec3& p, const Vec3& q, const Vec3& r);
// The point of the line through a and b nearest to p.
void foot_of_perpendicular(const Vec3& p, const Vec3& a, const Vec3& b, Vec3& out);
// Centre of the circle through three points in plan. On failure (coincident
// or collinear points) out holds p1 and false is returned.
bool circle_centre_3points(const Vec3& p1, const Vec3& p2, const Vec3& p3, Vec3& out);

// Direction angle of a plan unit vector, counter-clockwise from +X, in [0, 360).
double plan_angle_of_unit(double x, double y);
// Plan direction angle from one point to another; 0 when they coincide in plan.
double plan_direction_angle(const Vec3& from, const Vec3& to);
// The same less 90 degrees, wrapped into [0, 360).
double plan_direction_angle_minus_90(const Vec3& from, const Vec3& to);

// p turned about the z axis through `centre` by `degrees` (counter-clockwise
// when positive); keeps p's z.
Vec3 plan_turned_point(const Vec3& centre, const Vec3& p, double degrees);
// Appends n points: `first` turned about the z axis through `centre` by
// k * sweep / steps degrees, k = 0..n-1 (counter-clockwise for a positive
// sweep); each keeps first's z.
void plan_turned_points(const Vec3& centre, const Vec3& first, double sweep, int steps, int n, std::vector<Vec3>& out);
// Degrees counter-clockwise about `centre` from the direction of `start` to
// that of `end`, in [0, 360).
double plan_sweep(const Vec3& centre, const Vec3& start, const Vec3& end);

}  // namespace fg
