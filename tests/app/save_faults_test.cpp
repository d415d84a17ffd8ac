// Saving from the shell onto targets that fail or are not plain files: the
// user is told why, and no file that was there before is lost.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "test_dir.h"
#include "app/file_commands.h"
#include "base/file_io.h"
#include "drawing/drawing_file.h"
#include "headless_shell.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

struct SaveFaults : test::HeadlessShell {
    fs::path dir;

    void SetUp() override {
        dir = test::fresh_test_dir("fg_save_faults_");
        start_shell();
        ObjectRecord* r = object_alloc(app.drawing, ObjectType::Solid);
        r->name = "BOX";
        app.drawing.modified = true;
    }
    void TearDown() override {
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (!e.is_symlink()) ::chmod(e.path().c_str(), e.is_directory() ? 0755 : 0644);
        fs::remove_all(dir);
    }
    bool save_as(const fs::path& path) {
        headless.files.answers.push_back({true, path, 0});
        return file_save_as(app);
    }
    static std::string slurp(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    static void put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    // The file holds a drawing with the one solid.
    static bool holds_the_drawing(const fs::path& p) {
        DrawingFileContents contents;
        std::string error;
        return drawing_file_read(p, contents, error) && contents.records.size() == 1 &&
               contents.records[0]->name == "BOX";
    }
    // A refused save leaves the drawing changed and unnamed.
    void expect_unsaved() {
        EXPECT_TRUE(app.drawing.modified);
        EXPECT_TRUE(app.file_name.empty());
    }
};

TEST_F(SaveFaults, ADirectoryUnderTheNameIsRefusedAndTheBackupKept) {
    fs::create_directories(dir / "room.fgp");
    put(dir / "room.BAK", "kept");
    EXPECT_FALSE(save_as(dir / "room.fgp"));
    EXPECT_EQ(last_message(), "Cannot save " + (dir / "room.fgp").string() + ": it is a directory.");
    EXPECT_EQ(slurp(dir / "room.BAK"), "kept");
    EXPECT_TRUE(fs::is_directory(dir / "room.fgp"));
    expect_unsaved();
}

TEST_F(SaveFaults, ASymbolicLinkIsWrittenThroughAndStaysALink) {
    fs::create_directories(dir / "real");
    put(dir / "real" / "room.fgp", "old");
    fs::create_symlink("real/room.fgp", dir / "link.fgp");
    ASSERT_TRUE(save_as(dir / "link.fgp")) << last_message();
    EXPECT_TRUE(fs::is_symlink(dir / "link.fgp"));
    EXPECT_TRUE(holds_the_drawing(dir / "real" / "room.fgp"));
    EXPECT_EQ(slurp(dir / "real" / "room.BAK"), "old");
    EXPECT_FALSE(app.drawing.modified);
}

TEST_F(SaveFaults, AReadOnlyFileIsRefusedAndUnchanged) {
    put(dir / "room.fgp", "old");
    ::chmod((dir / "room.fgp").c_str(), 0444);
    EXPECT_FALSE(save_as(dir / "room.fgp"));
    EXPECT_EQ(last_message(), "The file is a read-only.\nUse a different filename.");
    EXPECT_EQ(slurp(dir / "room.fgp"), "old");
    EXPECT_FALSE(fs::exists(dir / "room.BAK"));
    expect_unsaved();
}

TEST_F(SaveFaults, ANameAsLongAsNamesMayBeIsSavedTwice) {
    const fs::path file = dir / (std::string(251, 'n') + ".fgp");
    ASSERT_TRUE(save_as(file)) << last_message();
    app.drawing.modified = true;
    ASSERT_TRUE(file_save(app)) << last_message();
    EXPECT_TRUE(holds_the_drawing(file));
    EXPECT_TRUE(holds_the_drawing(file_backup_path(file)));
}

// A full disk, as the writer meets it: every write past a few bytes fails.
struct WriteLimit {
    rlimit old{};
    void (*old_handler)(int) = nullptr;
    explicit WriteLimit(rlim_t bytes) {
        old_handler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~WriteLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, old_handler);
    }
};

TEST_F(SaveFaults, AFailingWriteKeepsTheOldFileAndLeavesNoTemporary) {
    put(dir / "room.fgp", "old");
    {
        WriteLimit full(16);
        EXPECT_FALSE(save_as(dir / "room.fgp"));
    }
    EXPECT_EQ(last_message().rfind("Cannot save " + (dir / "room.fgp").string() + ": ", 0), 0u) << last_message();
    EXPECT_EQ(slurp(dir / "room.fgp"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    expect_unsaved();
}

}  // namespace
}  // namespace fg
