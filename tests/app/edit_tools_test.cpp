// Selecting, reshaping, the clipboard, Undo and Redo, and the transform
// tool, driven through the headless shell as the mouse and keys drive them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/edit_commands.h"
#include "app/edit_shell.h"
#include "app/figure_shell.h"
#include "app/headless_shell.h"
#include "app/select_tool.h"
#include "app/transform_tool.h"
#include "app/view_commands.h"
#include "drawing/drawing_file.h"
#include "drawing/object_box.h"
#include "figure/pieces.h"
#include "platform/headless/headless_dialog.h"

namespace fg::test {
namespace {

// An absolute tolerance per coordinate, in world units. It leaves room for float rounding in the
// trip from pixel to world and back.
constexpr float kExact = 1e-4f;


// Fixes the two options that decide what a press hits, so that the pixel distances in the tests
// below do not depend on the defaults.
struct Plain : HeadlessShell {
    void SetUp() override {
        start_shell();
        app.settings.options[kOptSelectBox] = 4;
        app.settings.options[kOptSnapDistance] = 8;
    }
};
using EditTools = EditShell<Plain>;

// Checks the coordinates one by one, so a failure names the one that is off.
void expect_near(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, kExact);
    EXPECT_NEAR(got.y, want.y, kExact);
    EXPECT_NEAR(got.z, want.z, kExact);
}

// --- picking and selecting ---------------------------------------------------------

TEST_F(EditTools, APressPicksTheNearestEdgeWithinTheSelectBox) {
    const ScreenPoint c = head().centre_px;
    // Two horizontal lines six pixels apart.
    ObjectRecord* upper = shape({world_at(shifted(c, -60, 0)), world_at(shifted(c, 60, 0))}, false, "UPPER");
    shape({world_at(shifted(c, -60, 6)), world_at(shifted(c, 60, 6))}, false, "LOWER");
    dispatch_command(app, Command::SelectAll);
    dispatch_command(app, Command::SelectNone);
    palette_click(app, PaletteButton::Select);
    ASSERT_EQ(app.tool.current, kToolSelect);

    // Two pixels from UPPER and four from LOWER, so the nearer line has to win. The next click, at
    // 5, is one pixel from LOWER and five from UPPER.
    click(shifted(c, 0, 2));
    EXPECT_EQ(selected(), std::vector<std::string>{"UPPER"});
    EXPECT_EQ(app.edit.select.last_picked, upper);
    click(shifted(c, 10, 5));
    EXPECT_EQ(selected(), std::vector<std::string>{"LOWER"}) << "a plain press replaces the selection";
    // 24 pixels below LOWER, far outside the select box of 4.
    click(shifted(c, 10, 30));
    EXPECT_EQ(selected(), std::vector<std::string>{"LOWER"}) << "a press on nothing keeps it";
    // UPPER is added second but listed first, because selected() follows the drawing's order.
    click(shifted(c, 0, 1), true);
    EXPECT_EQ(selected(), (std::vector<std::string>{"UPPER", "LOWER"})) << "SHIFT adds";
    click(shifted(c, 0, 1), true);
    EXPECT_EQ(selected(), std::vector<std::string>{"LOWER"}) << "SHIFT on a selected object takes it out";
}

TEST_F(EditTools, APickedMemberBringsItsWholeGroup) {
    const ScreenPoint c = head().centre_px;
    ObjectRecord* a = shape({world_at(shifted(c, -60, 0)), world_at(shifted(c, -20, 0))}, false, "A");
    ObjectRecord* b = shape({world_at(shifted(c, 20, 40)), world_at(shifted(c, 60, 40))}, false, "B");
    shape({world_at(shifted(c, -60, 80)), world_at(shifted(c, 60, 80))}, false, "C");
    // The group number is set directly, so this covers picking alone and not the Group command.
    a->group = b->group = 7;
    palette_click(app, PaletteButton::Select);
    // One pixel off B and nowhere near A, so A can only be selected through the shared group
    // number. C carries no group set here and is picked alone below.
    click(shifted(c, 40, 41));
    EXPECT_EQ(selected(), (std::vector<std::string>{"A", "B"}));
    click(shifted(c, 0, 80));
    EXPECT_EQ(selected(), std::vector<std::string>{"C"});
}

TEST_F(EditTools, GroupAndUngroupCollectPicksAndFinishOnTheRightButton) {
    const ScreenPoint c = head().centre_px;
    shape({world_at(shifted(c, -60, 0)), world_at(shifted(c, -20, 0))}, false, "A");
    shape({world_at(shifted(c, 20, 40)), world_at(shifted(c, 60, 40))}, false, "B");
    // The records were made by hand, so the menu states are brought up to date before a command is
    // sent.
    menu_states_update(app);
    dispatch_command(app, Command::Group);
    click(shifted(c, -40, 0));
    click(shifted(c, 40, 40));  // no SHIFT needed while grouping
    // The right click ends the collecting, and only then are the group numbers looked at. In this
    // drawing, where no group was in use, the new group is number 1.
    right_click(c);
    ASSERT_EQ(app.drawing.first->group, 1);
    EXPECT_EQ(app.drawing.first->next->group, 1);
    EXPECT_EQ(app.tool.current, kToolNone) << "grouping starts no transform";
    dispatch_command(app, Command::Ungroup);
    // A single pick on A is enough: its group brings B along, and both records lose their number.
    click(shifted(c, -40, 0));
    right_click(c);
    EXPECT_EQ(app.drawing.first->group, 0);
    EXPECT_EQ(app.drawing.first->next->group, 0);
    EXPECT_TRUE(selected().empty()) << "Ungroup ends with Select None";
}

TEST_F(EditTools, WindowSelectTakesOnlyWhatLiesWhollyInside) {
    const ScreenPoint c = head().centre_px;
    // The first window covers 80 pixels to either side of the centre. INSIDE ends at 40, while
    // POKESOUT runs on to 120 and must stay out although most of it is covered.
    shape({world_at(shifted(c, -40, -40)), world_at(shifted(c, 40, -40))}, false, "INSIDE");
    shape({world_at(shifted(c, -40, 0)), world_at(shifted(c, 120, 0))}, false, "POKESOUT");
    ObjectRecord* g1 = shape({world_at(shifted(c, -40, 20)), world_at(shifted(c, 40, 20))}, false, "G1");
    ObjectRecord* g2 = shape({world_at(shifted(c, -40, 40)), world_at(shifted(c, 140, 40))}, false, "G2");
    // G1 lies wholly within the first window, but its partner G2 reaches 140. Neither may be taken
    // then, since a group is selected whole or not at all.
    g1->group = g2->group = 3;
    menu_states_update(app);
    dispatch_command(app, Command::WindowSelect);
    ASSERT_EQ(app.tool.current, kToolWindowSelect);
    drag(shifted(c, -80, -80), shifted(c, 80, 80));
    EXPECT_EQ(selected(), std::vector<std::string>{"INSIDE"});
    EXPECT_EQ(app.tool.current, kToolWindowSelect) << "the tool starts again";
    // The wider window ends at 160, past the 140 that G2 reaches, so now all four records fit. No
    // command is sent in between, because the tool is still running.
    drag(shifted(c, -80, -80), shifted(c, 160, 80));
    EXPECT_EQ(selected(), (std::vector<std::string>{"INSIDE", "POKESOUT", "G1", "G2"}));
}

// --- reshaping -----------------------------------------------------------------------

TEST_F(EditTools, ReshapeMovesAFlatShapePointAndASolidVertex) {
    const ScreenPoint c = head().centre_px;
    ObjectRecord* poly = shape(
        {world_at(shifted(c, -80, 0)), world_at(shifted(c, -40, 0)), world_at(shifted(c, -40, 40))}, true, "POLYGON");
    ObjectRecord* solid =
        box(world_at(shifted(c, 40, 0)), Vec3{world_at(shifted(c, 80, -40)).x, world_at(shifted(c, 80, -40)).y, 10});
    // Both records are selected before the command, so one Reshape session can work on vertices of
    // either.
    poly->flags |= kFlagSelected;
    solid->flags |= kFlagSelected;
    // A copy of the old points, needed because the drag changes the record's own vertices in
    // place.
    const std::vector<Vec3> poly_before = std::get<FlatShapePayload>(poly->payload).vertices;
    // The world displacement of ten pixels right and twenty up, the distance of both drags below.
    // z is held at 0 because a drag in this view is expected to leave the depth alone.
    const Vec3 d =
        Vec3{world_at(shifted(c, 10, -20)).x - world_at(c).x, world_at(shifted(c, 10, -20)).y - world_at(c).y, 0};

    // SHIFT keeps the first vertex: both move by the same displacement.
    dispatch_command(app, Command::Reshape);
    ASSERT_EQ(app.tool.current, kToolReshape);
    // One pixel off vertex 0 in both directions, so it also checks that a near press is enough. A
    // press and release without a move picks the vertex and leaves it where it is.
    click(shifted(c, -79, 1));
    // Starts one pixel from vertex 1 and goes from (-41, 1) to (-31, -19), which is the (10, -20)
    // that d was made from.
    drag(shifted(c, -41, 1), shifted(c, -31, -19), true);
    const auto& after = std::get<FlatShapePayload>(poly->payload).vertices;
    expect_near(after[0], Vec3{poly_before[0].x + d.x, poly_before[0].y + d.y, poly_before[0].z});
    expect_near(after[1], Vec3{poly_before[1].x + d.x, poly_before[1].y + d.y, poly_before[1].z});
    // Vertex 2 was not picked, so it must stay although its neighbours in the polygon moved.
    expect_near(after[2], poly_before[2]);

    // A solid's vertex moves alone; the box follows it.
    const Vec3 corner = std::get<MeshPayload>(solid->payload).vertices[3];  // x and y high, z low
    // box_y.y is the high end of the box in y. Vertex 7 shares that height in the untouched box,
    // but the moved vertex rises above it and so sets the new top.
    const float old_top = solid->box_y.y;
    drag(px(corner), shifted(px(corner), 10, -20));
    expect_near(std::get<MeshPayload>(solid->payload).vertices[3], Vec3{corner.x + d.x, corner.y + d.y, corner.z});
    EXPECT_NEAR(solid->box_y.y, old_top + d.y, kExact);
    SCOPED_TRACE("a press without SHIFT forgets the earlier vertices");
    // The polygon's first vertex must still be one displacement from its start. Had it been
    // remembered, the solid's drag would have carried it a second time, to twice d.
    expect_near(std::get<FlatShapePayload>(poly->payload).vertices[0],
                Vec3{poly_before[0].x + d.x, poly_before[0].y + d.y, poly_before[0].z});
}

// --- the clipboard, Erase, Undo and Redo -------------------------------------------------

TEST_F(EditTools, CutEraseAndPasteUndoLeaveTheDrawingAsItWasByteForByte) {
    const ScreenPoint c = head().centre_px;
    shape({world_at(shifted(c, -60, 0)), world_at(shifted(c, -20, 0))}, false, "A");
    ObjectRecord* b = box(world_at(shifted(c, 0, 0)), Vec3{world_at(shifted(c, 30, -30)).x, 60, 12});
    shape({world_at(shifted(c, 40, 40)), world_at(shifted(c, 60, 40))}, false, "C");
    // Gives the box a group number, so that Undo has to restore it and the pasted copy can be told
    // from its source.
    b->group = 2;
    for (Command command : {Command::Cut, Command::Erase}) {
        SCOPED_TRACE(command_number(command));
        select_only(b);
        // Taken after selecting, because bytes() includes the flags: Undo has to bring back the
        // selection as well as the record and its place in the list.
        const auto before = bytes();
        dispatch_command(app, command);
        EXPECT_EQ(records(), 2u);
        EXPECT_TRUE(menu_is_enabled(app.menu, Command::Undo));
        dispatch_command(app, Command::Undo);
        EXPECT_EQ(bytes(), before);
        EXPECT_TRUE(menu_is_enabled(app.menu, Command::Redo));
        dispatch_command(app, Command::Redo);
        EXPECT_EQ(records(), 2u);
        // The second Undo follows a Redo, so it shows that Redo leaves a usable entry behind. It
        // also makes the drawing whole again for the next command in the loop.
        dispatch_command(app, Command::Undo);
        EXPECT_EQ(bytes(), before);
    }
    // Paste at a point, then Undo: exactly the pasted records go.
    select_only(b);
    dispatch_command(app, Command::Copy);
    ASSERT_TRUE(menu_is_enabled(app.menu, Command::Paste));
    EXPECT_TRUE(headless.clipboard.picture.has_value()) << "Copy puts a picture on the system clipboard";
    // Taken after Copy with the box still selected, which is the state the Undo of the paste is
    // measured against.
    const auto before_paste = bytes();
    dispatch_command(app, Command::Paste);
    ASSERT_EQ(app.tool.current, kToolPaste);
    // Paste waits for a point, so the record is added by this click and not by the command: three
    // records become four.
    click(shifted(c, -100, 50));
    ASSERT_EQ(records(), 4u);
    EXPECT_NE(app.drawing.last->group, 2) << "the pasted record gets a group of its own";
    // Something drawn after the paste is not what Undo takes away.
    shape({world_at(shifted(c, 0, 90)), world_at(shifted(c, 20, 90))}, false, "LATER");
    // There are five records at this point: the first three, the pasted one and LATER. Undo has to
    // take out the fourth and leave LATER as the last.
    dispatch_command(app, Command::Undo);
    EXPECT_EQ(records(), 4u);
    EXPECT_EQ(app.drawing.last->name, "LATER");
    // LATER was made by hand and no Undo will remove it, so it is deleted directly before the
    // bytes are compared.
    object_delete(app.drawing, app.drawing.last);
    EXPECT_EQ(bytes(), before_paste);
}

TEST_F(EditTools, UndoAndRedoWalkTheHistoryAndANewEditClearsRedo) {
    const ScreenPoint c = head().centre_px;
    ObjectRecord* a = shape({world_at(shifted(c, -60, 0)), world_at(shifted(c, -20, 0))}, false, "A");
    ObjectRecord* b = shape({world_at(shifted(c, 20, 0)), world_at(shifted(c, 60, 0))}, false, "B");
    shape({world_at(shifted(c, 20, 40)), world_at(shifted(c, 60, 40))}, false, "C");
    // Selecting is no edit: the states compare the records' contents.
    select_only(a);
    // states[0] is the full drawing, [1] is without A, [2] has B moved and [3] has B erased too.
    // Three edits lie between the four states.
    std::vector<std::vector<std::uint8_t>> states{contents()};
    dispatch_command(app, Command::Erase);
    select_only(b);
    states.push_back(contents());
    // Moves the selected B through the function itself, without a drag or a dialog. The Erase that
    // follows needs no new selection, since B is still selected.
    reposition_apply(app, Vec3{1, 0, 0}, true);
    states.push_back(contents());
    dispatch_command(app, Command::Erase);
    states.push_back(contents());

    // Walks back from states[3] to [2], [1] and [0]. The comparison uses contents() because the
    // selection was changed by hand between edits.
    for (int i = 2; i >= 0; --i) {
        dispatch_command(app, Command::Undo);
        EXPECT_EQ(contents(), states[std::size_t(i)]) << "undo to state " << i;
    }
    EXPECT_FALSE(menu_is_enabled(app.menu, Command::Undo));
    // Stops at states[2] on purpose: the second Erase stays undone, so there is still something to
    // redo when the new edit comes.
    for (int i = 1; i <= 2; ++i) {
        dispatch_command(app, Command::Redo);
        EXPECT_EQ(contents(), states[std::size_t(i)]) << "redo to state " << i;
    }
    ASSERT_TRUE(menu_is_enabled(app.menu, Command::Redo));
    // A new edit: what was undone cannot come back.
    app.drawing.last->flags |= kFlagSelected;
    // Copy leaves the records as they are but still counts as an edit, because it replaces the
    // clipboard. It needs a selected record, which the line above provides.
    dispatch_command(app, Command::Copy);
    EXPECT_FALSE(menu_is_enabled(app.menu, Command::Redo));
    EXPECT_FALSE(history_can_redo(app.edit.history));
}

TEST_F(EditTools, UndoOfCopyGivesBackTheClipboardBefore) {
    const ScreenPoint c = head().centre_px;
    ObjectRecord* a = shape({world_at(shifted(c, -60, 0)), world_at(shifted(c, -20, 0))}, false, "A");
    ObjectRecord* b = shape({world_at(shifted(c, 20, 0)), world_at(shifted(c, 60, 0))}, false, "B");
    select_only(a);
    dispatch_command(app, Command::Copy);
    // Kept as an object of its own, because the second Copy replaces what the clipboard holds.
    const DrawingBuffer first = *app.edit.buffers.clipboard;
    select_only(b);
    dispatch_command(app, Command::Copy);
    // The first Undo swaps B's buffer for A's. The second goes back to before any Copy, when there
    // was no buffer, and so Paste is greyed again.
    dispatch_command(app, Command::Undo);
    ASSERT_TRUE(app.edit.buffers.clipboard.has_value());
    EXPECT_EQ(*app.edit.buffers.clipboard, first);
    EXPECT_TRUE(menu_is_enabled(app.menu, Command::Paste));
    dispatch_command(app, Command::Undo);
    EXPECT_FALSE(app.edit.buffers.clipboard.has_value());
    EXPECT_FALSE(menu_is_enabled(app.menu, Command::Paste));
}

TEST_F(EditTools, ABufferThatCannotBeWrittenDeletesNothing) {
    const ScreenPoint c = head().centre_px;
    shape({world_at(shifted(c, -60, 0)), world_at(shifted(c, -20, 0))}, false, "A");
    // A point no drawing file may hold: the buffer could never be read back.
    ObjectRecord* far = shape({Vec3{0, 0, 0}, Vec3{2.0e6f, 0, 0}}, false, "FAR");
    for (Command command : {Command::Cut, Command::Erase}) {
        SCOPED_TRACE(command_number(command));
        // Only FAR is selected. A, which could be written, shows that the drawing as a whole is
        // left alone.
        select_only(far);
        const auto before = bytes();
        // Cleared in each round, so the count of one below belongs to this command and not to the
        // one before.
        headless.messages.shown.clear();
        dispatch_command(app, command);
        EXPECT_EQ(bytes(), before);
        ASSERT_EQ(headless.messages.shown.size(), 1u);
        EXPECT_NE(last_message().find("Nothing was deleted"), std::string::npos) << last_message();
        // A command that failed may leave no entry, or Undo would offer to take back something
        // that did not happen.
        EXPECT_FALSE(history_can_undo(app.edit.history));
    }
}

// --- rotate, scale and reposition -----------------------------------------------------------

TEST_F(EditTools, RotateByDragTurnsAboutTheChosenAxis) {
    ObjectRecord* line = shape({Vec3{0, 50, 0}, Vec3{10, 50, 0}}, false, "LINE");
    select_only(line);
    palette_click(app, PaletteButton::Rotate);
    ASSERT_EQ(app.tool.current, kToolTransform);
    // The tool takes three presses: this one sets the centre, the next picks the axis, and the
    // last one ends the turn. tool.step counts them.
    press(px(Vec3{0, 50, 0}));  // the centre
    ASSERT_EQ(app.tool.step, 1);
    press(handle_label(3));  // Z, towards the viewer
    ASSERT_EQ(app.tool.step, 2);
    // The moves and the final press are measured from this one pixel, so the angle is the
    // horizontal distance: 90 pixels give 90 degrees.
    const ScreenPoint start = handle_label(3);
    move(shifted(start, 45, 0));
    move(shifted(start, 90, 7));  // only horizontal movement counts
    EXPECT_NE(status_line_text(app.status, 1).find("Angle: 90.0"), std::string::npos)
        << status_line_text(app.status, 1);
    press(shifted(start, 90, 7));
    const auto& v = std::get<FlatShapePayload>(line->payload).vertices;
    expect_near(v[0], Vec3{0, 50, 0});
    // The free end lies ten units along x from the centre. A turn of +90 degrees about Z takes it
    // to ten units up, from (10, 50) to (0, 60).
    expect_near(v[1], Vec3{0, 60, 0});
    EXPECT_EQ(app.last_undoable, command_number(Command::Rotate));

    // Typed: F3 takes the angle.
    press(px(Vec3{0, 50, 0}));
    press(handle_label(3));
    // One pixel starts a drag of one degree. The typed angle has to replace it: if it were added,
    // the line would not come back to (10, 50).
    move(shifted(handle_label(3), 1, 0));
    // The script is queued ahead of the command, because the dialog is answered while the command
    // runs.
    headless.dialogs.push_script([](HeadlessDialog& d) {
        d.set_text(111, "-90");
        d.click(kIdOk);
    });
    dispatch_command(app, Command::ManualEntry);
    expect_near(v[1], Vec3{10, 50, 0});
}

TEST_F(EditTools, SeveralRecordsTurnAboutTheMiddleOfTheirCommonBox) {
    ObjectRecord* left = shape({Vec3{-15, 40, 0}, Vec3{-5, 40, 0}}, false, "LEFT");
    ObjectRecord* right = shape({Vec3{5, 60, 0}, Vec3{15, 60, 0}}, false, "RIGHT");
    select_only(left);
    right->flags |= kFlagSelected;
    palette_click(app, PaletteButton::Rotate);
    // A reference to the live state, so the checks below read the centre the tool has just worked
    // out.
    const TransformState& t = app.edit.transform;
    ASSERT_TRUE(t.multi);
    // The middle of both boxes (a flat box is widened by a hundredth).
    EXPECT_NEAR(t.centre.x, 0, kExact);
    // The boxes span 40 to 60 in y, but the lower line's flat box is widened downwards. The middle
    // is therefore (40 - kFlatBoxWiden + 60) / 2, half the widening below 50.
    EXPECT_NEAR(t.centre.y, 50 - kFlatBoxWiden / 2, kExact);
    press(px(Vec3{0, 50, 0}));  // the view's centre pixel: exactly (0, 50)
    press(handle_label(3));
    move(shifted(handle_label(3), 180, 0));
    press(shifted(handle_label(3), 180, 0));
    // Half a turn: each line ends where the other began, reversed.
    expect_near(std::get<FlatShapePayload>(left->payload).vertices[0], Vec3{15, 60, 0});
    // Half a turn about (0, 50) maps (x, y) to (-x, 100 - y). So (-15, 40) goes to (15, 60), and
    // the far end of the other line goes from (15, 60) to (-15, 40).
    expect_near(std::get<FlatShapePayload>(right->payload).vertices[1], Vec3{-15, 40, 0});
}

TEST_F(EditTools, ScaleByDragAndByKeys) {
    ObjectRecord* line = shape({Vec3{0, 50, 0}, Vec3{10, 50, 0}}, false, "LINE");
    select_only(line);
    palette_click(app, PaletteButton::Scale);
    press(px(Vec3{0, 50, 0}));
    const ScreenPoint centre = px(Vec3{0, 50, 0});
    // The same pixel as the press before, but now at step 1, where it picks the centre square and
    // not a new centre.
    press(centre);  // the centre square: all three axes
    ASSERT_EQ(app.tool.step, 2);
    move(shifted(centre, 10, 0));  // ten pixels right: twice the size
    // One step up and one down cancel out, so the ratio shown must be the 2.00 of the drag. A key
    // that lost the dragged value would show here.
    dispatch_command(app, Command::StepUp);
    dispatch_command(app, Command::StepDown);
    EXPECT_NE(status_line_text(app.status, 1).find("RATIO: X: 2.00  Y: 2.00  Z: 2.00"), std::string::npos)
        << status_line_text(app.status, 1);
    press(shifted(centre, 10, 0));
    const auto& v = std::get<FlatShapePayload>(line->payload).vertices;
    expect_near(v[0], Vec3{0, 50, 0});
    // Scaled about x = 0, the end at 10 goes to 20 and the end on the centre stays.
    expect_near(v[1], Vec3{20, 50, 0});
    // Ten pixels left halve it.
    press(centre);
    press(centre);
    move(shifted(centre, -10, 0));
    press(shifted(centre, -10, 0));
    // Ten pixels the other way give a ratio of a half, applied to the result of the first scaling:
    // 20 becomes 10.
    expect_near(v[1], Vec3{10, 50, 0});
}

TEST_F(EditTools, RepositionByDragAndByMoveRelative) {
    ObjectRecord* line = shape({Vec3{0, 50, 0}, Vec3{10, 50, 0}}, false, "LINE");
    select_only(line);
    palette_click(app, PaletteButton::Reposition);
    const ScreenPoint from = px(Vec3{5, 50, 0});
    // Both world points are read before the drag, and their difference is the displacement the
    // line should take.
    const Vec3 to_world = world_at(shifted(from, 30, -20));
    const Vec3 from_world = world_at(from);
    // One press, move and release does it. Reposition needs no centre or axis first, unlike Rotate
    // and Scale.
    drag(from, shifted(from, 30, -20));
    const auto& v = std::get<FlatShapePayload>(line->payload).vertices;
    const Vec3 d{to_world.x - from_world.x, to_world.y - from_world.y, 0};
    expect_near(v[0], Vec3{d.x, 50 + d.y, 0});
    // The line has length in x but none in y or z, so its box is widened in those two only and
    // starts kFlatBoxWiden below the line there.
    expect_near(line->box_origin, Vec3{d.x, 50 + d.y - kFlatBoxWiden, 0 - kFlatBoxWiden});

    // A right click while dragging takes the drag back.
    press(px(v[0]));
    move(shifted(px(v[0]), 40, 0));
    // Sent while the left drag is still open. The vertices and the box must both return, since a
    // box left behind would no longer match its record.
    right_click(shifted(px(v[0]), 40, 0));
    expect_near(v[0], Vec3{d.x, 50 + d.y, 0});
    expect_near(line->box_origin, Vec3{d.x, 50 + d.y - kFlatBoxWiden, 0 - kFlatBoxWiden});
    EXPECT_EQ(app.tool.current, kToolSelect);

    // Move Relative takes inches, whatever the display unit.
    app.units.unit = DisplayUnit::Millimetres;
    palette_click(app, PaletteButton::Reposition);
    headless.dialogs.push_script([](HeadlessDialog& dlg) {
        // The three fields are the x, y and z displacement. With millimetres shown, 1 must still
        // move the line one whole unit and not 1/25.4 of one.
        dlg.set_text(103, "1");
        dlg.set_text(104, "0");
        dlg.set_text(105, "-2");
        dlg.click(kIdOk);
    });
    dispatch_command(app, Command::ManualEntry);
    expect_near(v[0], Vec3{d.x + 1, 50 + d.y, -2});
}

TEST_F(EditTools, AFloorLockedBoxTurnedAboutAHorizontalAxisStandsOnTheFloorAgain) {
    ObjectRecord* b = box(Vec3{0, 0, 0}, Vec3{20, 10, 10});
    // Sets the floor lock bit by hand, before the turn that has to respect it.
    b->flags |= std::uint8_t(1 << kFloorLockShift);
    select_only(b);
    palette_click(app, PaletteButton::Rotate);
    press(px(Vec3{10, 5, 5}));
    press(handle_label(1));
    // Thirty pixels are thirty degrees. Turned about its own middle at height 5, the 10 by 10
    // section would reach 5 cos 30 + 5 sin 30 = 6.83 below it, to -1.83, so the box has to be
    // lifted.
    move(shifted(handle_label(1), 30, 0));
    press(shifted(handle_label(1), 30, 0));
    // Starts above any vertex of this box, so the first one replaces it.
    float lowest = 1e9f;
    for (const Vec3& p : std::get<MeshPayload>(b->payload).vertices) lowest = std::min(lowest, p.y);
    EXPECT_NEAR(lowest, 0.0f, kExact);
    EXPECT_NE(b->displacement.y, 0.0f) << "the correction is written into the displacement";
    // Undo puts it back exactly where it was.
    dispatch_command(app, Command::Undo);
    // Vertex 0 is the low corner. Undo has to take back the lift as well as the turn for it to be
    // at the origin again.
    expect_near(std::get<MeshPayload>(b->payload).vertices[0], Vec3{0, 0, 0});
}

// --- posing a figure by dragging ---------------------------------------------------------

using PosingDrag = EditShell<FigureShell>;

TEST_F(PosingDrag, DraggingAForearmStopsAtItsJointLimitAndCarriesTheHand) {
    ObjectRecord* figure = add_figure(ok());
    ASSERT_NE(figure, nullptr);
    FigureSegments segs{};
    ASSERT_TRUE(figure_segments(*figure, segs));
    const auto before = contents();  // the selection is no part of the pose
    // The elbow turns one way about X from the standing pose.
    const float room_pos = current().joint_room[kLeftForearm][0];
    const float room_neg = current().joint_room[kLeftForearm][3];
    const int way = room_pos > 0 ? 1 : -1;
    const float room_x = way > 0 ? room_pos : room_neg;
    ASSERT_NE(room_x, 0.0f);
    // A copy of one palm vertex. The palm is not dragged itself, so a change in it shows that the
    // pieces beyond the elbow are carried along.
    const Vec3 palm_before = std::get<MeshPayload>(segs[kLeftPalm]->payload).vertices[0];

    dispatch_command(app, Command::MoveLowerArmLeft);
    ASSERT_EQ(app.tool.current, kToolTransform);
    // The step is already 1 with no press made, so the next press picks the axis.
    ASSERT_EQ(app.tool.step, 1) << "a body piece's joint fixes the centre";
    const ScreenPoint grip = handle_label(1);
    press(grip);
    ASSERT_EQ(app.tool.step, 2);
    // Far past the limit: the piece turns only as far as its joint allows.
    for (int x = 10; x <= 300; x += 10) move(shifted(grip, way * x, 0));
    EXPECT_NEAR(app.edit.transform.accum, room_x, 1e-3);
    EXPECT_NEAR(current().joint_room[kLeftForearm][way > 0 ? 0 : 3], 0.0f, 1e-3) << "the joint room is used up";
    EXPECT_NE(status_line_text(app.status, 1).find("Angle:"), std::string::npos);
    const Vec3 palm_after = std::get<MeshPayload>(segs[kLeftPalm]->payload).vertices[0];
    EXPECT_GT(vec3_distance(palm_before, palm_after), 1.0) << "the hand goes with the forearm";
    press(shifted(grip, way * 300, 0));
    EXPECT_EQ(app.last_undoable, command_number(Command::Rotate));

    dispatch_command(app, Command::Undo);
    // The thirty moves must form a single entry, with the joint room and the carried hand restored
    // along with the forearm.
    EXPECT_EQ(contents(), before) << "one Undo takes the whole drag back";
    dispatch_command(app, Command::Redo);
    EXPECT_NEAR(current().joint_room[kLeftForearm][way > 0 ? 0 : 3], 0.0f, 1e-3);
}

}  // namespace
}  // namespace fg::test

