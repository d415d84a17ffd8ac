// figuranto-cli solid, shape, extrude and lathe run in process: each kind
// written into one drawing, read back by the file reader and checked as a
// solid or shape; wrong command lines refused before anything is written.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/cli_command.h"
#include "cli_in_process.h"
#include "platform/raster/png_io.h"
#include "drawing/drawing_file.h"
#include "model/mesh_checks.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

using RunResult = test::CliRunResult;

class CliModel : public test::CliInProcess {
protected:
    CliModel() : CliInProcess("figuranto_model_", "work.fgp") {}

    DrawingFileContents read_back() {
        DrawingFileContents c;
        std::string error;
        EXPECT_TRUE(drawing_file_read(file(), c, error)) << error;
        return c;
    }
};

TEST_F(CliModel, EverySolidKindIsWrittenClosedAndNamed) {
    struct Case {
        std::vector<std::string> words;
        const char* name;
        std::size_t vertices, faces;
        bool closed;
    };
    const Case cases[] = {
        {{"box", "--p0", "0,0,0", "--p1", "48,29,-30"}, "BOX", 8, 6, true},
        {{"sphere", "--p0", "0,10,0", "--p1", "10,10,0", "--facets", "8"}, "SPHERE", 8 * 3 + 2, 4 * 8, true},
        {{"dome", "--p0", "0,10,0", "--p1", "10,10,0"}, "DOME", 8 * 16 + 2, 9 * 16, true},
        {{"cone", "--p0", "0,0,0", "--p1", "0,9,0", "--p2", "4,0,0", "--p3", "1,9,0", "--sides", "12"},
         "CONE",
         26,
         36,
         true},
        {{"cylinder", "--p0", "0,0,0", "--p1", "0,9,0", "--p2", "4,0,0", "--caps", "none", "--facets", "10"},
         "CYLINDR",
         20,
         10,
         false},
        {{"cylinder", "--hollow", "--p0", "0,0,0", "--p1", "0,9,0", "--p2", "4,0,0", "--p3", "6,0,0", "--facets", "10"},
         "CYLINDR",
         40,
         40,
         true},
        {{"torus", "--p0", "0,0,0", "--p1", "10,0,0", "--p2", "12,0,0", "--facets", "8", "--plane", "top"},
         "TOROID",
         64,
         64,
         true},
        {{"torus", "--p0", "0,0,0", "--p1", "10,0,0", "--p2", "12,0,0", "--facets", "8", "--start", "0", "--end", "90"},
         "TOROID",
         72,
         64 + 12,
         true},
        {{"wedge", "--p0", "0,0,0", "--p1", "5,0,0", "--p2", "0,5,0", "--p3", "0,0,3", "--facets", "6"},
         "WEDGE",
         16,
         20,
         true},
        {{"surface", "--p0", "0,0,0", "--p1", "4,0,0", "--p2", "4,3,0", "--p3", "0,3,0", "--density", "4,2"},
         "SURFACE",
         15,
         8,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0] + " " + c.words[1]);
        std::vector<std::string> words = {"solid"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        words.insert(words.end(), {"--out", "@"});
        const RunResult r = run(words);
        ASSERT_EQ(r.code, kExitOk) << r.err;
        const DrawingFileContents back = read_back();
        ASSERT_EQ(back.records.size(), 1u);
        const ObjectRecord& rec = *back.records[0];
        EXPECT_EQ(rec.type, ObjectType::Solid);
        EXPECT_EQ(rec.name, c.name);
        const auto& m = std::get<MeshPayload>(rec.payload);
        EXPECT_EQ(m.vertices.size(), c.vertices);
        EXPECT_EQ(m.faces.size(), c.faces);
        EXPECT_EQ(mesh_is_closed(m), c.closed);
        if (c.closed) {
            EXPECT_GT(mesh_signed_volume(m), 0);
        }
    }
}

