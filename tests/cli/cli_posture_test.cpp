// figuranto-cli figure --posture/--facing and pose --posture, --hand and
// --save-posture, run in process on drawings the tool itself makes; joint
// centres are read back through info's JSON with a library the program does
// not use.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/cli_command.h"
#include "figure/posture_file.h"

namespace fg {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct CliRun {
    int code = -1;
    std::string out, err;
};

struct Point {
    double x, y, z;
};

class CliPosture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("figuranto_cli_posture_" + std::to_string(::getpid()) + "_" + info->name());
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

    std::string path(const std::string& name) const { return (dir / name).string(); }

    std::string figure(const std::string& name, std::vector<std::string> extra = {}) {
        std::vector<std::string> words = {"figure", "--sex",       "m",       "--population", "1",       "--percentile",
                                          "50",     "--body-type", "average", "--out",        path(name)};
        words.insert(words.end(), extra.begin(), extra.end());
        const CliRun r = cli(words);
        EXPECT_EQ(r.code, kExitOk) << r.err;
        return path(name);
    }

    // The joint centres of figure 1 of a drawing, by piece name.
    std::map<std::string, Point> joints(const std::string& file) {
        const CliRun r = cli({"info", file, "--json"});
        EXPECT_EQ(r.code, kExitOk) << r.err;
        std::map<std::string, Point> out;
        const Json info = Json::parse(r.out);
        for (const Json& j : info.at("figures").at(0).at("joint_centres")) {
            const Json& at = j.at("at");
            out[j.at("piece").get<std::string>()] = {at.at(0).get<double>(), at.at(1).get<double>(),
                                                     at.at(2).get<double>()};
        }
        return out;
    }

    fs::path dir;
};

double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// Joint centres relative to the waist (CHEST's joint): the pose without the place.
std::map<std::string, Point> about_waist(std::map<std::string, Point> joints) {
    const Point w = joints.at("CHEST");
    for (auto& [piece, at] : joints) at = {at.x - w.x, at.y - w.y, at.z - w.z};
    return joints;
}

TEST_F(CliPosture, FacingTurnsTheFigureAboutItsPlace) {
    // The left hip lies to the figure's left: +X facing front (+Z), +Z facing
    // left (-X), -Z facing right (+X), -X facing back.
    struct Case {
        const char* facing;
        double dx, dz;  // left hip minus right hip, signs only
    };
    for (const Case& c : {Case{"front", 1, 0}, Case{"back", -1, 0}, Case{"left", 0, 1}, Case{"right", 0, -1}}) {
        SCOPED_TRACE(c.facing);
        const std::string file = figure(std::string(c.facing) + ".fgp", {"--facing", c.facing, "--at", "10,0,20"});
        auto j = joints(file);
        const Point l = j.at("LLEG"), r = j.at("RLEG");
        EXPECT_NEAR((l.x - r.x) / distance(l, r), c.dx, 1e-3);
        EXPECT_NEAR((l.z - r.z) / distance(l, r), c.dz, 1e-3);
        // It turns about its own place: the hips stay round the point given.
        EXPECT_NEAR((l.x + r.x) / 2, 10, 3);
        EXPECT_NEAR((l.z + r.z) / 2, 20, 3);
    }
}

TEST_F(CliPosture, APostureSavedAndLoadedGivesTheSamePose) {
    const std::string squat = figure("squat.fgp", {"--posture", "15"});
    const std::string pos = path("squat.pos");
    CliRun r = cli({"pose", squat, "--figure", "1", "--save-posture", pos, "--json"});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(Json::parse(r.out).at("saved_posture").get<std::string>(), pos);
    EXPECT_EQ(fs::file_size(pos), kPostureFileSize);

    const std::string standing = figure("standing.fgp");
    r = cli({"pose", standing, "--figure", "1", "--posture", pos, "--out", path("loaded.fgp")});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    // Posed where it stood, as Pose > Whole poses: the same pose about the waist.
    const auto want = about_waist(joints(squat)), got = about_waist(joints(path("loaded.fgp")));
    for (const auto& [piece, at] : want) EXPECT_LT(distance(at, got.at(piece)), 1e-3) << piece;
    // The squat differs from the standing figure it was loaded into.
    EXPECT_GT(distance(joints(standing).at("RLOWLEG"), got.at("RLOWLEG")), 5.0);
}

TEST_F(CliPosture, ABuiltInPostureReplacesTheOldPoseWholly) {
    const std::string once = figure("once.fgp", {"--posture", "4"});
    const std::string twice = figure("twice.fgp", {"--posture", "9"});
    ASSERT_EQ(cli({"pose", twice, "--figure", "1", "--posture", "4", "--out", twice}).code, kExitOk);
    const auto a = about_waist(joints(once)), b = about_waist(joints(twice));
    for (const auto& [piece, at] : a) EXPECT_LT(distance(at, b.at(piece)), 1e-2) << piece;
}

TEST_F(CliPosture, GripsBendTheFingersAndAreReported) {
    const std::string file = figure("hand.fgp");
    const CliRun r =
        cli({"pose", file, "--figure", "1", "--hand", "both", "--grip", "9", "--json", "--out", path("fist.fgp")});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    const Json j = Json::parse(r.out);
    EXPECT_EQ(j.at("hand").get<std::string>(), "both");
    EXPECT_EQ(j.at("grip").get<int>(), 9);
    // The palms stay on the wrists.
    const auto before = joints(file), after = joints(path("fist.fgp"));
    EXPECT_LT(distance(before.at("LPALM"), after.at("LPALM")), 1e-3);
}

