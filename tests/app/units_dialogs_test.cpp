// Units, grid and stage through the headless shell: the dialogs keep what
// they set (and save it at once), the readout follows the mouse in the
// display unit, and the dotted grid shows in the head view or says it is
// too dense.

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "app/headless_shell.h"
#include "app/status_line.h"
#include "app/units_dialogs.h"
#include "app/view_commands.h"
#include "platform/headless/headless_dialog.h"
#include "render/object_marks.h"
#include "render/view_overlays.h"

namespace fg::test {
namespace {

// Runs the shell with a settings folder of its own, so that a test can read back what a dialog
// saved. The helpers cover both ends: move_to feeds the mouse to the head view's surface, readout
// takes part 1 of the status line, and saved loads the settings from disk.
struct UnitsShell : HeadlessShell {
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Tests within one process use the same path in turn, which works because TearDown removes
        // it.
        state = std::filesystem::temp_directory_path() / ("fg_units_" + std::to_string(::getpid()));
        std::filesystem::create_directories(state);
        start_shell();
        // Set once the shell is up, so that the commands a test sends save into the temporary
        // folder.
        app.state_dir = state;
    }
    void TearDown() override { std::filesystem::remove_all(state); }
    View& head() { return *views_head(app.views); }
    void move_to(ScreenPoint p) {
        MouseEvent e;
        e.action = MouseAction::Move;
        e.point = p;
        surface_send_mouse(*head().surface, e);
    }
    std::string readout() const { return status_line_text(app.status, 1); }
    // Reads the folder again instead of looking at app.settings, which proves that the dialog
    // really wrote its choice. The check is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    Settings saved() const {
        Settings s;
        EXPECT_TRUE(settings_load(state, s));
        return s;
    }
    std::filesystem::path state;
};

TEST_F(UnitsShell, SetUnitsKeepsTheChoiceAndMetricIsDecimal) {
    // A script has to be queued before its command is dispatched: the dialog opens, is answered
    // and closes within that one call, and the checks after it rely on the result.
    headless.dialogs.push_script([](HeadlessDialog& d) {
        EXPECT_TRUE(d.is_checked(101));  // inches
        EXPECT_TRUE(d.is_checked(109));  // decimal
        d.click(107);                    // architectural
        d.click(103);                    // millimetres: feet-and-inches formats go
        EXPECT_FALSE(d.is_enabled(107));
        EXPECT_TRUE(d.is_checked(109));
        d.click(kIdOk);
    });
    dispatch_command(app, Command::SetUnits);
    EXPECT_EQ(app.units.unit, DisplayUnit::Millimetres);
    EXPECT_EQ(app.units.format, UnitFormat::Decimal);
    // The file holds the choices as numbers: 2 stands for millimetres here, and further down 1
    // stands for the engineering format.
    EXPECT_EQ(saved().unit, 2);

    // The same two clicks as in the last script, but ended with Cancel: the choices made in the
    // dialog must be dropped and millimetres kept.
    headless.dialogs.push_script([](HeadlessDialog& d) {
        d.click(102);  // feet
        d.click(108);  // engineering
        d.click(kIdCancel);
    });
    dispatch_command(app, Command::SetUnits);
    EXPECT_EQ(app.units.unit, DisplayUnit::Millimetres);

    // Feet is clicked before the format because the dialog opens on the millimetres kept above,
    // and the unit decides which formats can be chosen.
    headless.dialogs.push_script([](HeadlessDialog& d) {
        d.click(102);
        d.click(108);
        d.click(kIdOk);
    });
    dispatch_command(app, Command::SetUnits);
    EXPECT_EQ(app.units.unit, DisplayUnit::Feet);
    EXPECT_EQ(app.units.format, UnitFormat::Engineering);
    EXPECT_EQ(saved().unit_format, 1);
}

TEST_F(UnitsShell, ReadoutShowsTheCursorInTheDisplayUnit) {
    // A pixel away from the centre in both directions, so that a swapped axis or a lost offset
    // would show. The mouse gives two coordinates, and work_depth supplies the third.
    const ScreenPoint pixel{head().centre_px.x + 37, head().centre_px.y - 21};
    const Vec3 world = screen_to_world(head(), pixel, app.views.settings.work_depth);
    for (const Units units :
         {Units{DisplayUnit::Inches, UnitFormat::Decimal}, Units{DisplayUnit::Centimetres, UnitFormat::Decimal},
          Units{DisplayUnit::Feet, UnitFormat::Architectural}}) {
        app.units = units;
        move_to(pixel);
        EXPECT_EQ(readout(), "X: " + format_length(units, world.x) + "  Y: " + format_length(units, world.y) +
                                 "  Z: " + format_length(units, world.z));
    }

    // Relative coordinates once a point is entered: the distance from it.
    app.units = Units{};
    // Relative readout needs a point to measure from, so a tool is started and the press at the
    // centre enters the first point of a line.
    dispatch_command(app, Command::RelativeCoordinates);
    dispatch_command(app, Command::Line);
    MouseEvent down;
    down.action = MouseAction::Down;
    down.button = MouseButton::Left;
    down.buttons = kMouseLeftHeld;
    down.point = head().centre_px;
    surface_send_mouse(*head().surface, down);
    const ScreenPoint away{head().centre_px.x + 100, head().centre_px.y};
    move_to(away);
    // Both pixels lie on the same row, 100 pixels apart, so the distance is the difference in x
    // alone. The readout puts the inch mark after the formatted number.
    const Vec3 a = screen_to_world(head(), head().centre_px, app.views.settings.work_depth);
    const Vec3 b = screen_to_world(head(), away, app.views.settings.work_depth);
    EXPECT_EQ(readout(), "Distance: " + format_length(app.units, double(b.x) - a.x) + "\"");
}

