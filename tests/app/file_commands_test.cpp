#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "test_dir.h"
#include "app/app_context.h"
#include "app/commands.h"
#include "app/file_commands.h"
#include "app/shell.h"
#include "base/save_as_type.h"
#include "platform/headless/headless_main_window.h"
#include "platform/headless/headless_platform.h"
#include "resources/dialogs/program_dialogs.h"
#include "resources/menus/generic_menu.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

// A shell with its own state directory and a folder of drawings.
struct Files : ::testing::Test {
    DialogTemplateRegistry templates;
    HeadlessPlatform headless{templates};
    HeadlessMainWindow window{800, 600};
    std::unique_ptr<AppContext> app;
    fs::path root;

    void SetUp() override {
        program_dialogs_add(templates);
        root = test::fresh_test_dir("fg_files_");
        fs::create_directories(root / "drawings");
        app = make_app();
    }
    void TearDown() override {
        ::chmod((root / "drawings" / "locked.fgw").c_str(), 0644);
        fs::remove_all(root);
    }
    std::unique_ptr<AppContext> make_app() {
        auto a = std::make_unique<AppContext>(headless.platform(), window, templates, ShellOptions{0, {}});
        a->state_dir = root / "state";
        a->picture_source = [](const std::string&) { return bitmap_make(4, 4); };
        return a;
    }
    void add_solid(const char* name) {
        ObjectRecord* r = object_alloc(app->drawing, ObjectType::Solid);
        r->name = name;
        app->drawing.modified = true;
    }
    void choose(const fs::path& path) { headless.files.answers.push_back({true, path, 0}); }
    std::string last_message() const {
        return headless.messages.shown.empty() ? std::string() : headless.messages.shown.back().text;
    }
};

TEST_F(Files, SaveThenOpenBringsTheDrawingBackUnderItsName) {
    shell_start(*app, "");
    add_solid("BOX");
    add_solid("CONE");
    const fs::path file = root / "drawings" / "room.fgp";
    choose(file);
    dispatch_command(*app, Command::FileSave);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(app->drawing.modified);
    EXPECT_EQ(window.main_window_title(), "FigurantoPRO - " + file.string());
    EXPECT_EQ(app->settings.drawing_dir, (root / "drawings").string());

    dispatch_command(*app, Command::FileNew);
    EXPECT_EQ(app->drawing.first, nullptr);
    choose(file);
    dispatch_command(*app, Command::FileOpen);
    ASSERT_EQ(count_of_type(app->drawing, ObjectType::Any), 2u);
    EXPECT_EQ(app->drawing.last->name, "CONE");
    EXPECT_FALSE(app->drawing.modified);
    EXPECT_EQ(headless.files.requests.back().directory, root / "drawings");
    ASSERT_FALSE(app->recent_files.empty());
    EXPECT_EQ(app->recent_files[0], file);
    EXPECT_EQ(recent_load(app->state_dir)[0], file);
}

TEST_F(Files, ADamagedFileIsRefusedWithItsNameAndChangesNothing) {
    shell_start(*app, "");
    const fs::path file = root / "drawings" / "bad.fgw";
    std::ofstream(file, std::ios::binary) << "ZERuv and then nothing useful";
    choose(file);
    dispatch_command(*app, Command::FileOpen);
    EXPECT_EQ(app->drawing.first, nullptr);
    EXPECT_NE(last_message().find("Cannot open " + file.string()), std::string::npos) << last_message();
    EXPECT_TRUE(app->file_name.empty());
}

