#pragma once
// The segment mass model ("antro1.dat"): densities, volume regressions that
// give every piece a fixed fraction of the body mass, and inertia
// regressions fitted over every stature and mass the population files give.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "population.h"

namespace fg::datagen {

struct Regression {
    double alpha = 0, beta = 0, gamma = 0;  // alpha*H + beta*W_lb + gamma
};

struct MassModel {
    std::array<double, 16> density{};
    std::array<Regression, 16> volume{};
    std::array<std::array<Regression, 16>, 3> inertia{};  // Ix, Iy, Iz (x 0.001)
    std::array<double, 16> mass_fraction{};               // for reporting
    double worst_inertia_error = 0;                       // largest relative error of the fits over the samples
};

// One file per sex: "antro1.dat" from de Leva's male segments, "antro1f.dat"
// from his female ones.
MassModel mass_model_build(const Anthropometry& a, const std::vector<PopulationFile>& populations,
                           const std::filesystem::path& data_dir, bool male);

// Little-endian float layout of the file (832 bytes).
std::string mass_model_bytes(const MassModel& model);

}  // namespace fg::datagen
