#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/dialogs/file_open_dialog.h"
#include "platform/headless/headless_platform.h"
#include "resources/dialogs/program_dialogs.h"

namespace fg {
namespace {
namespace fs = std::filesystem;

TEST(FileOpenTemplates, AreSoundAndCarryTheirControls) {
    for (const DialogTemplate& t : {dialog_fileopen(), dialog_postureopen()}) {
        EXPECT_TRUE(dialog_template_check(t).empty()) << t.name;
        for (int id : {kFileOpenNameLabel, kFileOpenName, kFileOpenFilesLabel, kFileOpenDirsLabel, kFileOpenFiles,
                       kFileOpenDirs, kFileOpenDirLabel, kFileOpenDirectory, kIdOk, kIdCancel})
            EXPECT_NE(dialog_control(t, id), nullptr) << t.name << " " << id;
        EXPECT_EQ(dialog_control(t, kFileOpenName)->text_limit, kFileOpenNameLimit);
    }
    const DialogTemplate posture = dialog_postureopen();
    EXPECT_EQ(posture.caption, "User Defined Posture");
    ASSERT_NE(dialog_control(posture, kFileOpenPrevious), nullptr);
    EXPECT_EQ(dialog_control(posture, kFileOpenPrevious)->text, "Previous");
    ASSERT_NE(dialog_control(posture, kFileOpenPreviewFrame), nullptr);
    // The posture preview draws into (13, 9)-(103, 116).
    EXPECT_EQ(dialog_control(posture, kFileOpenPreviewFrame)->rect, (DialogRect{13, 9, 90, 107}));
    EXPECT_EQ(dialog_fileopen().caption, "File Open");
    EXPECT_EQ(dialog_control(dialog_fileopen(), kFileOpenPrevious), nullptr);
}

// A directory tree the dialog is driven through:
//   root/ a.pos  B.POS  c.txt  .hidden.pos  sub/ (x.pos, deeper/)  zdir/ (what?.pos)
class FileOpenDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        cwd_ = fs::current_path();
        root_ = fs::temp_directory_path() / ("fg_fileopen_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "sub" / "deeper");
        fs::create_directories(root_ / "zdir");
        for (const char* name : {"a.pos", "B.POS", "c.txt", ".hidden.pos", "sub/x.pos", "zdir/what?.pos"})
            std::ofstream(root_ / name) << "POSTURE";
        root_ = fs::canonical(root_);
        drawing_dir_ = root_;
        ASSERT_TRUE(program_dialogs_add(registry_));
    }
    void TearDown() override {
        // Whichever way the dialog was left, the process stayed where it was.
        EXPECT_EQ(fs::current_path(), cwd_);
        fs::remove_all(root_);
    }

    FileOpenOutcome run(FileOpenRequest request, HeadlessDialogHost::Script script) {
        headless_.dialogs.push_script(std::move(script));
        Platform platform = headless_.platform();
        return file_open_dialog(platform, request, drawing_dir_);
    }
    static FileOpenRequest posture_request() {
        FileOpenRequest r;
        r.template_name = "POSTUREOPEN";
        r.pattern = "*.POS";
        return r;
    }
    static std::vector<std::string> items(const Dialog& d, int id) {
        std::vector<std::string> out;
        for (int i = 0; i < d.items_count(id); ++i) out.push_back(d.item_text(id, i));
        return out;
    }
    static int index_of(const Dialog& d, int id, const std::string& text) {
        for (int i = 0; i < d.items_count(id); ++i)
            if (d.item_text(id, i) == text) return i;
        return -1;
    }

