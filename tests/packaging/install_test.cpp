// `cmake --install` into a scratch prefix, then the installed figuranto-cli
// run from there with no FIGURANTO_DATA_DIR: it must find the installed data
// by the rule of base/data_dir.cpp (share/figuranto beside bin/..) and make
// a drawing and a picture of it.

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/raster/png_io.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

// Runs a shell command line; its exit code, or -1 when it did not exit.
int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

class InstalledTree : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("figuranto_install_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir);
        prefix = dir / "prefix";
        fs::create_directories(dir);
        ASSERT_EQ(run(quoted(FIGURANTO_CMAKE) + " --install " + quoted(FIGURANTO_BUILD_DIR) + " --prefix " +
                      quoted(prefix) + " > " + quoted(dir / "install.log") + " 2>&1"),
                  0)
            << "see " << (dir / "install.log");
        // The installed tool must find the data without being told where.
        ::unsetenv("FIGURANTO_DATA_DIR");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    // Runs the installed figuranto-cli in the scratch folder.
    int cli(const std::string& words) {
        return run("cd " + quoted(dir) + " && " + quoted(prefix / "bin/figuranto-cli") + " " + words + " >> " +
                   quoted(dir / "cli.log") + " 2>&1");
    }
    fs::path dir, prefix;
};

TEST_F(InstalledTree, PutsEveryFileInItsStandardPlace) {
    const char* files[] = {
        "bin/figuranto-cli",
        "share/figuranto/NIOSH.html",
        "share/man/man1/figuranto.1",
        "share/man/man1/figuranto-cli.1",
        "share/mime/packages/figuranto.xml",
#ifdef FIGURANTO_HAS_GUI
        "bin/figuranto",
        "share/applications/io.github.figurantopro.FigurantoPRO.desktop",
        "share/metainfo/io.github.figurantopro.FigurantoPRO.metainfo.xml",
        "share/icons/hicolor/16x16/apps/figuranto.png",
        "share/icons/hicolor/256x256/apps/figuranto.png",
#endif
    };
    for (const char* f : files) EXPECT_TRUE(fs::is_regular_file(prefix / f)) << f;
    // Every data file the build generated is installed.
    int data_files = 0;
    for (const auto& e : fs::recursive_directory_iterator(FIGURANTO_DATA_BUILD_DIR)) {
        if (!e.is_regular_file()) continue;
        ++data_files;
        const fs::path relative = fs::relative(e.path(), FIGURANTO_DATA_BUILD_DIR);
        EXPECT_TRUE(fs::is_regular_file(prefix / "share/figuranto" / relative)) << relative;
    }
    EXPECT_GT(data_files, 10);
}

TEST_F(InstalledTree, CliFindsItsDataAndRenders) {
    ASSERT_EQ(cli("figure --sex m --population 1 --percentile 50 --body-type average --out x.fgp"), 0)
        << "see " << (dir / "cli.log");
    ASSERT_EQ(cli("render x.fgp --view front --mode quick --size 160x200 --out x.png"), 0)
        << "see " << (dir / "cli.log");
    Bitmap picture;
    const FileResult read = bitmap_read_png(dir / "x.png", picture);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(picture.width, 160);
    EXPECT_EQ(picture.height, 200);
    // The figure is drawn: the picture is not one flat colour.
    EXPECT_NE(std::count(picture.pixels.begin(), picture.pixels.end(), picture.pixels.front()),
              std::ptrdiff_t(picture.pixels.size()));

    // Without the installed data folder the same command fails: the data
    // came from the prefix, not from anywhere else.
    fs::rename(prefix / "share/figuranto", prefix / "share/figuranto.away");
    EXPECT_EQ(cli("figure --sex m --population 1 --percentile 50 --body-type average --out y.fgp"), 1);
    EXPECT_FALSE(fs::exists(dir / "y.fgp"));
}

}  // namespace
}  // namespace fg
