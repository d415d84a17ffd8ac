#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "app/dialogs/number_field.h"
#include "dialog_fixture.h"

namespace fg {
namespace {

TEST(NumberFieldFormat, EightSignificantDigitsWithThePointKept) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {5.0, "5."},
        {2.5, "2.5"},
        {0.25, "0.25"},
        {0.05, "5.e-002"},
        {100.0, "100."},
        {0.1, "0.1"},
        {0.0, "0."},
        {-0.0, "0."},
        {-2.5, "-2.5"},
        {-0.05, "-5.e-002"},
        {1.0 / 3.0, "0.33333333"},
        {1234.5678, "1234.5678"},
        {12345678.0, "12345678"},         // exponent 7: no decimals, so no point
        {123456789.0, "1.2345679e+008"},  // exponent 8: exponent form
        {99999999.7, "1.e+008"},          // rounding to 8 digits raises the exponent
        {0.09999999999, "0.1"},           // ... and brings it into fixed range
        {0.123456789, "0.12345679"},
        {1e300, "1.e+300"},
        {1.5e-7, "1.5e-007"},
    };
    for (const auto& c : cases) EXPECT_EQ(number_field_format(c.value), c.text) << c.value;
}

TEST(NumberFieldParse, FollowsTheFieldRules) {
    struct Case {
        const char* text;
        bool allow_negative;
        bool valid;
        double value;
    };
    const Case cases[] = {
        {"", false, true, 0.0},
        {"000", false, true, 0.0},
        {"007", false, true, 7.0},
        {"0.25", false, true, 0.25},
        {"12.", false, true, 12.0},
        {".", false, true, 0.0},
        {"+.5", false, true, 0.5},
        {"00-5", true, true, -5.0},  // zeros are skipped before the sign is checked
        {"00-5", false, false, 0.0},
        {"-", true, true, 0.0},
        {"-", false, false, 0.0},
        {"-2.5", true, true, -2.5},
        {"1e5", true, false, 0.0},
        {" 5", true, false, 0.0},
        {"5-", true, false, 0.0},
        {"5 ", true, false, 0.0},
        {"1.2.3", true, false, 0.0},
        {"+-5", true, false, 0.0},
        {"2,5", true, false, 0.0},                                     // a decimal comma is never a point
        {"12345678901234567899", false, true, 1234567890123456789.0},  // read from 19 characters
        {"1234567890123456789x", false, true, 1234567890123456789.0},  // the 20th is never seen
    };
    for (const auto& c : cases) {
        const auto value = number_field_parse(c.text, c.allow_negative);
        ASSERT_EQ(value.has_value(), c.valid) << '"' << c.text << '"';
        if (value) {
            EXPECT_DOUBLE_EQ(*value, c.value) << '"' << c.text << '"';
        }
    }
}

TEST(NumberField, SetLimitsTheEditAndGetReadsItBack) {
    test::HelperDialog d;
    number_field_set(d.dialog, test::kEdit, 0.05);
    EXPECT_EQ(d.dialog.text_limit(test::kEdit), kNumberFieldLimit);
    EXPECT_EQ(d.dialog.text(test::kEdit), "5.e-002");
    // The exponent form is not a number the field rules accept: callers
    // show it, and the user types a plain number over it.
    EXPECT_FALSE(number_field_get(d.dialog, test::kEdit, false).has_value());

    ASSERT_TRUE(d.dialog.type_text(test::kEdit, "-12.5"));
    EXPECT_FALSE(number_field_get(d.dialog, test::kEdit, false).has_value());
    EXPECT_EQ(d.dialog.text(test::kEdit), "-12.5");  // an invalid read keeps the text
    EXPECT_DOUBLE_EQ(number_field_get(d.dialog, test::kEdit, true).value(), -12.5);
}

// A German locale writes and reads "2,5"; the fields must not follow it.
TEST(NumberField, IgnoresTheUsersLocale) {
    const char* const names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE"};
    const char* chosen = nullptr;
    for (const char* name : names)
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    if (!chosen) GTEST_SKIP() << "no German locale on this machine";
    const bool comma = std::strcmp(std::localeconv()->decimal_point, ",") == 0;

    const std::string shown = number_field_format(2.5);
    const auto read = number_field_parse("2.5", false);
    const auto read_comma = number_field_parse("2,5", false);
    std::setlocale(LC_ALL, "C");

    ASSERT_TRUE(comma) << chosen << " has no decimal comma";
    EXPECT_EQ(shown, "2.5");
    ASSERT_TRUE(read.has_value());
    EXPECT_DOUBLE_EQ(*read, 2.5);
    EXPECT_FALSE(read_comma.has_value());
}

}  // namespace
}  // namespace fg
