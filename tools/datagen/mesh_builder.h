#pragma once
// Building blocks of the procedural body meshes: a mesh of points in
// centimetres with triangles and quadrilaterals, lofts of sections along an
// axis closed by domes, and the simple solids the body styles are made of.
// Every solid is closed and wound counter-clockwise seen from outside.

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "population.h"

namespace fg::datagen {

inline Vec3d operator+(Vec3d a, Vec3d b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3d operator-(Vec3d a, Vec3d b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3d operator*(Vec3d a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double dot(Vec3d a, Vec3d b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3d cross(Vec3d a, Vec3d b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double length(Vec3d a) { return std::sqrt(dot(a, a)); }
inline Vec3d normalized(Vec3d a) { return a * (1.0 / length(a)); }
inline Vec3d lerp(Vec3d a, Vec3d b, double t) { return a + (b - a) * t; }
inline Vec3d mirror_x(Vec3d a) { return {-a.x, a.y, a.z}; }

inline constexpr double degrees = 0.017453292519943295;

struct Mesh {
    std::vector<Vec3d> points;
    std::vector<std::array<int, 4>> faces;  // a triangle repeats its last index
};

int mesh_point(Mesh& m, Vec3d p);
// Adds the polygon a-b-c(-d), dropping repeated corners (a quad whose two
// corners meet at a pole becomes a triangle).
void mesh_face(Mesh& m, int a, int b, int c, int d);
void mesh_append(Mesh& to, const Mesh& from);
// The mirror image in the plane x = 0, wound the other way so it stays outward.
Mesh mesh_mirrored(const Mesh& m);
void mesh_transform(Mesh& m, const std::function<Vec3d(Vec3d)>& f);

// A loft: rings of points around an axis, closed at both ends by domes.
// Ring k lies at axis(t_k); its points are axis + u*s[0] + v*s[1] with
// s = section(t, angle), angle running once round from u towards v.
struct Loft {
    std::function<Vec3d(double t)> axis;
    Vec3d u, v;  // the section's two directions
    std::vector<double> ts;
    int segments = 12;
    std::function<std::array<double, 2>(double t, double angle)> section;
    // Depth of the dome that closes each end, along the axis beyond the
    // first and last ring (0 gives a flat end).
    double start_dome = 0, end_dome = 0;
    int dome_rings = 3;
    double angle0 = 0;  // angle of a ring's first point
};
Mesh loft_build(const Loft& loft);

// Evenly spaced parameters from a to b, n rings.
std::vector<double> loft_range(double a, double b, int n);

// Radius of the superellipse |x/a|^n + |y/b|^n = 1 in the direction `angle`.
double superellipse_radius(double a, double b, double n, double angle);

// A smooth profile through keys of several values at increasing t
// (Catmull-Rom; constant beyond the ends).
struct ProfileKey {
    double t;
    std::vector<double> values;
};
std::vector<double> profile_at(const std::vector<ProfileKey>& keys, double t);

// A Gaussian bump on a loft's radius at (t, angle).
struct Bump {
    double t, angle, amplitude, sigma_t, sigma_angle;  // angles in radians
};
double bumps_at(const std::vector<Bump>& bumps, double t, double angle);

// Solids.
Mesh ellipsoid(Vec3d centre, Vec3d radii, int rings, int segments);
Mesh sphere(Vec3d centre, double radius, int rings, int segments);
Mesh box(Vec3d lo, Vec3d hi);
// A prism or cylinder of `sides` sides between two points, its first side
// facing `up` (any direction not along the axis).
Mesh cylinder(Vec3d a, Vec3d b, double radius, int sides, Vec3d up = {0, 0, 1});
// A capsule: a cylinder with half-sphere ends reaching r beyond a and b.
Mesh capsule(Vec3d a, Vec3d b, double ra, double rb, int sides, int rings);
// A tube of a circle swept along a path; a closed path gives a ring.
Mesh tube(const std::vector<Vec3d>& path, double radius, int sides, bool closed);

// Two directions perpendicular to `axis`, the first as close to `hint` as possible.
std::array<Vec3d, 2> frame_around(Vec3d axis, Vec3d hint);

}  // namespace fg::datagen
