#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "app/command_table.h"
#include "app/messages.h"
#include "app/tools.h"
#include "platform/headless/headless_dialog.h"
#include "headless_shell.h"
#include "menu_walk.h"
#include "resources/menus/generic_menu.h"
#include "resources/strings/palette_tips.h"
#include "resources/strings/string_table.h"

namespace fg {
namespace {

// A running shell over the headless platform.
struct Shell : test::HeadlessShell {
    void SetUp() override {
        prepare();
        window.events.command = [this](int id) { dispatch_command(app, Command{id}); };
        window.events.resized = [this](int w, int h) { shell_layout(app, w, h); };
    }
    void start() { shell_start(app, ""); }
    std::string status() const { return status_line_text(app.status, 0); }
    ObjectRecord* add_record(ObjectType type, bool selected) {
        ObjectRecord* r = object_alloc(app.drawing, type);
        if (selected) r->flags |= kFlagSelected;
        return r;
    }
};

TEST_F(Shell, StartsWithTheWindowLaidOutAndAFreshDrawing) {
    headless.printing.default_printer.reset();
    start();
    EXPECT_EQ(window.main_window_title(), "FigurantoPRO - Radoz Ivuririr Adadiz");
    EXPECT_EQ(window.placed.at(&app.palette_surface),
              (ScreenRect{0, 0, 56, 700 - (700 - palette_height(app.palette_layout))}));
    ASSERT_EQ(view_count(app.views), 1);
    EXPECT_EQ(window.placed.at(app.views.list[0]->surface.get()), (ScreenRect{56, 0, 1000, 700 - 28}));
    EXPECT_EQ(view_name(*app.views.list[0]), "FRONT");
    EXPECT_EQ(window.placed.at(&app.status_surface), (ScreenRect{56, 672, 1000 - 12, 700}));
    EXPECT_TRUE(palette_is_pressed(app.palette, PaletteButton::ViewFront));
    EXPECT_TRUE(menu_is_checked(app.menu, Command::ShadeFrame));
    EXPECT_FALSE(menu_is_enabled(app.menu, Command::Undo));
    EXPECT_FALSE(menu_is_enabled(app.menu, Command::Paste));
    EXPECT_FALSE(menu_is_enabled(app.menu, Command::Print)) << "no default printer";
    EXPECT_FALSE(menu_is_enabled(app.menu, Command::SelectFiguranto)) << "nothing to select in an empty drawing";
    ASSERT_EQ(window.pictures.size(), 1u);  // the start-up picture, for 0 ms in tests
    EXPECT_EQ(window.pictures[0].milliseconds, 0);
    EXPECT_TRUE(headless.messages.shown.empty());
    // Without a settings file the autosave runs every five minutes.
    EXPECT_TRUE(headless.timers.timer_running(kAutosaveTimer));
    EXPECT_EQ(app.autosave_countdown, 5);
}

TEST_F(Shell, AMissingPictureIsReportedOnceByName) {
    app.picture_source = [](const std::string& name) -> std::optional<Bitmap> {
        if (name == "FGICON2") return std::nullopt;
        return bitmap_make(8, 8);
    };
    start();
    surface_flush_paint(app.palette_surface);
    surface_invalidate_all(app.palette_surface);
    surface_flush_paint(app.palette_surface);
    ASSERT_EQ(headless.messages.shown.size(), 1u);
    EXPECT_EQ(last_message(), "Cannot load bitmap FGICON2");
}

TEST_F(Shell, EveryMenuNumberAndAcceleratorReachesTheDispatcher) {
    start();
    const std::vector<Command> commands = test::menu_commands(app.menu);
    ASSERT_GT(commands.size(), 150u);
    for (Command c : commands) {
        if (c == Command::Exit) continue;
        test::escape_its_dialog(headless, c);
        EXPECT_TRUE(dispatch_command(app, c)) << command_number(c);
        EXPECT_TRUE(string_table_find(c).has_value()) << "status help for " << command_number(c);
    }
    for (const Accelerator& a : app.accelerators) {
        if (Command{a.command} == Command::Exit) continue;
        EXPECT_TRUE(dispatch_command(app, Command{a.command})) << a.command;
    }
    // A number among the menu's that no item has, and one far outside them, are no commands.
    EXPECT_FALSE(dispatch_command(app, Command{command_number(Command::Print) + 1}));
    EXPECT_FALSE(dispatch_command(app, Command{12345}));
    EXPECT_FALSE(window.destroyed);
}

// A row of the command table that neither the menu nor a key can reach
// would be dead; the recent-file rows are reached once files are listed.
TEST_F(Shell, EveryRowOfTheCommandTableIsOffered) {
    app.recent_files = {"/a.fgw", "/b.fgw", "/c.fgw", "/d.fgw"};
    start();
    const std::vector<Command> menu = test::menu_commands(app.menu);
    for (const CommandRow& row : command_table()) {
        SCOPED_TRACE(command_number(row.command));
        EXPECT_NE(row.run, nullptr);
        const bool in_menu = std::find(menu.begin(), menu.end(), row.command) != menu.end();
        const bool on_a_key = std::any_of(app.accelerators.begin(), app.accelerators.end(), [&](const Accelerator& k) {
            return k.command == command_number(row.command);
        });
        EXPECT_TRUE(in_menu || on_a_key);
    }
}

// Every command the menu offers is built: none falls through to the
// "not available yet" message.
TEST_F(Shell, EveryMenuCommandHasItsRunner) {
    start();
    for (Command c : test::menu_commands(app.menu)) {
        const CommandRow* row = command_row(c);
        EXPECT_TRUE(row && row->run) << command_number(c);
    }
}

TEST_F(Shell, AMenuCommandAbandonsTheToolsPointsButStepKeysDoNot) {
    start();
    dispatch_command(app, Command::ZoomWindow);
    ASSERT_EQ(app.tool.current, kToolZoom);
    EXPECT_EQ(status(), std::string(string_table_find(Prompt::ZoomWindowFirst).value_or("")));
    struct Case {
        Command command;
        int step_after;
    };
    // Up, Down, Esc and F3 keep the points; everything else restarts the tool.
    const Case cases[] = {{Command::StepUp, 1},
                          {Command::StepDown, 1},
                          {Command::AutoRegenerate, 0},
                          {Command::Tab, 0},
                          {Command::ShadeFrame, 0}};
    for (const auto& c : cases) {
        app.tool.step = 1;
        dispatch_command(app, c.command);
        EXPECT_EQ(app.tool.step, c.step_after) << command_number(c.command);
        EXPECT_EQ(app.tool.current, kToolZoom) << command_number(c.command);
    }
}

TEST_F(Shell, ConfirmSaveHasThreeAnswers) {
    start();
    EXPECT_TRUE(confirm_save(app, "Save?")) << "an unchanged drawing asks nothing";
    EXPECT_TRUE(headless.messages.shown.empty());
    app.drawing.modified = true;
    headless.messages.answers = {MessageAnswer::Cancel, MessageAnswer::No, MessageAnswer::Yes};
    EXPECT_FALSE(confirm_save(app, "Save?"));
    EXPECT_TRUE(confirm_save(app, "Save?"));
    // Yes saves first; the user cancels the save dialog, so the drawing stays
    // modified and the question answers "do not go on".
    EXPECT_FALSE(confirm_save(app, "Save?"));
    EXPECT_EQ(headless.files.requests.size(), 1u);
    EXPECT_EQ(headless.messages.shown[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(headless.messages.shown[0].caption, "FigurantoPRO");
}

TEST_F(Shell, CancellingNewKeepsTheDrawingItsNameAndTitle) {
    start();
    add_record(ObjectType::Solid, false);
    app.drawing.modified = true;
    app.file_name = "room.fgw";
    window.main_window_set_title("FigurantoPRO - room.fgw");
    headless.messages.answers = {MessageAnswer::Cancel};
    dispatch_command(app, Command::FileNew);
    EXPECT_EQ(count_of_type(app.drawing, ObjectType::Any), 1u);
    EXPECT_EQ(app.file_name, "room.fgw");
    EXPECT_EQ(window.main_window_title(), "FigurantoPRO - room.fgw");
    EXPECT_EQ(headless.messages.shown.back().text, "Do you want to save changes made in the current drawing ?");

    headless.messages.answers = {MessageAnswer::No};
    dispatch_command(app, Command::FileNew);
    EXPECT_EQ(app.drawing.first, nullptr);
    EXPECT_TRUE(app.file_name.empty());
    EXPECT_EQ(window.main_window_title(), "FigurantoPRO - Radoz Ivuririr Adadiz");
}

TEST_F(Shell, ClosingAsksOnlyAboutAChangedDrawing) {
    start();
    app.drawing.modified = true;
    headless.messages.answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(shell_close(app));
    EXPECT_FALSE(window.destroyed);
    app.drawing.modified = false;
    const std::size_t asked = headless.messages.shown.size();
    dispatch_command(app, Command::Exit);
    EXPECT_TRUE(window.destroyed);
    EXPECT_EQ(headless.messages.shown.size(), asked);
    EXPECT_EQ(window.pictures.back().centred_on_screen, false);  // the closing picture
}

TEST_F(Shell, PaletteClicksPressButtonsAndStartTools) {
    start();
    const ScreenRect r = palette_button_rect(app.palette_layout, PaletteButton::Zoom);
    surface_send_mouse(app.palette_surface,
                       MouseEvent{MouseAction::Down, {r.left + 4, r.top + 4}, MouseButton::Left, kMouseLeftHeld, {}});
    EXPECT_TRUE(palette_is_pressed(app.palette, PaletteButton::Zoom));
    EXPECT_EQ(app.tool.current, kToolZoom);
    EXPECT_EQ(status(), "ZOOM: Select first corner of the window.");
    // A button with a dialog starts its tool once the dialog is confirmed.
    headless.dialogs.push_script([](HeadlessDialog& d) { d.click(kIdOk); });
    palette_click(app, PaletteButton::Dimension);
    EXPECT_TRUE(palette_is_pressed(app.palette, PaletteButton::Dimension));
    EXPECT_FALSE(palette_is_pressed(app.palette, PaletteButton::Zoom));
    EXPECT_EQ(app.tool.current, kToolDimension);
    EXPECT_EQ(status(), tool_prompt_text(app.tool, app.tool_options, false));
}

TEST_F(Shell, EraseWithNothingSelectedOnlyBeeps) {
    start();
    dispatch_command(app, Command::Erase);
    palette_click(app, PaletteButton::Erase);
    EXPECT_EQ(headless.messages.beeps, 2);
    EXPECT_TRUE(headless.messages.shown.empty());
    EXPECT_FALSE(palette_is_pressed(app.palette, PaletteButton::Erase));
}

TEST_F(Shell, MenuStatesFollowTheSelection) {
    start();
    ObjectRecord* flat = add_record(ObjectType::FlatShape, false);
    menu_states_update(app);
    EXPECT_TRUE(menu_is_enabled(app.menu, Command::SelectFlat));
    EXPECT_FALSE(menu_is_enabled(app.menu, Command::SelectSolid));
    EXPECT_FALSE(menu_is_enabled(app.menu, Command::Cut));
    EXPECT_TRUE(menu_is_enabled(app.menu, Command::SelectAll));
    EXPECT_FALSE(menu_is_enabled(app.menu, Command::Extrude));
    flat->flags |= kFlagSelected;
    menu_states_update(app);
    EXPECT_TRUE(menu_is_enabled(app.menu, Command::Cut));
    EXPECT_TRUE(menu_is_enabled(app.menu, Command::Extrude));
    dispatch_command(app, Command::SelectNone);
    EXPECT_FALSE(object_is_selected(*flat));
    EXPECT_FALSE(menu_is_enabled(app.menu, Command::SelectNone));
}

TEST_F(Shell, EscapeFinishesAGroupCollection) {
    start();
    ObjectRecord* a = add_record(ObjectType::Solid, true);
    ObjectRecord* b = add_record(ObjectType::Solid, true);
    dispatch_command(app, Command::Group);
    EXPECT_EQ(app.tool.current, kToolSelect);
    EXPECT_EQ(status(), "GROUP: Pick the objects to group; finish with Esc.");
    dispatch_command(app, Command::Escape);
    EXPECT_EQ(a->group, 1);
    EXPECT_EQ(b->group, 1);
    EXPECT_EQ(app.tool.group_mode, kGroupNone);
    EXPECT_TRUE(menu_is_enabled(app.menu, Command::Ungroup));
}

TEST_F(Shell, ChangeItemColorColoursTheSelectionAndAFiguresSegments) {
    start();
    ObjectRecord* solid = add_record(ObjectType::Solid, true);
    ObjectRecord* other = add_record(ObjectType::Solid, false);
    ObjectRecord* figure = add_record(ObjectType::Figure, true);
    std::vector<ObjectRecord*> segments;
    for (int i = 0; i < kPieceCount; ++i) segments.push_back(add_record(ObjectType::Segment, false));
    segments[0]->color = rgb_pack(1, 2, 3);
    headless.colors.answers.push_back(rgb_pack(0, 168, 0));
    dispatch_command(app, Command::ChangeItemColor);
    ASSERT_EQ(headless.colors.initial_colors.size(), 1u);
    EXPECT_EQ(solid->color, rgb_pack(0, 168, 0));
    EXPECT_EQ(other->color, 0u);
    EXPECT_EQ(figure_number_of(*figure), 0u) << "a figure record keeps its number";
    for (ObjectRecord* s : segments) EXPECT_EQ(s->color, rgb_pack(0, 168, 0));
    EXPECT_EQ(app.drawing.current_color, 0u);
}

TEST_F(Shell, CameraLensDialogChoosesTheLensThenPlacesTheCamera) {
    start();
    headless.dialogs.push_script([](HeadlessDialog& d) {
        EXPECT_TRUE(d.is_checked(104));
        d.click(102);
        d.click(kIdOk);
    });
    dispatch_command(app, Command::Camera);
    EXPECT_EQ(app.camera_lens, 2);
    EXPECT_EQ(app.tool.current, kToolCamera);
    headless.dialogs.push_script([](HeadlessDialog& d) { d.click(kIdCancel); });
    dispatch_command(app, Command::Camera);
    EXPECT_EQ(app.camera_lens, 0);
}

TEST_F(Shell, AutosaveCountsDownEveryMinute) {
    const auto dir = std::filesystem::temp_directory_path() / ("fg_autosave_" + std::to_string(::getpid()));
    Settings saved = settings_defaults("", "");
    saved.autosave_minutes = 3;
    ASSERT_TRUE(settings_save(dir, saved));
    app.state_dir = dir;
    start();
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(headless.timers.timer_running(kAutosaveTimer));
    EXPECT_EQ(headless.timers.timer_interval(kAutosaveTimer), 60000);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        headless.timers.timer_fire(kAutosaveTimer);
        seen.push_back(app.autosave_countdown);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 3, 2}));
}

TEST_F(Shell, MenuHoverShowsTheItemsHelp) {
    start();
    shell_menu_hover(app, command_number(Command::FileOpen));
    EXPECT_EQ(status(), "Opens an existing drawing");
    shell_menu_hover(app, 0);
    EXPECT_EQ(status(), "");
}

TEST_F(Shell, StatusTextsCoverTheWholeLine) {
    start();
    status_set(app, std::string(200, 'x'));
    EXPECT_EQ(app.status.lines[0].size(), kStatusLineLength);
    status_set(app, "Erase.");
    EXPECT_EQ(app.status.lines[0], "Erase." + std::string(kStatusLineLength - 6, ' '));
    status_write(app, "readout", kStatusSecond);
    status_write(app, "", kStatusClearFirst);
    EXPECT_EQ(status(), "");
    EXPECT_EQ(status_line_text(app.status, 1), "readout");
}

TEST_F(Shell, RecentFilesGoBeforeExitWithASeparator) {
    app.recent_files = {"/home/user/work/a&b.fgw", "/home/user/projects/ergonomics/2026/assembly-line.fgw"};
    start();
    MenuPath exit_path, first, second, sep;
    ASSERT_TRUE(menu_find(app.menu, Command::Exit, exit_path));
    ASSERT_TRUE(menu_find(app.menu, Command::RecentFirst, first));
    ASSERT_TRUE(menu_find(app.menu, recent_file_command(1), second));
    ASSERT_TRUE(menu_find(app.menu, Command::RecentSeparator, sep));
    EXPECT_EQ(first.back() + 3, exit_path.back());
    EXPECT_EQ(sep.back() + 1, exit_path.back());
    EXPECT_EQ(menu_item_at(app.menu, first)->text, "&1 /home/user/work/a&&b.fgw");
    EXPECT_EQ(menu_item_at(app.menu, second)->text, "&2 /home/user/p...sembly-line.fgw");
    recent_menu_remove(app);
    EXPECT_FALSE(menu_find(app.menu, Command::RecentSeparator, sep));
    EXPECT_FALSE(menu_find(app.menu, Command::RecentFirst, first));
}

TEST_F(Shell, AMissingRecentFileIsReported) {
    app.recent_files = {"/nonexistent/room.fgw"};
    start();
    dispatch_command(app, Command::RecentFirst);
    EXPECT_EQ(last_message(), "The file doesn't exist.");
}

TEST_F(Shell, ReachWithoutAFigureOnlySetsTheSide) {
    start();
    dispatch_command(app, Command::ReachRight);
    EXPECT_EQ(app.hand_side, 1);
    EXPECT_EQ(app.tool.current, kToolNone);
}

TEST_F(Shell, EveryProgramDialogBuildsHeadless) {
    struct Nothing : DialogHandler {
    } handler;
    ASSERT_FALSE(templates.all().empty());
    for (const DialogTemplate& t : templates.all()) {
        SCOPED_TRACE(t.name);
        HeadlessDialog d(t, handler, {});
        d.start();
        for (const ControlTemplate& c : t.controls)
            if (c.id > 0) {
                EXPECT_TRUE(d.has_control(c.id)) << c.id;
            }
    }
}

}  // namespace
}  // namespace fg

