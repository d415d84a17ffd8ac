#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "base/file_io.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("fg_file_io_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    static std::string slurp(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    fs::path dir_;
};

std::vector<std::uint8_t> bytes_of(std::string_view s) { return {s.begin(), s.end()}; }

TEST_F(FileIoTest, AtomicWriteReplacesTargetAndKeepsBackup) {
    const fs::path target = dir_ / "room.fgw";
    ASSERT_TRUE(file_write_atomic(target, bytes_of("old"), true).ok);
    EXPECT_FALSE(fs::exists(dir_ / "room.BAK"));  // nothing to keep the first time
    ASSERT_TRUE(file_write_atomic(target, bytes_of("new"), true).ok);
    EXPECT_EQ(slurp(target), "new");
    EXPECT_EQ(slurp(dir_ / "room.BAK"), "old");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(FileIoTest, FailedRenameReportsAndLeavesNoTemporaryFile) {
    // A directory where the file should go: everything succeeds but the rename.
    const fs::path target = dir_ / "room.fgw";
    fs::create_directories(target / "inside");
    const FileResult r = file_write_atomic(target, bytes_of("lost"), false);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(FileIoTest, WriteIntoMissingDirectoryFails) {
    const FileResult r = file_write_atomic(dir_ / "no" / "such.fgw", bytes_of("x"), false);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(FileIoTest, ReadAllRefusesFilesOverTheLimit) {
    const fs::path p = dir_ / "data.bin";
    ASSERT_TRUE(file_write_atomic(p, bytes_of("0123456789"), false).ok);
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(file_read_all(p, 10, out).ok);
    EXPECT_EQ(out.size(), 10u);
    EXPECT_FALSE(file_read_all(p, 9, out).ok);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(file_read_all(dir_ / "missing", 100, out).ok);
}

TEST(FileBackupPath, ReplacesTheExtension) {
    EXPECT_EQ(file_backup_path("/a/b/room.fgw"), fs::path("/a/b/room.BAK"));
    EXPECT_EQ(file_backup_path("/a/b/noext"), fs::path("/a/b/noext.BAK"));
}

}  // namespace
}  // namespace fg