TEST_F(UnitsShell, SetGridStoresTheDivisions) {
    headless.dialogs.push_script([](HeadlessDialog& d) {
        d.type_text(100, "4");
        d.click(kIdOk);
    });
    dispatch_command(app, Command::SetGrid);
    EXPECT_EQ(app.settings.options[kOptSnapDivisions], 4);
    // The step is one display unit divided by the divisions, given in inches: 1 / 4 = 0.25 for
    // inches, and 0.39370078 / 4, about 0.0984, for centimetres.
    EXPECT_DOUBLE_EQ(grid_step_inches(app), 0.25);
    app.units.unit = DisplayUnit::Centimetres;
    EXPECT_NEAR(grid_step_inches(app), 0.39370078 / 4, 1e-12);
}

TEST_F(UnitsShell, SetStageTakesThreeSizesAndRefusesANegativeOne) {
    headless.dialogs.push_script([](HeadlessDialog& d) {
        EXPECT_EQ(d.text(104), "144.");
        d.type_text(104, "100");
        d.type_text(105, "-200");
        d.click(kIdOk);
        EXPECT_FALSE(d.ended()) << "a negative size beeps and stays";
        d.type_text(105, "200");
        d.type_text(106, "50");
        d.click(kIdOk);
    });
    dispatch_command(app, Command::SetStage);
    // One beep for the two presses of OK: the first met -200 and kept the dialog open with its
    // other fields as typed, so the 100 did not have to be entered again.
    EXPECT_EQ(headless.messages.beeps, 1);
    EXPECT_EQ(app.settings.stage, (std::array<float, 3>{100, 200, 50}));
    // The sizes are stored as height, width and then the third one, so stage[0] becomes the views'
    // stage_height and stage[1] their stage_width.
    EXPECT_EQ(app.views.settings.stage_height, 100);
    EXPECT_EQ(app.views.settings.stage_width, 200);
    EXPECT_EQ(saved().stage[2], 50);
}

// Counts exact matches, each comparison adding 0 or 1. The picture may hold black of its own, so
// the tests compare the count with one taken beforehand.
int black_pixels(const Bitmap& b) {
    int n = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) n += bitmap_get(b, x, y) == kRgbBlack;
    return n;
}

TEST_F(UnitsShell, DisplayGridDotsTheHeadViewUnlessTooDense) {
    WindowSurface& surface = *head().surface;
    // The pending paint is finished first. Without this the starting count would come from a
    // picture not yet drawn.
    surface_flush_paint(surface);
    const int before = black_pixels(surface_image(surface));
    app.units.unit = DisplayUnit::Feet;
    dispatch_command(app, Command::DisplayGrid);
    surface_flush_paint(surface);
    const int dots = black_pixels(surface_image(surface)) - before;
    EXPECT_GT(dots, 100);

    // A hundred divisions per inch cannot be shown at this zoom.
    app.units.unit = DisplayUnit::Inches;
    app.settings.options[kOptSnapDivisions] = 99;
    // The unit and the divisions were changed directly and not through a command, so the repaint
    // has to be asked for by hand.
    surface_invalidate_all(surface);
    surface_flush_paint(surface);
    // The count must be back to the exact starting value: a grid that is too dense is left out as
    // a whole, not thinned.
    EXPECT_EQ(black_pixels(surface_image(surface)), before);
    EXPECT_EQ(status_line_text(app.status, 0), "Grid is too dense to display.");

    // The command is a toggle, and this second call turns the grid off. That shows the flag had
    // stayed on while the grid was too dense to draw.
    dispatch_command(app, Command::DisplayGrid);
    EXPECT_FALSE(app.grid_shown);
}

}  // namespace
}  // namespace fg::test

namespace fg::test {
namespace {

int pixels_of(const Bitmap& b, Rgb colour) {
    int n = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) n += bitmap_get(b, x, y) == colour;
    return n;
}

TEST_F(UnitsShell, StageAndFloorGridShowWhileTheirButtonsAreDown) {
    palette_click(app, PaletteButton::ViewUser);
    WindowSurface& surface = *head().surface;
    // Paints what is pending and returns a copy of the picture, so each count below belongs to the
    // state at the moment of its call.
    auto painted = [&] {
        surface_flush_paint(surface);
        return surface_image(surface);
    };
    const int black_before = pixels_of(painted(), kRgbBlack);
    EXPECT_EQ(pixels_of(painted(), kSelectionMarkColour), 0);

    palette_click(app, PaletteButton::Stage);
    EXPECT_GT(pixels_of(painted(), kSelectionMarkColour), 200) << "the stage's red edges";
    // The stage is switched off again before the floor is tested, so its edges cannot affect the
    // black count.
    palette_click(app, PaletteButton::Stage);
    EXPECT_EQ(pixels_of(painted(), kSelectionMarkColour), 0);

    palette_click(app, PaletteButton::Floor);
    ASSERT_EQ(app.drawing.floor_lock, 1);
    EXPECT_GT(pixels_of(painted(), kRgbBlack), black_before + 200) << "the floor grid";
    // Filled shading hides no grid behind it: none is drawn there.
    dispatch_command(app, Command::ShadeQuick);
    // The floor button has not been clicked again, yet the count equals the one from before the
    // grid: the shading mode alone takes it away.
    EXPECT_EQ(pixels_of(painted(), kRgbBlack), black_before);
}

}  // namespace
}  // namespace fg::test
