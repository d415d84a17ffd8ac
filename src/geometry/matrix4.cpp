#include "geometry/matrix4.h"

#include <cmath>

#include "geometry/linear_solve.h"

namespace fg {

void matrix_identity(Matrix4& M) { M = Matrix4{}; }

void matrix_multiply(const Matrix4& A, const Matrix4& B, Matrix4& P) {
    const Matrix4 a = A;
    const Matrix4 b = B;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += double(a.m[i][k]) * b.m[k][j];
            P.m[i][j] = static_cast<float>(sum);
        }
    }
}

void matrix_translation(const Vec3& t, Matrix4& M) {
    M = Matrix4{};
    M.m[3][0] = t.x;
    M.m[3][1] = t.y;
    M.m[3][2] = t.z;
}

void matrix_scaling(const Vec3& s, Matrix4& M) {
    M = Matrix4{};
    M.m[0][0] = s.x;
    M.m[1][1] = s.y;
    M.m[2][2] = s.z;
}

void point_transform(Vec3& p, const Matrix4& M) {
    const double x = p.x;
    const double y = p.y;
    const double z = p.z;
    p.x = static_cast<float>(x * M.m[0][0] + y * M.m[1][0] + z * M.m[2][0] + M.m[3][0]);
    p.y = static_cast<float>(x * M.m[0][1] + y * M.m[1][1] + z * M.m[2][1] + M.m[3][1]);
    p.z = static_cast<float>(x * M.m[0][2] + y * M.m[1][2] + z * M.m[2][2] + M.m[3][2]);
}

void points_transform(std::span<Vec3> points, const Matrix4& M) {
    for (Vec3& p : points) point_transform(p, M);
}

namespace {

// Fills the four elements of a plane rotation between axes a and b.
void set_plane_rotation(double degrees, int a, int b, Matrix4& M) {
    const double rad = deg_to_rad(degrees);
    const auto co = static_cast<float>(std::cos(rad));
    const auto si = static_cast<float>(std::sin(rad));
    M = Matrix4{};
    M.m[a][a] = co;
    M.m[a][b] = si;
    M.m[b][a] = -si;
    M.m[b][b] = co;
}

}  // namespace

void matrix_rotation_x(double degrees, Matrix4& M) { set_plane_rotation(degrees, 1, 2, M); }

// About y the sine sits the other way round: m02 = -si, m20 = si.
void matrix_rotation_y(double degrees, Matrix4& M) { set_plane_rotation(degrees, 2, 0, M); }

void matrix_rotation_z(double degrees, Matrix4& M) { set_plane_rotation(degrees, 0, 1, M); }

void matrix_rotation_axis(double degrees, const Vec3& p1, const Vec3& p2, Matrix4& M) {
    Vec3 axis;
    vec3_sub(p2, p1, axis);
    if (!vec3_normalize(axis)) return;

    const double x = axis.x;
    const double y = axis.y;
    const double z = axis.z;
    const double rad = deg_to_rad(degrees);
    const double co = std::cos(rad);
    const double si = std::sin(rad);
    const double t = 1.0 - co;

    Matrix4 R;
    R.m[0][0] = static_cast<float>(x * x + co * (1.0 - x * x));
    R.m[0][1] = static_cast<float>(x * y * t + z * si);
    R.m[0][2] = static_cast<float>(x * z * t - y * si);
    R.m[1][0] = static_cast<float>(x * y * t - z * si);
    R.m[1][1] = static_cast<float>(y * y + co * (1.0 - y * y));
    R.m[1][2] = static_cast<float>(y * z * t + x * si);
    R.m[2][0] = static_cast<float>(x * z * t + y * si);
    R.m[2][1] = static_cast<float>(y * z * t - x * si);
    R.m[2][2] = static_cast<float>(z * z + co * (1.0 - z * z));

    const Vec3 minus_p1{-p1.x, -p1.y, -p1.z};
    Matrix4 to_origin;
    Matrix4 back;
    matrix_translation(minus_p1, to_origin);
    matrix_translation(p1, back);
    matrix_multiply(to_origin, R, M);
    matrix_multiply(M, back, M);
}

void matrix_invert(Matrix4& M) {
    Matrix4 result;
    for (int i = 0; i < 4; ++i) {
        std::array<MatrixRow, 4> rows{};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) rows[r][c] = M.m[r][c];
        std::array<float, 4> b{0, 0, 0, 0};
        b[i] = 1.0f;
        std::array<float, 4> u{};
        solve_linear_system(4, rows, b, u);
        for (int c = 0; c < 4; ++c) result.m[i][c] = u[c];
    }
    // Each solution is a column of the inverse but was stored as a row.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) M.m[r][c] = result.m[c][r];
}

}  // namespace fg
