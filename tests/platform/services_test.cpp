#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/file_dialog.h"
#include "platform/dialog_host.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/headless_services.h"
#include "platform/help_pages.h"

namespace fg {
namespace {

TEST(FilePattern, MatchesLikeTheFileDialogs) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.fgp", "room.fgp", true},
        {"*.fgp", "ROOM.FGP", true},
        {"*.fgp", "room.fgw", false},
        {"*.fgp", "room.fgp.bak", false},
        {"*.*", "a.b", true},
        {"*", "", true},
        {"lift?.pos", "lift1.pos", true},
        {"lift?.pos", "lift12.pos", false},
        {"*a*b*c", "xaybzc", true},
        {"*a*b*c", "xaybz", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(file_pattern_matches(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(HeadlessFileDialogs, RecordsRequestsAndAnswersInOrderThenCancels) {
    HeadlessFileDialogs files;
    files.answers.push_back({true, "/tmp/a.fgp", 0});
    FileDialogRequest open;
    open.filters = {{"FigurantoPRO Files (*.fgp;*.fgw)", {"*.fgp", "*.fgw"}}};
    EXPECT_EQ(files.file_dialog_run(open).path, "/tmp/a.fgp");
    const FileDialogResult second = files.file_dialog_run(open);
    EXPECT_FALSE(second.accepted);
    ASSERT_EQ(files.requests.size(), 2u);
    EXPECT_EQ(files.requests[0].filters[0].patterns[1], "*.fgw");
}

TEST(HeadlessTimers, FireOnlyWhileRunning) {
    HeadlessTimers timers;
    int ticks = 0;
    timers.timer_start(4320, 60000, [&] { ++ticks; });
    EXPECT_EQ(timers.timer_interval(4320), 60000);
    EXPECT_TRUE(timers.timer_fire(4320));
    timers.timer_stop(4320);
    EXPECT_FALSE(timers.timer_fire(4320));
    EXPECT_EQ(ticks, 1);
}

TEST(HeadlessTimers, CallbackMayStopItsOwnTimer) {
    HeadlessTimers timers;
    int ticks = 0;
    timers.timer_start(1, 10, [&] {
        ++ticks;
        timers.timer_stop(1);
    });
    EXPECT_TRUE(timers.timer_fire(1));
    EXPECT_FALSE(timers.timer_running(1));
    EXPECT_EQ(ticks, 1);
}

TEST(WaitCursor, StacksAndUnwindsOnEveryExit) {
    HeadlessCursors cursors;
    {
        WaitCursor outer(cursors);
        try {
            WaitCursor inner(cursors);
            EXPECT_EQ(cursors.wait_depth, 2);
            throw 1;
        } catch (int) {}
        EXPECT_EQ(cursors.wait_depth, 1);
    }
    EXPECT_EQ(cursors.wait_depth, 0);
    EXPECT_FALSE(cursors.cursor_set_named("NOSUCHCUR"));
    EXPECT_EQ(cursors.current, "Arrow");
}

TEST(HeadlessInputPoll, CanInterruptALoopPartWay) {
    HeadlessInputPoll input;
    input.interrupt_after_polls = 3;
    int steps = 0;
    while (!input.interrupt_requested()) ++steps;
    EXPECT_EQ(steps, 3);
}

class HelpPages : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("fg_help_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "niosh.html") << "<html></html>";
        std::ofstream(dir_ / "Zeruv7.HTML") << "<html></html>";
        std::ofstream(dir_ / "bodyinfo.txt") << "not a page";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(HelpPages, FindsThePageOfAnOldHelpNameWithoutRegardToCase) {
    EXPECT_EQ(help_page_path(dir_, "NIOSH.HLP"), dir_ / "niosh.html");
    EXPECT_EQ(help_page_path(dir_, "zeruv7.hlp"), dir_ / "Zeruv7.HTML");
    EXPECT_FALSE(help_page_path(dir_, "BODYINFO.HLP"));  // only HTML pages count
    // Only the stem counts: a directory in the name cannot lead elsewhere.
    EXPECT_EQ(help_page_path(dir_, "../niosh.HLP"), dir_ / "niosh.html");
    EXPECT_FALSE(help_page_path(dir_ / "missing", "NIOSH.HLP"));
}

TEST(HeadlessPlatform, ServicesReachTheProgramThroughOneRecord) {
    DialogTemplateRegistry templates;
    HeadlessPlatform headless(templates);
    Platform platform = headless.platform();
    struct Nothing : DialogHandler {
    } handler;
    EXPECT_EQ(open_dialog(platform.dialogs, platform.messages, "NOSUCHDLG", handler), -1);
    ASSERT_EQ(headless.messages.shown.size(), 1u);
    EXPECT_EQ(headless.messages.shown[0].text, "Cannot create dialog box NOSUCHDLG");
    platform.timers.timer_start(4320, 60000, [] {});
    EXPECT_TRUE(headless.timers.timer_running(4320));
}

}  // namespace
}  // namespace fg