namespace fg {
namespace {

TEST_F(Shell, LookAtLockGreysByPositionAndUnlockRestoresTheUsualStates) {
    start();
    add_record(ObjectType::Solid, false);
    menu_states_update(app);
    look_at_lock(app, true);
    MenuPath undo;
    ASSERT_TRUE(menu_find(app.menu, Command::Undo, undo));
    EXPECT_EQ(undo, (MenuPath{kMenuEdit, 0})) << "Undo, the first Edit item, is not locked";
    MenuPath select_popup{kMenuEdit, 3};  // after Undo, Redo and a separator
    EXPECT_TRUE(menu_item_at(app.menu, select_popup)->grayed);
    EXPECT_TRUE(menu_item_at(app.menu, {kMenuView, 0})->grayed);     // Zoom
    EXPECT_TRUE(menu_item_at(app.menu, {kMenuView, 4})->grayed);     // Auto Regenerate
    EXPECT_FALSE(menu_item_at(app.menu, {kMenuView, 6})->grayed);    // Shade stays
    EXPECT_FALSE(menu_is_enabled(app.menu, Command::Box));           // Box
    EXPECT_FALSE(menu_is_enabled(app.menu, Command::ColorPalette));  // Color Palette
    EXPECT_TRUE(menu_is_enabled(app.menu, Command::Help));           // Help stays

    look_at_lock(app, false);
    EXPECT_FALSE(menu_item_at(app.menu, select_popup)->grayed);
    EXPECT_TRUE(menu_is_enabled(app.menu, Command::Box));
    EXPECT_TRUE(menu_is_enabled(app.menu, Command::SelectSolid)) << "a solid is there to select";
    EXPECT_FALSE(menu_is_enabled(app.menu, Command::SelectFiguranto)) << "but no figure";
    EXPECT_FALSE(menu_is_enabled(app.menu, Command::Cut)) << "nothing selected";
}

}  // namespace
}  // namespace fg

