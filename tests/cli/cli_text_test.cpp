// figuranto-cli text run in process: the text the text tool would make,
// read back from the written drawing; --units converting typed lengths;
// wrong command lines refused before anything is written.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/cli_command.h"
#include "cli_in_process.h"
#include "drawing/drawing_file.h"
#include "text/stroke_font.h"
#include "text/text_object.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

using RunResult = test::CliRunResult;

class CliText : public test::CliInProcess {
protected:
    CliText() : CliInProcess("figuranto_text_", "labels.fgp") {}
    std::vector<TextPayload> texts() {
        DrawingFileContents c;
        std::string error;
        EXPECT_TRUE(drawing_file_read(file(), c, error)) << error;
        std::vector<TextPayload> out;
        for (const auto& r : c.records)
            if (const auto* t = std::get_if<TextPayload>(&r->payload)) out.push_back(*t);
        return out;
    }
};

TEST_F(CliText, PutsTextsInTheChosenViewPlane) {
    ASSERT_EQ(run({"text", "@", "--text", "Desk", "--font", "romant", "--height", "6", "--at", "1,2,3"}).code, 0);
    ASSERT_EQ(
        run({"text", "@", "--text", "Side", "--font", "scriptc", "--height", "4", "--at", "0,0,0", "--view", "right"})
            .code,
        0);
    const auto t = texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].bytes, "Desk");
    EXPECT_EQ(t[0].font, 2);
    EXPECT_FLOAT_EQ(t[0].points[0].x, 1);
    EXPECT_FLOAT_EQ(t[0].points[0].z, 3);
    EXPECT_NEAR(t[0].points[2].y - t[0].points[0].y, 6, 1e-5);
    const double advance = text_measure("Desk", *font_load(2)).advance;
    EXPECT_NEAR(t[0].points[1].x - t[0].points[0].x, 6.0 / 32 * advance, 1e-4);
    // Seen from the right the baseline runs along the drawing's -z.
    EXPECT_NEAR(t[1].points[1].x, 0, 1e-4);
    EXPECT_LT(t[1].points[1].z, -1);
    EXPECT_NEAR(t[1].points[2].y, 4, 1e-4);
}

TEST_F(CliText, UnitsConvertTypedLengthsAndJsonReportsThem) {
    const RunResult r = run({"text", "@", "--text", "90\xC2\xB0", "--height", "254", "--units", "mm", "--at",
                             "254,0,-25.4", "--justify", "centre", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto t = texts();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].bytes, std::string("90\x80"));
    EXPECT_EQ(t[0].justification, TextJustification::Centre);
    EXPECT_NEAR(t[0].points[0].x, 10, 1e-4);
    EXPECT_NEAR(t[0].points[0].z, -1, 1e-4);
    EXPECT_NEAR(t[0].points[2].y - t[0].points[0].y, 10, 1e-4);  // 254 mm: 10 in
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["text"], "90\xC2\xB0");
    EXPECT_EQ(j["units"], "millimetres");
    EXPECT_EQ(j["height_inches"], 10);
    EXPECT_NEAR(j["insertion"][0].get<double>(), 254, 1e-2);
    EXPECT_EQ(j["font"], "romanc");
}

TEST_F(CliText, RefusesWrongCommandLinesAndWritesNothing) {
    const std::vector<std::vector<std::string>> bad = {
        {"text", "@", "--text", ""},
        {"text", "@", "--text", std::string(81, 'x')},
        {"text", "@", "--text", "A", "--font", "gothic"},
        {"text", "@", "--text", "A", "--height", "0.5"},
        {"text", "@", "--text", "A", "--height", "256"},
        {"text", "@", "--text", "A", "--height", "20", "--units", "mm"},  // below one inch
        {"text", "@", "--text", "A", "--view", "user"},
        {"text", "@", "--text", "A", "--units", "yards"},
        {"text", "@", "--text", "A", "--at", "1,2"},
    };
    for (const auto& words : bad) {
        const RunResult r = run(words);
        EXPECT_EQ(r.code, kExitUsage) << words.back();
        EXPECT_FALSE(fs::exists(file())) << words.back();
    }
}

TEST_F(CliText, ModelPointsTakeTheUnitsToo) {
    ASSERT_EQ(run({"shape", "line", "--p0", "0,0,0", "--p1", "1,0,0", "--units", "m", "--out", "@"}).code, 0);
    DrawingFileContents c;
    std::string error;
    ASSERT_TRUE(drawing_file_read(file(), c, error)) << error;
    ASSERT_EQ(c.records.size(), 1u);
    EXPECT_NEAR(std::get<FlatShapePayload>(c.records[0]->payload).vertices[1].x, 39.37008, 1e-4);
}

TEST_F(CliText, InfoPrintsLengthsInTheUnits) {
    ASSERT_EQ(run({"shape", "line", "--p0", "0,0,0", "--p1", "10,0,0", "--out", "@"}).code, 0);
    const RunResult inches = run({"info", "@", "--json"});
    const RunResult cm = run({"info", "@", "--json", "--units", "cm"});
    ASSERT_EQ(cm.code, 0) << cm.err;
    const auto a = nlohmann::json::parse(inches.out), b = nlohmann::json::parse(cm.out);
    EXPECT_FALSE(a.contains("units"));
    EXPECT_EQ(b["units"], "centimetres");
    const double x_in = a["records"][0]["box"]["max"][0].get<double>();
    EXPECT_NEAR(b["records"][0]["box"]["max"][0].get<double>(), x_in / 0.39370078, 1e-2);
    EXPECT_NE(run({"info", "@", "--units", "cm"}).out.find("centimetres"), std::string::npos);
    EXPECT_EQ(run({"info", "@", "--units", "furlong"}).code, kExitUsage);
}

}  // namespace
}  // namespace fg
