#pragma once
// Lengths as the user reads and types them: the display unit and its
// number format, and the one routine that turns inches into text for the
// status line's readout, the dialogs and the dimension labels.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/display_unit.h"

namespace fg {

// Stored values. Architectural (feet, inches and 64ths) and engineering
// (feet and decimal inches) exist for inches and feet only.
enum class UnitFormat : std::uint8_t { Architectural = 0, Engineering = 1, Decimal = 2 };

struct Units {
    DisplayUnit unit = DisplayUnit::Inches;
    UnitFormat format = UnitFormat::Decimal;
};

// The pair as it can be: a metric unit takes the decimal format, and a
// stored number out of range takes the default.
Units units_make(int unit, int format);

int unit_decimals(DisplayUnit unit);
// "in.", "ft.", "mm.", "cm.", "m. ".
std::string_view unit_name(DisplayUnit unit);

double inches_to_units(const Units& units, double inches);
double units_to_inches(const Units& units, double value);

// A length in inches as text in the display unit and format, without a
// suffix: "30.250", "  2' 6  1/4 \"", "  2.50'".
std::string format_length(const Units& units, double inches);

// The unit's mark after a decimal length: " for inches, ' for feet, a
// blank and the unit name for the metric units. Other formats carry their
// own marks and are returned as they are.
std::string unit_suffix(const Units& units, std::string text);

// v to the nearest multiple of step, halves away from zero.
double round_to_multiple(double v, double step);

}  // namespace fg
