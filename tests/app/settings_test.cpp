#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/settings.h"
#include "base/byte_reader.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

class StateDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("fg_settings_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST(SettingsBlock, IsStoredAtItsFixedOffsets) {
    Settings s = settings_defaults("/home/u/drawings", "/opt/figuranto");
    s.stage = {100, 120, 140};
    s.options[kOptSnapDistance] = 9;
    s.options[kOptTextJustification] = 2;
    s.autosave_minutes = 7;
    const auto block = settings_encode(s);
    ASSERT_EQ(block.size(), kSettingsBlockSize);
    ByteReader at532(std::span<const std::uint8_t>(block).subspan(532));
    EXPECT_EQ(at532.f32(), 100.0f);
    EXPECT_EQ(block[562], 2);   // option 10, third of the stored options
    EXPECT_EQ(block[566], 20);  // option 4: cone sides
    EXPECT_EQ(block[575], 9);   // option 8: snap distance
    EXPECT_EQ(block[580], 'F');
    EXPECT_EQ(block[585], 'U');
    ByteReader at586(std::span<const std::uint8_t>(block).subspan(586));
    EXPECT_EQ(at586.i32(), 7);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data())), "/home/u/drawings");

    Settings back = settings_defaults("", "");
    settings_decode(block, back);
    EXPECT_EQ(settings_encode(back), block);
}

TEST(SettingsBlock, AFieldOutOfRangeKeepsItsDefault) {
    Settings s = settings_defaults("", "");
    auto block = settings_encode(s);
    block[566] = 1;     // cone sides below 3
    block[578] = 9;     // no such unit
    block[580] = 0;     // not a view letter
    block[586] = 0xFF;  // autosave interval 255 minutes
    block[587] = 0;
    std::fill(block.begin(), block.begin() + 260, 'x');  // a path without its end
    Settings back = settings_defaults("/start", "");
    settings_decode(block, back);
    EXPECT_EQ(back.options[kOptConeSides], 20);
    EXPECT_EQ(back.unit, 0);
    EXPECT_EQ(back.two_view[0], 'F');
    EXPECT_EQ(back.autosave_minutes, 5);
    EXPECT_EQ(back.drawing_dir, "/start");
    EXPECT_EQ(back.stage[0], 144.0f) << "good fields are still read";
}

// Smooth shading (an addition) sits in the first reserved byte as "off",
// so the zero that files of other versions hold there leaves it on.
TEST(SettingsBlock, SmoothShadingIsOnUnlessItsReservedByteSaysOff) {
    Settings s = settings_defaults("", "");
    EXPECT_TRUE(s.smooth_shading);
    auto block = settings_encode(s);
    EXPECT_EQ(block[594], 0);
    s.smooth_shading = false;
    block = settings_encode(s);
    EXPECT_EQ(block[594], 1);
    EXPECT_TRUE(std::all_of(block.begin() + 595, block.end(), [](std::uint8_t b) { return b == 0; }));
    Settings back = settings_defaults("", "");
    settings_decode(block, back);
    EXPECT_FALSE(back.smooth_shading);
    block[594] = 7;  // no such value
    Settings damaged = settings_defaults("", "");
    settings_decode(block, damaged);
    EXPECT_TRUE(damaged.smooth_shading);
}

TEST_F(StateDir, AMissingOrShortFileLeavesTheDefaults) {
    Settings s = settings_defaults("", "");
    EXPECT_FALSE(settings_load(dir, s));
    EXPECT_EQ(s.stage[0], 144.0f);
    EXPECT_EQ(s.options[kOptConeSides], 20);
    EXPECT_EQ(s.unit, 0);
    EXPECT_EQ(s.autosave_minutes, 5);

    Settings changed = settings_defaults("", "");
    changed.stage = {50, 60, 70};
    changed.autosave_minutes = 9;
    ASSERT_TRUE(settings_save(dir, changed));
    EXPECT_EQ(fs::file_size(dir / "zeruv.cfg"), kSettingsFileSize);
    // Cut after the stage: what was read stays, the rest keeps its default.
    fs::resize_file(dir / "zeruv.cfg", 60 + 550);
    Settings read = settings_defaults("", "");
    EXPECT_TRUE(settings_load(dir, read));
    EXPECT_EQ(read.stage[1], 60.0f);
    EXPECT_EQ(read.autosave_minutes, 5);
}

TEST(RecentFiles, NewestFirstAtMostFourAndNoRepeatsWhateverTheCase) {
    std::vector<fs::path> list = {"/a.fgw", "/b.fgw", "/c.fgw", "/d.fgw"};
    list = recent_with(list, "/e.fgw");
    EXPECT_EQ(list, (std::vector<fs::path>{"/e.fgw", "/a.fgw", "/b.fgw", "/c.fgw"}));
    list = recent_with(list, "/B.FGW");
    EXPECT_EQ(list, (std::vector<fs::path>{"/B.FGW", "/e.fgw", "/a.fgw", "/c.fgw"}));
}

TEST_F(StateDir, RecentFilesRoundTripAndDamageGivesAnEmptyList) {
    EXPECT_TRUE(recent_load(dir).empty());
    ASSERT_TRUE(recent_save(dir, {"/x/one.fgw", "/x/two.fgw"}));
    EXPECT_EQ(fs::file_size(dir / "recently.cfg"), 4u + 2 * 260);
    EXPECT_EQ(recent_load(dir), (std::vector<fs::path>{"/x/one.fgw", "/x/two.fgw"}));
    // A count the file cannot hold.
    {
        std::ofstream f(dir / "recently.cfg", std::ios::binary | std::ios::trunc);
        const char three[4] = {3, 0, 0, 0};
        f.write(three, 4);
    }
    EXPECT_TRUE(recent_load(dir).empty());
}

TEST_F(StateDir, CustomColoursAreWhiteUntilSaved) {
    CustomColors c = custom_colors_load(dir);
    for (Rgb v : c) EXPECT_EQ(v, 0xFFFFFFu);
    c[2] = 0x00112233;
    ASSERT_TRUE(custom_colors_save(dir, c));
    EXPECT_EQ(fs::file_size(dir / "custclr.cfg"), 64u);
    EXPECT_EQ(custom_colors_load(dir)[2], 0x00112233u);
}

}  // namespace
}  // namespace fg
