#pragma once
// The choices the next figure is built from, and the tables behind them:
// percentiles, populations and their data files, body-type factors.

#include <filesystem>
#include <string>
#include <string_view>

#include "drawing/figure_choices.h"
#include "figure/body_kind.h"

namespace fg {

// The way a new figure faces.
enum class Facing : std::uint8_t { Left = 0, Right = 1, Front = 2, Back = 3 };

struct BodySelection {
    Sex sex = Sex::Male;
    Facing facing = Facing::Front;
    int size_index = 2;  // 0-4: 2.5, 5, 50, 95, 97.5 percent
    BodyType body_type = BodyType::Average;
    bool child = false;
    int population = 1;  // 1-13 adults, 33-42 U.S.A. boys of 3-12 years
    RangeMode range_mode = RangeMode::Normal;
    SizeMode size_mode = SizeMode::Population;
    BodyStyle style = BodyStyle::Human;
    // A posture code (figure/posture.h); the program starts with 1, the
    // natural stand, while a selection made in code stands in the reference pose.
    int posture = 0;
    std::filesystem::path posture_file;  // the user posture file of code 99
    int posture_page = 0;                // 0 the postures, 1 the lifting postures, 2 a posture file
};

inline constexpr int kPopulationUsa = 1;
inline constexpr int kPopulationNasa = 13;
inline constexpr int kChildCodeBase = 30;
inline constexpr int kChildFirstAge = 3;
inline constexpr int kChildLastAge = 12;
inline constexpr int kChildDefaultAge = 7;  // what the age dialog offers first

float percentile_of_index(int index);
int percentile_index_of(float percentile);

// "U.S.A.", "Britain" ...; children show "U.S.A.". Empty for an unknown code.
std::string_view population_name(int population);
// The data file of a population for a sex; empty when there is none (a
// female child, an unknown code).
std::string_view population_file_name(Sex sex, int population);
bool population_is_child(int population);
// "7 yrs" for a child code; empty otherwise.
std::string population_age_text(int population);

// Multiplies X and Z of every piece and the body mass, never Y or stature.
float body_type_factor(Sex sex, BodyType body_type);

// The size of piece 0-15 at scale 1, in centimetres: width X, length Y, depth Z.
struct PieceDimensions {
    float x, y, z;
};
PieceDimensions base_piece_dimensions(Sex sex, int piece);

}  // namespace fg
