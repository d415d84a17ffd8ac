// The NIOSH lifting tool window in the running shell: capturing the two
// postures, the calculation dialog's field rules and results, the frame
// count, showing a snapshot over a changed drawing, and task files.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "test_dir.h"
#include "app/niosh_tool.h"
#include "figure/joints.h"
#include "figure/pieces.h"
#include "figure_shell.h"
#include "resources/dialogs/niosh_dialog_ids.h"
#include "resources/menus/generic_menu.h"

namespace fg {
namespace {

namespace fs = std::filesystem;
using namespace niosh_ids;

// A fixture that keeps the calculation and frame count dialogs apart from the tool window. Those
// dialogs are played by a script queued before the click that opens them, while the tool window
// stays open beside the shell and is clicked through the pointer from open_tool(). Each test works
// in a fresh directory, removed again in TearDown.
struct NioshShell : test::FigureShell {
    void SetUp() override {
        FigureShell::SetUp();
        dir = test::fresh_test_dir("figuranto_niosh_");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Opens the tool by its command, as the menu would, then looks the window up by name. The
    // result is null if no such window is open, so callers check it before clicking.
    HeadlessDialog* open_tool() {
        dispatch_command(app, Command::Niosh);
        return headless.dialogs.modeless("NIOSH");
    }
    // False when the item is enabled, but also when the menu has no such item; only a true result
    // proves that the item was found.
    bool menu_grayed() {
        MenuPath path;
        return menu_find(app.menu, Command::Niosh, path) && menu_item_at(app.menu, path)->grayed;
    }
    // The right hand's fingertip of the current figure.
    Vec3 fingertip() {
        FigureSegments s;
        EXPECT_TRUE(figure_segments(*app.drawing.current_figure, s));
        // One vertex of the right palm stands for the whole posture: raising the arms raises its
        // y, and the tests compare that before and after.
        return segment_mesh(*s[kRightPalm]).vertices[1];
    }
    void raise_arms() {
        RotateJointOptions quiet;
        quiet.quiet = true;
        // Both arms turn by the same -60 degrees about X, which is the difference between the two
        // captured postures.
        for (int arm : {kRightArm, kLeftArm}) figure_rotate_joint(*app.drawing.current_figure, arm, {-60, 0, 0}, quiet);
        // The joints are turned directly and not through a command, so the drawing is marked as
        // changed here. Without the mark, showing a snapshot would have no reason to ask about
        // saving.
        app.drawing.modified = true;
    }
    // A figure captured as Initial, then raised and captured as Final.
    HeadlessDialog* both_captured() {
        EXPECT_NE(add_figure(ok()), nullptr);
        HeadlessDialog* d = open_tool();
        EXPECT_TRUE(d);
        // The order matters: the first capture must see the arms down and the second must see them
        // raised. The figure is left in the Final posture with the drawing still modified.
        d->click(kCaptureInitial);
        raise_arms();
        d->click(kCaptureFinal);
        return d;
    }
    fs::path dir;
};

TEST_F(NioshShell, ButtonsFollowTheCapturesAndTheMenuItemIsGreyedWhileOpen) {
    HeadlessDialog* d = open_tool();
    ASSERT_TRUE(d);
    EXPECT_TRUE(menu_grayed());
    // With nothing captured only Load can be used, as it is the one way to get postures without a
    // figure.
    for (int id : {kShowInitial, kShowFinal, kCalculate, kSimulate, kFrames, kSave})
        EXPECT_FALSE(d->is_enabled(id)) << id;
    EXPECT_TRUE(d->is_enabled(kLoad));

    // Beeps are counted from here, so earlier ones do not disturb the check.
    const int beeps = headless.messages.beeps;
    d->click(kCaptureInitial);  // no figure: nothing to measure
    EXPECT_EQ(headless.messages.beeps, beeps + 1);
    EXPECT_FALSE(d->is_enabled(kShowInitial));

    ASSERT_NE(add_figure(ok()), nullptr);
    d->click(kCaptureInitial);
    EXPECT_TRUE(d->is_enabled(kShowInitial));
    // One posture is not enough for a calculation; the button waits for the Final capture too.
    EXPECT_FALSE(d->is_enabled(kCalculate));
    d->click(kCaptureFinal);
    for (int id : {kShowFinal, kCalculate, kSimulate, kFrames, kSave}) EXPECT_TRUE(d->is_enabled(id)) << id;

    // The display unit is inches: the task is in pounds and inches.
    LiftTool* tool = niosh_tool(app);
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->task.units, LiftUnits::Us);
    EXPECT_NEAR(tool->task.h[LiftEnd::Origin], 10.0f, 1e-4) << "hands over the feet";
    EXPECT_GT(tool->task.v[LiftEnd::Origin], 24.0f);
    EXPECT_EQ(tool->frames, kLiftFramesDefault);

