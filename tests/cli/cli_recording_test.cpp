// figuranto-cli recording in process: a recording saved by the program's
// own code, shared as a GIF and as PNG files.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "cli/cli_in_process.h"
#include "motion/recording.h"
#include "platform/raster/png_io.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

class CliRecording : public test::CliInProcess {
protected:
    CliRecording() : CliInProcess("fg_cli_recording_", "WALK.REC") {}

    // A saved recording WALK of `count` frames of different colours.
    std::vector<Bitmap> save_recording(int count) {
        Recording r;
        EXPECT_TRUE(recording_start_new(r, dir, "walk"));
        std::vector<Bitmap> frames;
        for (int i = 0; i < count; ++i) {
            FramePicture p;
            p.pixels = bitmap_make(24, 16, rgb_pack(static_cast<std::uint8_t>(40 * i), 100, 200));
            bitmap_set(p.pixels, i, i, kRgbBlack);
            EXPECT_TRUE(recording_capture(r, p).ok);
            frames.push_back(p.pixels);
        }
        EXPECT_TRUE(recording_save(r).ok);
        return frames;
    }
};

TEST_F(CliRecording, WritesTheFramesAsPngFilesInOrder) {
    const std::vector<Bitmap> frames = save_recording(3);
    const test::CliRunResult r = run({"recording", "@", "--png-dir", (dir / "out").string(), "--json"});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["frames"], 3);
    EXPECT_EQ(report["width"], 24);
    ASSERT_EQ(report["files"].size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const fs::path file = report["files"][i].get<std::string>();
        EXPECT_EQ(file.filename(), "WALK000" + std::to_string(i + 1) + ".png");
        Bitmap back;
        ASSERT_TRUE(bitmap_read_png(file, back).ok);
        EXPECT_EQ(back, frames[i]) << i;
    }
}

TEST_F(CliRecording, WritesOneGif) {
    save_recording(2);
    const fs::path gif = dir / "walk.gif";
    const test::CliRunResult r = run({"recording", "@", "--gif", gif.string(), "--frame-time", "0.2"});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(r.out, "2 frames written to " + gif.string() + "\n");
    std::ifstream in(gif, std::ios::binary);
    std::string magic(6, '\0');
    in.read(magic.data(), 6);
    EXPECT_EQ(magic, "GIF89a");
}

TEST_F(CliRecording, RefusesWrongCommandLinesAndFiles) {
    save_recording(1);
    struct Case {
        std::vector<std::string> words;
        int code;
        const char* says;
    };
    const std::vector<Case> cases{
        {{"recording", "@"}, kExitUsage, "exactly one of --gif and --png-dir"},
        {{"recording", "@", "--gif", "a.gif", "--png-dir", "d"}, kExitUsage, "exactly one"},
        {{"recording", "@", "--gif", "a.gif", "--frame-time", "-1"}, kExitUsage, "--frame-time"},
        {{"recording", "missing.REC", "--gif", "a.gif"}, kExitFailure, "not a recording"},
        {{"recording", "WALK1.PCX", "--gif", "a.gif"}, kExitFailure, "not a recording"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = c.words;
        for (std::string& w : words)
            if (w == "WALK1.PCX" || w == "missing.REC" || w == "a.gif") w = (dir / w).string();
        const test::CliRunResult r = run(words);
        EXPECT_EQ(r.code, c.code) << words[2];
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(dir / "a.gif"));
}

}  // namespace
}  // namespace fg
