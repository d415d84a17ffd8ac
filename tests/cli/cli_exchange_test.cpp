// figuranto-cli export to the CAD types and import of DXF, in process:
// each option reaches the file, options of other formats are refused.
#include <gtest/gtest.h>

#include <fstream>

#include "cli_in_process.h"
#include "exchange/dxf_groups.h"

namespace fg::test {
namespace {

std::vector<std::uint8_t> bytes_of(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

int count_of(const std::vector<std::uint8_t>& bytes, std::string_view entity) {
    DxfGroupReader reader(bytes);
    int n = 0;
    while (auto g = reader.next()) n += g->code == 0 && g->text == entity;
    EXPECT_FALSE(reader.failed());
    return n;
}

class CliExchange : public CliInProcess {
protected:
    CliExchange() : CliInProcess("fg_cli_exchange_", "box.fgp") {}
    void SetUp() override {
        CliInProcess::SetUp();
        ASSERT_EQ(run({"solid", "box", "--p0", "0,0,0", "--p1", "10,20,30", "--out", "@"}).code, kExitOk);
    }
};

TEST_F(CliExchange, DxfOptionsReachTheFile) {
    struct Case {
        std::vector<std::string> options;
        std::string_view entity;
        int count;
        bool binary;
    };
    const Case cases[] = {
        {{"--format", "dxf3d"}, "POLYLINE", 1, false},
        {{"--format", "dxf3d", "--release", "10"}, "3DFACE", 6, false},
        {{"--format", "dxf3d", "--separation", "blocks", "--binary"}, "INSERT", 1, true},
        {{"--format", "dxf2d"}, "POLYLINE", 6, false},
        {{"--format", "dxf2d", "--hidden"}, "POLYLINE", 0, false},  // visible edges only
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = {"export", "@"};
        words.insert(words.end(), c.options.begin(), c.options.end());
        const auto out = dir / "out.dxf";
        words.insert(words.end(), {"--out", out.string()});
        const CliRunResult r = run(words);
        ASSERT_EQ(r.code, kExitOk) << r.err;
        const auto bytes = bytes_of(out);
        EXPECT_EQ(count_of(bytes, c.entity), c.count) << c.options.back();
        EXPECT_EQ(bytes.size() >= kDxfBinarySentinel.size() && bytes[18] == '\r', c.binary);
        if (c.options.back() == "--hidden") {
            EXPECT_GE(count_of(bytes, "LINE"), 4) << "at least the box's outline";
        }
    }
}

TEST_F(CliExchange, UnitsScaleTheFile) {
    const auto in_file = dir / "in.dxf", mm_file = dir / "mm.dxf";
    ASSERT_EQ(run({"export", "@", "--format", "dxf3d", "--align", "off", "--out", in_file.string()}).code, kExitOk);
    ASSERT_EQ(run({"export", "@", "--format", "dxf3d", "--align", "off", "--units", "mm", "--out", mm_file.string()})
                  .code,
              kExitOk);
    auto largest = [](const std::vector<std::uint8_t>& bytes) {
        DxfGroupReader reader(bytes);
        double most = 0;
        while (auto g = reader.next())
            if (g->code == 30) most = std::max(most, g->real);
        return most;
    };
    EXPECT_DOUBLE_EQ(largest(bytes_of(in_file)), 30);
    EXPECT_NEAR(largest(bytes_of(mm_file)), 30 * 25.4, 1e-6);
}

TEST_F(CliExchange, OptionsOfOtherFormatsAndBadValuesAreUsageErrors) {
    const std::vector<std::vector<std::string>> bad = {
        {"--format", "dxf2d", "--separation", "blocks"},
        {"--format", "dxf2d", "--release", "10"},
        {"--format", "dxf3d", "--units", "yards"},
        {"--format", "dxf3d", "--separation", "groups"},
        {"--format", "dxf3d", "--align", "maybe"},
    };
    for (const auto& options : bad) {
        std::vector<std::string> words = {"export", "@"};
        for (const std::string& o : options)
            if (!o.empty()) words.push_back(o);
        words.insert(words.end(), {"--out", (dir / "x.dxf").string()});
        EXPECT_EQ(run(words).code, kExitUsage) << options[2];
        EXPECT_FALSE(std::filesystem::exists(dir / "x.dxf"));
    }
}

TEST_F(CliExchange, MeshFormatsWriteTheirFiles) {
    const auto studio = dir / "box.3ds", gltf = dir / "box.glb";
    ASSERT_EQ(run({"export", "@", "--format", "3ds", "--units", "mm", "--smooth", "both", "--out", studio.string()}).code,
              kExitOk);
    ASSERT_EQ(run({"export", "@", "--format", "glb", "--out", gltf.string()}).code, kExitOk);
    const auto s = bytes_of(studio), g = bytes_of(gltf);
    ASSERT_GE(s.size(), 6u);
    EXPECT_EQ(s[0] | (s[1] << 8), 0x4D4D);
    EXPECT_EQ(std::string(g.begin(), g.begin() + 4), "glTF");
}

TEST_F(CliExchange, ImportAppendsTheObjectsOfItsOwnExport) {
    const auto out = dir / "box.dxf", merged = dir / "merged.fgp";
    ASSERT_EQ(run({"export", "@", "--format", "dxf3d", "--units", "cm", "--out", out.string()}).code, kExitOk);
    const CliRunResult r = run({"import", out.string(), "--units", "cm", "--align", "--into", "@", "--out",
                                merged.string()});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(r.out, "1 object imported\n");
    const CliRunResult info = run({"info", merged.string()});
    EXPECT_EQ(info.out.rfind("2 records\n", 0), 0u) << info.out;
    // The copy lies where the box does: 0 0 0 .. 10 20 30 inches, twice.
    std::size_t boxes = 0;
    for (std::size_t at = 0; (at = info.out.find("0 0 0 .. 10 20 30", at)) != std::string::npos; ++at) ++boxes;
    EXPECT_EQ(boxes, 2u) << info.out;

    // A damaged file writes nothing.
    std::ofstream(dir / "bad.dxf") << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nx\n";
    const CliRunResult bad = run({"import", (dir / "bad.dxf").string(), "--out", (dir / "none.fgp").string()});
    EXPECT_EQ(bad.code, kExitFailure);
    EXPECT_NE(bad.err.find("Error in DXF file on line 8."), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "none.fgp"));
    EXPECT_EQ(run({"import", out.string(), "--units", "yd", "--out", merged.string()}).code, kExitUsage);
}

}  // namespace
}  // namespace fg::test
