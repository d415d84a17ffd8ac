#pragma once
// 4x4 matrices for row vectors: p' = p·M, translation in the fourth row.
// A·B applies A first, then B. Angles are degrees.

#include <array>
#include <span>

#include "geometry/vec3.h"

namespace fg {

struct Matrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

void matrix_identity(Matrix4& M);
// P = A·B; P may be A or B.
void matrix_multiply(const Matrix4& A, const Matrix4& B, Matrix4& P);
void matrix_translation(const Vec3& t, Matrix4& M);
void matrix_scaling(const Vec3& s, Matrix4& M);
// p := p·M in place; the fourth column is ignored.
void point_transform(Vec3& p, const Matrix4& M);
// point_transform for every point, in one call.
void points_transform(std::span<Vec3> points, const Matrix4& M);

// Right-handed rotations about the world axes, counter-clockwise when the
// axis points at the viewer.
void matrix_rotation_x(double degrees, Matrix4& M);
void matrix_rotation_y(double degrees, Matrix4& M);
void matrix_rotation_z(double degrees, Matrix4& M);
// Rotation about the line p1→p2. When p1 and p2 coincide M is left exactly
// as the caller passed it.
void matrix_rotation_axis(double degrees, const Vec3& p1, const Vec3& p2, Matrix4& M);

// In-place inverse. A singular matrix gives zeros where a pivot vanished;
// it is never reported as a failure.
void matrix_invert(Matrix4& M);

}  // namespace fg