// A file named on the command line that cannot be opened leaves the empty
// drawing, and once the main window is up (the start-up timer has fired)
// the user reads which file it was and why.
TEST_F(Files, AStartFileThatCannotBeOpenedIsReportedOnceTheWindowIsUp) {
    std::ofstream(root / "drawings" / "bad.fgp", std::ios::binary) << "ZERuv and then nothing useful";
    for (const char* name : {"missing.fgp", "bad.fgp"}) {
        SCOPED_TRACE(name);
        headless.messages.shown.clear();
        app = make_app();
        const fs::path file = root / "drawings" / name;
        shell_start(*app, file.string());
        EXPECT_EQ(app->drawing.first, nullptr);
        EXPECT_TRUE(app->file_name.empty());
        EXPECT_TRUE(headless.messages.shown.empty()) << "not before the window shows";
        ASSERT_TRUE(headless.timers.timer_fire(kStartMessageTimer));
        ASSERT_EQ(headless.messages.shown.size(), 1u);
        EXPECT_EQ(last_message().rfind("Cannot open " + file.string() + ": ", 0), 0u) << last_message();
        EXPECT_GT(last_message().size(), ("Cannot open " + file.string() + ": .").size()) << "says why";
        EXPECT_FALSE(headless.timers.timer_running(kStartMessageTimer)) << "said once";
    }
    // A file that opens says nothing.
    add_solid("BOX");
    const fs::path good = root / "drawings" / "good.fgp";
    choose(good);
    dispatch_command(*app, Command::FileSave);
    headless.messages.shown.clear();
    app = make_app();
    shell_start(*app, good.string());
    EXPECT_EQ(count_of_type(app->drawing, ObjectType::Any), 1u);
    EXPECT_FALSE(headless.timers.timer_running(kStartMessageTimer));
    EXPECT_TRUE(headless.messages.shown.empty());
}

TEST_F(Files, AReadOnlyFileOpensMarkedAndSaveAsksForAnotherName) {
    shell_start(*app, "");
    add_solid("BOX");
    const fs::path file = root / "drawings" / "locked.fgw";
    choose(file);
    ASSERT_TRUE(file_save_as(*app));
    ::chmod(file.c_str(), 0444);
    dispatch_command(*app, Command::FileNew);
    choose(file);
    dispatch_command(*app, Command::FileOpen);
    EXPECT_EQ(last_message(), "The file is a read-only.");
    EXPECT_EQ(window.main_window_title(), "FigurantoPRO - " + file.string() + " [Read-Only]");
    const std::size_t dialogs = headless.files.requests.size();
    dispatch_command(*app, Command::FileSave);  // the "user" cancels the name dialog
    EXPECT_EQ(headless.files.requests.size(), dialogs + 1);
    EXPECT_TRUE(headless.files.requests.back().save);
}

TEST_F(Files, TheAutosaveFileComesBackAfterACrashAsAChangedUnnamedDrawing) {
    Settings s = settings_defaults("", "");
    s.autosave_minutes = 1;
    ASSERT_TRUE(settings_save(app->state_dir, s));
    shell_start(*app, "");
    add_solid("BOX");
    headless.timers.timer_fire(kAutosaveTimer);
    const fs::path autosave = app->state_dir / kAutosaveName;
    ASSERT_TRUE(fs::exists(autosave));
    EXPECT_TRUE(app->drawing.modified) << "an autosave is no save";

    // The program dies here; the next run finds the file.
    app->autosave_owned = false;
    fs::remove(fs::path(autosave.string() + ".lock"));
    auto next = make_app();
    shell_start(*next, "");
    EXPECT_EQ(window.main_window_title(), "FigurantoPRO - [Recovered]");
    EXPECT_TRUE(next->file_name.empty());
    EXPECT_TRUE(next->drawing.modified);
    ASSERT_EQ(count_of_type(next->drawing, ObjectType::Any), 1u);
    EXPECT_TRUE(recent_load(next->state_dir).empty()) << "the autosave file is no recent file";

    // Discarding it at exit (answer No) removes the file.
    headless.messages.answers = {MessageAnswer::No};
    EXPECT_TRUE(shell_close(*next));
    EXPECT_FALSE(fs::exists(autosave));
}