TEST_F(CliModel, PlaneChoosesWhichWayTheDepthRuns) {
    // A torus lies in the view plane: flat on the floor from the top.
    ASSERT_EQ(
        run({"solid", "torus", "--p0", "0,20,0", "--p1", "10,20,0", "--p2", "12,20,0", "--plane", "top", "--out", "@"})
            .code,
        kExitOk);
    const DrawingFileContents back = read_back();
    for (const Vec3& v : object_points(*back.records[0])) EXPECT_NEAR(v.y, 20, 2.001);
}

TEST_F(CliModel, ShapesSweepIntoSolidsThatReplaceThem) {
    ASSERT_EQ(run({"shape", "rectangle", "--p0", "0,0,0", "--p1", "10,2,0", "--out", "@"}).code, kExitOk);
    ASSERT_EQ(run({"shape", "polyline", "--p0", "3,0,0", "--p1", "8,0,0", "--more", "2,12,0/6,20,0", "--into", "@",
                   "--out", "@"})
                  .code,
              kExitOk);
    RunResult r = run({"extrude", "@", "--shape", "RECTANGL", "--p0", "0,0,0", "--p1", "0,0,40", "--segments", "2",
                       "--caps", "both", "--out", "@"});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    r = run({"lathe", "@", "--shape", "POLYGON", "--p0", "0,0,0", "--p1", "0,1,0", "--segments", "24", "--out", "@"});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    const DrawingFileContents back = read_back();
    ASSERT_EQ(back.records.size(), 2u);
    EXPECT_EQ(back.records[0]->name, "EXTRUDE");
    const auto& box = std::get<MeshPayload>(back.records[0]->payload);
    EXPECT_EQ(box.vertices.size(), 12u);
    EXPECT_TRUE(mesh_is_closed(box));
    EXPECT_NEAR(mesh_signed_volume(box), 800, 1e-2);
    EXPECT_EQ(back.records[1]->name, "LATHE");
    EXPECT_EQ(std::get<MeshPayload>(back.records[1]->payload).vertices.size(), 4u * 24);
}

TEST_F(CliModel, ShapeKindsGiveTheirPointCounts) {
    struct Case {
        std::vector<std::string> words;
        std::size_t points;
        bool closed;
    };
    const Case cases[] = {
        {{"line", "--p0", "0,0,0", "--p1", "5,5,0"}, 2, false},
        {{"arc", "--p0", "5,0,0", "--p1", "0,5,0", "--p2", "-5,0,0", "--facets", "8"}, 9, false},
        {{"arc", "--centre-start-end", "--p0", "0,0,0", "--p1", "5,0,0", "--p2", "0,5,0"}, 21, false},
        {{"curve", "--p0", "0,0,0", "--p1", "0,5,0", "--p2", "9,0,0", "--p3", "9,5,0", "--facets", "10"}, 11, false},
        {{"ellipse", "--p0", "0,0,0", "--p1", "8,4,0"}, 20, true},
        {{"ellipse", "--three-point", "--p0", "0,0,0", "--p1", "8,0,0", "--p2", "4,2,0"}, 20, true},
        {{"rectangle", "--p0", "0,0,0", "--p1", "8,4,0", "--constrain"}, 4, true},
        {{"polygon", "--p0", "0,0,0", "--p1", "8,0,0", "--sides", "6"}, 6, true},
        {{"polyline", "--p0", "0,0,0", "--p1", "8,0,0", "--more", "8,8,0", "--closed"}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0] + " " + c.words[1]);
        std::vector<std::string> words = {"shape"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        words.insert(words.end(), {"--out", "@"});
        const RunResult r = run(words);
        ASSERT_EQ(r.code, kExitOk) << r.err;
        const DrawingFileContents back = read_back();
        ASSERT_EQ(back.records.size(), 1u);
        const auto& s = std::get<FlatShapePayload>(back.records[0]->payload);
        EXPECT_EQ(s.vertices.size(), c.points);
        EXPECT_EQ(s.closed != 0, c.closed);
    }
}

