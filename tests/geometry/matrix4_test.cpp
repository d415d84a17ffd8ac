#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "geometry/linear_solve.h"
#include "geometry/matrix4.h"

namespace fg {
namespace {

void expect_matrix_near(const Matrix4& a, const Matrix4& b, float tol) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], tol) << "element " << i << "," << j;
}

void expect_point_near(const Vec3& p, const Vec3& q, float tol) {
    EXPECT_NEAR(p.x, q.x, tol);
    EXPECT_NEAR(p.y, q.y, tol);
    EXPECT_NEAR(p.z, q.z, tol);
}

Matrix4 sample_matrix() {
    Matrix4 M;
    const float v[4][4] = {{2, 1, 0, 0}, {0.5f, 3, -1, 0}, {1, 0, 4, 0}, {7, -2, 5, 1}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) M.m[i][j] = v[i][j];
    return M;
}

struct RotationCase {
    const char* name;
    void (*make)(double, Matrix4&);
    Vec3 in;
    Vec3 out;  // after +90 degrees: counter-clockwise seen from the positive axis
};

TEST(Matrix4, AxisRotationsTurnCounterClockwise) {
    const RotationCase cases[] = {
        {"x", matrix_rotation_x, {0, 1, 0}, {0, 0, 1}},
        {"y", matrix_rotation_y, {0, 0, 1}, {1, 0, 0}},
        {"z", matrix_rotation_z, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix4 M;
        c.make(90, M);
        Vec3 p = c.in;
        point_transform(p, M);
        expect_point_near(p, c.out, 1e-5f);
    }
}

TEST(Matrix4, MultiplyAllowsOutputToAliasAnInput) {
    const Matrix4 A = sample_matrix();
    Matrix4 B;
    matrix_rotation_y(30, B);
    Matrix4 fresh;
    matrix_multiply(A, B, fresh);
    Matrix4 left = A;
    matrix_multiply(left, B, left);
    Matrix4 right = B;
    matrix_multiply(A, right, right);
    expect_matrix_near(left, fresh, 0);
    expect_matrix_near(right, fresh, 0);
}

TEST(Matrix4, ProductAppliesTheLeftMatrixFirst) {
    Matrix4 T, R, TR;
    matrix_translation({1, 0, 0}, T);
    matrix_rotation_z(90, R);
    matrix_multiply(T, R, TR);
    Vec3 p{0, 0, 0};
    point_transform(p, TR);  // moved to (1,0,0), then turned onto +y
    expect_point_near(p, {0, 1, 0}, 1e-5f);
}

TEST(Matrix4, RotationAboutAxisLeavesMatrixAloneWhenPointsCoincide) {
    Matrix4 M = sample_matrix();
    const Matrix4 before = M;
    matrix_rotation_axis(45, {1, 2, 3}, {1, 2, 3}, M);
    expect_matrix_near(M, before, 0);
}

TEST(Matrix4, RotationAboutAnOffsetAxisKeepsTheAxisFixed) {
    Matrix4 M;
    matrix_rotation_axis(90, {1, 1, 0}, {1, 1, 5}, M);
    Vec3 on_axis{1, 1, 2};
    point_transform(on_axis, M);
    expect_point_near(on_axis, {1, 1, 2}, 1e-5f);
    Vec3 p{2, 1, 0};  // one unit along +x from the axis turns to one unit along +y
    point_transform(p, M);
    expect_point_near(p, {1, 2, 0}, 1e-5f);
}

TEST(Matrix4, RotationAboutAxisAgreesWithTheAxisRotations) {
    Matrix4 about, rx;
    matrix_rotation_axis(37, {0, 0, 0}, {2, 0, 0}, about);
    matrix_rotation_x(37, rx);
    expect_matrix_near(about, rx, 1e-6f);
}

TEST(Matrix4, InverseOfTranslationIsTheOppositeTranslation) {
    Matrix4 M, expected;
    matrix_translation({3, -4, 5.5f}, M);
    matrix_translation({-3, 4, -5.5f}, expected);
    matrix_invert(M);
    expect_matrix_near(M, expected, 1e-6f);
}

TEST(Matrix4, InverseOfRotationIsItsTranspose) {
    Matrix4 M;
    matrix_rotation_axis(33, {0, 0, 0}, {1, 2, 3}, M);
    Matrix4 T;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) T.m[i][j] = M.m[j][i];
    matrix_invert(M);
    expect_matrix_near(M, T, 1e-6f);
}

TEST(Matrix4, InverseTimesMatrixIsIdentity) {
    Matrix4 M = sample_matrix();
    Matrix4 inv = M;
    matrix_invert(inv);
    Matrix4 P;
    matrix_multiply(M, inv, P);
    expect_matrix_near(P, Matrix4{}, 1e-5f);
}

TEST(Matrix4, SingularMatrixGivesFiniteZerosNotFailure) {
    Matrix4 M;
    matrix_scaling({1, 0, 2}, M);  // the y column is all zero
    matrix_invert(M);
    for (const auto& row : M.m)
        for (float v : row) EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(M.m[1][1], 0.0f);
    EXPECT_FLOAT_EQ(M.m[0][0], 1.0f);
    EXPECT_FLOAT_EQ(M.m[2][2], 0.5f);
}

TEST(LinearSolve, SolvesWithRowSwaps) {
    // The zero in the first pivot place forces a swap.
    std::array<MatrixRow, 3> rows{{{0, 2, 1, 0}, {1, 1, 1, 0}, {2, 1, -1, 0}}};
    std::array<float, 3> b{7, 6, 1};  // x = (1, 2, 3)
    std::array<float, 3> x{};
    solve_linear_system(3, rows, b, x);
    EXPECT_NEAR(x[0], 1, 1e-5);
    EXPECT_NEAR(x[1], 2, 1e-5);
    EXPECT_NEAR(x[2], 3, 1e-5);
}

TEST(LinearSolve, AmongEqualPivotsTheLaterRowWins) {
    std::array<MatrixRow, 2> rows{{{2, 1, 0, 0}, {-2, 3, 0, 0}}};
    std::array<float, 2> b{4, 4};
    std::array<float, 2> x{};
    solve_linear_system(2, rows, b, x);
    // Row 1 became the pivot, so row 0 was eliminated and holds the factor.
    EXPECT_EQ(rows[0][0], -1.0f);
    EXPECT_EQ(rows[1][0], -2.0f);
    EXPECT_NEAR(x[0], 1.0f, 1e-6);
    EXPECT_NEAR(x[1], 2.0f, 1e-6);
}

TEST(LinearSolve, VanishedPivotGivesZeroAndNoNaN) {
    std::array<MatrixRow, 3> rows{{{0, 1, 0, 0}, {0, 0, 2, 0}, {0, 3, 1, 0}}};
    std::array<float, 3> b{1, 2, 4};
    std::array<float, 3> x{9, 9, 9};
    solve_linear_system(3, rows, b, x);
    EXPECT_EQ(x[0], 0.0f);
    for (float v : x) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
}  // namespace fg
