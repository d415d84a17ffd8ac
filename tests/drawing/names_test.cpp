#include <gtest/gtest.h>

#include "drawing/names.h"

namespace fg {
namespace {

TEST(Names, Split) {
    struct Case {
        const char* name;
        const char* stem;
        std::int64_t number;
    };
    const Case cases[] = {
        {"BOX", "BOX", 0},
        {"FIGURANTO12", "FIGURANTO", 12},
        {"123", "", 0},
        {"", "", 0},
        {"LARM3", "LARM", 3},
        {"A1B22", "A1B", 22},
        {"X0", "X", 0},
        {"R2D2", "R2D", 2},
        {"Z99999999999", "Z", 99999999999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NameParts p = name_split(c.name);
        EXPECT_EQ(p.stem, c.stem);
        EXPECT_EQ(p.number, c.number);
    }
}

TEST(Names, StemOnly) {
    struct Case {
        const char* name;
        const char* result;
    };
    const Case cases[] = {{"BOX", "BOX"}, {"BOX12", "BOX"}, {"123", "ANONYM"}, {"", "ANONYM"}};
    for (const auto& c : cases) {
        std::string n = c.name;
        name_stem_only(n);
        EXPECT_EQ(n, c.result) << c.name;
    }
}

TEST(Names, AppendNumber) {
    struct Case {
        const char* name;
        std::int64_t number;
        bool ok;
        const char* result;
    };
    const Case cases[] = {
        {"FIGURANTO", 12, true, "FIGURANTO12"},  // 11 characters and the NUL
        {"FIGURANTO", 123, false, "FIGURANTO"},  // 13 bytes with the NUL
        {"BOX", 0, false, "BOX"},
        {"BOX", -4, false, "BOX"},
        {"BOX7", 1, false, "BOX7"},  // already ends in digits
        {"", 5, false, ""},
        {"LFOOT", 9999, true, "LFOOT9999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string n = c.name;
        EXPECT_EQ(name_append_number(n, c.number), c.ok);
        EXPECT_EQ(n, c.result);
    }
}

}  // namespace
}  // namespace fg
