// figuranto-cli dimension run in process: the dimension the tool would
// make, read back from the written drawing; the measured label in each
// unit and format; wrong command lines refused before anything is written.

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "cli/cli_command.h"
#include "cli_in_process.h"
#include "drawing/drawing_file.h"
#include "text/dimension.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

using RunResult = test::CliRunResult;

class CliDimension : public test::CliInProcess {
protected:
    CliDimension() : CliInProcess("figuranto_dimension_", "measured.fgp") {}
    std::vector<DimensionPayload> dimensions() {
        DrawingFileContents c;
        std::string error;
        EXPECT_TRUE(drawing_file_read(file(), c, error)) << error;
        std::vector<DimensionPayload> out;
        for (const auto& r : c.records)
            if (const auto* d = std::get_if<DimensionPayload>(&r->payload)) out.push_back(*d);
        return out;
    }
};

TEST_F(CliDimension, MeasuresInTheUnitsAndFormatsAsked) {
    struct Case {
        std::vector<std::string> options;
        const char* measured;
    };
    const Case cases[] = {
        {{"--kind", "horizontal", "--a", "0,0,0", "--b", "30.25,9,0"}, "30.250\""},
        {{"--kind", "aligned", "--a", "0,0,0", "--b", "30,40,0", "--units", "cm"}, "50.00 cm."},
        {{"--kind", "vertical", "--a", "0,0,0", "--b", "5,762,0", "--units", "mm"}, "762.0 mm."},
        {{"--kind", "horizontal", "--a", "0,0,0", "--b", "2.5,0,0", "--units", "ft", "--format", "architectural"},
         "  2  1/2 '"},
        {{"--kind", "aligned", "--a", "0,0,0", "--b", "30.25,0,0", "--format", "architectural"}, "  2' 6  1/4 \""},
        {{"--kind", "horizontal", "--a", "0,0,0", "--b", "1,0,0", "--units", "m"}, "1.0000 m. "},
        // Seen from the top, "horizontal" runs along the drawing's x and
        // "vertical" along its -z.
        {{"--kind", "vertical", "--a", "0,0,0", "--b", "3,5,-12", "--view", "top"}, "12.000\""},
        {{"--kind", "angled", "--a", "0,0,0", "--b", "10,0,0", "--c", "0,-10,0"}, "270.000\xC2\xB0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.measured);
        std::vector<std::string> words = {"dimension", "@", "--label-at", "0,20,0", "--json"};
        words.insert(words.end(), c.options.begin(), c.options.end());
        const RunResult r = run(words);
        ASSERT_EQ(r.code, 0) << r.err;
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["measured"], c.measured);
        EXPECT_EQ(j["label"], c.measured);
    }
    const auto d = dimensions();
    ASSERT_EQ(d.size(), std::size(cases));
    EXPECT_EQ(d.back().kind, DimensionKind::Angled);
    EXPECT_EQ(d.back().points.size(), 6u);
}

TEST_F(CliDimension, PutsTheLabelAndPointsWhereAsked) {
    const RunResult r = run({"dimension", "@", "--kind", "aligned", "--a", "0,0,0", "--b", "0,0,-40", "--label-at",
                             "5,0,-20", "--label", "Reach", "--height", "3", "--view", "top", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["label"], "Reach");
    EXPECT_EQ(j["measured"], "40.000\"");
    const int label_segments = j["segments"].get<int>() - kDimensionLinearSegments;
    EXPECT_GT(label_segments, 0);
    const auto d = dimensions();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].bytes, "Reach");
    EXPECT_NEAR(d[0].points[4].z, -40, 1e-4);
    // The label lies on the floor plane of the top view, 3 in high.
    EXPECT_NEAR(vec3_distance(d[0].points[0], d[0].points[2]), 3, 1e-4);
    EXPECT_NEAR((d[0].points[0].x + d[0].points[2].x) / 2, 5, 1e-4);
    EXPECT_NEAR(d[0].points[0].y, 0, 1e-4);
}

TEST_F(CliDimension, RefusesWrongCommandLinesAndWritesNothing) {
    const std::vector<std::string> base = {"dimension", "@", "--a", "0,0,0", "--b", "1,0,0", "--label-at", "0,1,0"};
    const std::vector<std::vector<std::string>> bad = {
        {"--kind", "diagonal"},
        {"--kind", "angled"},  // no --c
        {"--kind", "aligned", "--label", ""},
        {"--kind", "aligned", "--height", "0.5"},
        {"--kind", "aligned", "--format", "roman"},
        {"--kind", "aligned", "--view", "user"},
        {"--kind", "aligned", "--units", "yards"},
        {"--kind", "aligned", "--c", "1,2"},
    };
    for (const auto& extra : bad) {
        std::vector<std::string> words = base;
        words.insert(words.end(), extra.begin(), extra.end());
        const RunResult r = run(words);
        EXPECT_EQ(r.code, kExitUsage) << extra.back();
        EXPECT_FALSE(fs::exists(file())) << extra.back();
    }
}

}  // namespace
}  // namespace fg
