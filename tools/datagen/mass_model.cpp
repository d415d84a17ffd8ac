#include "mass_model.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "base/byte_writer.h"
#include "csv_table.h"
#include "pieces.h"

namespace fg::datagen {

namespace {

constexpr double pounds_per_kg = 2.2046;
constexpr double pi = 3.14159265358979323846;

// The program's body-type factors (heavy, average, thin) multiply the mass;
// the fit covers them so every figure the program can build gets positive
// inertias.
constexpr std::array<double, 3> male_body_types = {1.16, 1.0, 0.85};
constexpr std::array<double, 3> female_body_types = {1.23, 1.0, 0.86};

struct Segment {
    double length_cm = 0, mass_fraction = 0, com = 0;
    std::map<std::string, double> radius;  // "sag", "trans", "long": fraction of length
};

struct Sample {
    double stature_cm = 0, mass_kg = 0;
};

// Solves the 3x3 system a x = b by elimination with pivoting.
std::array<double, 3> solve3(std::array<std::array<double, 4>, 3> m) {
    for (std::size_t c = 0; c < 3; ++c) {
        std::size_t p = c;
        for (std::size_t r = c + 1; r < 3; ++r)
            if (std::abs(m[r][c]) > std::abs(m[p][c])) p = r;
        std::swap(m[c], m[p]);
        if (std::abs(m[c][c]) < 1e-30) throw std::runtime_error("inertia fit is singular");
        for (std::size_t r = 0; r < 3; ++r) {
            if (r == c) continue;
            const double f = m[r][c] / m[c][c];
            for (std::size_t k = 0; k < 4; ++k) m[r][k] -= f * m[c][k];
        }
    }
    return {m[0][3] / m[0][0], m[1][3] / m[1][1], m[2][3] / m[2][2]};
}

// A fit of the file's form alpha*H + beta*W_lb + gamma to the segment
// model, in relative error so small children count as much as large
// adults. Lawson's reweighting turns the least-squares fit into one that
// nearly minimises the largest relative error over the samples.
template <class F>
Regression fit_inertia(const std::string& file, const std::vector<Sample>& samples, F inertia, double& worst_error) {
    std::vector<double> target(samples.size()), lawson(samples.size(), 1.0);
    for (std::size_t i = 0; i < samples.size(); ++i) target[i] = inertia(samples[i].stature_cm, samples[i].mass_kg);
    Regression r;
    auto fitted = [&](std::size_t i) {
        return (r.alpha * samples[i].stature_cm + r.beta * samples[i].mass_kg * pounds_per_kg + r.gamma) * 0.001;
    };
    for (int iteration = 0; iteration < 200; ++iteration) {
        std::array<std::array<double, 4>, 3> m{};
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double weight = lawson[i] / (target[i] * target[i]);
            // The file's regression gives 1000 times the inertia.
            const std::array<double, 3> row = {samples[i].stature_cm, samples[i].mass_kg * pounds_per_kg, 1.0};
            for (std::size_t a = 0; a < 3; ++a) {
                for (std::size_t b = 0; b < 3; ++b) m[a][b] += weight * row[a] * row[b];
                m[a][3] += weight * row[a] * target[i] * 1000.0;
            }
        }
        const auto x = solve3(m);
        r = {x[0], x[1], x[2]};
        double sum = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            lawson[i] *= std::abs(fitted(i) - target[i]) / target[i] + 1e-12;
            sum += lawson[i];
        }
        for (double& w : lawson) w /= sum;
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (fitted(i) <= 0)
            throw std::runtime_error(
                file + ": a fitted inertia is not positive at H = " + std::to_string(samples[i].stature_cm) +
                ", W = " + std::to_string(samples[i].mass_kg));
        worst_error = std::max(worst_error, std::abs(fitted(i) - target[i]) / target[i]);
    }
    return r;
}

}  // namespace

