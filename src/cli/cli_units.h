#pragma once
// --units: the unit the lengths of a command line are typed and printed in.
// Drawings keep inches; the values are converted on the way in and out by
// the display-unit factors the program's dialogs use.

#include <string>

#include "base/length_format.h"
#include "cli/cli_args.h"

namespace fg {

inline constexpr CliOption kCliUnitsOption{"--units", "in|ft|mm|cm|m",
                                           "the unit of the lengths typed and printed (default in)"};

// The unit --units names (inches when absent); false with a message for
// any other value.
bool cli_read_units(const CliArgs& args, Units& units, std::string& error);

// A point typed in the unit, in inches.
Vec3 cli_point_to_inches(const Units& units, const Vec3& p);
// A point in inches, in the unit.
Vec3 cli_point_to_units(const Units& units, const Vec3& p);
// "inches", "feet", "millimetres" ...: the name JSON output gives the unit.
std::string_view cli_unit_word(const Units& units);

}  // namespace fg
