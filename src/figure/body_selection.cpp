#include "figure/body_selection.h"

#include <array>

#include "figure/pieces.h"

namespace fg {

namespace {

constexpr std::array<float, 5> kPercentiles = {2.5f, 5.0f, 50.0f, 95.0f, 97.5f};

struct Population {
    std::string_view name, male_file, female_file;
};

constexpr std::array<Population, 13> kPopulations = {{
    {"U.S.A.", "usa2.dat", "usa3.dat"},
    {"Britain", "british2.dat", "british3.dat"},
    {"Germany", "germany2.dat", "germany3.dat"},
    {"France", "france2.dat", "france3.dat"},
    {"Sweden", "sweden2.dat", "sweden3.dat"},
    {"Poland", "poland2.dat", "poland3.dat"},
    {"Hongkong", "hongkon2.dat", "hongkon3.dat"},
    {"India", "indian2.dat", "indian3.dat"},
    {"Switzerland", "swiss2.dat", "swiss3.dat"},
    {"Japan", "japan2.dat", "japan3.dat"},
    {"South China", "schina2.dat", "schina3.dat"},
    {"North Europe", "neurope2.dat", "neurope3.dat"},
    {"NASA-STD-3000", "nasa2.dat", "nasa3.dat"},
}};

constexpr std::array<std::string_view, 10> kChildFiles = {
    "mch2_35.dat",  "mch35_45.dat", "mch45_55.dat", "mch55_65.dat", "mch65_75.dat",
    "mch75_85.dat", "mch85_95.dat", "mch95105.dat", "mc105115.dat", "mc115125.dat",
};

constexpr PieceDimensions kMale[kMajorPieceCount] = {
    {35.1f, 36.6f, 22.2f},  {11.7f, 7, 11.7f},  {9.9f, 28.2f, 9.7f}, {9.9f, 28.2f, 9.7f},
    {33.12f, 18.5f, 20.1f}, {19.3f, 42.4f, 18}, {19.3f, 42.4f, 18},  {9.4f, 25.4f, 9.6f},
    {9.4f, 25.4f, 9.6f},    {12, 41.1f, 11.7f}, {12, 41.1f, 11.7f},  {9.9f, 9.3f, 26.7f},
    {7.55f, 19, 6.1f},      {7.55f, 19, 6.1f},  {9.9f, 9.3f, 26.7f}, {15.5f, 19.7f, 20.23f},
};

constexpr PieceDimensions kFemale[kMajorPieceCount] = {
    {35, 37, 27.7f},        {11.9f, 9.2f, 11.9f},  {9.9f, 28.2f, 9.3f}, {9.9f, 28.2f, 9.3f},
    {37.59f, 17.7f, 21.1f}, {20.6f, 42.1f, 20},    {20.6f, 42.1f, 20},  {8.9f, 25.4f, 8.9f},
    {8.9f, 25.4f, 8.89f},   {12.4f, 41, 12.2f},    {12.4f, 41, 12.2f},  {9.9f, 8.8f, 26.4f},
    {7.55f, 18.32f, 5.9f},  {7.55f, 18.32f, 5.9f}, {9.9f, 8.8f, 26.4f}, {15.7f, 18.3f, 19.6f},
};

}  // namespace

float percentile_of_index(int index) {
    if (index < 0 || index >= int(kPercentiles.size())) return 0;
    return kPercentiles[std::size_t(index)];
}

int percentile_index_of(float percentile) {
    for (std::size_t i = 0; i < kPercentiles.size(); ++i)
        if (kPercentiles[i] == percentile) return int(i);
    return 0;
}

bool population_is_child(int population) {
    return population >= kChildCodeBase + kChildFirstAge && population <= kChildCodeBase + kChildLastAge;
}

std::string_view population_name(int population) {
    if (population_is_child(population)) return kPopulations[0].name;
    if (population < 1 || population > int(kPopulations.size())) return {};
    return kPopulations[std::size_t(population - 1)].name;
}

std::string_view population_file_name(Sex sex, int population) {
    if (population_is_child(population))
        return sex_is_male(sex) ? kChildFiles[std::size_t(population - kChildCodeBase - kChildFirstAge)]
                                : std::string_view{};
    if (population < 1 || population > int(kPopulations.size())) return {};
    const Population& p = kPopulations[std::size_t(population - 1)];
    return sex_is_male(sex) ? p.male_file : p.female_file;
}

std::string population_age_text(int population) {
    if (!population_is_child(population)) return {};
    return std::to_string(population - kChildCodeBase) + " yrs";
}

float body_type_factor(Sex sex, BodyType body_type) {
    // By body type: heavy, average, thin.
    static constexpr float male[] = {1.16f, 1.0f, 0.85f};
    static constexpr float female[] = {1.23f, 1.0f, 0.86f};
    const auto i = std::size_t(body_type);
    if (i > std::size_t(BodyType::Thin)) return 1.0f;
    return sex_is_male(sex) ? male[i] : female[i];
}

PieceDimensions base_piece_dimensions(Sex sex, int piece) {
    if (piece < 0 || piece >= kMajorPieceCount) return {0, 0, 0};
    return sex_is_male(sex) ? kMale[piece] : kFemale[piece];
}

}  // namespace fg
