#include "population.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "csv_table.h"
#include "pieces.h"
#include "text_out.h"

namespace fg::datagen {

namespace {

int sex_index(bool male) { return male ? 1 : 0; }

int major_piece(const std::string& name) {
    const int p = piece_index(name);
    if (p < 0 || p >= kMajorPieceCount) throw std::runtime_error("unknown major piece '" + name + "'");
    return p;
}

// The ratios that turn ANSUR lengths into piece lengths: base length of the
// male piece over the ANSUR male mean of its measure. They make the ANSUR
// mean man exactly the base size, and keep the same proportion for women.
struct LengthRatios {
    double ankle = 0;      // ankle joint height / lateral malleolus height
    double upper_arm = 0;  // shoulder-elbow / acromion-radiale
    double forearm = 0;    // elbow-wrist / radiale-stylion
    double hand = 0;       // wrist-fingertip / hand length
};

LengthRatios length_ratios(const Anthropometry& a) {
    const auto& base = a.base[1];
    LengthRatios r;
    r.ankle = base[LFOOT].y / a.measure(true, "LATERAL-MALLEOUS_HT").mean;
    r.upper_arm = base[LARM].y / a.measure(true, "ACR-RADL_LNTH").mean;
    r.forearm = base[LFARM].y / a.measure(true, "RADIALE-STYLION_LNTH").mean;
    r.hand = base[LPALM].y / a.measure(true, "HAND_LNTH").mean;
    return r;
}

void copy_to_right(std::array<Vec3d, 16>& f) {
    f[RARM] = f[LARM];
    f[RLEG] = f[LLEG];
    f[RFARM] = f[LFARM];
    f[RLOWLEG] = f[LLOWLEG];
    f[RFOOT] = f[LFOOT];
    f[RPALM] = f[LPALM];
}

// Stature percentiles and mean mass of a population by the method of
// populations.csv.
struct StatureMass {
    std::array<double, 5> stature{};
    std::array<double, 5> mass{};
};

double lognormal_mass(double mean_mass, double cv, double z) {
    const double sigma = std::sqrt(std::log(1.0 + cv * cv));
    const double median = mean_mass / std::sqrt(1.0 + cv * cv);
    return median * std::exp(z * sigma);
}

double ncd_value(const CsvTable& ncd, const std::string& kind, const std::string& name, bool male) {
    const std::string sex = male ? "Men" : "Women";
    for (std::size_t r = 0; r < ncd.rows.size(); ++r)
        if (csv_text(ncd, r, "kind") == kind && csv_text(ncd, r, "name") == name && csv_text(ncd, r, "sex") == sex)
            return csv_number(ncd, r, "value");
    throw std::runtime_error(ncd.name + ": no " + kind + " for " + name + " " + sex);
}

}  // namespace

const AnsurMeasure& Anthropometry::measure(bool male, const std::string& name) const {
    const auto& m = ansur[static_cast<std::size_t>(sex_index(male))];
    const auto it = m.find(name);
    if (it == m.end()) throw std::runtime_error("ansur1988_summary.csv: no measure " + name);
    return it->second;
}

double z_of_percentile(double percentile) {
    // Standard normal quantiles of the five size percentiles.
    if (percentile == 2.5) return -1.959963985;
    if (percentile == 5.0) return -1.644853627;
    if (percentile == 50.0) return 0.0;
    if (percentile == 95.0) return 1.644853627;
    if (percentile == 97.5) return 1.959963985;
    throw std::runtime_error("no quantile for percentile " + std::to_string(percentile));
}

Anthropometry anthropometry_load(const std::filesystem::path& data_dir) {
    Anthropometry a;
    const CsvTable summary = csv_read(data_dir / "ansur1988_summary.csv");
    for (std::size_t r = 0; r < summary.rows.size(); ++r) {
        const bool male = csv_text(summary, r, "sex") == "M";
        AnsurMeasure m{csv_number(summary, r, "mean"), csv_number(summary, r, "sd"), csv_number(summary, r, "a"),
                       csv_number(summary, r, "b"), csv_number(summary, r, "c")};
        a.ansur[static_cast<std::size_t>(sex_index(male))][csv_text(summary, r, "measure")] = m;
    }
    const CsvTable pct = csv_read(data_dir / "ansur1988_percentiles.csv");
    const std::array<std::string, 5> columns = {"p2.5", "p5", "p50", "p95", "p97.5"};
    for (std::size_t r = 0; r < pct.rows.size(); ++r) {
        const auto s = static_cast<std::size_t>(sex_index(csv_text(pct, r, "sex") == "M"));
        auto& target = csv_text(pct, r, "measure") == "STATURE" ? a.stature_pct[s] : a.weight_pct[s];
        for (std::size_t i = 0; i < 5; ++i) target[i] = csv_number(pct, r, columns[i]);
    }
    const CsvTable base = csv_read(data_dir / "base_piece_dimensions.csv");
    if (base.rows.size() != 16) throw std::runtime_error(base.name + ": expected 16 pieces");
    for (std::size_t r = 0; r < base.rows.size(); ++r) {
        const auto p = static_cast<std::size_t>(major_piece(csv_text(base, r, "piece")));
        a.base[1][p] = {csv_number(base, r, "male_x"), csv_number(base, r, "male_y"), csv_number(base, r, "male_z")};
        a.base[0][p] = {csv_number(base, r, "female_x"), csv_number(base, r, "female_y"),
                        csv_number(base, r, "female_z")};
    }
    const CsvTable measures = csv_read(data_dir / "piece_measures.csv");
    for (std::size_t r = 0; r < measures.rows.size(); ++r) {
        const auto p = static_cast<std::size_t>(major_piece(csv_text(measures, r, "piece")));
        a.x_measure[p] = csv_text(measures, r, "x_measure");
        a.z_measure[p] = csv_text(measures, r, "z_measure");
        const auto mirror = static_cast<std::size_t>(piece_mirror(static_cast<int>(p)));
        a.x_measure[mirror] = a.x_measure[p];
        a.z_measure[mirror] = a.z_measure[p];
    }
    for (std::size_t p = 0; p < 16; ++p)
        if (a.x_measure[p].empty()) throw std::runtime_error(measures.name + ": no measures for a piece");
    return a;
}

std::array<Vec3d, 16> adult_factors(const Anthropometry& a, bool male, double h, double w) {
    const auto& base = a.base[static_cast<std::size_t>(sex_index(male))];
    const LengthRatios ratio = length_ratios(a);
    auto predict = [&](const char* name) { return a.measure(male, name).predict(h, w); };

    // Joint heights above the floor, so the lengths of the chain from the
    // head to the foot add up to the stature exactly.
    const double neck_base = (predict("CERVIC_HT") + predict("SUPRASTERNALE_HT")) / 2.0;
    const double waist = predict("WAIST_HT_NATURAL");
    const double hip = predict("TROCHANTERION_HT");
    const double knee = predict("LATERAL_FEMORAL_EPICONDYLE_HT");
    const double ankle = ratio.ankle * predict("LATERAL-MALLEOUS_HT");

    std::array<Vec3d, 16> f{};
    for (std::size_t p = 0; p < 16; ++p) {
        f[p].x = predict(a.x_measure[p].c_str()) / a.measure(male, a.x_measure[p]).mean;
        f[p].z = predict(a.z_measure[p].c_str()) / a.measure(male, a.z_measure[p]).mean;
    }
    const double head_neck = (h - neck_base) / (base[HEAD].y + base[NECK].y);
    f[HEAD].y = head_neck;
    f[NECK].y = head_neck;
    f[CHEST].y = (neck_base - waist) / base[CHEST].y;
    f[ABDOMEN].y = (waist - hip) / base[ABDOMEN].y;
    f[LLEG].y = (hip - knee) / base[LLEG].y;
    f[LLOWLEG].y = (knee - ankle) / base[LLOWLEG].y;
    f[LFOOT].y = ankle / base[LFOOT].y;
    f[LARM].y = ratio.upper_arm * predict("ACR-RADL_LNTH") / base[LARM].y;
    f[LFARM].y = ratio.forearm * predict("RADIALE-STYLION_LNTH") / base[LFARM].y;
    f[LPALM].y = ratio.hand * predict("HAND_LNTH") / base[LPALM].y;
    copy_to_right(f);
    return f;
}

namespace {

StatureMass stature_mass_of(const Anthropometry& a, const CsvTable& pops, std::size_t r, const CsvTable& ncd,
                            const CsvTable& published) {
    const bool male = csv_text(pops, r, "sex") == "M";
    const auto s = static_cast<std::size_t>(sex_index(male));
    const std::string method = csv_text(pops, r, "method");
    StatureMass out;
    if (method == "ansur") {
        out.stature = a.stature_pct[s];
        out.mass = a.weight_pct[s];
        return out;
    }
    const AnsurMeasure& stature = a.measure(male, "STATURE");
    const AnsurMeasure& weight = a.measure(male, "WEIGHT");
    const double stature_cv = stature.sd / stature.mean;
    const double mass_cv = weight.sd / weight.mean;
    double mean = 0, sd = 0;
    if (method == "ncd") {
        mean = ncd_value(ncd, "height", csv_text(pops, r, "height_name"), male);
        sd = mean * stature_cv;
    } else if (method == "p5p50p95") {
        bool found = false;
        for (std::size_t k = 0; k < published.rows.size(); ++k) {
            if (csv_text(published, k, "name") != csv_text(pops, r, "height_name")) continue;
            mean = csv_number(published, k, "p50");
            sd = (csv_number(published, k, "p95") - csv_number(published, k, "p5")) / (2.0 * 1.644853627);
            found = true;
        }
        if (!found) throw std::runtime_error(published.name + ": no row " + csv_text(pops, r, "height_name"));
    } else {
        throw std::runtime_error(pops.name + ": unknown method " + method);
    }
    const double bmi = ncd_value(ncd, "bmi", csv_text(pops, r, "bmi_region"), male);
    const double mean_mass = bmi * (mean / 100.0) * (mean / 100.0);
    for (std::size_t i = 0; i < 5; ++i) {
        const double z = z_of_percentile(size_percentiles[i]);
        out.stature[i] = mean + z * sd;
        out.mass[i] = lognormal_mass(mean_mass, mass_cv, z);
    }
    return out;
}

// LMS percentile value: M * (1 + L*S*z)^(1/L).
double lms_value(double l, double m, double s, double z) {
    if (std::abs(l) < 1e-9) return m * std::exp(s * z);
    return m * std::pow(1.0 + l * s * z, 1.0 / l);
}

const std::array<const char*, 10> child_file_names = {"mch2_35.dat",  "mch35_45.dat", "mch45_55.dat", "mch55_65.dat",
                                                      "mch65_75.dat", "mch75_85.dat", "mch85_95.dat", "mch95105.dat",
                                                      "mc105115.dat", "mc115125.dat"};

std::vector<PopulationFile> children_build(const Anthropometry& a, const std::filesystem::path& data_dir) {
    const CsvTable lms = csv_read(data_dir / "cdc2000_boys_lms.csv");
    const CsvTable heads = csv_read(data_dir / "children_head.csv");
    const auto& base = a.base[1];
    const double adult_stature = a.measure(true, "STATURE").mean;
    const double adult_mass = a.measure(true, "WEIGHT").mean;
    // The base chain from the top of the head to the floor, and its part
    // below the head.
    const double chain =
        base[HEAD].y + base[NECK].y + base[CHEST].y + base[ABDOMEN].y + base[LLEG].y + base[LLOWLEG].y + base[LFOOT].y;
    const double below_head = chain - base[HEAD].y;

    std::vector<PopulationFile> files;
    for (int age = 3; age <= 12; ++age) {
        double head_ratio = 0;
        for (std::size_t r = 0; r < heads.rows.size(); ++r)
            if (static_cast<int>(csv_number(heads, r, "age_years")) == age)
                head_ratio = csv_number(heads, r, "head_ratio");
        if (head_ratio <= 0) throw std::runtime_error(heads.name + ": no age " + std::to_string(age));
        std::array<double, 3> stature_lms{}, weight_lms{};
        bool have_stature = false, have_weight = false;
        for (std::size_t r = 0; r < lms.rows.size(); ++r) {
            if (static_cast<int>(csv_number(lms, r, "age_years")) != age) continue;
            const std::array<double, 3> v = {csv_number(lms, r, "L"), csv_number(lms, r, "M"), csv_number(lms, r, "S")};
            if (csv_text(lms, r, "measure") == "stature") {
                stature_lms = v;
                have_stature = true;
            } else {
                weight_lms = v;
                have_weight = true;
            }
        }
        if (!have_stature || !have_weight) throw std::runtime_error(lms.name + ": age " + std::to_string(age));

        PopulationFile file;
        file.name = child_file_names[static_cast<std::size_t>(age - 3)];
        for (std::size_t i = 0; i < 5; ++i) {
            const double z = z_of_percentile(size_percentiles[i]);
            PopulationRecord rec;
            rec.percentile = size_percentiles[i];
            rec.population = 30 + age;
            rec.male = true;
            rec.size_index = static_cast<int>(i);
            rec.stature_cm = lms_value(stature_lms[0], stature_lms[1], stature_lms[2], z);
            rec.mass_kg = lms_value(weight_lms[0], weight_lms[1], weight_lms[2], z);
            const double length_ratio = rec.stature_cm / adult_stature;
            const double girth = std::sqrt((rec.mass_kg / adult_mass) / length_ratio);
            // The head keeps its own size; the rest of the stature is shared
            // by the chain below it in the adult proportions.
            const double below = (rec.stature_cm - head_ratio * base[HEAD].y) / below_head;
            for (std::size_t p = 0; p < 16; ++p) rec.factors[p] = {girth, length_ratio, girth};
            rec.factors[HEAD] = {head_ratio, head_ratio, head_ratio};
            for (MajorPiece p : {NECK, CHEST, ABDOMEN, LLEG, RLEG, LLOWLEG, RLOWLEG, LFOOT, RFOOT})
                rec.factors[p].y = below;
            file.records.push_back(rec);
        }
        files.push_back(std::move(file));
    }
    return files;
}

}  // namespace

std::vector<PopulationFile> population_files_build(const Anthropometry& a, const std::filesystem::path& data_dir) {
    const CsvTable pops = csv_read(data_dir / "populations.csv");
    const CsvTable ncd = csv_read(data_dir / "ncdrisc_means.csv");
    const CsvTable published = csv_read(data_dir / "stature_percentiles.csv");
    std::vector<PopulationFile> files;
    for (std::size_t r = 0; r < pops.rows.size(); ++r) {
        const bool male = csv_text(pops, r, "sex") == "M";
        const StatureMass sm = stature_mass_of(a, pops, r, ncd, published);
        PopulationFile file;
        file.name = csv_text(pops, r, "stem") + (male ? "2.dat" : "3.dat");
        for (std::size_t i = 0; i < 5; ++i) {
            PopulationRecord rec;
            rec.percentile = size_percentiles[i];
            rec.population = static_cast<int>(csv_number(pops, r, "code"));
            rec.male = male;
            rec.size_index = static_cast<int>(i);
            rec.stature_cm = sm.stature[i];
            rec.mass_kg = sm.mass[i];
            rec.factors = adult_factors(a, male, rec.stature_cm, rec.mass_kg);
            file.records.push_back(rec);
        }
        files.push_back(std::move(file));
    }
    for (auto& f : children_build(a, data_dir)) files.push_back(std::move(f));
    return files;
}

std::string population_file_text(const PopulationFile& file) {
    TextOut out(file.name);
    for (const PopulationRecord& rec : file.records) {
        // The first three integers are read and not used by the program;
        // they name the record (population code, sex, size index).
        out.line("%.6f %d %d %d %.6f %.6f", rec.percentile, rec.population, rec.male ? 1 : 0, rec.size_index,
                 rec.stature_cm, rec.mass_kg);
        for (int p = 0; p < 16; ++p) {
            const Vec3d& f = rec.factors[static_cast<std::size_t>(p)];
            out.line("%d %.6f %.6f %.6f", p, f.x, f.y, f.z);
        }
    }
    return out.text();
}

}  // namespace fg::datagen
