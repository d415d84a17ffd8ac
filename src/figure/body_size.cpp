#include "figure/body_size.h"

#include <algorithm>
#include <cmath>

#include "datafiles/population_data.h"
#include "figure/figure.h"
#include "figure/pieces.h"

namespace fg {

bool population_record_read(const FigureContext& ctx, Sex sex, int population, int size_index, PopulationRecord& out) {
    const std::string_view file = population_file_name(sex, population);
    std::error_code ec;
    const auto path = ctx.data_dir / std::string(file);
    if (file.empty() || size_index < 0 || size_index >= kPopulationRecordCount ||
        !std::filesystem::is_regular_file(path, ec)) {
        figure_report(ctx, kMsgNoScaleData);
        return false;
    }
    std::array<PopulationData, kPopulationRecordCount> records;
    const DataResult read = population_file_read(path, records);
    if (!read.ok) {
        figure_report(ctx, std::string(kMsgNoScaleData) + "\n" + read.message);
        return false;
    }
    const PopulationData& r = records[std::size_t(size_index)];
    out.stature_cm = r.stature_cm;
    out.body_mass_kg = r.body_mass_kg;
    out.scale = r.scale;
    return true;
}

bool figure_fill_description(const FigureContext& ctx, FigurePayload& p, Sex sex, int population, int size_index,
                             BodyType body_type, RangeMode range_mode, SizeMode size_mode) {
    const float factor = body_type_factor(sex, body_type);
    PopulationRecord record;
    if (!population_record_read(ctx, sex, population, size_index, record)) return false;
    p.body_mass_kg = float(double(record.body_mass_kg) * factor);
    p.stature_cm = record.stature_cm;
    p.sex = sex;
    p.population = std::uint8_t(population);
    p.body_type = body_type;
    p.percentile = percentile_of_index(size_index);
    p.reserved_points = {};
    p.body_modes = figure_body_modes(range_mode, size_mode);
    p.overlays = 0;
    p.reserved_i0 = p.reserved_i1 = 0;
    p.reserved_v0 = p.reserved_v1 = Vec3{};
    matrix_identity(p.figure_matrix);
    if (size_mode != SizeMode::Population) {
        const FigurePayload& t = ctx.custom_template;
        p.population_scale = t.population_scale;
        p.custom_scale = t.custom_scale;
        p.stature_cm = t.stature_cm;
        p.body_mass_kg = t.body_mass_kg;
        return true;
    }
    for (std::size_t i = 0; i < kMajorPieceCount; ++i) {
        const Vec3& s = record.scale[i];
        p.population_scale[i] = Vec3{float(double(s.x) * factor), s.y, float(double(s.z) * factor)};
        p.custom_scale[i] = Vec3{1, 1, 1};
    }
    return true;
}

bool relative_population_factors(const FigureContext& ctx, Sex sex, int population, int size_index, BodyType body_type,
                                 const FigurePayload& p, std::array<Vec3, kMajorPieceCount>& out) {
    const double factor = body_type_factor(sex, body_type);
    PopulationRecord record;
    if (!population_record_read(ctx, sex, population, size_index, record)) return false;
    for (std::size_t i = 0; i < kMajorPieceCount; ++i) {
        const Vec3& s = record.scale[i];
        const Vec3& pf = p.population_scale[i];
        const Vec3& q = p.custom_scale[i];
        out[i] = Vec3{float(s.x * factor / (double(q.x) * pf.x)), float(double(s.y) / (double(q.y) * pf.y)),
                      float(s.z * factor / (double(q.z) * pf.z))};
    }
    return true;
}

BodyDimensions body_piece_dimensions(const FigurePayload& p, bool imperial) {
    BodyDimensions dims{};
    const double unit = imperial ? kCmPerInch : 1.0;
    for (int i = 0; i < kMajorPieceCount; ++i) {
        const PieceDimensions base = base_piece_dimensions(p.sex, i);
        const Vec3& pf = p.population_scale[std::size_t(i)];
        const Vec3& q = p.custom_scale[std::size_t(i)];
        dims[std::size_t(3 * i)] = float(double(base.x) * pf.x * q.x / unit);
        dims[std::size_t(3 * i + 1)] = float(double(base.y) * pf.y * q.y / unit);
        dims[std::size_t(3 * i + 2)] = float(double(base.z) * pf.z * q.z / unit);
    }
    return dims;
}

float body_height_of(const BodyDimensions& d) {
    auto len = [&](int piece) { return double(d[std::size_t(3 * piece + 1)]); };
    const double left = len(kLeftLeg) + len(kLeftLowerLeg) + len(kLeftFoot);
    const double right = len(kRightLeg) + len(kRightLowerLeg) + len(kRightFoot);
    return float(len(kHead) + len(kNeck) + len(kChest) + len(kAbdomen) + std::max(left, right));
}

float body_weight_shown(const FigurePayload& p, bool imperial) {
    return imperial ? float(double(p.body_mass_kg) * kLbPerKg) : p.body_mass_kg;
}

bool custom_from_selection(FigureContext& ctx, const BodySelection& s) {
    FigurePayload t;
    if (!figure_fill_description(ctx, t, s.sex, s.population, s.size_index, s.body_type, s.range_mode,
                                 SizeMode::Population))
        return false;
    ctx.custom_template = t;
    return true;
}

void custom_from_dimensions(FigureContext& ctx, const BodyDimensions& dims, float weight, bool imperial) {
    FigurePayload& t = ctx.custom_template;
    const double u = imperial ? kCmPerInch : 1.0;
    t.body_mass_kg = float(double(weight) / (imperial ? kLbPerKg : 1.0));
    t.stature_cm = float(double(body_height_of(dims)) * u);
    for (int i = 0; i < kMajorPieceCount; ++i) {
        const PieceDimensions base = base_piece_dimensions(t.sex, i);
        t.population_scale[std::size_t(i)] =
            Vec3{float(dims[std::size_t(3 * i)] * u / base.x), float(dims[std::size_t(3 * i + 1)] * u / base.y),
                 float(dims[std::size_t(3 * i + 2)] * u / base.z)};
        t.custom_scale[std::size_t(i)] = Vec3{1, 1, 1};
    }
}

void custom_from_height_weight(FigureContext& ctx, float height, float weight, bool imperial) {
    FigurePayload& t = ctx.custom_template;
    double h = height, w = weight;
    if (imperial) {
        h *= kCmPerInch;
        w /= kLbPerKg;
    }
    t.stature_cm = float(h);
    t.body_mass_kg = float(w);
    t.sex = Sex::Male;  // the automatic size always builds a man
    // Relative to a man of 174.8 cm and 78 kg (1/174.8 and 1/78 written out).
    const float sy = float(h * 0.005720824);
    const float sxz = float(std::sqrt(w * 174.8 / h * 0.012820513));
    for (int i = 0; i < kMajorPieceCount; ++i) {
        t.population_scale[std::size_t(i)] = Vec3{sxz, sy, sxz};
        t.custom_scale[std::size_t(i)] = Vec3{1, 1, 1};
    }
}

}  // namespace fg