    DialogTemplateRegistry registry_;
    HeadlessPlatform headless_{registry_};
    fs::path cwd_;
    fs::path root_;
    fs::path drawing_dir_;
};

TEST_F(FileOpenDialogTest, OpensInTheDrawingDirectoryWithMatchingFilesSorted) {
    const auto outcome = run(posture_request(), [&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "User Defined Posture");
        EXPECT_EQ(d.text(kFileOpenDirectory), root_.string());
        EXPECT_EQ(items(d, kFileOpenFiles), (std::vector<std::string>{"a.pos", "B.POS"}));
        EXPECT_EQ(items(d, kFileOpenDirs), (std::vector<std::string>{"[..]", "[sub]", "[zdir]"}));
        EXPECT_EQ(d.text(kFileOpenName), "*.POS");
        EXPECT_EQ(d.text_limit(kFileOpenName), kFileOpenNameLimit);
        // OK only while the name holds text.
        EXPECT_TRUE(d.is_enabled(kIdOk));
        ASSERT_TRUE(d.type_text(kFileOpenName, ""));
        EXPECT_FALSE(d.is_enabled(kIdOk));
        EXPECT_FALSE(d.press_enter());
        ASSERT_TRUE(d.type_text(kFileOpenName, "a"));
        EXPECT_TRUE(d.is_enabled(kIdOk));
        d.click(kIdCancel);
    });
    EXPECT_EQ(outcome.result, FileOpenResult::Cancel);
    EXPECT_EQ(drawing_dir_, root_);
}

TEST_F(FileOpenDialogTest, CallersCaptionReplacesTheTemplates) {
    FileOpenRequest request;
    request.pattern = "*.REC";
    request.caption = "Play Recording";
    const auto outcome = run(request, [&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Play Recording");
        EXPECT_EQ(d.items_count(kFileOpenFiles), 0);
        d.press_escape();
    });
    EXPECT_EQ(outcome.result, FileOpenResult::Cancel);
}

