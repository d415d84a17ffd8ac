#include "geometry/linear_solve.h"

#include <cmath>
#include <utility>

namespace fg {

void solve_linear_system(int n, std::span<MatrixRow> rows, std::span<float> b, std::span<float> x) {
    if (n < 1 || n > 4 || rows.size() < std::size_t(n) || b.size() < std::size_t(n) || x.size() < std::size_t(n))
        return;

    // Row swaps exchange pointers only.
    MatrixRow* a[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int i = 0; i < n; ++i) a[i] = &rows[std::size_t(i)];

    for (int i = 0; i < n - 1; ++i) {
        float best = kPivotTolerance;
        int pivot = i;
        for (int j = i; j < n; ++j) {
            const float mag = std::fabs((*a[j])[i]);
            if (mag >= best) {
                best = mag;
                pivot = j;
            }
        }
        std::swap(a[i], a[pivot]);
        std::swap(b[std::size_t(i)], b[std::size_t(pivot)]);

        // No usable pivot: the column is already zero below, and dividing by
        // it would spread NaN into the other unknowns.
        if (std::fabs((*a[i])[i]) < kPivotTolerance) continue;

        for (int j = i + 1; j < n; ++j) {
            const double f = double((*a[j])[i]) / (*a[i])[i];
            (*a[j])[i] = static_cast<float>(f);
            for (int k = i + 1; k < n; ++k) (*a[j])[k] = static_cast<float>((*a[j])[k] - f * (*a[i])[k]);
            b[std::size_t(j)] = static_cast<float>(b[std::size_t(j)] - f * b[std::size_t(i)]);
        }
    }

    for (int i = n - 1; i >= 0; --i) {
        const float diag = (*a[i])[i];
        if (std::fabs(diag) > kPivotTolerance) {
            double sum = b[std::size_t(i)];
            for (int k = i + 1; k < n; ++k) sum -= double((*a[i])[k]) * x[std::size_t(k)];
            x[std::size_t(i)] = static_cast<float>(sum / diag);
        } else {
            x[std::size_t(i)] = 0.0f;
        }
    }
}

}  // namespace fg
