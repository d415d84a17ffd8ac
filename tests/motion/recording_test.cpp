/*
 * Drives a recording through capture, reordering, deletion, loading, saving and discarding on real
 * files, and checks both the in-memory state and what is left on disk. Each picture is generated
 * from a seed, so a frame can be recognised by its content after its file has been renamed or
 * copied. The tests build a recording with record(), edit it, then read the order back with
 * stored_seeds() and the exact directory contents with files(). A successful save closes the
 * recording, so tests that go on editing load it again first.
 */
#include "motion/recording.h"

#include <gtest/gtest.h>

#include <fstream>

#include "motion/motion_fixture.h"

namespace fg {
namespace {

namespace fs = std::filesystem;
using test::test_picture;

FramePicture picture_of(int seed) {
    FramePicture p;
    p.left = 56;
    p.pixels = test_picture(9, 5, seed);
    return p;
}

// The seed a frame file was captured with (its top-left pixel tells).
int seed_of(const fs::path& path) {
    // All the pixels are compared, so a picture with the right corner but a misplaced row gives
    // -2, while a file that can't be read gives -1. Only seeds 0 to 63 are recognised.
    FramePicture p;
    if (!frame_picture_read(path, p).ok) return -1;
    for (int seed = 0; seed < 64; ++seed)
        if (p.pixels == test_picture(9, 5, seed)) return seed;
    return -2;
}

// The helpers work in dir_, which is emptied before each test, so files() can be compared with a
// complete list and a leftover file shows up as a failure.
class RecordingFiles : public test::MotionScratch {
protected:
    // A new recording ABCD with one capture per seed, each after the last.
    Recording record(std::initializer_list<int> seeds) {
        // EXPECT is used because ASSERT can't be used in a function that returns a value; after a
        // failed start or capture the helper still returns what it has.
        Recording r;
        EXPECT_TRUE(recording_start_new(r, dir_, "abcd"));
        for (int s : seeds) EXPECT_TRUE(recording_capture(r, picture_of(s)).ok);
        return r;
    }
    // The seeds of frames 1, 2, ... of the recording on disk.
    std::vector<int> stored_seeds(const std::string& stem) {
        std::vector<int> seeds;
        // Counting ends at the first missing number, so a gap in the numbering shortens the result
        // and fails the comparison even if later frames exist.
        for (int i = 1; fs::exists(dir_ / (stem + std::to_string(i) + ".PCX")); ++i)
            seeds.push_back(seed_of(dir_ / (stem + std::to_string(i) + ".PCX")));
        return seeds;
    }
    std::vector<std::string> files() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(RecordingFiles, CaptureBeforeTheShownFrameAndSaveRenumbersInPlayOrder) {
    Recording r = record({1, 2, 3});
    EXPECT_EQ(r.name, dir_ / "ABCD");
    EXPECT_EQ(r.frame_list, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(r.position, 3);
    // Position counts from 1 within frame_list, whose entries are the numbers in the file names.
    // The new capture takes number 4 but goes in at place 2, which pushes frame 2 to place 3, and
    // position follows it there.
    recording_goto(r, 2);
    r.insert_mode = InsertMode::Before;
    ASSERT_TRUE(recording_capture(r, picture_of(4)).ok);
    EXPECT_EQ(r.frame_list, (std::vector<std::int32_t>{1, 4, 2, 3}));
    EXPECT_EQ(r.position, 3);
    EXPECT_EQ(recording_frame_at(r, r.position), 2) << "the frame shown stays shown";

    const RecordingSaveResult saved = recording_save(r);
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.frames_written, 4);
    // Seeds match the old file numbers here, so the files must now follow the list: old number 4
    // is stored as ABCD2, 2 as ABCD3 and 3 as ABCD4.
    EXPECT_EQ(stored_seeds("ABCD"), (std::vector<int>{1, 4, 2, 3}));
    EXPECT_EQ(files(), (std::vector<std::string>{"ABCD.REC", "ABCD1.PCX", "ABCD2.PCX", "ABCD3.PCX", "ABCD4.PCX"}));
    EXPECT_EQ(fs::file_size(dir_ / "ABCD.REC"), kRecordingMarkerSize);
    EXPECT_FALSE(r.open);
    EXPECT_TRUE(r.frame_list.empty());
}

TEST_F(RecordingFiles, SavedRecordingLoadsBackPixelExact) {
    // Seeds 5 to 7 differ from frame numbers 1 to 3, so a number can't pass for a picture; frame k
    // must hold seed 4 + k.
    Recording r = record({5, 6, 7});
    ASSERT_TRUE(recording_save(r).ok);
    Recording back;
    ASSERT_TRUE(recording_load_scan(back, dir_ / "abcd.rec")) << "extension in any case";
    EXPECT_TRUE(back.open);
    EXPECT_EQ(back.frame_list, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(back.saved_frames, 3);
    EXPECT_EQ(back.last_number, 3);
    EXPECT_EQ(back.position, 1);
    EXPECT_EQ(back.name, dir_ / "ABCD") << "the marker's own spelling";
    for (int k = 1; k <= 3; ++k) {
        FramePicture p;
        const auto file = frame_file_find(back.name, recording_frame_at(back, k));
        ASSERT_TRUE(file.has_value());
        ASSERT_TRUE(frame_picture_read(*file, p).ok);
        EXPECT_EQ(p, picture_of(4 + k)) << "frame " << k;
    }
    EXPECT_FALSE(recording_load_scan(back, dir_ / "ABCD.PCX")) << "only a marker file opens a recording";
}

TEST_F(RecordingFiles, DeleteAndGotoMovePositionAsTheEditorShows) {
    struct Case {
        const char* what;
        int frames;
        int position;
        bool deleted;
        std::vector<std::int32_t> list;
        int position_after;
    };
    const std::vector<Case> cases{
        {"a single frame is not deleted", 1, 1, false, {1}, 1},
        {"the last frame: position moves back", 3, 3, true, {1, 2}, 2},
        {"a middle frame: the next one takes its place", 3, 2, true, {1, 3}, 2},
        {"the first frame", 3, 1, true, {2, 3}, 1},
    };
    // The list is filled by hand, without a name or files, so these cases test only the list and
    // position arithmetic.
    for (const Case& c : cases) {
        Recording r;
        for (int i = 1; i <= c.frames; ++i) r.frame_list.push_back(i);
        r.position = c.position;
        EXPECT_EQ(recording_delete_frame(r), c.deleted) << c.what;
        EXPECT_EQ(r.frame_list, c.list) << c.what;
        EXPECT_EQ(r.position, c.position_after) << c.what;
    }
    // Going out of range jumps to the opposite end and doesn't wrap by remainder: with three
    // frames, 99 gives 1 where a remainder would give 3, and -4 gives 3 where it would give 2.
    const std::vector<std::pair<int, int>> gotos{{0, 3}, {-4, 3}, {4, 1}, {99, 1}, {2, 2}};
    for (auto [k, expected] : gotos) {
        Recording r;
        r.frame_list = {1, 2, 3};
        recording_goto(r, k);
        EXPECT_EQ(r.position, expected) << "goto " << k;
    }
}

TEST_F(RecordingFiles, NamesOfNewAndSaveAsRecordings) {
    for (const char* good : {"abcd", "WXYZ", "aBcD"}) EXPECT_TRUE(recording_new_name_valid(good)) << good;
    for (const char* bad : {"", "abc", "abcde", "ab1d", "ab d", "ab.d"}) EXPECT_FALSE(recording_new_name_valid(bad)) << bad;

    // nullopt means the name is acceptable. The four characters are counted without the extension,
    // which may be absent or REC in either case shown.
    const std::vector<std::pair<const char*, std::optional<std::string>>> save_as{
        {"WXYZ.REC", std::nullopt},
        {"wxyz.rec", std::nullopt},
        {"WXYZ", std::nullopt},
        {"AB1C.REC", kMsgNoNumber},
        {"ABC.REC", kMsgFourCharacters},
        {"ABCDE.REC", kMsgFourCharacters},
        {"WXYZ.PCX", kMsgInvalidExtension},
    };
    for (const auto& [name, problem] : save_as)
        EXPECT_EQ(recording_save_as_name_problem(dir_ / name), problem) << name;

    // A marker in any letter case keeps its name from a new recording.
    std::ofstream(dir_ / "abcd.rec") << "x";
    Recording r;
    EXPECT_FALSE(recording_start_new(r, dir_, "ABCD"));
    EXPECT_FALSE(r.open);
    EXPECT_TRUE(recording_start_new(r, dir_, "efgh"));
    EXPECT_EQ(r.name, dir_ / "EFGH");
}

TEST_F(RecordingFiles, PendingFrameFilesAreTakenUnderTheirPictureName) {
    ASSERT_TRUE(frame_picture_write(dir_ / "ABCD1.PCX", picture_of(1)).ok);
    ASSERT_TRUE(frame_picture_write(dir_ / "ABCD2.$$$", picture_of(2)).ok);
    ASSERT_TRUE(frame_picture_write(dir_ / "abcd3.pcx", picture_of(3)).ok);
    std::ofstream(dir_ / "ABCD.REC") << "x";
    Recording r;
    ASSERT_TRUE(recording_load_scan(r, dir_ / "ABCD.REC"));
    EXPECT_EQ(r.frame_list, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(fs::exists(dir_ / "ABCD2.PCX"));
    EXPECT_FALSE(fs::exists(dir_ / "ABCD2.$$$"));
    // Saving must also leave the lower-case abcd3.pcx reachable as ABCD3.PCX, the spelling
    // stored_seeds() looks for, which matters where file names are case-sensitive.
    ASSERT_TRUE(recording_save(r).ok);
    EXPECT_EQ(stored_seeds("ABCD"), (std::vector<int>{1, 2, 3}));
}

TEST_F(RecordingFiles, DiscardAfterLoadingDeletesOnlyTheNewFrames) {
    Recording r = record({1, 2});
    ASSERT_TRUE(recording_save(r).ok);
    ASSERT_TRUE(recording_load_scan(r, dir_ / "ABCD.REC"));
    ASSERT_TRUE(recording_capture(r, picture_of(3)).ok);
    ASSERT_TRUE(recording_capture(r, picture_of(4)).ok);
    // Captures are written to disk at once, before any save, so discarding has to remove files as
    // well as clear the state.
    EXPECT_TRUE(fs::exists(dir_ / "ABCD4.PCX"));
    recording_discard(r);
    EXPECT_EQ(files(), (std::vector<std::string>{"ABCD.REC", "ABCD1.PCX", "ABCD2.PCX"}));
    EXPECT_EQ(stored_seeds("ABCD"), (std::vector<int>{1, 2}));
    EXPECT_FALSE(r.open);
    EXPECT_TRUE(r.name.empty());
}

TEST_F(RecordingFiles, SaveDeletesOnlyFramesTakenOutAndKeepsFramesAfterAMissingOne) {
    Recording r = record({1, 2, 3, 4});
    recording_goto(r, 2);
    ASSERT_TRUE(recording_delete_frame(r));  // frame 2 out of the list
    fs::remove(dir_ / "ABCD3.PCX");          // frame 3's file lost behind the program's back
    const RecordingSaveResult saved = recording_save(r);
    ASSERT_TRUE(saved.ok) << saved.error;
    // A missing file doesn't make the save fail. It is reported by its number before renumbering,
    // and the list {1, 3, 4} closes up so that old frame 4 becomes ABCD2.
    EXPECT_EQ(saved.missing, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(stored_seeds("ABCD"), (std::vector<int>{1, 4})) << "the frame after the missing one is kept";
    EXPECT_EQ(files(), (std::vector<std::string>{"ABCD.REC", "ABCD1.PCX", "ABCD2.PCX"}));
}

TEST_F(RecordingFiles, ARenameThatFailsAnywhereLosesNoFrame) {
    // Load a saved recording of three, capture two more, reorder, take one
    // out: Save then has renames of every kind to make. Let each one fail
    // in turn.
    auto prepare = [&] {
        // Each round needs an empty directory, because a marker left by the previous round would
        // make recording_start_new refuse the name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Recording r = record({1, 2, 3});
        EXPECT_TRUE(recording_save(r).ok);
        EXPECT_TRUE(recording_load_scan(r, dir_ / "ABCD.REC"));
        recording_goto(r, 1);
        r.insert_mode = InsertMode::Before;
        // Both captures go in before frame 1, giving {4, 5, 1, 2, 3}; place 4 then holds frame 2,
        // and deleting it leaves {4, 5, 1, 3}.
        EXPECT_TRUE(recording_capture(r, picture_of(4)).ok);
        EXPECT_TRUE(recording_capture(r, picture_of(5)).ok);
        recording_goto(r, 4);  // frame 2
        EXPECT_TRUE(recording_delete_frame(r));
        return r;
    };
    const Recording reference = prepare();
    ASSERT_EQ(reference.frame_list, (std::vector<std::int32_t>{4, 5, 1, 3}));
    // The list includes ABCD2.PCX: deleting a frame only takes it out of the list, and its file
    // stays until a save succeeds.
    const std::vector<std::string> files_before = files();

    // The loop has no condition of its own. It ends when fail_at exceeds the number of renames a
    // save makes, so that nothing fails, and the limit of 50 stops it if that never happens.
    for (int fail_at = 1;; ++fail_at) {
        Recording r = prepare();
        int calls = 0;
        const RenameFunction failing = [&](const fs::path& from, const fs::path& to) -> FileResult {
            // Only the call numbered fail_at fails; later calls go through to the real rename.
            if (++calls == fail_at) return {false, "injected failure"};
            return file_rename_no_replace(from, to);
        };
        const RecordingSaveResult saved = recording_save(r, failing);
        if (saved.ok) {
            // A success in the first round would mean that the save had made no rename through the
            // function passed in.
            EXPECT_GT(fail_at, 1);
            EXPECT_EQ(stored_seeds("ABCD"), (std::vector<int>{4, 5, 1, 3}));
            break;
        }
        EXPECT_NE(saved.error.find("injected failure"), std::string::npos) << saved.error;
        EXPECT_NE(saved.error.find("Nothing was changed"), std::string::npos) << saved.error;
        EXPECT_EQ(files(), files_before) << "failing rename " << fail_at;
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(seed_of(dir_ / ("ABCD" + std::to_string(i) + ".PCX")), i) << "frame " << i << ", rename " << fail_at;
        // After a failed save the recording stays open with its list and last number unchanged, so
        // the edits are still there to save again.
        EXPECT_TRUE(r.open);
        EXPECT_EQ(r.frame_list, reference.frame_list);
        EXPECT_EQ(r.last_number, 5);
        ASSERT_LT(fail_at, 50) << "the save never succeeds";
    }
}

TEST_F(RecordingFiles, SaveAsCopiesStoredFramesAndMovesNewOnes) {
    Recording r = record({1, 2});
    ASSERT_TRUE(recording_save(r).ok);
    ASSERT_TRUE(recording_load_scan(r, dir_ / "ABCD.REC"));
    recording_goto(r, 2);
    ASSERT_TRUE(recording_capture(r, picture_of(3)).ok);

    std::ofstream(dir_ / "TAKN.REC") << "x";
    // The refusal must leave r open and its frames in place, since the same recording is saved
    // under another name below.
    RecordingSaveResult refused = recording_save_as(r, dir_ / "TAKN");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, kMsgExistingName);
    EXPECT_TRUE(r.open);
    fs::remove(dir_ / "TAKN.REC");

    const RecordingSaveResult saved = recording_save_as(r, dir_ / "WXYZ");
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(stored_seeds("WXYZ"), (std::vector<int>{1, 2, 3}));
    // Frame 3 was captured after the last save, so it is moved to WXYZ3 and no ABCD3 remains,
    // while frames 1 and 2 exist under both names.
    EXPECT_EQ(stored_seeds("ABCD"), (std::vector<int>{1, 2})) << "the old recording as last saved";
    EXPECT_EQ(files(), (std::vector<std::string>{"ABCD.REC", "ABCD1.PCX", "ABCD2.PCX", "WXYZ.REC", "WXYZ1.PCX",
                                                 "WXYZ2.PCX", "WXYZ3.PCX"}));
    EXPECT_FALSE(r.open);
}

}  // namespace
}  // namespace fg
