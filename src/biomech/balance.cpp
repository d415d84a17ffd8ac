#include "biomech/balance.h"

#include <cmath>

#include "geometry/matrix4.h"

namespace fg {

namespace {

// Below this vertical force (N) the line of action runs (nearly) parallel
// to the floor: a centre of pressure would lie kilometres away or be NaN.
constexpr double kMinimumVerticalForce = 1e-6;

FootOutline footprint_place(const std::array<Vec3, kFootprintPoints>& shape, const FootSole& sole) {
    const Vec3& t0 = shape[0];
    const Vec3& t14 = shape[14];
    const double template_length = vec3_distance(t0, t14);
    const double foot_length = vec3_distance(sole.toe, sole.heel);
    // The reader refuses coinciding reference points; a zero here would be a
    // damaged figure, so the outline keeps the template's size.
    const double s = template_length > kLengthTolerance ? foot_length / template_length : 1.0;
    std::array<Vec3, kFootprintPoints> pts{};
    for (std::size_t i = 0; i < pts.size(); ++i) {
        pts[i] = {float(shape[i].x * s), float(shape[i].y * s), float(shape[i].z * s)};
        point_transform(pts[i], sole.matrix);
    }
    const SiVector shift{double(sole.heel.x) - pts[0].x, double(sole.heel.y) - pts[0].y,
                         double(sole.heel.z) - pts[0].z};
    FootOutline out{};
    for (std::size_t i = 0; i < pts.size(); ++i)
        out[i] = kMetresPerInch * (SiVector{pts[i].x, pts[i].y, pts[i].z} + shift);
    return out;
}

int side_of(const SiVector& p, const SiVector& a, const SiVector& b) {
    const double w = (b.z - p.z) * (a.x - p.x) - (b.x - p.x) * (a.z - p.z);
    return w >= 0 ? 1 : -1;
}

}  // namespace

SiVector body_centre_of_gravity(const SegmentMassTable& masses, const BodyGeometry& body) {
    SiVector sum;
    for (std::size_t k = 0; k < masses.size(); ++k) sum += masses[k].mass_kg * body.centre_of_mass[k];
    return (1.0 / body.body_mass_kg) * sum;
}

Resultant resultant_about_centre_of_gravity(const SegmentMassTable& masses, const BodyGeometry& body,
                                            const ExternalLoads& external, const GravityVector& gravity,
                                            const SiVector& centre_of_gravity) {
    Resultant r;
    for (std::size_t k = 0; k < masses.size(); ++k) {
        const SiVector q = external.force[k] + masses[k].mass_kg * gravity.g;
        r.force += q;
        r.moment += si_cross(body.centre_of_mass[k] - centre_of_gravity, q) + external.moment[k];
    }
    return r;
}

std::optional<SiVector> centre_of_pressure(const SiVector& total_force, const SiVector& moment_about_cg,
                                           const SiVector& centre_of_gravity) {
    if (!(std::abs(total_force.y) >= kMinimumVerticalForce)) return std::nullopt;
    const SiVector p{centre_of_gravity.x + moment_about_cg.z / total_force.y, 0.0,
                     centre_of_gravity.z - moment_about_cg.x / total_force.y};
    if (!std::isfinite(p.x) || !std::isfinite(p.z)) return std::nullopt;
    return p;
}

Footprints footprints_place(const FootprintTemplates& templates, const BodyGeometry& body) {
    return {footprint_place(templates.left, body.left_foot), footprint_place(templates.right, body.right_foot)};
}

BiomechFailure load_footprints(const std::filesystem::path& data_dir, ObjectRecord& figure, Footprints& out) {
    BodyGeometry body;
    if (const BiomechFailure f = body_geometry_read(figure, body); f != BiomechFailure::None) return f;
    FootprintTemplates templates;
    if (!footprints_read(data_dir / "footprn2.dat", templates).ok) return BiomechFailure::NoFootprintData;
    out = footprints_place(templates, body);
    return BiomechFailure::None;
}

bool inside_support_both(const SiVector& point, const FootOutline& left, const FootOutline& right) {
    std::array<SiVector, 2 * kFootprintPoints> all{};
    std::copy(left.begin(), left.end(), all.begin());
    std::copy(right.begin(), right.end(), all.begin() + kFootprintPoints);
    for (std::size_t a = 0; a < all.size(); ++a) {
        bool changed = false;
        int previous = 0;
        for (std::size_t b = 0; b < all.size() && !changed; ++b) {
            if (b == a) continue;
            const int w = side_of(point, all[a], all[b]);
            changed = previous != 0 && w != previous;
            previous = w;
        }
        if (!changed) return false;
    }
    return true;
}

Balance balance_of(const BiomechModel& m, const FootprintTemplates& templates, const GravityVector& gravity) {
    Balance b;
    b.body_mass_kg = m.body.body_mass_kg;
    b.centre_of_gravity = body_centre_of_gravity(m.masses, m.body);
    b.resultant = resultant_about_centre_of_gravity(m.masses, m.body, m.external, gravity, b.centre_of_gravity);
    b.centre_of_pressure = centre_of_pressure(b.resultant.force, b.resultant.moment, b.centre_of_gravity);
    b.footprints = footprints_place(templates, m.body);
    b.supported =
        b.centre_of_pressure && inside_support_both(*b.centre_of_pressure, b.footprints.left, b.footprints.right);
    return b;
}

BiomechFailure balance_compute(const std::filesystem::path& data_dir, const Drawing& drawing, ObjectRecord& figure,
                               const GravityVector& gravity, Balance& out) {
    BiomechModel m;
    if (const BiomechFailure f = biomech_model_read(data_dir, drawing, figure, m); f != BiomechFailure::None) return f;
    FootprintTemplates templates;
    if (!footprints_read(data_dir / "footprn2.dat", templates).ok) return BiomechFailure::NoFootprintData;
    out = balance_of(m, templates, gravity);
    return BiomechFailure::None;
}

}  // namespace fg