MassModel mass_model_build(const Anthropometry& a, const std::vector<PopulationFile>& populations,
                           const std::filesystem::path& data_dir, bool male) {
    const CsvTable seg_table = csv_read(data_dir / "deleva1996_segments.csv");
    const CsvTable density_table = csv_read(data_dir / "dempster1955_densities.csv");
    const CsvTable pieces = csv_read(data_dir / "mass_model_pieces.csv");

    // The segment values of one sex. De Leva's lengths are taken as those of
    // a person of the ANSUR 1988 mean stature of that sex and scaled with
    // stature (his thigh and upper-arm lengths match the base pieces of the
    // mean man to within 2 mm).
    const std::string sex = male ? "M" : "F";
    const std::string file = male ? "antro1.dat" : "antro1f.dat";
    const int base_sex = male ? 1 : 0;
    const double reference_stature_cm = a.measure(male, "STATURE").mean;
    std::map<std::string, Segment> segments;
    for (std::size_t r = 0; r < seg_table.rows.size(); ++r) {
        if (csv_text(seg_table, r, "sex") != sex) continue;
        Segment s;
        s.length_cm = csv_number(seg_table, r, "length_mm") / 10.0;
        s.mass_fraction = csv_number(seg_table, r, "mass_pct") / 100.0;
        s.com = csv_number(seg_table, r, "com_pct") / 100.0;
        s.radius["sag"] = csv_number(seg_table, r, "r_sag_pct") / 100.0;
        s.radius["trans"] = csv_number(seg_table, r, "r_trans_pct") / 100.0;
        s.radius["long"] = csv_number(seg_table, r, "r_long_pct") / 100.0;
        segments[csv_text(seg_table, r, "segment")] = s;
    }
    std::map<std::string, double> densities;
    for (std::size_t r = 0; r < density_table.rows.size(); ++r)
        densities[csv_text(density_table, r, "segment")] = csv_number(density_table, r, "density");
    auto segment = [&](const std::string& name) -> const Segment& {
        const auto it = segments.find(name);
        if (it == segments.end()) throw std::runtime_error(seg_table.name + ": no segment " + name);
        return it->second;
    };

    // The neck's share of de Leva's head-neck segment: a cylinder of the
    // ANSUR mean neck circumference and the base neck length of the sex,
    // at the density of the head and neck, against the ANSUR mean person.
    const double neck_circ = a.measure(male, "NECK_CIRC-OVER_LARYNX").mean;
    const double neck_length = a.base[std::size_t(base_sex)][1].y;
    const double ansur_stature = a.measure(male, "STATURE").mean;
    const double ansur_mass = a.measure(male, "WEIGHT").mean;
    const double neck_volume = neck_circ * neck_circ / (4.0 * pi) * neck_length;
    const double neck_share =
        neck_volume * densities.at("head_neck") / 1000.0 / (segment("head").mass_fraction * ansur_mass);

    // Every stature and mass a figure can have: all records of all files
    // under the three body types.
    std::vector<Sample> samples;
    for (const PopulationFile& f : populations)
        for (const PopulationRecord& rec : f.records)
            for (double k : rec.male ? male_body_types : female_body_types)
                samples.push_back({rec.stature_cm, rec.mass_kg * k});

    MassModel model;
    if (pieces.rows.size() != 16) throw std::runtime_error(pieces.name + ": expected 16 pieces");
    for (std::size_t r = 0; r < pieces.rows.size(); ++r) {
        const int p = piece_index(csv_text(pieces, r, "piece"));
        if (p < 0 || p >= 16) throw std::runtime_error(pieces.name + ": bad piece");
        const auto pi_ = static_cast<std::size_t>(p);
        const std::string joined = csv_text(pieces, r, "segments");
        const auto dens = densities.find(csv_text(pieces, r, "density"));
        if (dens == densities.end()) throw std::runtime_error(pieces.name + ": unknown density");
        model.density[pi_] = dens->second;
        const std::array<std::string, 3> axis_radius = {
            csv_text(pieces, r, "x_radius"), csv_text(pieces, r, "y_radius"), csv_text(pieces, r, "z_radius")};

        // Moments of inertia (kg cm2) for stature h and mass w, per axis.
        std::array<std::function<double(double, double)>, 3> inertia;
        double fraction = 0;
        if (joined == "neck_cylinder") {
            fraction = neck_share * segment("head").mass_fraction;
            const double radius = neck_circ / (2.0 * pi);
            for (std::size_t ax = 0; ax < 3; ++ax) {
                const bool along = ax == 1;
                inertia[ax] = [=](double h, double w) {
                    const double s = h / ansur_stature;
                    const double m = fraction * w;
                    const double rr = radius * s, ll = neck_length * s;
                    return along ? m * rr * rr / 2.0 : m * (3.0 * rr * rr + ll * ll) / 12.0;
                };
            }
        } else if (joined == "head_without_neck") {
            const Segment& s = segment("head");
            fraction = (1.0 - neck_share) * s.mass_fraction;
            for (std::size_t ax = 0; ax < 3; ++ax) {
                const double rad = s.radius.at(axis_radius[ax]) * s.length_cm;
                inertia[ax] = [=](double h, double w) {
                    const double k = rad * h / reference_stature_cm;
                    return fraction * w * k * k;
                };
            }
        } else {
            // One segment, or two joined end to end along the long axis
            // (CHEST = upper + middle trunk): parallel axes about the joint
            // centre of mass for the two transverse axes.
            std::vector<const Segment*> parts;
            std::size_t start = 0;
            while (start <= joined.size()) {
                const std::size_t plus = joined.find('+', start);
                const std::string name =
                    joined.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
                parts.push_back(&segment(name));
                if (plus == std::string::npos) break;
                start = plus + 1;
            }
            std::vector<double> com_at;  // CoM position along the chain at the reference stature
            double offset = 0, mass_sum = 0, moment = 0;
            for (const Segment* s : parts) {
                com_at.push_back(offset + s->com * s->length_cm);
                offset += s->length_cm;
                mass_sum += s->mass_fraction;
                moment += s->mass_fraction * com_at.back();
            }
            fraction = mass_sum;
            const double joint_com = moment / mass_sum;
            for (std::size_t ax = 0; ax < 3; ++ax) {
                double k2 = 0;  // sum of fraction * squared radius at the reference stature
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    const double rad = parts[i]->radius.at(axis_radius[ax]) * parts[i]->length_cm;
                    const double d = axis_radius[ax] == "long" ? 0.0 : com_at[i] - joint_com;
                    k2 += parts[i]->mass_fraction * (rad * rad + d * d);
                }
                inertia[ax] = [=](double h, double w) {
                    const double s = h / reference_stature_cm;
                    return w * k2 * s * s;
                };
            }
        }
        model.mass_fraction[pi_] = fraction;
        // Volumes that make every piece's mass its fraction of the body
        // mass for any stature and mass: V = 1000 f W / D (cm3, W in kg).
        model.volume[pi_] = {0.0, 1000.0 * fraction / (pounds_per_kg * model.density[pi_]), 0.0};
        for (std::size_t ax = 0; ax < 3; ++ax)
            model.inertia[ax][pi_] = fit_inertia(file, samples, inertia[ax], model.worst_inertia_error);
    }
    double total = 0;
    for (double f : model.mass_fraction) total += f;
    if (std::abs(total - 1.0) > 0.002)
        throw std::runtime_error(file + ": segment mass fractions add up to " + std::to_string(total));
    return model;
}

std::string mass_model_bytes(const MassModel& model) {
    ByteWriter w;
    for (double d : model.density) w.f32(static_cast<float>(d));
    auto block = [&](const std::array<Regression, 16>& regs) {
        for (const Regression& r : regs) {
            w.f32(static_cast<float>(r.alpha));
            w.f32(static_cast<float>(r.beta));
            w.f32(static_cast<float>(r.gamma));
        }
    };
    block(model.volume);
    for (const auto& regs : model.inertia) block(regs);
    const auto& b = w.bytes();
    return std::string(b.begin(), b.end());
}

}  // namespace fg::datagen
