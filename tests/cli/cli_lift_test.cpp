// figuranto-cli lift, run in process: the published worked example, the
// output in text and JSON, both ways of giving the geometry, and the exit
// codes of a wrong command line and an unreadable drawing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/cli_command.h"

namespace fg {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct CliRun {
    int code;
    std::string out, err;
};

CliRun run(std::vector<std::string> words) {
    std::ostringstream out, err;
    CliIo io{out, err, FIGURANTO_TEST_DATA_DIR};
    const int code = cli_run(words, io);
    return {code, out.str(), err.str()};
}

// Within 2 per cent of a printed value, or within half a unit of its last
// printed digit (the manual prints some indices to one decimal).
void expect_printed(double actual, double printed, double last_digit, const char* what) {
    const double tolerance = std::max(0.02 * printed, last_digit / 2);
    EXPECT_NEAR(actual, printed, tolerance) << what;
}

// Applications Manual for the Revised NIOSH Lifting Equation (Waters,
// Putz-Anderson and Garg, DHHS (NIOSH) 94-110, 1994), Example 2, "Loading
// supply rolls": 35 lb, H 15 in and V 27 in at the origin, H 20 in and V 10
// in at the destination, no twist, 0.2 lifts/min for up to 1 hour, poor
// coupling; printed RWL 28.0 lb and 18.1 lb, LI 1.25 and 1.9. (See
// docs/lifting.md for where these values were read.)
TEST(CliLift, ReproducesTheManualsLoadingSupplyRollsExample) {
    const CliRun r = run({"lift", "--units", "us", "--load", "35", "--frequency", "0.2", "--hours", "1", "--coupling",
                          "poor", "--origin", "15,27,0", "--dest", "20,10,0", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const Json j = Json::parse(r.out);
    expect_printed(j["origin"]["rwl"].get<double>(), 28.0, 0.1, "RWL at the origin");
    expect_printed(j["destination"]["rwl"].get<double>(), 18.1, 0.1, "RWL at the destination");
    expect_printed(j["origin"]["li"].get<double>(), 1.25, 0.01, "LI at the origin");
    expect_printed(j["destination"]["li"].get<double>(), 1.9, 0.1, "LI at the destination");
    EXPECT_EQ(j["destination"]["risk"], "increased risk");
    EXPECT_DOUBLE_EQ(j["d"].get<double>(), 17.0);
}

TEST(CliLift, JsonHoldsEveryMultiplierAtBothEnds) {
    const CliRun r = run({"lift", "--load", "20", "--frequency", "4.5", "--hours", "8", "--coupling", "fair",
                          "--origin", "30,60,20", "--dest", "70,100,0", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const Json j = Json::parse(r.out);
    EXPECT_EQ(j["units"], "metric");
    EXPECT_EQ(j["weight_unit"], "kg");
    for (const char* end : {"origin", "destination"})
        for (const char* m : {"h", "v", "a", "hm", "vm", "dm", "am", "fm", "cm", "rwl"})
            EXPECT_TRUE(j[end][m].is_number()) << end << " " << m;
    // 4.5 lifts/min for 8 hours: halfway between 0.45 (4) and 0.35 (5).
    EXPECT_NEAR(j["origin"]["fm"].get<double>(), 0.40, 1e-6);
    EXPECT_NEAR(j["origin"]["cm"].get<double>(), 0.95, 1e-6);
    EXPECT_NEAR(j["destination"]["cm"].get<double>(), 1.00, 1e-6);
    // H 70 cm is beyond 63 cm: no load is recommended there.
    EXPECT_EQ(j["destination"]["rwl"].get<double>(), 0.0);
    EXPECT_TRUE(j["destination"]["li"].is_null());
    EXPECT_EQ(j["destination"]["risk"], "high risk");
    ASSERT_EQ(j["destination"]["notes"].size(), 1u);
    EXPECT_EQ(j["destination"]["notes"][0], "H = 70 cm is beyond 63 cm: HM = 0");
    EXPECT_TRUE(j["origin"]["notes"].empty());
}

TEST(CliLift, TextNamesEveryTermAndTheOutOfRangeValues) {
    const CliRun r = run({"lift", "--load", "10", "--frequency", "16", "--hours", "1", "--coupling", "good", "--origin",
                          "25,75,0", "--dest", "25,75,140"});
    ASSERT_EQ(r.code, 0) << "computed, whatever the risk: " << r.err;
    for (const char* word : {"H (cm)", "V (cm)", "A (deg)", "D (cm)", "HM", "VM", "DM", "AM", "FM", "CM", "RWL (kg)",
                             "LI", "none (RWL 0)", "origin: F = 16 lifts/min is beyond 15 lifts/min: FM = 0",
                             "destination: A = 140 deg is beyond 135 deg: AM = 0"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word << "\n" << r.out;
}

TEST(CliLift, AWrongCommandLineExitsTwo) {
    const std::vector<std::string> base = {"lift", "--load", "10", "--frequency", "1", "--hours", "1", "--coupling"};
    struct Case {
        std::vector<std::string> tail;
        const char* says;
    } const cases[] = {
        {{"good"}, "either --origin"},
        {{"medium", "--origin", "1,2,3", "--dest", "1,2,3"}, "--coupling"},
        {{"good", "--origin", "1,2", "--dest", "1,2,3"}, "--origin must be H,V,A"},
        {{"good", "--origin", "-1,2,0", "--dest", "1,2,3"}, "--origin must be H,V,A"},
        {{"good", "--origin", "1,2,0"}, "both be given"},
        {{"good", "--origin", "1,2,0", "--dest", "1,2,0", "--origin-drawing", "a.fgp"}, "either --origin"},
        {{"good", "--origin", "1,2,0", "--dest", "1,2,0", "--figure", "1"}, "--figure goes with"},
        {{"good", "--origin", "1,2,0", "--dest", "1,2,0", "--units", "imperial"}, "--units"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = base;
        words.insert(words.end(), c.tail.begin(), c.tail.end());
        const CliRun r = run(words);
        EXPECT_EQ(r.code, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    const CliRun negative = run({"lift", "--load", "-3", "--frequency", "1", "--hours", "1", "--coupling", "good",
                                 "--origin", "1,2,0", "--dest", "1,2,0"});
    EXPECT_EQ(negative.code, 2);
}

class CliLiftDrawings : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("figuranto_cli_lift_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

TEST_F(CliLiftDrawings, MeasuresEachDrawingsFigure) {
    ASSERT_EQ(run({"figure", "--sex", "m", "--population", "1", "--percentile", "50", "--body-type", "average", "--out",
                   path("start.fgp")})
                  .code,
              0);
    for (const char* arm : {"RARM", "LARM"})
        ASSERT_EQ(run({"pose", path(arm[0] == 'R' ? "start.fgp" : "end.fgp"), "--figure", "1", "--piece", arm, "--axis",
                       "x", "--angle", "-90", "--free", "--out", path("end.fgp")})
                      .code,
                  0);
    const CliRun r =
        run({"lift", "--load", "5", "--frequency", "1", "--hours", "1", "--coupling", "good", "--origin-drawing",
             path("start.fgp"), "--dest-drawing", path("end.fgp"), "--figure", "1", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const Json j = Json::parse(r.out);
    // Arms hanging: hands over the feet (H raised to 10 in = 25.4 cm) at
    // about knuckle height; arms raised forward: out at shoulder height.
    EXPECT_NEAR(j["origin"]["h"].get<double>(), 25.4, 1e-3);
    EXPECT_GT(j["origin"]["v"].get<double>(), 60.0);
    EXPECT_LT(j["origin"]["v"].get<double>(), 90.0);
    EXPECT_GT(j["destination"]["h"].get<double>(), 50.0);
    EXPECT_GT(j["destination"]["v"].get<double>(), 120.0);
    EXPECT_NEAR(j["destination"]["a"].get<double>(), 0.0, 1.0);
    EXPECT_NEAR(j["d"].get<double>(), j["destination"]["v"].get<double>() - j["origin"]["v"].get<double>(), 1e-3);
}

TEST_F(CliLiftDrawings, AnUnreadableDrawingExitsOne) {
    std::ofstream(path("bad.fgp")) << "not a drawing";
    const CliRun r = run({"lift", "--load", "5", "--frequency", "1", "--hours", "1", "--coupling", "good",
                          "--origin-drawing", path("bad.fgp"), "--dest-drawing", path("bad.fgp")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Cannot open"), std::string::npos) << r.err;

    ASSERT_EQ(run({"figure", "--sex", "f", "--population", "1", "--percentile", "50", "--body-type", "thin", "--out",
                   path("one.fgp")})
                  .code,
              0);
    const CliRun missing =
        run({"lift", "--load", "5", "--frequency", "1", "--hours", "1", "--coupling", "good", "--origin-drawing",
             path("one.fgp"), "--dest-drawing", path("one.fgp"), "--figure", "7"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("holds no figure 7"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace fg