// A box drawn by the tool, rendered with hidden lines removed: the JSON
// holds what the picture shows, and Best Shade paints smooth or dithered.
TEST_F(CliModel, RenderRemovesHiddenLinesAndWritesTheVisibleEdges) {
    ASSERT_EQ(run({"solid", "box", "--p0", "-20,30,-20", "--p1", "20,70,20", "--out", "@"}).code, kExitOk);
    const fs::path picture = dir / "h.png", edges = dir / "h.json";
    const RunResult r = run({"render", "@", "--view", "user", "--mode", "hidden", "--size", "200x150", "--out",
                             picture.string(), "--edges-out", edges.string()});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    std::ifstream in(edges);
    const nlohmann::json json = nlohmann::json::parse(in);
    EXPECT_EQ(json["view"], "USER");
    ASSERT_EQ(json["edges"].size(), 9u) << "three faces seen, the corner behind them hidden";
    Bitmap shown;
    ASSERT_TRUE(bitmap_read_png(picture, shown).ok);
    for (const auto& e : json["edges"]) {
        EXPECT_EQ(e["colour"], "#000000");
        ASSERT_EQ(e["from"].size(), 2u);
        const int x = e["pixels"][0][0], y = e["pixels"][0][1];
        EXPECT_EQ(bitmap_get(shown, x, y), rgb_pack(0, 0, 0)) << "each edge starts on a drawn pixel";
    }
    Bitmap smooth, dithered;
    ASSERT_EQ(
        run({"render", "@", "--view", "user", "--mode", "best", "--size", "200x150", "--out", picture.string()}).code,
        kExitOk);
    ASSERT_TRUE(bitmap_read_png(picture, smooth).ok);
    ASSERT_EQ(run({"render", "@", "--view", "user", "--mode", "best", "--smooth", "off", "--size", "200x150", "--out",
                   picture.string()})
                  .code,
              kExitOk);
    ASSERT_TRUE(bitmap_read_png(picture, dithered).ok);
    EXPECT_NE(smooth, dithered);
    EXPECT_NE(smooth, bitmap_make(200, 150, kRgbWhite));
}

TEST_F(CliModel, WrongCommandLinesAreRefusedAndWriteNothing) {
    struct Case {
        std::vector<std::string> words;
        int code;
    };
    const Case cases[] = {
        {{"solid", "pyramid", "--p0", "0,0,0", "--p1", "1,1,1"}, kExitUsage},
        {{"solid", "box", "--p0", "0,0"}, kExitUsage},
        {{"solid", "cone", "--p0", "0,0,0", "--p1", "0,5,0"}, kExitUsage},  // no radii
        {{"solid", "sphere", "--p0", "0,0,0", "--p1", "1,0,0", "--facets", "0"}, kExitUsage},
        {{"solid", "box", "--p0", "0,0,0", "--p1", "1,1,1", "--plane", "under"}, kExitUsage},
        {{"solid", "surface", "--p0", "0,0,0", "--p1", "1,0,0", "--p2", "1,1,0", "--p3", "0,1,0", "--density", "0,2"},
         kExitUsage},
        {{"solid", "cylinder", "--p0", "1,1,1", "--p1", "1,1,1", "--p2", "3,1,1"}, kExitFailure},  // no axis
        {{"solid", "torus", "--p0", "0,0,0", "--p1", "2,0,0", "--p2", "9,0,0"}, kExitFailure},     // tube too wide
        {{"shape", "star", "--p0", "0,0,0", "--p1", "1,1,1"}, kExitUsage},
        {{"shape", "line", "--p0", "0,0,0", "--p1", "1,1,1", "--more", "2,2,2"}, kExitUsage},
        {{"extrude", "@", "--shape", "RECTANGL", "--p0", "0,0,0", "--p1", "0,0,1"}, kExitFailure},  // no file
        {{"lathe", "@", "--shape", "LINE", "--p0", "0,0,0", "--p1", "0,1,0", "--angle", "0"}, kExitUsage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0] + " " + c.words[1]);
        std::vector<std::string> words = c.words;
        words.insert(words.end(), {"--out", "@"});
        const RunResult r = run(words);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_FALSE(r.err.empty());
        EXPECT_FALSE(fs::exists(file()));
    }
}

}  // namespace
}  // namespace fg
