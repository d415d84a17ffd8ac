#pragma once
// Gaussian elimination with partial pivoting for systems of up to 4 unknowns.

#include <array>
#include <span>

namespace fg {

using MatrixRow = std::array<float, 4>;

// Pivots below this magnitude count as zero.
inline constexpr float kPivotTolerance = 1e-12f;

// Solves rows·x = b for n unknowns (1 ≤ n ≤ 4). rows and b are overwritten.
// Among pivots of equal magnitude the later row wins; an unknown whose pivot
// vanished is set to 0.
void solve_linear_system(int n, std::span<MatrixRow> rows, std::span<float> b, std::span<float> x);

}  // namespace fg
