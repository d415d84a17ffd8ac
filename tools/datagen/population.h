#pragma once
// Population scale records: stature, mass and the scale factors of the 16
// major pieces for each percentile, from the ANSUR 1988 summary, the
// NCD-RisC means and the CDC 2000 growth tables in data/.

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fg::datagen {

// The 16 major pieces in the order of the population and size tables.
enum MajorPiece {
    CHEST = 0,
    NECK,
    LARM,
    RARM,
    ABDOMEN,
    LLEG,
    RLEG,
    LFARM,
    RFARM,
    LLOWLEG,
    RLOWLEG,
    LFOOT,
    RPALM,
    LPALM,
    RFOOT,
    HEAD
};

inline constexpr std::array<double, 5> size_percentiles = {2.5, 5.0, 50.0, 95.0, 97.5};

struct Vec3d {
    double x = 0, y = 0, z = 0;
};

struct PopulationRecord {
    double percentile = 0;
    int population = 0;  // program population code (30 + age for children)
    bool male = true;
    int size_index = 0;
    double stature_cm = 0;
    double mass_kg = 0;
    std::array<Vec3d, 16> factors{};
};

struct PopulationFile {
    std::string name;                       // e.g. "usa2.dat"
    std::vector<PopulationRecord> records;  // five, in size-index order
};

struct AnsurMeasure {
    double mean = 0, sd = 0, a = 0, b = 0, c = 0;
    double predict(double stature_cm, double mass_kg) const { return a + b * stature_cm + c * mass_kg; }
};

struct Anthropometry {
    // Per sex (0 female, 1 male): ANSUR measures and stature/weight percentiles.
    std::array<std::map<std::string, AnsurMeasure>, 2> ansur;
    std::array<std::array<double, 5>, 2> stature_pct{};
    std::array<std::array<double, 5>, 2> weight_pct{};
    // Base piece dimensions per sex, 16 pieces.
    std::array<std::array<Vec3d, 16>, 2> base{};
    // Width and depth measure of each of the 16 pieces.
    std::array<std::string, 16> x_measure, z_measure;

    const AnsurMeasure& measure(bool male, const std::string& name) const;
};

Anthropometry anthropometry_load(const std::filesystem::path& data_dir);

// The scale factors of an adult of the given sex, stature and mass.
std::array<Vec3d, 16> adult_factors(const Anthropometry& a, bool male, double stature_cm, double mass_kg);

// All 26 adult files and the 10 children's files.
std::vector<PopulationFile> population_files_build(const Anthropometry& a, const std::filesystem::path& data_dir);

// Text of one population file.
std::string population_file_text(const PopulationFile& file);

// The standard normal quantile of a percentile in size_percentiles.
double z_of_percentile(double percentile);

}  // namespace fg::datagen