TEST_F(Files, AnotherRunningInstanceKeepsItsAutosaveFile) {
    fs::create_directories(app->state_dir);
    const fs::path autosave = app->state_dir / kAutosaveName;
    {
        Drawing d;
        object_alloc(d, ObjectType::Solid)->name = "BOX";
        const auto bytes = drawing_file_encode(d, {}, DrawingWriteMode::Autosave);
        std::ofstream(autosave, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::ofstream(autosave.string() + ".lock") << 1 << '\n';  // process 1 is always running
    shell_start(*app, "");
    EXPECT_EQ(app->drawing.first, nullptr);
    EXPECT_FALSE(app->autosave_owned);
    EXPECT_TRUE(shell_close(*app));
    EXPECT_TRUE(fs::exists(autosave));
}

// Save As lists the drawing and the export types; an export that cannot
// be made says why, naming the file, and writes nothing, leaving the
// drawing unsaved.
TEST_F(Files, SaveAsOffersTheExportTypesAndRefusesThemPlainly) {
    shell_start(*app, "");
    add_solid("BOX");  // a solid with no points: nothing to draw
    const fs::path file = root / "drawings" / "picture.bmp";
    headless.files.answers.push_back({true, file, 2});
    headless.dialogs.push_script([](HeadlessDialog& d) { d.click(kIdOk); });  // CONVERTPAINT
    EXPECT_FALSE(file_save_as(*app));
    ASSERT_EQ(headless.files.requests.size(), 1u);
    EXPECT_EQ(headless.files.requests[0].filters.size(), 1 + save_as_export_types().size());
    EXPECT_EQ(last_message(), "Cannot write " + file.string() + ": there is nothing to draw in the head view.");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(app->drawing.modified);
    EXPECT_TRUE(app->file_name.empty());
}

TEST_F(Files, DroppedFilesMergeAndOnlyAnEmptyUnnamedDrawingTakesTheName) {
    shell_start(*app, "");
    add_solid("BOX");
    const fs::path file = root / "drawings" / "part.fgw";
    choose(file);
    ASSERT_TRUE(file_save_as(*app));
    dispatch_command(*app, Command::FileNew);
    add_solid("CONE");  // an unnamed drawing that is not empty

    shell_files_dropped(*app, {file}, {10, 10}, true);
    EXPECT_EQ(count_of_type(app->drawing, ObjectType::Any), 2u);
    EXPECT_TRUE(app->file_name.empty());
    EXPECT_TRUE(app->drawing.modified);

    headless.messages.answers = {MessageAnswer::No};
    dispatch_command(*app, Command::FileNew);
    shell_files_dropped(*app, {file}, {10, 10}, true);
    EXPECT_EQ(app->file_name, file.string());

    const fs::path junk = root / "drawings" / "notes.txt";
    std::ofstream(junk) << "hello";
    shell_files_dropped(*app, {junk}, {10, 10}, true);
    EXPECT_EQ(last_message(), "Can not recognize the File Format.");
    EXPECT_EQ(headless.messages.shown.back().caption, "Error");
}

}  // namespace
}  // namespace fg

namespace fg {
namespace {

TEST_F(Files, ADrawingKeepsItsViewsAndRenderMode) {
    shell_start(*app, "");
    add_solid("BOX");
    palette_click(*app, PaletteButton::FourViews);     // four views
    dispatch_command(*app, Command::ShadeSilhouette);  // Silhouette
    ASSERT_EQ(app->views.list.size(), 4u);
    const fs::path file = root / "drawings" / "views.fgp";
    choose(file);
    ASSERT_TRUE(file_save_as(*app));

    dispatch_command(*app, Command::FileNew);
    ASSERT_EQ(app->views.list.size(), 1u);
    choose(file);
    dispatch_command(*app, Command::FileOpen);
    EXPECT_EQ(app->views.list.size(), 4u);
    EXPECT_TRUE(palette_is_pressed(app->palette, PaletteButton::FourViews));
    EXPECT_TRUE(menu_is_checked(app->menu, Command::ShadeSilhouette));
    EXPECT_FALSE(menu_is_checked(app->menu, Command::ShadeFrame));
}

}  // namespace
}  // namespace fg
