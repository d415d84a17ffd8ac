#pragma once
// Sizes from population data and custom sizes: filling a figure's
// description, the factors between two sizes, piece dimensions in display
// units and the two ways of making a custom size.

#include <array>

#include "figure/figure_context.h"

namespace fg {

inline constexpr std::string_view kMsgNoScaleData = "Cannot open Scale data file.";
inline constexpr float kCmPerInch = 2.54f;
inline constexpr float kLbPerKg = 2.2046f;

struct PopulationRecord {
    float stature_cm = 0;
    float body_mass_kg = 0;
    std::array<Vec3, kMajorPieceCount> scale{};
};

// One size record of a population file; reports and fails when the file
// is missing or damaged.
bool population_record_read(const FigureContext& ctx, Sex sex, int population, int size_index, PopulationRecord& out);

// Fills the description of a new figure: sex, population, body type,
// percentile, stature and mass, modes, zeroed reserved fields, identity
// figure matrix, and the scale factors (from the population record, or
// from the custom template when the size does not come from population data).
bool figure_fill_description(const FigureContext& ctx, FigurePayload& payload, Sex sex, int population, int size_index,
                             BodyType body_type, RangeMode range_mode, SizeMode size_mode);

// Per piece 0-15, the factors that take the figure's present size to the
// size of another population record.
bool relative_population_factors(const FigureContext& ctx, Sex sex, int population, int size_index, BodyType body_type,
                                 const FigurePayload& payload, std::array<Vec3, kMajorPieceCount>& out);

// Piece i's width, length and depth at 3i, 3i+1, 3i+2, in inches for
// imperial units, otherwise centimetres.
using BodyDimensions = std::array<float, 48>;
BodyDimensions body_piece_dimensions(const FigurePayload& payload, bool imperial);
// Head, neck, chest, abdomen and the longer leg, in the dimensions' units.
float body_height_of(const BodyDimensions& dims);
// Weight in pounds for imperial units, otherwise kilograms.
float body_weight_shown(const FigurePayload& payload, bool imperial);

// Fills the custom template from the population record of a selection
// (custom factors 1): what the CUSTOM dialog starts from.
bool custom_from_selection(FigureContext& ctx, const BodySelection& selection);
// The CUSTOM dialog's OK: typed dimensions and weight back into factors.
void custom_from_dimensions(FigureContext& ctx, const BodyDimensions& dims, float weight, bool imperial);
// The automatic size from height and weight, relative to a man of 174.8 cm and 78 kg.
void custom_from_height_weight(FigureContext& ctx, float height, float weight, bool imperial);

}  // namespace fg
