#pragma once
// The segment mass model ("antro1.dat"): 16 relative densities, then the
// volume regressions and the three inertia regressions of the 16 major
// pieces, as little-endian 32-bit floats (832 bytes).

#include <array>
#include <filesystem>

#include "base/piece_counts.h"
#include "datafiles/data_text.h"

namespace fg {

struct SegmentRegression {
    float alpha = 0, beta = 0, gamma = 0;  // alpha*H(cm) + beta*W(lb) + gamma

    double at(double stature_cm, double mass_kg) const { return alpha * stature_cm + beta * mass_kg * 2.2046 + gamma; }
};

struct MassModelData {
    std::array<float, kMajorPieceCount> density{};
    std::array<SegmentRegression, kMajorPieceCount> volume{};
    std::array<std::array<SegmentRegression, kMajorPieceCount>, 3> inertia{};  // Ix, Iy, Iz; times 0.001 gives kg cm2
};

inline constexpr std::size_t kMassModelFileSize = 832;

// Refuses a file of any other size, with a non-finite value or a density
// that is not positive.
DataResult mass_model_read(const std::filesystem::path& path, MassModelData& out);

}  // namespace fg