    // Closing the window discards the tool with it: niosh_tool gives null afterwards, and the menu
    // item can be chosen again.
    d->click(kIdCancel);
    EXPECT_FALSE(menu_grayed());
    EXPECT_EQ(niosh_tool(app), nullptr);
    EXPECT_EQ(headless.dialogs.modeless("NIOSH"), nullptr);
}

TEST_F(NioshShell, CalculationReproducesTheManualsExampleAndShowsTheLiftingIndex) {
    HeadlessDialog* tool_window = both_captured();
    ASSERT_TRUE(tool_window);
    // Set at the end of the script. If the dialog never opened, the script would not run and its
    // checks would pass unnoticed; this flag exposes that.
    bool checked = false;
    script([&](HeadlessDialog& d) {
        EXPECT_EQ(d.text(kWeightUnit), "(lbs)");
        EXPECT_EQ(d.text(kLengthUnitH), "(in)");
        // The supply-roll lift of the NIOSH Applications Manual (Example 2).
        d.type_text(kWeight, "35");
        d.type_text(kFrequency, "0.2");
        d.type_text(kDuration, "1");
        EXPECT_EQ(d.text(kFmOrigin), "1.00");
        d.click(kPoor);
        EXPECT_EQ(d.text(kCmOrigin), "0.90");
        for (auto [id, text] : {std::pair{kHOrigin, "15"},
                                {kHDestination, "20"},
                                {kVOrigin, "27"},
                                {kVDestination, "10"},
                                {kAOrigin, "0"},
                                {kADestination, "0"}})
            d.type_text(id, text);
        d.click(kCalcCalculate);
        // Origin: 51 lb x 10/15 for H x 0.9775 for V (3 in off 30) x 0.926 for the 17 in of travel
        // x 0.90 for the poor coupling = 27.69. The destination has 10/20 for H and 0.85 for V (20
        // in off 30), which gives 18.06. The index is the load over the limit: 35 / 27.69 = 1.26
        // and 35 / 18.06 = 1.94.
        EXPECT_EQ(d.text(kRwlOrigin), "27.69");
        EXPECT_EQ(d.text(kRwlDestination), "18.06");
        EXPECT_EQ(d.text(kLiOrigin), "1.26");
        EXPECT_EQ(d.text(kLiDestination), "1.94");
        EXPECT_EQ(d.text(kRiskTextOrigin), "increased risk");
        EXPECT_EQ(d.text(kNotes), "");

        // A horizontal distance beyond 25 in is named, and its RWL is 0.
        d.type_text(kHDestination, "30");
        d.click(kCalcCalculate);
        // One zero multiplier makes the whole limit zero. No index can be divided out of that, so
        // the field reads "none" instead of a number.
        EXPECT_EQ(d.text(kRwlDestination), "0.00");
        EXPECT_EQ(d.text(kLiDestination), "none");
        EXPECT_EQ(d.text(kRiskTextDestination), "no safe load");
        EXPECT_EQ(d.text(kNotes), "Destination: H = 30 in is beyond 25 in: HM = 0\n");
        // H below the lower bound is raised by Calculate.
        d.type_text(kHOrigin, "5");
        d.click(kCalcCalculate);
        // The raised bound is written back into the field, so the user sees the value that was
        // used.
        EXPECT_EQ(d.text(kHOrigin), "10.00");
        checked = true;
        // Cancel comes after Calculate on purpose: the checks below show that it does not undo a
        // calculated task.
        d.click(kIdCancel);
    });
    tool_window->click(kCalculate);
    EXPECT_TRUE(checked);
    LiftTool* tool = niosh_tool(app);
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->task.load, 35.0f) << "the calculated task is kept";
    EXPECT_EQ(tool->task.coupling, Coupling::Poor);
    EXPECT_EQ(tool->task.h[LiftEnd::Origin], 10.0f);
    // The destination H was still 30 in at the last Calculate, so its limit stayed zero.
    EXPECT_EQ(tool->task.rwl[LiftEnd::Destination], 0.0f);
}

TEST_F(NioshShell, RefusedEntriesSayInvalidNumberAndChangeNothing) {
    HeadlessDialog* tool_window = both_captured();
    ASSERT_TRUE(tool_window);
    script([&](HeadlessDialog& d) {
        d.type_text(kWeight, "12");
        // Taken after the valid entry, so that only messages from the two refused ones are
        // counted.
        const std::size_t shown = headless.messages.shown.size();
        d.type_text(kWeight, "-4");
        d.type_text(kFmOrigin, "1.5");  // a multiplier above 1
        // At least one message for each refused entry; the bound leaves room for more, since the
        // test does not fix how many a single entry brings.
        ASSERT_GE(headless.messages.shown.size(), shown + 2);
        EXPECT_EQ(headless.messages.shown.back().text, "Invalid number !!");
        EXPECT_EQ(headless.messages.shown.back().icon, MessageIcon::Error);
        EXPECT_TRUE(headless.messages.shown.back().system_modal);
        // Calculate stores whatever the fields were left holding, which is what the checks after
        // the script look at.
        d.click(kCalcCalculate);
        d.click(kIdCancel);
    });
    tool_window->click(kCalculate);
    LiftTool* tool = niosh_tool(app);
    ASSERT_TRUE(tool);
    // Typing over "12" empties the field first (read as 0); "-4" is never taken.
    EXPECT_EQ(tool->task.load, 0.0f);
    EXPECT_LE(tool->task.fm[LiftEnd::Origin], 1.0f);
}

TEST_F(NioshShell, PrintSaveAndHelpOfTheCalculation) {
    HeadlessDialog* tool_window = both_captured();
    ASSERT_TRUE(tool_window);
    // The process id in the name keeps test runs in parallel from writing the same file. It lies
    // outside the fixture's directory, so the script removes it itself.
    const std::filesystem::path saved =
        std::filesystem::temp_directory_path() / ("fg_nioshcal_" + std::to_string(::getpid()) + ".bmp");
    // Queued before the dialog opens, because Save asks for a file name while the script is
    // running.
    headless.files.answers.push_back({true, saved, 0});
    script([&](HeadlessDialog& d) {
        // Print puts the window's picture on the default printer; Save
        // writes it to the bitmap file the user names.
        d.click(kCalcPrint);
        // A failed ASSERT in here leaves only the script, not the test around it.
        ASSERT_EQ(headless.printing.documents.size(), 1u);
        EXPECT_EQ(headless.printing.documents[0].name, "ZERUV DIALOG BOX");
        d.click(kCalcSave);
        EXPECT_TRUE(std::filesystem::exists(saved));
        // A bitmap's two headers take 14 + 40 = 54 bytes, so a larger file holds picture data as
        // well.
        EXPECT_GT(std::filesystem::file_size(saved), 54u);
        std::filesystem::remove(saved);
        d.click(kCalcHelp);
        d.click(kIdCancel);
    });
    tool_window->click(kCalculate);
    ASSERT_FALSE(headless.help.open.empty());
    EXPECT_EQ(headless.help.open.back().first, "NIOSH.HLP");
}

TEST_F(NioshShell, FrameCountStaysFromTwoToFifty) {
    HeadlessDialog* tool_window = both_captured();
    ASSERT_TRUE(tool_window);
    script([&](HeadlessDialog& d) {
        EXPECT_EQ(d.text(kFrameCount), "4");
        // From 4 it takes 46 clicks to reach 50, and from there 48 to reach 2. Sixty clicks each
        // way therefore run into the limits.
        for (int i = 0; i < 60; ++i) d.click(kFrameUp);
        EXPECT_EQ(d.text(kFrameCount), "50");
        for (int i = 0; i < 60; ++i) d.click(kFrameDown);
        EXPECT_EQ(d.text(kFrameCount), "2");
        d.type_text(kFrameCount, "x");
        const int beeps = headless.messages.beeps;
        d.click(kIdOk);
        EXPECT_FALSE(d.ended()) << "not a number: stays open";
        EXPECT_EQ(headless.messages.beeps, beeps + 1);
        // A number out of range is not refused like the letter above: OK accepts it and brings 70
        // down to the maximum.
        d.type_text(kFrameCount, "70");
        d.click(kIdOk);
    });
    tool_window->click(kFrames);
    EXPECT_EQ(niosh_tool(app)->frames, kLiftFramesMax);
    script([](HeadlessDialog& d) {
        d.type_text(kFrameCount, "7");
        d.click(kIdCancel);
    });
    tool_window->click(kFrames);
    EXPECT_EQ(niosh_tool(app)->frames, kLiftFramesMax) << "Cancel keeps the old count";
}

TEST_F(NioshShell, ShowingASnapshotOverAChangedDrawingAsksToSaveFirst) {
    HeadlessDialog* d = both_captured();
    ASSERT_TRUE(d);
    const Vec3 raised = fingertip();
    ASSERT_TRUE(app.drawing.modified);
    headless.messages.answers = {MessageAnswer::Cancel};
    d->click(kShowInitial);
    EXPECT_EQ(headless.messages.shown.back().buttons, MessageButtons::YesNoCancel);
    // The exact comparison is meant: after Cancel the figure must not have been touched at all.
    EXPECT_EQ(fingertip().y, raised.y) << "cancelled: the drawing stays";

    headless.messages.answers = {MessageAnswer::No};
    d->click(kShowInitial);
    EXPECT_LT(fingertip().y, raised.y - 5) << "the Initial posture, arms down";
    // Showing a snapshot leaves the drawing unmodified, and that is why the next show has nothing
    // to ask.
    EXPECT_FALSE(app.drawing.modified);
    const std::size_t shown = headless.messages.shown.size();
    d->click(kShowFinal);  // nothing changed since: no question
    EXPECT_EQ(headless.messages.shown.size(), shown);
    EXPECT_NEAR(fingertip().y, raised.y, 1e-4);
}

// Where the current figure stood and how far its right upper arm had
// turned about X (its booked room, negated) at each paint of the head view.
struct HeadFrame {
    Vec3 position;
    float arm_turn = 0;
};

TEST_F(NioshShell, SimulationPosesTheJointsStepByStepTowardsTheFinalPosture) {
    ASSERT_NE(add_figure(ok()), nullptr);
    HeadlessDialog* d = open_tool();
    ASSERT_TRUE(d);
    // Turning the arm by -60 raises the booked room by 60, so the sign is flipped to follow the
    // rotation. The room need not start at zero, hence the comparison with start_turn.
    const auto arm_turn = [this] { return -current().joint_room[kRightArm][0]; };
    const Vec3 start = app.drawing.current_figure->ref_point;
    const float start_turn = arm_turn();
    d->click(kCaptureInitial);
    raise_arms();  // 60 degrees about X
    const Vec3 walk{12, 0, -8};
    figure_move_by(*app.drawing.current_figure, walk, true);
    d->click(kCaptureFinal);
    ASSERT_NEAR(arm_turn() - start_turn, -60, 1e-4);

    // Every view made from now on logs its head-view paints.
    std::vector<HeadFrame> frames;
    // The present hook is copied first, so that the replacement can call it and add to it instead
    // of calling itself.
    const auto place = app.views.place_window;
    app.views.place_window = [&, place](View& v) {
        place(v);
        WindowSurface* surface = v.surface.get();
        auto paint = surface->hooks.paint;
        // The old paint hook and the surface are captured by value, because both are locals of the
        // outer function, which has returned by the time a paint comes.
        surface->hooks.paint = [&, paint, surface](Canvas& canvas, const ScreenRect& invalid) {
            paint(canvas, invalid);
            // Only the head view is logged; counting the other views too would give several
            // entries for one step.
            const View* head = views_head(app.views);
            if (head && head->surface.get() == surface && app.drawing.current_figure)
                frames.push_back({app.drawing.current_figure->ref_point, arm_turn()});
        };
    };

    // Hides the button id of the same name: from here to the end of the test kFrames is the number
    // five.
    constexpr int kFrames = 5;
    niosh_tool(app)->frames = kFrames;
    // The arms and the walk left the drawing modified, so a question about saving is answered with
    // No.
    headless.messages.answers = {MessageAnswer::No};
    d->click(kSimulate);

    // The Initial pose and three steps drawn, then the Final snapshot.
    ASSERT_EQ(frames.size(), std::size_t(kFrames));
    // Five frames have four gaps: -60 / 4 = -15 degrees a step, so the turns are 0, -15, -30, -45
    // and -60. The shares 0 to 1 move x by 0, 3, 6, 9 and 12, and z by 0 to -8 in steps of -2.
    const float turn_step = -60.0f / (kFrames - 1);
    for (int k = 0; k < kFrames; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(frames[std::size_t(k)].arm_turn, start_turn + float(k) * turn_step, 1e-3);
        const float share = float(k) / (kFrames - 1);
        EXPECT_NEAR(frames[std::size_t(k)].position.x, start.x + share * walk.x, 1e-3);
        EXPECT_NEAR(frames[std::size_t(k)].position.y, start.y, 1e-3);
        EXPECT_NEAR(frames[std::size_t(k)].position.z, start.z + share * walk.z, 1e-3);
    }

    // The drawing left behind is the Final snapshot, vertex for vertex.
    const auto all_points = [this] {
        std::vector<Vec3> points;
        FigureSegments s;
        EXPECT_TRUE(figure_segments(*app.drawing.current_figure, s));
        for (ObjectRecord* segment : s)
            for (const Vec3& p : object_points(*segment)) points.push_back(p);
        return points;
    };
    const std::vector<Vec3> simulated = all_points();
    EXPECT_FALSE(app.drawing.modified);
    d->click(kShowFinal);
    const std::vector<Vec3> final_points = all_points();
    ASSERT_EQ(simulated.size(), final_points.size());
    for (std::size_t i = 0; i < simulated.size(); ++i) {
        // Compared without tolerance: the simulation must end on the snapshot itself, not on a
        // pose that was stepped close to it.
        EXPECT_EQ(simulated[i].x, final_points[i].x) << i;
        EXPECT_EQ(simulated[i].y, final_points[i].y) << i;
        EXPECT_EQ(simulated[i].z, final_points[i].z) << i;
    }
}

TEST_F(NioshShell, SimulationEndsInTheFinalPosture) {
    HeadlessDialog* d = both_captured();
    ASSERT_TRUE(d);
    const Vec3 raised = fingertip();
    headless.messages.answers = {MessageAnswer::No};
    // Puts the arms down first, so that the simulation has to raise them; otherwise the figure
    // would already stand in the posture checked for.
    d->click(kShowInitial);
    d->click(kSimulate);
    EXPECT_NEAR(fingertip().y, raised.y, 1e-4);
    EXPECT_NEAR(fingertip().z, raised.z, 1e-4);
}

TEST_F(NioshShell, TaskFilesRoundTripAndADamagedOneChangesNothing) {
    HeadlessDialog* d = both_captured();
    ASSERT_TRUE(d);
    const Vec3 raised = fingertip();
    const fs::path file = dir / "lift.nio";
    headless.files.answers.push_back({true, file, 0});
    d->click(kSave);
    ASSERT_TRUE(fs::exists(file));
    // Closing the tool drops both captures, so whatever is there after the load must have come
    // from the file.
    d->click(kIdCancel);

    d = open_tool();
    ASSERT_TRUE(d);
    // The drawing is still marked as changed by raise_arms, and loading shows the Initial snapshot
    // over it.
    headless.messages.answers = {MessageAnswer::No};
    headless.files.answers.push_back({true, file, 0});
    d->click(kLoad);
    LiftTool* tool = niosh_tool(app);
    ASSERT_TRUE(tool && tool->initial && tool->final_state);
    for (int id : {kShowInitial, kShowFinal, kCalculate, kSimulate, kFrames, kSave}) EXPECT_TRUE(d->is_enabled(id));
    EXPECT_LT(fingertip().y, raised.y - 5) << "the Initial snapshot is shown";
    EXPECT_EQ(tool->task.units, LiftUnits::Us);

    // A damaged file: refused with its name and reason, nothing changes.
    std::vector<char> bytes(fs::file_size(file));
    std::ifstream(file, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
    // Cutting the last 20 bytes damages the end of the file, and the message expected below names
    // the Final snapshot.
    bytes.resize(bytes.size() - 20);
    const fs::path bad = dir / "bad.nio";
    std::ofstream(bad, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    const Vec3 before = fingertip();
    // The number of records and the fingertip together show whether the refused load replaced any
    // of the drawing.
    const std::size_t records = count_of_type(app.drawing, ObjectType::Any);
    headless.files.answers.push_back({true, bad, 0});
    d->click(kLoad);
    EXPECT_NE(last_message().find("Cannot open " + bad.string()), std::string::npos) << last_message();
    EXPECT_NE(last_message().find("Final snapshot is damaged"), std::string::npos) << last_message();
    EXPECT_EQ(count_of_type(app.drawing, ObjectType::Any), records);
    EXPECT_EQ(fingertip().y, before.y);
    EXPECT_TRUE(niosh_tool(app)->final_state.has_value());
}

TEST_F(NioshShell, AFailedSaveSaysWhy) {
    HeadlessDialog* d = both_captured();
    ASSERT_TRUE(d);
    // The directory "missing" is never made, so the file cannot be created there.
    headless.files.answers.push_back({true, dir / "missing" / "lift.nio", 0});
    d->click(kSave);
    EXPECT_NE(last_message().find("Cannot save"), std::string::npos) << last_message();
    EXPECT_FALSE(fs::exists(dir / "missing" / "lift.nio"));
}

}  // namespace
}  // namespace fg
