// figuranto-cli loads and balance, run in process on drawings the tool
// itself makes: their JSON read back with a library the program does not
// use, checked against the physics (weights carried, forces summed) rather
// than against the program's own arithmetic.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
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

std::array<double, 3> vec(const Json& v) { return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>()}; }

TEST_F(CliBiomech, ALoadInTheHandAddsItsForceToTheArmAndBack) {
    const std::string file = figure("m.fgp", "m");
    const Json plain = json_of({"loads", file, "--json"});
    // 10 kg pulling the right palm down at a given point and a push at the chest.
    const Json j =
        json_of({"loads", file, "--load", "rpalm:0,-98.1,0@-0.2,0.8,0.3", "--load", "CHEST:5,0,0", "--json"});
    ASSERT_EQ(j.at("loads").size(), 2u);
    EXPECT_EQ(j.at("loads")[0].at("piece"), "RPALM");
    EXPECT_NEAR(j.at("loads")[0].at("point_m")[2].get<double>(), 0.3, 1e-5);
    EXPECT_NEAR(j.at("loads")[0].at("force_n")[1].get<double>(), -98.1, 1e-3);
    for (const char* joint : {"R_Wrist", "R_Elbow", "R_Shoulder"}) {
        const auto a = vec(by_name(j.at("joints"), joint).at("force_n"));
        const auto b = vec(by_name(plain.at("joints"), joint).at("force_n"));
        EXPECT_NEAR(a[1] - b[1], -98.1, 1e-3) << joint;
        EXPECT_NEAR(a[0] - b[0], 0.0, 1e-3) << joint;
    }
    const auto back = vec(by_name(j.at("joints"), "Lower Back").at("force_n"));
    const auto back0 = vec(by_name(plain.at("joints"), "Lower Back").at("force_n"));
    EXPECT_NEAR(back[0] - back0[0], 5.0, 1e-3);
    EXPECT_NEAR(back[1] - back0[1], -98.1, 1e-3);
    // The box held 30 cm in front bends the trunk: more compression than
    // upright without it, and the figure no longer balances.
    EXPECT_GT(j.at("low_back").at("compression_n").get<double>(),
              plain.at("low_back").at("compression_n").get<double>() + 98.1);
    EXPECT_GT(j.at("low_back").at("moment_nm").get<double>(), 0.3 * 98.1 - 5);
    EXPECT_EQ(j.at("low_back").at("limit"), "below 3400");
    // Nothing holds the body up: without foot reactions it is unbalanced.
    EXPECT_EQ(plain.at("summary"), "Unbalanced");

    for (const char* bad : {"RPALM", "HAND:0,1,0", "RPALM:0,1", "RPALM:0,1,0@1,2", "RPALM:0,1,0@1,2,1e5"})
        EXPECT_EQ(cli({"loads", file, "--load", bad}).code, kExitUsage) << bad;
}

TEST_F(CliBiomech, LoadsKeptInADrawingAreReadFromIt) {
    const std::string file = figure("m.fgp", "m");
    const std::string kept = (dir / "kept.fgp").string();
    ASSERT_EQ(cli({"loads", file, "--load", "RPALM:0,-49.05,0", "--out", kept}).code, kExitOk);
    const Json j = json_of({"loads", kept, "--json"});
    ASSERT_EQ(j.at("loads").size(), 1u);
    EXPECT_NEAR(j.at("loads")[0].at("force_n")[1].get<double>(), -49.05, 1e-3);
    // And they count in the balance as well.
    const Json b = json_of({"balance", kept, "--json"});
    EXPECT_NEAR(b.at("total_force_n")[1].get<double>(), -9.81 * b.at("body_mass_kg").get<double>() - 49.05, 1e-2);
    // The original drawing is untouched.
    EXPECT_TRUE(json_of({"loads", file, "--json"}).at("loads").empty());
}

TEST_F(CliBiomech, PredictedFeetCarryTheBodyAndTheLoad) {
    const std::string file = figure("m.fgp", "m");
    const Json j = json_of({"loads", file, "--load", "LPALM:0,-50,0", "--predict-feet", "--json"});
    const double w = j.at("body_mass_kg");
    EXPECT_EQ(j.at("feet_prediction"), "predicted");
    double up = 0;
    int feet = 0;
    for (const Json& l : j.at("loads"))
        if (l.at("kind") == "foot reaction") up += l.at("force_n")[1].get<double>(), ++feet;
    EXPECT_EQ(feet, 2);
    EXPECT_NEAR(up, 9.81 * w + 50, 1e-2);
    EXPECT_EQ(j.at("summary"), "Balanced");
    // The ankles now carry the body.
    EXPECT_GT(vec(by_name(j.at("joints"), "L_Ankle").at("force_n"))[1], 0.3 * 9.81 * w);
}

TEST_F(CliBiomech, JointAnglesOfABentElbow) {
    const std::string file = figure("m.fgp", "m");
    ASSERT_EQ(
        cli({"pose", file, "--figure", "1", "--piece", "RFARM", "--axis", "x", "--angle", "-90", "--out", file}).code,
        kExitOk);
    const Json j = json_of({"loads", file, "--json"});
    const Json& elbow = by_name(j.at("joints"), "R_Elbow");
    EXPECT_NEAR(std::abs(elbow.at("angles_deg").at("x").get<double>()), 90.0, 0.01);
    EXPECT_EQ(elbow.at("angle_words").at("x"), "Flexion");
    EXPECT_EQ(elbow.at("angle_words").at("y"), "None");
    EXPECT_EQ(by_name(j.at("joints"), "L_Elbow").at("angle_words").at("x"), "None");
    EXPECT_FALSE(by_name(j.at("joints"), "Pelvis").contains("angles_deg"));
}

TEST_F(CliBiomech, AutoBalanceProposesTheLoadThatCancelsTheResultant) {
    const std::string file = figure("m.fgp", "m");
    const Json j = json_of({"balance", file, "--auto", "--at", "0,1,0.5", "--json"});
    const double w = j.at("body_mass_kg");
    const auto f = vec(j.at("auto_balance").at("force_n"));
    EXPECT_NEAR(f[1], 9.81 * w, 1e-3);
    // Applied at that point, the proposal leaves nothing over.
    const auto t = vec(j.at("auto_balance").at("torque_nm"));
    const Json& cg = j.at("centre_of_gravity_m");
    const std::array<double, 3> r = {0 - cg[0].get<double>(), 1 - cg[1].get<double>(), 0.5 - cg[2].get<double>()};
    const auto m = vec(j.at("moment_about_cg_nm"));
    const std::array<double, 3> rxf = {r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]};
    // The JSON rounds the centre to 10 micrometres: times 760 N, a few mN m.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(m[i] + rxf[i] + t[i], 0.0, 1e-2) << i;
    EXPECT_EQ(cli({"balance", file, "--at", "0,1,0"}).code, kExitUsage);
    const CliRun text = cli({"balance", file, "--auto"});
    EXPECT_NE(text.out.find("auto balance at (m)"), std::string::npos) << text.out;
}

}  // namespace
}  // namespace fg
