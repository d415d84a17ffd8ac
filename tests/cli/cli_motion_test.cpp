// figuranto-cli reach and walk in process over the generated data files:
// the hand lands on the point and the drawing is written; an unreachable
// point fails with the program's message and writes nothing; a walk paints
// one picture per frame and ends where the steps or the path take it.

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "cli_in_process.h"
#include "drawing/drawing_file.h"
#include "figure/figure.h"
#include "figure/pieces.h"
#include "platform/raster/png_io.h"

namespace fg::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr double kHalfCentimetre = 0.5 / 2.54;

class CliMotion : public CliInProcess {
protected:
    CliMotion() : CliInProcess("figuranto_motion_", "walker.fgp") {}
    void SetUp() override {
        CliInProcess::SetUp();
        data_dir = FIGURANTO_TEST_DATA_DIR;
        ASSERT_EQ(run({"figure", "--sex", "f", "--population", "1", "--percentile", "50", "--body-type", "average",
                       "--out", "@"})
                      .code,
                  0);
    }
    // A vertex of figure 1 as the drawing file holds it.
    Vec3 vertex(int piece, int index) {
        DrawingFileContents c;
        std::string error;
        EXPECT_TRUE(drawing_file_read(file(), c, error)) << error;
        for (const auto& r : c.records)
            if (r->name == std::string(piece_name(piece)) + "1")
                return std::get<MeshPayload>(r->payload).vertices[std::size_t(index)];
        ADD_FAILURE() << "no " << piece_name(piece);
        return {};
    }
    static std::string point_text(const Vec3& p) {
        return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
    }
};

TEST_F(CliMotion, ReachPutsTheHandOnThePointAndWritesTheDrawing) {
    const Vec3 shoulder = vertex(kRightArm, 0);
    const Vec3 target{shoulder.x - 3, shoulder.y - 6, shoulder.z + 16};
    const auto r = run({"reach", "@", "--figure", "1", "--hand", "right", "--to", point_text(target), "--json",
                        "--out", "@"});
    ASSERT_EQ(r.code, 0) << r.err;
    const Json j = Json::parse(r.out);
    EXPECT_EQ(j["hand"], "right");
    EXPECT_LT(j["distance_in"].get<double>(), kHalfCentimetre);
    EXPECT_EQ(j["angles_deg"]["chest_bend"].get<double>(), 0.0);
    const Vec3 palm = vertex(kRightPalm, 1);
    EXPECT_LT(vec3_distance(palm, target), kHalfCentimetre) << "the written figure reaches";
    EXPECT_NEAR(palm.x, j["reached"][0].get<double>(), 1e-3);
}

TEST_F(CliMotion, AnUnreachablePointFailsAndWritesNothing) {
    const Vec3 shoulder = vertex(kLeftArm, 0);
    const fs::path out = dir / "reached.fgp";
    const auto r = run({"reach", "@", "--figure", "1", "--hand", "left", "--to",
                        point_text({shoulder.x, shoulder.y, shoulder.z - 20}), "--out", out.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Cannot  reach"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(run({"reach", "@", "--figure", "2", "--hand", "left", "--to", "0,0,0", "--out", out.string()}).code, 1);
}

TEST_F(CliMotion, WalkingStepsPaintsEveryFrameAndMovesTheFigureForward) {
    const Vec3 before = vertex(kChest, 0);
    const auto r = run({"walk", "@", "--figure", "1", "--steps", "5", "--size", "160x120", "--frames-out",
                        (dir / "frames").string(), "--json", "--out", "@"});
    ASSERT_EQ(r.code, 0) << r.err;
    const Json j = Json::parse(r.out);
    EXPECT_EQ(j["steps"].get<int>(), 5);
    const int pictures = j["pictures"].get<int>();
    // Standing up, the gait frames, standing at the end.
    EXPECT_EQ(pictures, j["gait_frames"].get<int>() + 2);
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir / "frames")) {
        Bitmap b;
        ASSERT_TRUE(bitmap_read_png(e.path(), b).ok) << e.path();
        EXPECT_EQ(b.width, 160);
        EXPECT_EQ(b.height, 120);
        ++files;
    }
    EXPECT_EQ(files, pictures);
    EXPECT_TRUE(fs::exists(dir / "frames" / "frame-0001.png"));
    const Vec3 after = vertex(kChest, 0);
    EXPECT_GT(after.z - before.z, 2.5 * j["step_length_in"].get<double>()) << "walked along +Z";
    EXPECT_NEAR(after.x, before.x, 1e-2);
}

TEST_F(CliMotion, WalkingAPathEndsOnItsLastPointFacingTheLastLeg) {
    const auto r = run({"walk", "@", "--figure", "1", "--path", "0,60;40,60", "--json", "--out", "@"});
    ASSERT_EQ(r.code, 0) << r.err;
    const Json j = Json::parse(r.out);
    EXPECT_NEAR(j["at"][0].get<double>(), 40, 1e-3);
    EXPECT_NEAR(j["at"][2].get<double>(), 60, 1e-3);
    EXPECT_NEAR(j["heading_deg"].get<double>(), 90, 1e-2);
    EXPECT_EQ(j["turns"].get<int>(), 0) << "turns of a path are not on-the-spot turns";
}

TEST_F(CliMotion, WrongWalkCommandLinesAreUsageErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {"walk", "@", "--figure", "1", "--steps", "3", "--path", "0,10", "--out", "@"},
        {"walk", "@", "--figure", "1", "--out", "@"},
        {"walk", "@", "--figure", "1", "--path", "0,10;oops", "--out", "@"},
        {"walk", "@", "--figure", "1", "--steps", "0", "--out", "@"},
        {"walk", "@", "--figure", "1", "--steps", "2"},
        {"reach", "@", "--figure", "1", "--hand", "both", "--to", "0,0,0", "--out", "@"},
        {"reach", "@", "--figure", "1", "--hand", "left", "--to", "0,0", "--out", "@"},
    };
    for (const auto& words : cases) EXPECT_EQ(run(words).code, 2) << words[4] << " " << words[5];
}

}  // namespace
}  // namespace fg::test
