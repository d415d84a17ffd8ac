// The line pictures: DRW records, the placeable metafile, SVG, PDF and
// HP-GL, their fixed bytes, and the real readers where installed.

#include <fstream>

#include "picture_scene.h"
#include "platform/raster/png_io.h"

namespace fg {
namespace {

using test::PictureScene;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector rather
// than an error, so callers see it as empty content.
std::vector<std::uint8_t> read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
std::string read_text(const std::filesystem::path& p) {
    const auto b = read_file(p);
    return {b.begin(), b.end()};
}

// Builds the smallest useful picture: a pen-up move to 100,200, then a pen-down stroke to 300,200.
// Only the second step draws; the first sets where it begins.
LinePicture one_line(Rgb colour) {
    LinePicture p;
    p.size = {640, 480};
    p.steps = {{100, 200, false, colour}, {300, 200, true, colour}};
    return p;
}

TEST(DrwRecord, CodesRunsAndTheMarkByte) {
    struct Case {
        std::vector<std::uint8_t> data;
        std::vector<std::uint8_t> coded;  // after the length and code bytes
    };
    // Runs of three or more become 255, count, value, while one or two equal bytes are copied. A
    // data byte of 255 is the exception: even a single one is written as a run, because a bare 255
    // would be read as the mark.
    const Case cases[] = {
        {{2}, {2}},
        {{7, 7}, {7, 7}},
        {{7, 7, 7}, {255, 3, 7}},
        {{255}, {255, 1, 255}},
        {{0xFF, 0xFF, 0xFF, 0}, {255, 3, 255, 0}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> out;
        drw_record(out, 9, c.data);
        ASSERT_GE(out.size(), 2u);
        // The length byte counts the data before coding. For the case {255} it is 1, although
        // three coded bytes follow.
        EXPECT_EQ(out[0], c.data.size());
        EXPECT_EQ(out[1], 9);
        EXPECT_EQ(std::vector<std::uint8_t>(out.begin() + 2, out.end()), c.coded);
    }
}

TEST(DrwFile, HeaderAndOneLineRecord) {
    LinePicture p = one_line(rgb_pack(1, 2, 3));
    p.record_count = 49;
    const std::vector<std::uint8_t> b = drw_file_bytes(p);
    const std::uint8_t start[] = {1, 255, 2, 4, 3, 2, 0, 2, 2, 2, 33, 4, 0, 4, 1, 255, 3, 255, 0};
    ASSERT_GT(b.size(), sizeof start);
    EXPECT_TRUE(std::equal(std::begin(start), std::end(start), b.begin()));
    // The file closes with an empty record: length 0, then code 254, with no data after it.
    EXPECT_EQ(b[b.size() - 2], 0);
    EXPECT_EQ(b[b.size() - 1], 254);
    // Decode the records and find the one line.
    std::vector<std::pair<int, std::vector<std::uint8_t>>> records;
    for (std::size_t at = 0; at < b.size();) {
        // Length and code are taken raw. Only data bytes are tested for the 255 mark, so a record
        // whose code happens to be 255 is not mistaken for a run.
        const std::size_t length = b[at];
        const int code = b[at + 1];
        at += 2;
        std::vector<std::uint8_t> data;
        // A run is expanded whole, so data can grow past length. A length of 2 followed by 255, 3,
        // 7 would give three bytes, and the size check after the loop would catch it.
        while (data.size() < length) {
            if (b[at] == 255) {
                data.insert(data.end(), b[at + 1], b[at + 2]);
                at += 3;
            } else {
                data.push_back(b[at++]);
            }
        }
        ASSERT_EQ(data.size(), length) << "a run overran record " << code;
        records.emplace_back(code, data);
    }
    // Must stop the test on failure, since fixed positions 11 and 14 are indexed next.
    ASSERT_EQ(records.size(), 16u);  // 14 header records, the line, the end
    const auto& count = records[11];
    EXPECT_EQ(count.first, 5);
    // The 49 set in record_count above comes back here, in the header record with code 5.
    EXPECT_EQ(count.second[2], 49);
    const auto& [code, line] = records[14];
    EXPECT_EQ(code, 7);
    ASSERT_EQ(line.size(), 82u);
    // Joins two bytes, low byte first: 300 is stored as 44, 1 and read back as 44 + 256.
    auto s16 = [&line](std::size_t at) { return line[at] | line[at + 1] << 8; };
    EXPECT_EQ(line[0], 6);
    EXPECT_EQ(line[1], 192);
    EXPECT_EQ(s16(6), 100);
    EXPECT_EQ(s16(8), 200);
    EXPECT_EQ(s16(10), 300);
    EXPECT_EQ(s16(12), 200);
    // The colour parts 1, 2, 3 differ from each other, so a swapped order would show.
    EXPECT_EQ(line[20], 1);
    EXPECT_EQ(line[21], 2);
    EXPECT_EQ(line[22], 3);
    EXPECT_EQ(s16(34), 300);  // to
    EXPECT_EQ(s16(38), 100);  // from
    EXPECT_EQ(s16(73), 100);
    EXPECT_EQ(line[57], 0xFF);
    EXPECT_EQ(line[60], 0);
}

TEST(WmfFile, PlaceableHeaderAndItsChecksum) {
    const std::vector<std::uint8_t> b = wmf_file_bytes(one_line(kRgbBlack));
    const std::uint8_t header[] = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0xF5, 0xFF, 0xED, 0xFF,
                                   0xF8, 0x0A, 0xF0, 0x08, 0xA0, 0x05, 0, 0, 0, 0, 0xA1, 0x50};
    ASSERT_GT(b.size(), sizeof header);
    EXPECT_TRUE(std::equal(std::begin(header), std::end(header), b.begin()));
    // The checksum is the exclusive-or of the ten 16-bit words before it. It is stored low byte
    // first, so 0x50A1 appears as A1, 50 at the end of the header.
    EXPECT_EQ(wmf_placeable_checksum(std::span(b).first(20)), 0x50A1);
    // The metafile header's size in words matches the file.
    const std::uint32_t words = b[28] | b[29] << 8 | b[30] << 16 | std::uint32_t(b[31]) << 24;
    // The size field counts 16-bit words and leaves out the 22-byte placeable header, hence the
    // subtraction.
    EXPECT_EQ(words * 2, b.size() - 22);
    // SetWindowExt 480, 640 comes third.
    const std::uint8_t ext[] = {5, 0, 0, 0, 0x0C, 0x02, 0xE0, 0x01, 0x80, 0x02};
    // Metafile records store y before x, so 480 (0x01E0) stands ahead of 640 (0x0280).
    EXPECT_TRUE(std::search(b.begin(), b.end(), std::begin(ext), std::end(ext)) != b.end());
}

TEST(HpglText, APlotAsDescribed) {
    // Plotter y runs upwards: the expected value is 5080 less the picture's y, so 200 becomes
    // 4880.
    const std::string expected = std::string(1, '\x1b') +
                                 ".@;3: IN;PA;VS 10;IP 0,0,8128,6096;SC;PA 100,4880;\rPD;PA 300,4880;\rPU;SP;";
    LinePicture p = one_line(kRgbBlack);
    p.size = kPlotterCanvas;
    EXPECT_EQ(hpgl_text(p), expected);
}

TEST(HpglText, NumbersPensAndRepeatedMoves) {
    // Neither plain truncation nor rounding to nearest fits these cases: 0.6 gives 0, but -1.6
    // gives -2. Values that vanish print as 0, without a minus sign.
    const std::pair<double, std::string> numbers[] = {{0.6, "0"}, {-0.6, "0"}, {1.4, "1"}, {-1.6, "-2"}, {4880, "4880"}};
    for (const auto& [v, text] : numbers) EXPECT_EQ(plot_number(v), text) << v;

    LinePicture p;
    p.size = kPlotterCanvas;
    p.steps = {{10, 10, false, 0}, {10, 10, false, 0}, {20, 10, true, 0}};
    const std::string moves = hpgl_text(p);
    EXPECT_EQ(moves.find("PA 10,5070;"), moves.rfind("PA 10,5070;")) << "two moves to one point make one PA";
    // Unsigned sums wrap, so two failed searches add up to 2 * npos. If just one pen were found,
    // its small offset would make the sum differ.
    EXPECT_EQ(moves.find("SP1") + moves.find("SP2"), 2 * std::string::npos) << "black lines choose no pen";

    p.steps = {{0, 0, false, 3}, {5, 0, true, 3}, {5, 5, true, 4}};
    const std::string pens = hpgl_text(p);
    EXPECT_NE(pens.find("PU;SP1;PU;PA 0,5080;"), std::string::npos) << pens;
    // The pen is lifted before the change to pen 2 and put down again before the line goes on, so
    // the change itself draws nothing.
    EXPECT_NE(pens.find("PU;SP2;PD;PA 5,5075;"), std::string::npos) << pens;
}

// Shaded views give their wire frames to the line files; the view keeps its mode.
TEST_F(PictureScene, LineFilesOfAShadedViewHoldTheFrame) {
    PictureJob j = job();
    const auto frame_lines = picture_lines(j, PictureDevice::Drw, {640, 480});
    head(kViewFront, kRenderBest);
    const auto best_lines = picture_lines(j, PictureDevice::Drw, {640, 480});
    ASSERT_TRUE(frame_lines && best_lines);
    ASSERT_FALSE(frame_lines->steps.empty());
    EXPECT_EQ(frame_lines->steps.size(), best_lines->steps.size());
    EXPECT_EQ(view_render_mode(*views_head(views)), kRenderBest);
    // The box's lines carry its colour.
    bool green = false;
    for (const PlotStep& s : best_lines->steps) green = green || s.colour == rgb_pack(0, 128, 0);
    EXPECT_TRUE(green);
    // Hidden mode is not swapped for the full wire frame as the shaded mode is; its own edge
    // removal must survive into the file.
    head(kViewFront, kRenderHidden);
    const auto hidden = picture_lines(j, PictureDevice::Drw, {640, 480});
    ASSERT_TRUE(hidden);
    EXPECT_LT(hidden->steps.size(), frame_lines->steps.size()) << "hidden edges are left out";
}

struct Reader {
    SaveAsType type;
    std::string ext;
    std::string tool;
    std::string command;  // %s: the file; writes the converted picture
};

// Each line file read by its real reader and turned into a picture with lines in it.
TEST_F(PictureScene, RealReadersReadTheLineFiles) {
    const Reader readers[] = {
        {SaveAsType::Wmf, "wmf", "wmf2svg", "wmf2svg -o %o %s"},
        {SaveAsType::Svg, "svg", "rsvg-convert", "rsvg-convert -o %o %s"},
        {SaveAsType::Pdf, "pdf", "pdftoppm", "pdftoppm -png -singlefile %s %b"},
        {SaveAsType::Plt, "plt", "hp2xx", "hp2xx -q -m png -f %o %s"},
    };
    int read = 0;
    for (const Reader& r : readers) {
        if (!test::have_tool(r.tool)) continue;
        PictureJob j = job();
        const auto in = file("scene." + r.ext);
        ASSERT_TRUE(picture_export(j, r.type, in).ok) << r.ext;
        // The path has no extension because pdftoppm adds .png to the name it is given; the other
        // tools get the full output name.
        const auto base = file("out_" + r.ext);
        const auto out = base.string() + (r.type == SaveAsType::Wmf ? ".svg" : ".png");
        std::string cmd = r.command;
        // Replaces the first occurrence of a key and ignores an absent one, so one sequence of
        // calls serves every command.
        auto put = [&cmd](const std::string& key, const std::string& value) {
            if (const auto at = cmd.find(key); at != std::string::npos) cmd.replace(at, key.size(), value);
        };
        put("%s", in.string());
        put("%o", out);
        put("%b", base.string());
        EXPECT_TRUE(test::run_tool("cd " + dir.string() + " && " + cmd + " >/dev/null 2>&1")) << cmd;
        ASSERT_TRUE(std::filesystem::exists(out)) << cmd;
        if (r.type == SaveAsType::Wmf) {
            EXPECT_NE(read_text(out).find("<svg"), std::string::npos);
        } else {
            Bitmap b;
            ASSERT_TRUE(bitmap_read_png(out, b).ok) << out;
            int dark = 0;
            // Counts a pixel as dark when its channels sum to less than half of 768. The box's
            // green, 0 + 128 + 0, passes; white does not.
            for (const Rgb p : b.pixels) dark += (rgb_r(p) + rgb_g(p) + rgb_b(p)) < 384;
            EXPECT_GT(dark, 100) << r.ext << " shows no lines";
        }
        ++read;
    }
    // A missing tool skips its format only. The test as a whole is skipped when no format could be
    // read.
    if (read == 0) GTEST_SKIP() << "none of wmf2svg, rsvg-convert, pdftoppm, hp2xx is installed";
}

}  // namespace
}  // namespace fg
