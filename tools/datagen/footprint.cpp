#include "footprint.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "base/byte_writer.h"
#include "csv_table.h"

namespace fg::datagen {

namespace {

constexpr double pi = 3.14159265358979323846;

// Half-width of one side of the outline at distance z from the heel: a
// round heel, a straight run to the ball, an elliptical toe.
double side_half_width(double z, double length, double heel_radius, double ball_z, double ball_half) {
    if (z <= 0 || z >= length) return 0;
    if (z <= heel_radius) return std::sqrt(heel_radius * heel_radius - (heel_radius - z) * (heel_radius - z));
    if (z <= ball_z) return heel_radius + (ball_half - heel_radius) * (z - heel_radius) / (ball_z - heel_radius);
    const double u = (z - ball_z) / (length - ball_z);
    return ball_half * std::sqrt(1.0 - u * u);
}

}  // namespace

Footprints footprints_build(const Anthropometry& a, const std::filesystem::path& data_dir) {
    const CsvTable t = csv_read(data_dir / "foot_outline.csv");
    std::map<std::string, double> v;
    for (std::size_t r = 0; r < t.rows.size(); ++r) v[csv_text(t, r, "name")] = csv_number(t, r, "value");
    const double length = a.measure(true, "FOOT_LNTH").mean;
    const double breadth = a.measure(true, "FOOT_BRTH").mean;
    const double heel_radius = a.measure(true, "HEEL_BRTH").mean / 2.0;
    const double medial_ball_z = a.measure(true, "INSTEP_LNTH").mean;
    const double lateral_ball_z = v.at("lateral_ball_fraction") * length;
    const double medial_half = v.at("medial_share") * breadth;
    const double lateral_half = breadth - medial_half;
    if (lateral_ball_z <= heel_radius || medial_ball_z <= heel_radius)
        throw std::runtime_error(t.name + ": the ball lies inside the heel");

    // Right foot: the medial side is toward +X (the figure's left). Points
    // 1-13 run up the lateral side, 15-25 back down the medial side; the
    // cosine spacing puts more points round the heel and the toes.
    Footprints f;
    f.right[0] = {0, 0, 0};
    f.right[14] = {0, 0, length};
    for (int i = 1; i <= 13; ++i) {
        const double z = length * (1.0 - std::cos(pi * i / 14.0)) / 2.0;
        f.right[static_cast<std::size_t>(i)] = {-side_half_width(z, length, heel_radius, lateral_ball_z, lateral_half),
                                                0, z};
    }
    for (int j = 1; j <= 11; ++j) {
        const double z = length * (1.0 - std::cos(pi * (12 - j) / 12.0)) / 2.0;
        f.right[static_cast<std::size_t>(14 + j)] = {
            side_half_width(z, length, heel_radius, medial_ball_z, medial_half), 0, z};
    }
    for (std::size_t i = 0; i < 26; ++i) f.left[i] = {-f.right[i].x + 0.0, 0, f.right[i].z};
    return f;
}

std::string footprints_bytes(const Footprints& f) {
    ByteWriter w;
    for (const auto* side : {&f.right, &f.left})
        for (const Vec3d& p : *side) {
            w.f32(static_cast<float>(p.x));
            w.f32(static_cast<float>(p.y));
            w.f32(static_cast<float>(p.z));
        }
    const auto& b = w.bytes();
    return std::string(b.begin(), b.end());
}

}  // namespace fg::datagen
