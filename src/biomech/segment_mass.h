#pragma once
// Volume, mass and moments of inertia of the sixteen major pieces, from the
// figure's stature and body mass and the mass model file of its sex.

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

#include "biomech/body_geometry.h"
#include "datafiles/mass_model_data.h"

namespace fg {

struct SegmentMassProperties {
    double volume_cm3 = 0;
    double mass_kg = 0;
    std::array<double, 3> inertia_kg_cm2{};  // about the piece's x, y, z axes
};

using SegmentMassTable = std::array<SegmentMassProperties, kMajorPieceCount>;

inline constexpr std::string_view kMaleMassModelFile = "antro1.dat";
inline constexpr std::string_view kFemaleMassModelFile = "antro1f.dat";

// The mass model file of a body kind: the male and the female human
// figures have one each; other styles have none.
std::optional<std::string_view> mass_model_file(int body_kind);

// Every piece's volume from its regression, its raw mass volume x density,
// and its mass the body mass times its share of the raw masses. Fails
// (MassDataUnfit) when a volume or the body mass is not positive.
BiomechFailure segment_masses_compute(const MassModelData& model, double stature_cm, double body_mass_kg,
                                      SegmentMassTable& out);

// Reads the figure's mass model file from the data directory and evaluates
// it for the figure's stature and mass.
BiomechFailure load_segment_mass_properties(const std::filesystem::path& data_dir, const BodyGeometry& body,
                                            SegmentMassTable& out);

}  // namespace fg
