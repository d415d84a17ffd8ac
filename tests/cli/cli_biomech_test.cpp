// figuranto-cli loads and balance, run in process on drawings the tool
// itself makes: their JSON read back with a library the program does not
// use, checked against the physics (weights carried, forces summed) rather
// than against the program's own arithmetic.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <numeric>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/cli_command.h"

namespace fg {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct CliRun {
    int code = -1;
    std::string out, err;
};

class CliBiomech : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("figuranto_cli_biomech_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    CliRun cli(std::vector<std::string> words) {
        std::ostringstream out, err;
        CliIo io{out, err, FIGURANTO_TEST_DATA_DIR};
        CliRun r;
        r.code = cli_run(words, io);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    // A new drawing with one figure; returns its path.
    std::string figure(const std::string& name, const std::string& sex, const std::string& style = "human") {
        const std::string path = (dir / name).string();
        const CliRun r = cli({"figure", "--sex", sex, "--population", "1", "--percentile", "50", "--body-type",
                              "average", "--style", style, "--out", path});
        EXPECT_EQ(r.code, kExitOk) << r.err;
        return path;
    }

    Json json_of(std::vector<std::string> words) {
        const CliRun r = cli(std::move(words));
        EXPECT_EQ(r.code, kExitOk) << r.err;
        return Json::parse(r.out);
    }

    fs::path dir;
};

const Json& by_name(const Json& list, const std::string& name) {
    for (const Json& item : list)
        if (item.at("name") == name) return item;
    throw std::runtime_error("no " + name);
}

TEST_F(CliBiomech, LoadsOfStandingFiguresCarryTheWeightBelowEachJoint) {
    for (const char* sex : {"m", "f"}) {
        SCOPED_TRACE(sex);
        const Json j = json_of({"loads", figure(std::string(sex) + ".fgp", sex), "--json"});
        const double w = j.at("body_mass_kg");
        ASSERT_EQ(j.at("segments").size(), 16u);
        ASSERT_EQ(j.at("joints").size(), 16u);
        double total = 0;
        for (const Json& s : j.at("segments")) total += s.at("mass_kg").get<double>();
        EXPECT_NEAR(total, w, 1e-3);
        auto mass = [&](const char* segment) { return by_name(j.at("segments"), segment).at("mass_kg").get<double>(); };
        struct Case {
            const char* joint;
            std::vector<const char*> segments;
        };
        const Case cases[] = {
            {"L_Ankle", {"Lt Foot"}},
            {"R_Knee", {"Rt Calf", "Rt Foot"}},
            {"Neck", {"Neck", "Head"}},
            {"Pelvis", {"Abdomen", "Lt Thigh", "Rt Thigh", "Lt Calf", "Rt Calf", "Lt Foot", "Rt Foot"}},
            {"Lower Back",
             {"Trunk", "Neck", "Head", "Lt Upper Arm", "Rt Upper Arm", "Lt Forearm", "Rt Forearm", "Lt Hand",
              "Rt Hand"}},
        };
        for (const Case& c : cases) {
            double hanging = 0;
            for (const char* s : c.segments) hanging += mass(s);
            const Json& f = by_name(j.at("joints"), c.joint).at("force_n");
            EXPECT_NEAR(f[1].get<double>(), -9.81 * hanging, 2e-3) << c.joint;
            EXPECT_NEAR(f[0].get<double>(), 0.0, 1e-4) << c.joint;
            EXPECT_NEAR(by_name(j.at("joints"), c.joint).at("force_magnitude_n").get<double>(), 9.81 * hanging, 2e-3);
        }
    }
}

TEST_F(CliBiomech, LocalLoadsNameTheirEffectsAndThePelvisHasNone) {
    const std::string file = figure("m.fgp", "m");
    ASSERT_EQ(
        cli({"pose", file, "--figure", "1", "--piece", "RFARM", "--axis", "x", "--angle", "-90", "--out", file}).code,
        kExitOk);
    const Json j = json_of({"loads", file, "--figure", "1", "--local", "--json"});
    const Json& pelvis = by_name(j.at("joints"), "Pelvis");
    for (const char* c : {"fx", "fy", "fz", "mx", "my", "mz"}) EXPECT_EQ(pelvis.at("effects").at(c), "N/A");
    const Json& shoulder = by_name(j.at("joints"), "R_Shoulder");
    // A hanging upper arm pulls its shoulder downwards along the arm.
    EXPECT_EQ(shoulder.at("effects").at("fy"), "Shear down");
    // The horizontal forearm's weight bends the elbow open (a flexor load).
    const Json& elbow = by_name(j.at("joints"), "R_Elbow");
    EXPECT_GT(elbow.at("moment_magnitude_nm").get<double>(), 1.0);
    const std::string mx = elbow.at("effects").at("mx");
    EXPECT_TRUE(mx == "Flexion" || mx == "Extension") << mx;
    // Without --local no local components are given.
    const Json global = json_of({"loads", file, "--json"});
    EXPECT_FALSE(by_name(global.at("joints"), "R_Elbow").contains("effects"));
}

TEST_F(CliBiomech, ZeroGravityLoadsNothing) {
    const Json j = json_of({"loads", figure("m.fgp", "m"), "--gravity", "0,0,0", "--json"});
    for (const Json& joint : j.at("joints")) {
        EXPECT_EQ(joint.at("force_magnitude_n").get<double>(), 0.0);
        EXPECT_EQ(joint.at("moment_magnitude_nm").get<double>(), 0.0);
    }
}

TEST_F(CliBiomech, BalanceOfAStandingFigure) {
    for (const char* sex : {"m", "f"}) {
        SCOPED_TRACE(sex);
        const Json j = json_of({"balance", figure(std::string(sex) + ".fgp", sex), "--json"});
        const double w = j.at("body_mass_kg");
        const Json& cg = j.at("centre_of_gravity_m");
        const Json& cop = j.at("centre_of_pressure_m");
        EXPECT_NEAR(j.at("total_force_n")[1].get<double>(), -9.81 * w, 1e-3);
        ASSERT_TRUE(cop.is_array());
        EXPECT_NEAR(cop[0].get<double>(), cg[0].get<double>(), 1e-5);
        EXPECT_EQ(cop[1].get<double>(), 0.0);
        EXPECT_NEAR(cop[2].get<double>(), cg[2].get<double>(), 1e-5);
        EXPECT_TRUE(j.at("supported").get<bool>());
        for (const char* foot : {"left", "right"}) {
            const Json& outline = j.at("footprints").at(foot);
            ASSERT_EQ(outline.size(), 26u);
            for (const Json& p : outline) EXPECT_NEAR(p[1].get<double>(), 0.0, 0.01) << foot;
        }
    }
}

TEST_F(CliBiomech, TextOutputSaysWhatItShows) {
    const std::string file = figure("m.fgp", "m");
    const CliRun loads = cli({"loads", file, "--local"});
    ASSERT_EQ(loads.code, kExitOk) << loads.err;
    for (const char* text : {"Lt Upper Arm", "R_Elbow", "in each piece's own axes", "N/A"})
        EXPECT_NE(loads.out.find(text), std::string::npos) << text;
    const CliRun balance = cli({"balance", file});
    ASSERT_EQ(balance.code, kExitOk) << balance.err;
    EXPECT_NE(balance.out.find("supported                      yes"), std::string::npos) << balance.out;
}

TEST_F(CliBiomech, RefusalsAndTheirExitCodes) {
    const std::string robot = figure("robot.fgp", "m", "robot");
    for (const char* command : {"loads", "balance"}) {
        const CliRun r = cli({command, robot});
        EXPECT_EQ(r.code, kExitFailure) << command;
        EXPECT_NE(r.err.find("This feature is available only for a Figuranto with Human figure."), std::string::npos)
            << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    const std::string man = figure("m.fgp", "m");
    EXPECT_EQ(cli({"loads", man, "--figure", "7"}).code, kExitFailure);
    EXPECT_EQ(cli({"loads", man, "--gravity", "0,-9.81"}).code, kExitUsage);
    EXPECT_EQ(cli({"balance", man, "--figure", "zero"}).code, kExitUsage);

    std::ostringstream out, err;
    CliIo no_data{out, err, dir / "no-data"};
    EXPECT_EQ(cli_run(std::vector<std::string>{"loads", man}, no_data), kExitFailure);
    EXPECT_NE(err.str().find("Cannot open data file."), std::string::npos) << err.str();
}

}  // namespace
}  // namespace fg
