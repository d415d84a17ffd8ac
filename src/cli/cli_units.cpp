#include "cli/cli_units.h"

#include <array>

namespace fg {

namespace {

// In DisplayUnit order.
constexpr std::array<std::string_view, 5> kUnitChoices = {"in", "ft", "mm", "cm", "m"};
constexpr std::array<std::string_view, 5> kUnitWords = {"inches", "feet", "millimetres", "centimetres", "metres"};

}  // namespace

bool cli_read_units(const CliArgs& args, Units& units, std::string& error) {
    units = Units{};
    if (!args.has(kCliUnitsOption.name)) return true;
    const auto choice = cli_read_choice(args.value(kCliUnitsOption.name), kUnitChoices);
    if (!choice) {
        error = "--units must be in, ft, mm, cm or m";
        return false;
    }
    units = units_make(*choice, int(UnitFormat::Decimal));
    return true;
}

Vec3 cli_point_to_inches(const Units& units, const Vec3& p) {
    return {float(units_to_inches(units, p.x)), float(units_to_inches(units, p.y)), float(units_to_inches(units, p.z))};
}

Vec3 cli_point_to_units(const Units& units, const Vec3& p) {
    return {float(inches_to_units(units, p.x)), float(inches_to_units(units, p.y)), float(inches_to_units(units, p.z))};
}

std::string_view cli_unit_word(const Units& units) { return kUnitWords[std::size_t(units.unit)]; }

}  // namespace fg
