#include "base/length_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace fg {

namespace {

constexpr int kArchitecturalDenominator = 64;
constexpr int kInchesPerFoot = 12;

bool unit_takes_feet_formats(DisplayUnit unit) { return display_unit_is_imperial(unit); }

// Fixed notation in the C locale whatever the process's locale ("%*.*f"):
// a decimal comma would make the text unreadable to our own readers.
std::string fixed(double value, int decimals, int width) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text = ec == std::errc{} ? std::string(buffer, end) : std::string("0");
    if (int(text.size()) < width) text.insert(0, std::size_t(width) - text.size(), ' ');
    return text;
}

// Whole numbers and texts only: printf's %f would follow the locale.
template <class... A>
std::string printed(const char* pattern, A... values) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

}  // namespace

Units units_make(int unit, int format) {
    Units u;
    if (unit >= 0 && unit <= int(kLastDisplayUnit)) u.unit = DisplayUnit(unit);
    if (format >= 0 && format <= int(UnitFormat::Decimal)) u.format = UnitFormat(format);
    if (!unit_takes_feet_formats(u.unit)) u.format = UnitFormat::Decimal;
    return u;
}

int unit_decimals(DisplayUnit unit) {
    switch (unit) {
        case DisplayUnit::Inches: return 3;
        case DisplayUnit::Feet: return 4;
        case DisplayUnit::Millimetres: return 1;
        case DisplayUnit::Centimetres: return 2;
        case DisplayUnit::Metres: return 4;
    }
    return 3;
}

std::string_view unit_name(DisplayUnit unit) {
    switch (unit) {
        case DisplayUnit::Inches: return "in.";
        case DisplayUnit::Feet: return "ft.";
        case DisplayUnit::Millimetres: return "mm.";
        case DisplayUnit::Centimetres: return "cm.";
        case DisplayUnit::Metres: return "m. ";
    }
    return "in.";
}

double inches_to_units(const Units& units, double inches) { return inches / display_unit_inches(units.unit); }

double units_to_inches(const Units& units, double value) { return value * display_unit_inches(units.unit); }

std::string format_length(const Units& units, double inches) {
    const double d = inches_to_units(units, inches);
    if (units.format == UnitFormat::Decimal || !unit_takes_feet_formats(units.unit))
        return fixed(d, unit_decimals(units.unit), 1);
    const char* sign = d < 0 ? "-" : "";
    const double a = std::abs(d);
    const long feet = long(std::floor(a)) / kInchesPerFoot;
    const double r = a - double(kInchesPerFoot * feet);
    const long whole = long(std::floor(r));
    const double fraction = r - double(whole);
    const bool in_feet = units.unit == DisplayUnit::Feet;
    if (units.format == UnitFormat::Engineering) {
        const std::string sign_field = printed("%1s", sign);
        if (in_feet) return sign_field + fixed(double(kInchesPerFoot * feet + whole) + fraction, 2, 5) + "'";
        return sign_field + printed("%2li'", feet) + fixed(double(whole) + fraction, 2, 5) + "\"";
    }
    // Architectural: the fraction in 64ths, reduced.
    long n = long(std::floor(fraction * kArchitecturalDenominator));
    long den = kArchitecturalDenominator;
    while (n > 0 && n % 2 == 0) {
        n /= 2;
        den /= 2;
    }
    if (in_feet) return printed("%1s%2li %2li/%-2li'", sign, kInchesPerFoot * feet + whole, n, den);
    return printed("%1s%2li'%2li %2li/%-2li\"", sign, feet, whole, n, den);
}

std::string unit_suffix(const Units& units, std::string text) {
    if (units.format != UnitFormat::Decimal) return text;
    switch (units.unit) {
        case DisplayUnit::Inches: return text + "\"";
        case DisplayUnit::Feet: return text + "'";
        default: return text + " " + std::string(unit_name(units.unit));
    }
}

double round_to_multiple(double v, double step) {
    if (!(step > 0)) return v;
    return std::round(v / step) * step;
}

}  // namespace fg