TEST_F(CliPosture, DevicesComeWithTheirFigureTurnedForTheFacingAndStandOnTheFloor) {
    struct Case {
        const char* device;
        const char* sex;
        const char* facing;
        double dx, dz;  // left hip minus right hip, signs only (as for a figure alone)
    };
    const Case cases[] = {
        {"wheelchair", "f", "front", 1, 0},
        {"walker", "m", "back", -1, 0},
        {"crutch", "m", "left", 0, 1},
        {"cane", "f", "right", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // Into a drawing that has a figure already: the device's figure is number 2.
        const std::string file = figure(std::string(c.device) + ".fgp");
        const CliRun r = cli({"figure", "--sex", c.sex, "--device", c.device, "--facing", c.facing, "--at", "60,30,-20",
                              "--into", file, "--out", file});
        ASSERT_EQ(r.code, kExitOk) << r.err;
        EXPECT_NE(r.out.find("figure 2:"), std::string::npos) << r.out;
        const Json info = Json::parse(cli({"info", file, "--json"}).out);
        const Json& fig = info.at("figures").at(1);
        EXPECT_EQ(fig.at("sex").get<std::string>(), c.sex[0] == 'f' ? "female" : "male");
        std::map<std::string, Point> j;
        for (const Json& p : fig.at("joint_centres")) {
            const Json& at = p.at("at");
            j[p.at("piece").get<std::string>()] = {at.at(0).get<double>(), at.at(1).get<double>(),
                                                   at.at(2).get<double>()};
        }
        const Point l = j.at("LLEG"), rh = j.at("RLEG");
        EXPECT_NEAR((l.x - rh.x) / distance(l, rh), c.dx, 1e-3);
        EXPECT_NEAR((l.z - rh.z) / distance(l, rh), c.dz, 1e-3);
        // The device's solids follow, grouped; together with the figure they
        // stand on the floor with the middle of their floor print at the point.
        double lo_y = 1e9, lo_x = 1e9, hi_x = -1e9, lo_z = 1e9, hi_z = -1e9;
        int solids = 0;
        bool past_first_figure = false;
        for (const Json& rec : info.at("records")) {
            const std::string type = rec.at("type").get<std::string>();
            if (type == "figure" && rec.at("name").get<std::string>() == "FIGURANTO2") past_first_figure = true;
            if (!past_first_figure) continue;
            const Json& box = rec.at("box");
            lo_y = std::min(lo_y, box.at("min").at(1).get<double>());
            lo_x = std::min(lo_x, box.at("min").at(0).get<double>());
            hi_x = std::max(hi_x, box.at("max").at(0).get<double>());
            lo_z = std::min(lo_z, box.at("min").at(2).get<double>());
            hi_z = std::max(hi_z, box.at("max").at(2).get<double>());
            if (type == "solid") {
                ++solids;
                EXPECT_NE(rec.at("group").get<int>(), 0);
            }
        }
        EXPECT_GE(solids, 3);
        EXPECT_NEAR(lo_y, 0, 0.01);
        EXPECT_NEAR((lo_x + hi_x) / 2, 60, 0.01);
        EXPECT_NEAR((lo_z + hi_z) / 2, -20, 0.01);
    }
}

TEST_F(CliPosture, WrongCommandLinesAreRefusedBeforeAnyFileIsTouched) {
    const std::string file = figure("a.fgp");
    const std::vector<std::vector<std::string>> cases = {
        {"pose", file, "--figure", "1", "--posture", "38", "--out", path("o.fgp")},
        {"pose", file, "--figure", "1", "--posture", "3"},
        {"pose", file, "--figure", "1", "--facing", "left", "--out", path("o.fgp")},
        {"pose", file, "--figure", "1", "--posture", "3", "--piece", "LARM", "--axis", "x", "--angle", "5", "--out",
         path("o.fgp")},
        {"pose", file, "--figure", "1", "--hand", "left", "--out", path("o.fgp")},
        {"pose", file, "--figure", "1", "--hand", "left", "--grip", "10", "--out", path("o.fgp")},
        {"pose", file, "--figure", "1"},
        {"figure", "--sex", "m", "--population", "1", "--percentile", "50", "--body-type", "average", "--posture", "0",
         "--out", path("o.fgp")},
        {"figure", "--sex", "m", "--device", "sofa", "--out", path("o.fgp")},
        {"figure", "--sex", "m", "--device", "cane", "--percentile", "5", "--out", path("o.fgp")},
        {"figure", "--sex", "m", "--device", "cane", "--posture", "3", "--out", path("o.fgp")},
        {"figure", "--sex", "m", "--population", "1", "--body-type", "average", "--out", path("o.fgp")},
    };
    for (const auto& words : cases) {
        SCOPED_TRACE(words.back());
        const CliRun r = cli(words);
        EXPECT_EQ(r.code, kExitUsage) << r.err;
        EXPECT_FALSE(fs::exists(path("o.fgp")));
    }
    // A damaged posture file is refused with its name.
    std::ofstream(path("short.pos"), std::ios::binary) << "POSTURE";
    const CliRun r = cli({"pose", file, "--figure", "1", "--posture", path("short.pos"), "--out", path("o.fgp")});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_NE(r.err.find("short.pos"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(path("o.fgp")));
}

}  // namespace
}  // namespace fg