namespace fg {
namespace {

TEST_F(Shell, AnOptionChosenInTheMenuIsWrittenAtOnceSoNewKeepsIt) {
    const auto dir = std::filesystem::temp_directory_path() / ("fg_option_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    app.state_dir = dir;
    start();
    EXPECT_TRUE(menu_is_checked(app.menu, Command::ArcStartMiddleEnd)) << "arcs by start, middle and end by default";
    dispatch_command(app, Command::ArcCentreStartEnd);
    EXPECT_FALSE(app.tool_options.arc_start_middle_end);
    dispatch_command(app, Command::FileNew);  // reloads the settings file
    EXPECT_TRUE(menu_is_checked(app.menu, Command::ArcCentreStartEnd));
    EXPECT_FALSE(menu_is_checked(app.menu, Command::ArcStartMiddleEnd));
    EXPECT_FALSE(app.tool_options.arc_start_middle_end);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fg

namespace fg {
namespace {

TEST_F(Shell, TheAutosaveIntervalIsKeptWithinItsRange) {
    start();
    struct Case {
        const char* what;
        std::function<void(HeadlessDialog&)> script;
        int minutes;
        bool timer;
    };
    const Case cases[] = {
        {"500 becomes 120", [](HeadlessDialog& d) { d.type_text(100, "500"), d.click(kIdOk); }, 120, true},
        {"0 becomes 1", [](HeadlessDialog& d) { d.type_text(100, "0"), d.click(kIdOk); }, 1, true},
        {"up from 1", [](HeadlessDialog& d) { d.click(101), d.click(101), d.click(kIdOk); }, 3, true},
        {"down stops at 1", [](HeadlessDialog& d) { d.type_text(100, "1"), d.click(102), d.click(kIdOk); }, 1, true},
        {"a word beeps and stays open",
         [](HeadlessDialog& d) {
             d.type_text(100, "ten");
             d.click(kIdOk);
             d.click(kIdCancel);
         },
         1, true},
        {"unchecked turns it off", [](HeadlessDialog& d) { d.click(103), d.click(kIdOk); }, 0, false},
        {"reopened unchecked shows 5, disabled",
         [](HeadlessDialog& d) {
             EXPECT_EQ(d.text(100), "5");
             EXPECT_FALSE(d.is_enabled(100));
             d.click(103);
             d.click(kIdOk);
         },
         5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        headless.dialogs.push_script(c.script);
        dispatch_command(app, Command::AutoSave);
        EXPECT_EQ(app.autosave_minutes, c.minutes);
        EXPECT_EQ(headless.timers.timer_running(kAutosaveTimer), c.timer);
    }
    EXPECT_EQ(headless.messages.beeps, 1);
}

// A click on a palette button, as the mouse gives it.
void click_button(AppContext& app, PaletteButton b) {
    const ScreenRect r = palette_button_rect(app.palette_layout, b);
    surface_send_mouse(app.palette_surface, MouseEvent{MouseAction::Down,
                                                       {(r.left + r.right) / 2, (r.top + r.bottom) / 2},
                                                       MouseButton::Left,
                                                       kMouseLeftHeld,
                                                       {}});
}

TEST_F(Shell, EveryPaletteButtonHasItsTooltip) {
    start();
    for (PaletteButton b : palette_buttons()) {
        const ScreenRect r = palette_button_rect(app.palette_layout, b);
        const std::string tip = surface_tooltip(app.palette_surface, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        EXPECT_EQ(tip, palette_button_tooltip(b)) << palette_button_number(b);
        EXPECT_FALSE(tip.empty()) << palette_button_number(b);
    }
    EXPECT_EQ(surface_tooltip(app.palette_surface, {2, palette_height(app.palette_layout) + 5}), "");
}

// Escape leaves a zoom mode: no tool, no zoom item ticked, the button up.
TEST_F(Shell, EscapeLeavesAZoomMode) {
    start();
    for (Command zoom : {Command::ZoomIn, Command::ZoomOut, Command::ZoomWindow}) {
        SCOPED_TRACE(command_number(zoom));
        dispatch_command(app, zoom);
        ASSERT_EQ(app.tool.current, kToolZoom);
        EXPECT_TRUE(menu_is_checked(app.menu, zoom));
        dispatch_command(app, Command::Escape);
        EXPECT_EQ(app.tool.current, kToolNone);
        EXPECT_FALSE(menu_is_checked(app.menu, zoom));
        EXPECT_EQ(status(), "");
    }
    click_button(app, PaletteButton::Zoom);
    ASSERT_TRUE(palette_is_pressed(app.palette, PaletteButton::Zoom));
    dispatch_command(app, Command::Escape);
    EXPECT_FALSE(palette_is_pressed(app.palette, PaletteButton::Zoom));
    EXPECT_EQ(app.tool.current, kToolNone);
}

// The wheel zooms the head view about the cursor: the point under it stays
// under it. The middle button drags the view along. Zoom Previous undoes each.
TEST_F(Shell, WheelZoomsAboutTheCursorAndTheMiddleButtonPans) {
    start();
    View& head = *views_head(app.views);
    WindowSurface& s = *head.surface;
    const float depth = app.views.settings.work_depth;
    const ScreenPoint cursor{surface_width(s) / 4, surface_height(s) / 3};
    const float extent = head.extent;
    const Vec3 under = screen_to_world(head, cursor, depth);
    for (int notches : {1, 3, -2}) {
        SCOPED_TRACE(notches);
        surface_send_wheel(s, WheelEvent{cursor, notches, {}});
        const Vec3 now = screen_to_world(head, cursor, depth);
        EXPECT_NEAR(vec3_distance(now, under), 0.0, 1.5 / head.scale) << "within a pixel or so";
    }
    EXPECT_NEAR(head.extent, extent / std::pow(1.25, 2), 1e-3);
    const float zoomed = head.extent;
    dispatch_command(app, Command::ZoomPrevious);
    EXPECT_NEAR(head.extent, zoomed / (1.25 * 1.25), 1e-3) << "back one wheel step";
    dispatch_command(app, Command::ZoomPrevious);
    EXPECT_NEAR(head.extent, zoomed, 1e-3);

    // Panning: the point grabbed follows the mouse; one Zoom Previous undoes the whole drag.
    const float before_extent = head.extent;
    const Vec3 before_centre = head.centre;
    const Vec3 grabbed = screen_to_world(head, cursor, depth);
    surface_send_mouse(s, MouseEvent{MouseAction::Down, cursor, MouseButton::Middle, kMouseMiddleHeld, {}});
    const ScreenPoint mid{cursor.x + 20, cursor.y + 10};
    const ScreenPoint end{cursor.x + 60, cursor.y - 30};
    surface_send_mouse(s, MouseEvent{MouseAction::Move, mid, MouseButton::None, kMouseMiddleHeld, {}});
    surface_send_mouse(s, MouseEvent{MouseAction::Up, end, MouseButton::Middle, 0, {}});
    EXPECT_NEAR(vec3_distance(screen_to_world(head, end, depth), grabbed), 0.0, 1.5 / head.scale);
    EXPECT_EQ(head.extent, before_extent);
    dispatch_command(app, Command::ZoomPrevious);
    EXPECT_NEAR(vec3_distance(head.centre, before_centre), 0.0, 1e-3);
}

}  // namespace
}  // namespace fg
