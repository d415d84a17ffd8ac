#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "base/file_io.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("fg_file_io_" + std::to_string(::getpid()) + "_" +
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

TEST_F(FileIoTest, AFailedSaveOntoADirectoryKeepsTheBackup) {
    // The old backup must survive a save that cannot put the new file in place.
    const fs::path target = dir_ / "room.fgw";
    fs::create_directories(target);
    std::ofstream(dir_ / "room.BAK") << "kept";
    const FileResult r = file_write_atomic(target, bytes_of("new"), true);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("directory"), std::string::npos) << r.error;
    EXPECT_EQ(slurp(dir_ / "room.BAK"), "kept");
    EXPECT_TRUE(fs::is_directory(target));
}

TEST_F(FileIoTest, SavingOntoABackupNameNeverRemovesTheTargetFirst) {
    // x.BAK is its own backup name: an empty directory of that name was
    // removed as "the old backup" before the rename.
    const fs::path target = dir_ / "x.BAK";
    fs::create_directories(target);
    EXPECT_FALSE(file_write_atomic(target, bytes_of("new"), true).ok);
    EXPECT_TRUE(fs::is_directory(target));
    // A regular x.BAK is simply replaced, with nothing kept over the new bytes.
    fs::remove(target);
    std::ofstream(target) << "old";
    ASSERT_TRUE(file_write_atomic(target, bytes_of("new"), true).ok);
    EXPECT_EQ(slurp(target), "new");
}

TEST_F(FileIoTest, SavingThroughASymbolicLinkWritesTheLinksTarget) {
    fs::create_directories(dir_ / "real");
    const fs::path real = dir_ / "real" / "room.fgw";
    std::ofstream(real) << "old";
    const fs::path link = dir_ / "link.fgw";
    fs::create_symlink("real/room.fgw", link);
    const fs::path chain = dir_ / "chain.fgw";
    fs::create_symlink(link, chain);
    ASSERT_TRUE(file_write_atomic(chain, bytes_of("new"), true).ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(chain));
    EXPECT_EQ(slurp(real), "new");
    // The backup goes beside the file written, not beside the link.
    EXPECT_EQ(slurp(dir_ / "real" / "room.BAK"), "old");
    EXPECT_FALSE(fs::exists(dir_ / "chain.BAK"));
    // A dangling link makes its target.
    const fs::path dangling = dir_ / "dangling.fgw";
    fs::create_symlink("real/new.fgw", dangling);
    ASSERT_TRUE(file_write_atomic(dangling, bytes_of("made"), false).ok);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(slurp(dir_ / "real" / "new.fgw"), "made");
    // A loop of links is refused.
    fs::create_symlink(dir_ / "loop_b", dir_ / "loop_a");
    fs::create_symlink(dir_ / "loop_a", dir_ / "loop_b");
    EXPECT_FALSE(file_write_atomic(dir_ / "loop_a", bytes_of("x"), false).ok);
}

TEST_F(FileIoTest, SpecialFilesAreRefusedWithAMessage) {
    const fs::path fifo = dir_ / "pipe.fgw";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const FileResult to_fifo = file_write_atomic(fifo, bytes_of("x"), false);
    EXPECT_FALSE(to_fifo.ok);
    EXPECT_NE(to_fifo.error.find("not a regular file"), std::string::npos) << to_fifo.error;
    EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
    // A link to a device is refused too, and the link stays.
    const fs::path to_null = dir_ / "null.fgw";
    fs::create_symlink("/dev/null", to_null);
    EXPECT_FALSE(file_write_atomic(to_null, bytes_of("x"), true).ok);
    EXPECT_TRUE(fs::is_symlink(to_null));
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

TEST_F(FileIoTest, ReadOnlyFilesAreRefusedEvenForRoot) {
    const fs::path target = dir_ / "room.fgw";
    std::ofstream(target) << "old";
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_TRUE(file_is_read_only(target));
    const FileResult r = file_write_atomic(target, bytes_of("new"), true);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("read-only"), std::string::npos) << r.error;
    EXPECT_EQ(slurp(target), "old");
    EXPECT_FALSE(fs::exists(dir_ / "room.BAK"));
    EXPECT_FALSE(file_is_read_only(dir_ / "missing.fgw"));
}

TEST_F(FileIoTest, NamesUpToTheFileNameLimitCanBeSaved) {
    for (std::size_t length : {249u, 252u, 255u}) {
        const fs::path target = dir_ / (std::string(length - 4, 'n') + ".fgw");
        ASSERT_TRUE(file_write_atomic(target, bytes_of("old"), true).ok) << length;
        const FileResult r = file_write_atomic(target, bytes_of("new"), true);
        ASSERT_TRUE(r.ok) << length << ": " << r.error;
        EXPECT_EQ(slurp(target), "new");
        EXPECT_EQ(slurp(file_backup_path(target)), "old");
    }
}

TEST_F(FileIoTest, ANewFileTakesTheUsualPermissionsAndAnOldOneKeepsItsOwn) {
    const fs::path target = dir_ / "room.fgw";
    ASSERT_TRUE(file_write_atomic(target, bytes_of("a"), false).ok);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(file_write_atomic(target, bytes_of("b"), false).ok);
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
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
