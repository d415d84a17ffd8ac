#include "biomech/segment_mass.h"

#include <cmath>
#include <string>

#include "figure/body_kind.h"

namespace fg {

namespace {

// The inertia regressions give a thousand times kg cm2.
constexpr double kInertiaRegressionScale = 0.001;

}  // namespace

std::optional<std::string_view> mass_model_file(int body_kind) {
    if (!body_kind_is_human(body_kind)) return std::nullopt;
    return body_kind_is_male(body_kind) ? kMaleMassModelFile : kFemaleMassModelFile;
}

BiomechFailure segment_masses_compute(const MassModelData& model, double stature_cm, double body_mass_kg,
                                      SegmentMassTable& out) {
    if (!(body_mass_kg > 0) || !std::isfinite(stature_cm)) return BiomechFailure::MassDataUnfit;
    SegmentMassTable table{};
    std::array<double, kMajorPieceCount> raw{};
    double raw_sum = 0;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const double volume = model.volume[k].at(stature_cm, body_mass_kg);
        if (!(volume > 0) || !std::isfinite(volume)) return BiomechFailure::MassDataUnfit;
        table[k].volume_cm3 = volume;
        raw[k] = volume * model.density[k];
        raw_sum += raw[k];
        for (std::size_t axis = 0; axis < 3; ++axis)
            table[k].inertia_kg_cm2[axis] =
                model.inertia[axis][k].at(stature_cm, body_mass_kg) * kInertiaRegressionScale;
    }
    if (!(raw_sum > 0) || !std::isfinite(raw_sum)) return BiomechFailure::MassDataUnfit;
    for (std::size_t k = 0; k < table.size(); ++k) table[k].mass_kg = body_mass_kg * raw[k] / raw_sum;
    out = table;
    return BiomechFailure::None;
}

BiomechFailure load_segment_mass_properties(const std::filesystem::path& data_dir, const BodyGeometry& body,
                                            SegmentMassTable& out) {
    const std::optional<std::string_view> file = mass_model_file(body.body_kind);
    if (!file) return BiomechFailure::NotHuman;
    MassModelData model;
    if (!mass_model_read(data_dir / std::string(*file), model).ok) return BiomechFailure::NoMassData;
    return segment_masses_compute(model, body.stature_cm, body.body_mass_kg, out);
}

}  // namespace fg
