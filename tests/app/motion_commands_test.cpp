// Animation > Walk and Reach in the shell: the Walking dialog, the free walk
// stopped and steered through the input poll, the path tool of Walk on
// Path, and reaching by a click or a typed point, undone exactly.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/edit_shell.h"
#include "app/figure_shell.h"
#include "app/motion_commands.h"
#include "app/view_commands.h"
#include "resources/dialogs/recording_dialog_ids.h"
#include "figure/pieces.h"
#include "motion/gait.h"
#include "motion/reach.h"

namespace fg::test {
namespace {

namespace fs = std::filesystem;

using MotionShell = EditShell<FigureShell>;

// The tests place a figure, start Reach or Walk from the menu, and compare the figure's position,
// heading or whole drawing with values taken beforehand. Dialog scripts are queued before the
// command that uses them, in the order the dialogs open. A free walk runs inside its dispatch, so
// its turns and its stop are also set up first, as entries and counts for the input poll. Walk on
// Path instead returns with a tool active and is finished by clicks.
constexpr double kHalfCentimetre = 0.5 / 2.54;
constexpr int kIdWalkOnPath = 102;
constexpr int kFirstField = 101;
constexpr int kIdWalkRecord = 104;

// Returns the first record of that name in list order, or null if there is none; the tests use the
// null to show that the path has gone.
const ObjectRecord* record_named(const Drawing& d, std::string_view name) {
    for (const ObjectRecord* r = d.first; r; r = r->next)
        if (r->name == name) return r;
    return nullptr;
}

TEST_F(MotionShell, AClickReachesTheRightHandThereAndUndoPutsTheFigureBackExactly) {
    ObjectRecord* figure = add_figure(ok());
    ASSERT_NE(figure, nullptr);
    const auto before = contents();
    dispatch_command(app, Command::ReachRight);
    ASSERT_EQ(app.tool.current, kToolReach);
    EXPECT_EQ(tool_prompt_number(app.tool, app.tool_options, false), Prompt::Reach);

    // Seen from the right, a click below and ahead of the shoulder, in the
    // view's working plane.
    view_palette_choose(app, PaletteButton::ViewRight);
    const Vec3 shoulder = std::get<MeshPayload>(figure_segment(app.drawing, 1, kRightArm)->payload).vertices[0];
    // The right view must be chosen before this, because px and world_at convert through the
    // current view. The offsets are in y and z, the axes that view shows, and x stays at the
    // shoulder.
    const ScreenPoint at = px(Vec3{shoulder.x, shoulder.y - 6, shoulder.z + 16});
    // A pixel cannot hit the computed point exactly, so the target is read back from the pixel
    // that will be clicked.
    const Vec3 target = world_at(at);
    click(at);
    EXPECT_TRUE(headless.messages.shown.empty()) << last_message();
    Vec3 hand;
    ASSERT_TRUE(reach_hand_point(*figure, ReachSide::Right, hand));
    // The hand may miss by half a centimetre, 0.5 / 2.54 or about 0.197 in the drawing's inches.
    EXPECT_LT(vec3_distance(hand, target), kHalfCentimetre);
    EXPECT_EQ(app.last_undoable, command_number(Command::ReachRight));
    const auto reached = contents();
    EXPECT_NE(reached, before);

    dispatch_command(app, Command::Undo);
    // Whole snapshots are compared without a tolerance, so undo has to restore the stored values
    // and not calculate the pose backwards.
    EXPECT_EQ(contents(), before) << "every vertex back as it was";
    dispatch_command(app, Command::Redo);
    EXPECT_EQ(contents(), reached);
}

TEST_F(MotionShell, AnUnreachablePointSaysSoAndChangesNothing) {
    ObjectRecord* figure = add_figure(ok());
    ASSERT_NE(figure, nullptr);
    const auto before = contents();
    const int undoable = app.last_undoable;
    dispatch_command(app, Command::ReachLeft);
    // 200 units to the side is far beyond the length of an arm, so no pose can bring the hand
    // there.
    const Vec3 far{figure->ref_point.x + 200, figure->ref_point.y, figure->ref_point.z};
    EXPECT_FALSE(reach_to_point(app, far));
    ASSERT_EQ(headless.messages.shown.size(), 1u);
    EXPECT_EQ(headless.messages.shown.back().text, "Cannot  reach");
    EXPECT_EQ(headless.messages.shown.back().caption, "REACH");
    EXPECT_EQ(contents(), before);
    // A refused reach must leave the undo state alone, or the next Undo would apply to a change
    // that never took place.
    EXPECT_EQ(app.last_undoable, undoable);
}

TEST_F(MotionShell, F3TypesThePointToReachFor) {
    ObjectRecord* figure = add_figure(ok());
    ASSERT_NE(figure, nullptr);
    dispatch_command(app, Command::ReachLeft);
    const Vec3 shoulder = std::get<MeshPayload>(figure_segment(app.drawing, 1, kLeftArm)->payload).vertices[0];
    const Vec3 target{shoulder.x, shoulder.y - 5, shoulder.z + 15};
    // Capturing the target by reference is sound because the script runs during the dispatch
    // below, while this test is still on the stack. The decimal text rounds the coordinates by far
    // less than the allowed miss.
    script([&](HeadlessDialog& d) {
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(d.type_text(kFirstField + i, std::to_string(i == 0 ? target.x : i == 1 ? target.y : target.z)));
        d.click(kIdOk);
    });
    dispatch_command(app, Command::ManualEntry);
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.back(), "REACH");
    Vec3 hand;
    ASSERT_TRUE(reach_hand_point(*figure, ReachSide::Left, hand));
    EXPECT_LT(vec3_distance(hand, target), kHalfCentimetre);
}

TEST_F(MotionShell, WalkingStopsOnEscapeAndTheArrowsTurnTheFigure) {
    ObjectRecord* figure = add_figure(ok());
    ASSERT_NE(figure, nullptr);
    const Vec3 start = figure->ref_point;
    script(ok());  // Walking, not recorded
    // The first two entries leave the figure walking straight on and the last two turn it, 2 * 45
    // = 90 degrees.
    headless.input.turn_keys = {TurnKey::None, TurnKey::None, TurnKey::Right, TurnKey::Right};
    // The limit is counted from the polls already made. Six more leave room for all four turn
    // entries before the walk is stopped.
    headless.input.interrupt_after_polls = headless.input.polls + 6;
    dispatch_command(app, Command::Walk);
    EXPECT_EQ(captions.back(), "Walking");
    EXPECT_NEAR(figure_heading(*figure), 90, 1e-2) << "two turns of 45 degrees to the right";
    EXPECT_GT(vec3_distance(figure->ref_point, start), 5.0) << "it walked";
    EXPECT_EQ(status_line_text(app.status, 0), "");
    EXPECT_TRUE(app.drawing.modified);
}

TEST_F(MotionShell, WalkOnPathWalksToTheLastClickThenThePathAndThePlanViewGo) {
    ObjectRecord* figure = add_figure(ok());
    ASSERT_NE(figure, nullptr);
    // The view type and the record count are kept because ending the path has to restore both.
    const int first_type = view_type(head());
    const std::size_t count = records();
    script([](HeadlessDialog& d) {
        d.click(kIdWalkOnPath);
        d.click(kIdOk);
    });
    dispatch_command(app, Command::Walk);
    ASSERT_EQ(app.tool.current, kToolWalk);
    EXPECT_EQ(view_type(head()), kViewTop);
    const ObjectRecord* path = record_named(app.drawing, "LINE");
    ASSERT_NE(path, nullptr);
    // The path already has two vertices before the first click, so the two clicks below bring it
    // to 4.
    EXPECT_EQ(std::get<FlatShapePayload>(path->payload).vertices.size(), 2u);
    EXPECT_EQ(tool_prompt_number(app.tool, app.tool_options, false), Prompt::WalkStart);

    // Distances are measured in the figure's own steps. The second leg is 3.5 steps long, so the
    // walk has to end on the clicked point even where whole steps do not fit.
    const double step = gait_step_length(figure_payload(*figure));
    const Vec3 a{figure->ref_point.x, 0, float(figure->ref_point.z + 6 * step)};
    const Vec3 b{float(a.x + 3.5 * step), 0, a.z};
    click(px(a));
    EXPECT_EQ(tool_prompt_number(app.tool, app.tool_options, false), Prompt::WalkNext);
    click(px(b));
    EXPECT_EQ(std::get<FlatShapePayload>(path->payload).vertices.size(), 4u);
    // This must be worked out before the right click, which puts the first view back; the same
    // pixel would then mean another point.
    const Vec3 end = world_at(px(b));
    right_click(px(b));

    EXPECT_EQ(record_named(app.drawing, "LINE"), nullptr);
    EXPECT_EQ(records(), count);
    EXPECT_EQ(view_type(head()), first_type);
    EXPECT_EQ(app.tool.current, kToolNone);
    EXPECT_NEAR(figure->ref_point.x, end.x, 1e-3);
    EXPECT_NEAR(figure->ref_point.z, end.z, 1e-3);
    // The last leg runs along x, which is a heading of 90 degrees.
    EXPECT_NEAR(figure_heading(*figure), 90, 1e-2);
}

TEST_F(MotionShell, AnotherToolWhileDrawingAPathDropsIt) {
    ObjectRecord* figure = add_figure(ok());
    ASSERT_NE(figure, nullptr);
    const Vec3 start = figure->ref_point;
    const int first_type = view_type(head());
    script([](HeadlessDialog& d) {
        d.click(kIdWalkOnPath);
        d.click(kIdOk);
    });
    dispatch_command(app, Command::Walk);
    ASSERT_NE(record_named(app.drawing, "LINE"), nullptr);
    // Starting another tool has to clean up as the end of a walk does, removing the path and
    // restoring the view, but without moving the figure.
    tool_start(app, kToolSelect);
    EXPECT_EQ(record_named(app.drawing, "LINE"), nullptr);
    EXPECT_EQ(view_type(head()), first_type);
    EXPECT_TRUE(vec3_equal(figure->ref_point, start));
}

// With Record on, a walk starts a new recording, captures every frame it
// draws and saves the recording at the end: the frames are on disk,
// numbered in order, with the marker file.
TEST_F(MotionShell, ARecordedWalkSavesAFramePerDrawing) {
    const fs::path dir = fs::temp_directory_path() / ("fg_walk_record_" + std::to_string(::getpid()));
    // Frames left in a directory of the same name would be counted below, so it is emptied first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The recording is written to the drawing directory, so this has to be set before the walk
    // starts.
    app.settings.drawing_dir = dir.string();
    ObjectRecord* figure = add_figure(ok());
    ASSERT_NE(figure, nullptr);
    // Ticking Record makes a second dialog follow the Walking one, so the script that names the
    // recording is queued behind this one.
    script([](HeadlessDialog& d) {
        d.click(kIdWalkRecord);
        d.click(kIdOk);
    });
    script([](HeadlessDialog& d) {
        d.type_text(kNewRecordingName, "walk");
        d.click(kIdOk);
    });
    headless.input.interrupt_after_polls = headless.input.polls + 4;
    dispatch_command(app, Command::Walk);
    EXPECT_FALSE(app.recording.open) << "saved and closed at the end";
    // Counting starts at WALK1.PCX and stops at the first number not found, so a gap in the
    // numbering gives too low a count.
    int frames = 0;
    while (fs::exists(dir / ("WALK" + std::to_string(frames + 1) + ".PCX"))) ++frames;
    // Standing up, five gait frames (Escape is seen at the fifth poll, and
    // that pass still finishes), standing at the end.
    EXPECT_EQ(frames, 1 + 5 + 1);
    EXPECT_TRUE(fs::exists(dir / "WALK.REC"));
    fs::remove_all(dir);
}

// Cancelling the recording's name walks without recording.
TEST_F(MotionShell, AWalkWhoseRecordingIsNotNamedIsNotRecorded) {
    ObjectRecord* figure = add_figure(ok());
    ASSERT_NE(figure, nullptr);
    const Vec3 start = figure->ref_point;
    script([](HeadlessDialog& d) {
        d.click(kIdWalkRecord);
        d.click(kIdOk);
    });
    script([](HeadlessDialog& d) { d.click(kIdCancel); });
    // Three more polls make for a shorter walk than the six in the free-walk test, hence the
    // smaller distance expected below.
    headless.input.interrupt_after_polls = headless.input.polls + 3;
    dispatch_command(app, Command::Walk);
    EXPECT_FALSE(app.recording.open);
    EXPECT_GT(vec3_distance(figure->ref_point, start), 1.0) << "it walked all the same";
}

}  // namespace
}  // namespace fg::test
