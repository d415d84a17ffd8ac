// The generated population files: layout, order of the percentiles, the
// ANSUR check of the U.S.A. median man, and the shown height summing to
// the stature.

#include <algorithm>

#include "data_fixture.h"
#include "datafiles/population_data.h"

namespace fg {
namespace {

using test::generated_dir;

enum {
    CHEST = 0,
    NECK = 1,
    ABDOMEN = 4,
    LLEG = 5,
    RLEG = 6,
    LLOWLEG = 9,
    RLOWLEG = 10,
    LFOOT = 11,
    RFOOT = 14,
    HEAD = 15
};

// The height the size dialogs show: the chain of piece lengths.
double shown_height(const PopulationData& rec, const test::BaseTable& base, int sex) {
    auto length = [&](int p) {
        return base[static_cast<std::size_t>(sex)][static_cast<std::size_t>(p)][1] *
               rec.scale[static_cast<std::size_t>(p)].y;
    };
    const double left = length(LLEG) + length(LLOWLEG) + length(LFOOT);
    const double right = length(RLEG) + length(RLOWLEG) + length(RFOOT);
    return length(HEAD) + length(NECK) + length(CHEST) + length(ABDOMEN) + std::max(left, right);
}

TEST(PopulationFiles, EveryFileReadsAndGrowsWithPercentileAndSumsToStature) {
    const test::BaseTable base = test::base_dimensions_load();
    for (const std::string& name : test::population_file_names()) {
        SCOPED_TRACE(name);
        std::array<PopulationData, kPopulationRecordCount> recs;
        const DataResult r = population_file_read(generated_dir() / name, recs);
        ASSERT_TRUE(r.ok) << r.message;
        const int sex = name.size() > 5 && name[name.size() - 5] == '3' && name.rfind("mc", 0) != 0 ? 0 : 1;
        for (std::size_t k = 0; k < recs.size(); ++k) {
            if (k > 0) {
                EXPECT_GT(recs[k].stature_cm, recs[k - 1].stature_cm);
                EXPECT_GT(recs[k].body_mass_kg, recs[k - 1].body_mass_kg);
            }
            EXPECT_NEAR(shown_height(recs[k], base, sex), recs[k].stature_cm, 0.01);
            // Factors stay within a plausible band of the base size.
            for (const Vec3& f : recs[k].scale) {
                EXPECT_GT(f.y, 0.3f);
                EXPECT_LT(f.x, 2.0f);
            }
        }
    }
}

TEST(PopulationFiles, UsaMedianManMatchesAnsur1988) {
    std::array<PopulationData, kPopulationRecordCount> recs;
    ASSERT_TRUE(population_file_read(generated_dir() / "usa2.dat", recs).ok);
    EXPECT_NEAR(recs[2].stature_cm, 175.6, 1.0);
    EXPECT_NEAR(recs[2].body_mass_kg, 77.7, 1.0);
    // The median man is close to the base size, which is the ANSUR mean man.
    for (const Vec3& f : recs[2].scale) {
        EXPECT_NEAR(f.x, 1.0, 0.05);
        EXPECT_NEAR(f.y, 1.0, 0.08);
        EXPECT_NEAR(f.z, 1.0, 0.05);
    }
}

TEST(PopulationFiles, FilesDifferWhereThePopulationsDo) {
    std::array<PopulationData, kPopulationRecordCount> india, sweden;
    ASSERT_TRUE(population_file_read(generated_dir() / "indian2.dat", india).ok);
    ASSERT_TRUE(population_file_read(generated_dir() / "sweden2.dat", sweden).ok);
    EXPECT_LT(india[2].stature_cm + 10, sweden[2].stature_cm);
    EXPECT_LT(india[2].body_mass_kg + 10, sweden[2].body_mass_kg);
}

class PopulationReaderRefuses : public test::ScratchDir {};

TEST_F(PopulationReaderRefuses, DamagedFilesWithTheFileName) {
    const std::string good = test::file_text(generated_dir() / "usa2.dat");
    const std::string without_last_line = good.substr(0, good.rfind('\n', good.size() - 2) + 1);
    std::string long_line = good;
    long_line.insert(long_line.find('\n'), std::string(60, ' ') + "0");
    std::string garbage = good;
    garbage.replace(0, 3, "x.5");
    std::string negative = good;
    const auto second = negative.find('\n') + 1;
    negative.replace(negative.find(' ', second) + 1, 1, "-");
    // The last number of the first record's head line (the mass) or of its
    // first factor line, replaced.
    auto with_last_of_line = [&good](std::size_t line, const std::string& number) {
        std::string text = good;
        std::size_t end = text.find('\n');
        for (std::size_t i = 0; i < line; ++i) end = text.find('\n', end + 1);
        const std::size_t start = text.rfind(' ', end) + 1;
        return text.replace(start, end - start, number);
    };
    const struct {
        const char* what;
        std::string text;
    } cases[] = {{"mass beyond a float", with_last_of_line(0, "1e39")},
                 {"mass of a mountain", with_last_of_line(0, "50000")},
                 {"factor beyond a float", with_last_of_line(1, "-1e39")},
                 {"factor past its range", with_last_of_line(1, "1000")},
                 {"empty", ""},
                 {"short", without_last_line},
                 {"long line", long_line},
                 {"garbage", garbage},
                 {"negative factor", negative},
                 {"extra line", good + "1 1 1 1\n"},
                 {"huge", std::string(2u << 20, '1')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<PopulationData, kPopulationRecordCount> recs{};
        recs[0].stature_cm = 1.0f;
        const DataResult r = population_file_read(write("usa2.dat", c.text), recs);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("usa2.dat"), std::string::npos) << r.message;
        EXPECT_EQ(recs[0].stature_cm, 1.0f);  // nothing half-read
    }
}

}  // namespace
}  // namespace fg