TEST_F(FileOpenDialogTest, DoubleClicksEnterSubdirectoriesAndComeBackThenOpenAFile) {
    const auto outcome = run(posture_request(), [&](HeadlessDialog& d) {
        ASSERT_TRUE(d.select_item(kFileOpenDirs, index_of(d, kFileOpenDirs, "[sub]")));
        EXPECT_EQ(d.text(kFileOpenName), "sub/*.POS");
        ASSERT_TRUE(d.double_click_item(kFileOpenDirs, index_of(d, kFileOpenDirs, "[sub]")));
        EXPECT_EQ(d.text(kFileOpenDirectory), (root_ / "sub").string());
        EXPECT_EQ(items(d, kFileOpenFiles), (std::vector<std::string>{"x.pos"}));
        EXPECT_EQ(items(d, kFileOpenDirs), (std::vector<std::string>{"[..]", "[deeper]"}));
        EXPECT_EQ(d.text(kFileOpenName), "*.POS");

        ASSERT_TRUE(d.double_click_item(kFileOpenDirs, index_of(d, kFileOpenDirs, "[..]")));
        EXPECT_EQ(d.text(kFileOpenDirectory), root_.string());
        ASSERT_TRUE(d.double_click_item(kFileOpenFiles, index_of(d, kFileOpenFiles, "B.POS")));
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(outcome.result, FileOpenResult::Ok);
    EXPECT_EQ(outcome.path, root_ / "B.POS");
    EXPECT_EQ(drawing_dir_, root_);
}

TEST_F(FileOpenDialogTest, ParentOfALinkedDirectoryIsWhereTheUserCameFrom) {
    fs::create_directory_symlink(root_ / "sub" / "deeper", root_ / "link");
    const auto outcome = run(posture_request(), [&](HeadlessDialog& d) {
        ASSERT_TRUE(d.double_click_item(kFileOpenDirs, index_of(d, kFileOpenDirs, "[link]")));
        EXPECT_EQ(d.text(kFileOpenDirectory), (root_ / "link").string());
        ASSERT_TRUE(d.double_click_item(kFileOpenDirs, index_of(d, kFileOpenDirs, "[..]")));
        EXPECT_EQ(d.text(kFileOpenDirectory), root_.string());
        ASSERT_TRUE(d.type_text(kFileOpenName, "link/../sub/x.pos"));
        ASSERT_TRUE(d.click(kIdOk));
    });
    EXPECT_EQ(outcome.result, FileOpenResult::Ok);
    EXPECT_EQ(outcome.path, root_ / "sub" / "x.pos");
    EXPECT_EQ(drawing_dir_, root_);
}

TEST_F(FileOpenDialogTest, DoubleClickOpensAFileWhoseNameLooksLikeAPattern) {
    const auto outcome = run(posture_request(), [&](HeadlessDialog& d) {
        ASSERT_TRUE(d.double_click_item(kFileOpenDirs, index_of(d, kFileOpenDirs, "[zdir]")));
        ASSERT_TRUE(d.double_click_item(kFileOpenFiles, index_of(d, kFileOpenFiles, "what?.pos")));
    });
    EXPECT_EQ(outcome.result, FileOpenResult::Ok);
    EXPECT_EQ(outcome.path, root_ / "zdir" / "what?.pos");
    EXPECT_EQ(drawing_dir_, root_ / "zdir");
}

TEST_F(FileOpenDialogTest, OkOnAFileInASubdirectoryMakesItTheDrawingDirectory) {
    const auto outcome = run(posture_request(), [&](HeadlessDialog& d) {
        ASSERT_TRUE(d.type_text(kFileOpenName, "sub"));
        ASSERT_TRUE(d.click(kIdOk));  // a directory name enters it
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.text(kFileOpenDirectory), (root_ / "sub").string());
        EXPECT_EQ(d.text(kFileOpenName), "*.POS");
        ASSERT_TRUE(d.select_item(kFileOpenFiles, 0));
        EXPECT_EQ(d.text(kFileOpenName), "x.pos");
        d.press_enter();
    });
    EXPECT_EQ(outcome.result, FileOpenResult::Ok);
    EXPECT_EQ(outcome.path, root_ / "sub" / "x.pos");
    EXPECT_EQ(drawing_dir_, root_ / "sub");
}

TEST_F(FileOpenDialogTest, MissingNameBeepsAndStaysOpen) {
    const auto outcome = run(posture_request(), [&](HeadlessDialog& d) {
        ASSERT_TRUE(d.type_text(kFileOpenName, "nothere.pos"));
        ASSERT_TRUE(d.click(kIdOk));
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(headless_.messages.beeps, 1);
        EXPECT_EQ(d.text(kFileOpenName), "nothere.pos");
        // A name ending in "/" lists that directory with the pattern.
        ASSERT_TRUE(d.type_text(kFileOpenName, "zdir/"));
        ASSERT_TRUE(d.click(kIdOk));
        EXPECT_EQ(d.text(kFileOpenDirectory), (root_ / "zdir").string());
        EXPECT_EQ(d.text(kFileOpenName), "*.POS");
        d.close_box();
    });
    EXPECT_EQ(outcome.result, FileOpenResult::Cancel);
    EXPECT_EQ(drawing_dir_, root_);  // moving around is not choosing
}

TEST_F(FileOpenDialogTest, OkOnAWildcardRelistsWithTheNewPattern) {
    const auto outcome = run(posture_request(), [&](HeadlessDialog& d) {
        ASSERT_TRUE(d.type_text(kFileOpenName, "*.txt"));
        ASSERT_TRUE(d.click(kIdOk));
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(items(d, kFileOpenFiles), (std::vector<std::string>{"c.txt"}));
        EXPECT_EQ(d.text(kFileOpenName), "*.txt");
        // A directory entry now carries the new pattern with it.
        ASSERT_TRUE(d.double_click_item(kFileOpenDirs, index_of(d, kFileOpenDirs, "[sub]")));
        EXPECT_EQ(items(d, kFileOpenFiles), std::vector<std::string>{});
        ASSERT_TRUE(d.type_text(kFileOpenName, "../*.p?s"));
        ASSERT_TRUE(d.click(kIdOk));
        EXPECT_EQ(d.text(kFileOpenDirectory), root_.string());
        EXPECT_EQ(items(d, kFileOpenFiles), (std::vector<std::string>{"a.pos", "B.POS"}));

        // A pattern in a directory that does not exist beeps; the lists stay.
        ASSERT_TRUE(d.type_text(kFileOpenName, "nodir/*.pos"));
        ASSERT_TRUE(d.click(kIdOk));
        EXPECT_EQ(headless_.messages.beeps, 1);
        EXPECT_EQ(d.text(kFileOpenDirectory), root_.string());
        EXPECT_EQ(d.items_count(kFileOpenFiles), 2);
        ASSERT_TRUE(d.type_text(kFileOpenName, "c.txt"));
        ASSERT_TRUE(d.click(kIdOk));
    });
    EXPECT_EQ(outcome.result, FileOpenResult::Ok);
    EXPECT_EQ(outcome.path, root_ / "c.txt");
}

TEST_F(FileOpenDialogTest, PreviousEndsWithButton3AndKeepsTheDrawingDirectory) {
    const auto outcome = run(posture_request(), [&](HeadlessDialog& d) {
        ASSERT_TRUE(d.double_click_item(kFileOpenDirs, index_of(d, kFileOpenDirs, "[sub]")));
        ASSERT_TRUE(d.click(kFileOpenPrevious));
    });
    EXPECT_EQ(outcome.result, FileOpenResult::Button3);
    EXPECT_TRUE(outcome.path.empty());
    EXPECT_EQ(drawing_dir_, root_);
}

TEST_F(FileOpenDialogTest, PreviewFollowsEachNewlySelectedFileOnce) {
    std::vector<fs::path> previewed;
    FileOpenRequest request = posture_request();
    request.preview = [&](Dialog& dialog, const fs::path& file) {
        EXPECT_TRUE(dialog.has_control(kFileOpenPreviewFrame));
        previewed.push_back(file);
        return false;  // a failed preview is the caller's business
    };
    const auto outcome = run(request, [&](HeadlessDialog& d) {
        ASSERT_TRUE(d.select_item(kFileOpenFiles, 0));
        // Clearing the selection and choosing the same file again is no new name.
        d.items_select(kFileOpenFiles, -1);
        ASSERT_TRUE(d.select_item(kFileOpenFiles, 0));
        ASSERT_TRUE(d.select_item(kFileOpenDirs, 1));  // directories are not previewed
        ASSERT_TRUE(d.select_item(kFileOpenFiles, 1));
        ASSERT_TRUE(d.select_item(kFileOpenFiles, 0));
        ASSERT_TRUE(d.click(kIdOk));
    });
    EXPECT_EQ(outcome.result, FileOpenResult::Ok);
    EXPECT_EQ(outcome.path, root_ / "a.pos");
    EXPECT_EQ(previewed, (std::vector<fs::path>{root_ / "a.pos", root_ / "B.POS", root_ / "a.pos"}));
}

TEST_F(FileOpenDialogTest, AMissingDrawingDirectoryStartsInTheProcesssDirectory) {
    drawing_dir_ = root_ / "gone";
    const auto outcome = run(posture_request(), [&](HeadlessDialog& d) {
        EXPECT_EQ(d.text(kFileOpenDirectory), fs::canonical(cwd_).string());
        d.click(kIdCancel);
    });
    EXPECT_EQ(outcome.result, FileOpenResult::Cancel);
    EXPECT_EQ(drawing_dir_, root_ / "gone");
}

TEST_F(FileOpenDialogTest, AnUnknownTemplateIsReportedAndFails) {
    FileOpenRequest request;
    request.template_name = "NOSUCHOPEN";
    Platform platform = headless_.platform();
    const auto outcome = file_open_dialog(platform, request, drawing_dir_);
    EXPECT_EQ(outcome.result, FileOpenResult::Failed);
    ASSERT_EQ(headless_.messages.shown.size(), 1u);
    EXPECT_EQ(headless_.messages.shown[0].text, "Cannot create dialog box NOSUCHOPEN");
}

}  // namespace
}  // namespace fg
