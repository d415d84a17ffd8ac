#pragma once
// The geometry of hidden-line removal: triangles with their boxes and
// planes, edges with their 2-D lines, and the cutting of one edge by one
// triangle into the pieces the triangle leaves visible.
//
// Coordinates are view coordinates (x right, y up, larger z nearer the
// viewer); in a look-at view the converted coordinates of
// look_at_convert. Records keep 32-bit floats, as drawings do; the
// arithmetic runs in double and rounds once when a piece is stored.

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/vec3.h"
#include "view/look_at_projection.h"
#include "view/view.h"

namespace fg {

// The one tolerance of hidden-line removal.
inline constexpr double kHiddenTolerance = 0.001;

// -1 below -tolerance, +1 above +tolerance, 0 between.
inline int sign3(double x) { return x < -kHiddenTolerance ? -1 : (x > kHiddenTolerance ? 1 : 0); }

struct HiddenTriangle {
    Vec3 a, b, c;
    Vec3 min, max;  // the box of the three corners
    Vec3 normal;    // unit normal; nz is 0 for a triangle too small to hide anything
    float d = 0;    // normal . p + d = 0 on the plane
};

// A triangle with its box and plane.
HiddenTriangle hidden_triangle_make(const Vec3& a, const Vec3& b, const Vec3& c);

struct HiddenEdge {
    Vec3 p, q;
    // The edge's line in the x-y plane: ly x + lx y + lk = 0 (lz is its depth change).
    float ly = 0, lx = 0, lz = 0, lk = 0;
    // Where testing against the triangles continues (a piece goes on after
    // the triangle that cut it).
    std::uint32_t resume = 0;
};

// An edge from p to q with its line.
HiddenEdge hidden_edge_make(const Vec3& p, const Vec3& q);

enum class ClipOutcome {
    Unchanged,  // the triangle hides nothing of the edge
    Replaced,   // the edge gives way to the pieces appended (none: wholly hidden)
    Unresolved  // the edge pierces the plane but no piercing point was found
};

// Cuts the edge by the triangle, appending the visible pieces (resume 0)
// to `pieces` when the outcome is Replaced.
ClipOutcome clip_edge_by_triangle(const HiddenTriangle& triangle, const HiddenEdge& edge,
                                  std::vector<HiddenEdge>& pieces);

// Look-at views: view-space points into eye space (the first step of the
// perspective pipeline) and clipped eye-space points into the converted
// coordinates, whose parallel projection (view_project) draws the
// perspective picture and whose z grows towards the viewer (the eye at 0).
EyePoint look_at_eye(const View& view, const Vec3& p);
Vec3 look_at_convert(const View& view, const EyePoint& e);

// A segment in a look-at view: clipped as the closed polygon p, q, p and
// converted; false when nothing of it is in the field of view.
bool look_at_segment(const View& view, const Vec3& p, const Vec3& q, Vec3& out_p, Vec3& out_q);
// A triangle in a look-at view: false unless it stays a whole triangle
// (exactly three points after clipping) lying in front of the eye.
bool look_at_triangle(const View& view, const Vec3 (&corners)[3], Vec3 (&out)[3]);

}  // namespace fg
