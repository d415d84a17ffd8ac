// Lengths as text in every display unit and format, against hand-worked
// values; the C locale holds under a locale with a decimal comma.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "base/length_format.h"

namespace fg {
namespace {

struct FormatCase {
    DisplayUnit unit;
    UnitFormat format;
    double inches;
    const char* text;
    const char* with_suffix;
};

constexpr auto kIn = DisplayUnit::Inches;
constexpr auto kFt = DisplayUnit::Feet;
constexpr auto kArch = UnitFormat::Architectural;
constexpr auto kEng = UnitFormat::Engineering;
constexpr auto kDec = UnitFormat::Decimal;

const FormatCase kCases[] = {
    {kIn, kDec, 30.25, "30.250", "30.250\""},
    {kIn, kDec, -0.5, "-0.500", "-0.500\""},
    {kFt, kDec, 30, "2.5000", "2.5000'"},
    {DisplayUnit::Millimetres, kDec, 1, "25.4", "25.4 mm."},
    {DisplayUnit::Centimetres, kDec, 10, "25.40", "25.40 cm."},
    {DisplayUnit::Metres, kDec, 39.37008, "1.0000", "1.0000 m. "},
    // 30 in as feet: 2 1/2 feet, the empty sign still one blank wide.
    {kFt, kArch, 30, "  2  1/2 '", "  2  1/2 '"},
    // 30 1/4 in: 2 feet 6 1/4 inches.
    {kIn, kArch, 30.25, "  2' 6  1/4 \"", "  2' 6  1/4 \""},
    {kIn, kArch, 12, "  1' 0  0/64\"", "  1' 0  0/64\""},
    {kIn, kArch, -30.25, "- 2' 6  1/4 \"", "- 2' 6  1/4 \""},
    {kIn, kEng, 30.25, "  2' 6.25\"", "  2' 6.25\""},
    {kFt, kEng, 30, "  2.50'", "  2.50'"},
};

TEST(LengthFormat, EveryUnitAndFormat) {
    for (const FormatCase& c : kCases) {
        const Units units{c.unit, c.format};
        SCOPED_TRACE(std::string(unit_name(c.unit)) + " " + std::to_string(int(c.format)) + " " +
                     std::to_string(c.inches));
        const std::string text = format_length(units, c.inches);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(unit_suffix(units, text), c.with_suffix);
    }
}

TEST(LengthFormat, MetricUnitsTakeTheDecimalFormat) {
    EXPECT_EQ(units_make(2, 0).format, UnitFormat::Decimal);
    EXPECT_EQ(units_make(4, 1).format, UnitFormat::Decimal);
    EXPECT_EQ(units_make(1, 0).format, UnitFormat::Architectural);
    // Stored numbers out of range give the defaults.
    const Units odd = units_make(9, 7);
    EXPECT_EQ(odd.unit, DisplayUnit::Inches);
    EXPECT_EQ(odd.format, UnitFormat::Decimal);
}

TEST(LengthFormat, ConversionsRoundTrip) {
    for (int u = 0; u <= int(kLastDisplayUnit); ++u) {
        const Units units = units_make(u, 2);
        EXPECT_NEAR(units_to_inches(units, inches_to_units(units, 17.5)), 17.5, 1e-9) << u;
    }
    EXPECT_NEAR(inches_to_units(units_make(3, 2), 1), 2.54, 1e-6);
}

TEST(LengthFormat, DecimalPointUnderACommaLocale) {
    const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (!german) GTEST_SKIP() << "no German locale on this machine";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(format_length(Units{DisplayUnit::Centimetres, kDec}, 10), "25.40");
    EXPECT_EQ(format_length(Units{kIn, kEng}, 30.25), "  2' 6.25\"");
    std::setlocale(LC_NUMERIC, "C");
}

TEST(LengthFormat, RoundToMultipleHalvesAwayFromZero) {
    EXPECT_DOUBLE_EQ(round_to_multiple(0.75, 0.5), 1.0);
    EXPECT_DOUBLE_EQ(round_to_multiple(-0.75, 0.5), -1.0);
    EXPECT_DOUBLE_EQ(round_to_multiple(3.2, 0), 3.2);
}

}  // namespace
}  // namespace fg