namespace fg::test {
namespace {

TEST_F(PosingDrag, APickedForearmTurnsWithTheRotateToolARightClickStarts) {
    ObjectRecord* figure = add_figure(ok());
    ASSERT_NE(figure, nullptr);
    FigureSegments segs{};
    ASSERT_TRUE(figure_segments(*figure, segs));
    ObjectRecord* forearm = segs[kLeftForearm];
    // A point of the forearm's outline: its box's middle, then the nearest drawn edge.
    const Vec3 joint = std::get<MeshPayload>(forearm->payload).vertices[0];
    Vec3 below = joint;
    below.y -= 3;
    palette_click(app, PaletteButton::Select);
    // The point need not lie on a drawn edge, so the select box is widened from 4 to 6 pixels to
    // reach one.
    app.settings.options[kOptSelectBox] = 6;
    click(px(below));
    ASSERT_TRUE(object_is_selected(*forearm)) << app.tool.last_picked;
    // With a piece selected, the right click on the Select tool starts the transform, at step 1
    // because the joint gives the centre.
    right_click(px(below));
    ASSERT_EQ(app.tool.current, kToolTransform);
    ASSERT_EQ(app.tool.step, 1);
    const ScreenPoint grip = handle_label(1);
    press(grip);
    ASSERT_EQ(app.tool.step, 2);
    for (int x = 10; x <= 200; x += 10) move(shifted(grip, x, 0));
    // Comes back from 200 to 60 pixels, 140 in all, without letting go of the handle.
    for (int x = 190; x >= 60; x -= 10) move(shifted(grip, x, 0));
    // The pointer ends 60 pixels right of the grip, yet the angle must be negative. Movement that
    // the joint limit swallowed on the way out is not owed on the way back, so the return turns
    // the arm at once. An angle measured from the grip would be positive here.
    EXPECT_LT(app.edit.transform.accum, 0.0) << status_line_text(app.status, 1);
}

}  // namespace
}  // namespace fg::test
