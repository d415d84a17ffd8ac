/*
 * Carries commands and palette clicks to their effects and keeps the current tool, palette, menus
 * and status line in step. A menu or key command enters at dispatch_command, and a palette click
 * at palette_click; both normally run the prologue, which restarts the current tool, before
 * acting. The two routes cross: some table rows click a palette button, and some buttons dispatch
 * a command. Tool changes go through tool_start, which first clears up the old tool and then
 * resets the shared state in app.tool. Menu states are recomputed from the drawing by
 * menu_states_update, so it has to run after the selection or contents change.
 */
#include "app/commands.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/axis_symbol.h"
#include "app/command_table.h"
#include "app/dimension_tool.h"
#include "app/draw_tool.h"
#include "app/edit_commands.h"
#include "app/figure_commands.h"
#include "app/hand_commands.h"
#include "app/messages.h"
#include "app/motion_commands.h"
#include "app/move_commands.h"
#include "app/recording_commands.h"
#include "app/select_tool.h"
#include "app/transform_tool.h"
#include "app/view_commands.h"
#include "drawing/object_box.h"
#include "resources/menus/generic_menu.h"
#include "resources/strings/palette_tips.h"

namespace fg {

namespace {

using B = PaletteButton;
using C = Command;

// Removes only the pick marks; the selection flag of each record stays.
void clear_transient_marks(Drawing& d) {
    for (ObjectRecord* r = d.first; r; r = r->next) r->flags &= static_cast<std::uint8_t>(~kFlagPickMark);
}

bool anything_selected(const AppContext& app) { return any_selected_of_type(app.drawing, ObjectType::Any); }

void invalidate_palette_button(AppContext& app, PaletteButton button) {
    surface_invalidate(app.palette_surface, palette_button_rect(app.palette_layout, button));
}

void repaint_views(AppContext& app) { views_repaint(app); }

// Before every command but the step and manual-entry keys: abandon the
// points the current tool has taken so far.
void command_prologue(AppContext& app) {
    // tool_start also zeroes the step, but only after it has called transform_end. Clearing it
    // here lets transform_end see step 0 when a command interrupts a transform.
    if (app.tool.current == kToolTransform) app.tool.step = 0;
    // A pressed Add Figure button means that placing a figure was under way. The tool becomes
    // kToolNone first, so the restart below does not bring it back.
    if (palette_is_pressed(app.palette, B::AddFigure)) {
        tool_start(app, kToolNone);
        palette_show_pressed(app, B::AddFigure, false);
        status_set(app, "");
    }
    tool_start(app, app.tool.current);
    // Any ordinary command thus ends a group collection without grouping. Group and Ungroup set
    // the mode again in their handler, which runs later.
    app.tool.group_mode = kGroupNone;
}

// The keys a tool reads (Up, Down, Esc and F3: the numbers from StepUp to
// ManualEntry) keep its points.
bool command_skips_prologue(Command c) {
    // The test is a range of numbers, both ends included, so a new command numbered inside it
    // would also skip the prologue.
    const int n = command_number(c);
    return n >= command_number(C::StepUp) && n <= command_number(C::ManualEntry);
}

// A command the program offers: a command item of the menu (the recent
// files included), a key of the accelerator table, or a row of the table.
bool command_is_known(const AppContext& app, Command c) {
    // The path is meaningful only once menu_find succeeds, hence the order of the test. Only the
    // item's kind is checked here, not whether it is enabled. Accelerators hold plain numbers and
    // are compared as such.
    MenuPath path;
    if (menu_find(app.menu, c, path) && menu_item_at(app.menu, path)->kind == MenuItemKind::Command) return true;
    for (const Accelerator& a : app.accelerators)
        if (a.command == command_number(c)) return true;
    return command_row(c) != nullptr;
}

// What a palette click does once the button is known to work: the
// prologue, the button's new state, its action.
void palette_press_and_act(AppContext& app, PaletteButton button) {
    command_prologue(app);
    // Has to be read before palette_press changes the pressed buttons; it is needed to restore the
    // tool's button after a cancelled Dimension dialog.
    const PaletteButton tool_before = palette_pressed_tool(app.palette);
    const PalettePressConditions conditions{app.camera_lens != 0, app.drawing.current_figure != nullptr};
    // palette_press updates the states and returns the buttons to redraw. It must come before
    // palette_act, which reads the new state of toggles such as Floor and Hide Dimensions.
    for (PaletteButton b : palette_press(app.palette, button, conditions)) invalidate_palette_button(app, b);
    palette_act(app, button);
    // A cancelled DIMENSION dialog leaves the tool as it was, and so its button.
    if (button == B::Dimension && app.tool.current != kToolDimension) {
        palette_show_pressed(app, B::Dimension, false);
        if (tool_before != B::None) palette_show_pressed(app, tool_before, true);
    }
}

}  // namespace

// Changes this one button and releases no other. The early return saves a redraw when the state is
// already right.
void palette_show_pressed(AppContext& app, PaletteButton button, bool pressed) {
    if (palette_is_pressed(app.palette, button) == pressed) return;
    palette_set(app.palette, button, pressed);
    invalidate_palette_button(app, button);
}

// Remembers the tool to return to only when coming from another tool. Line, then Select Solid,
// then Select Text still remembers Line; without the test the second selection would store the
// select tool itself.
void select_by_type(AppContext& app, ObjectType filter) {
    app.tool.select_filter = filter;
    app.edit.select.fresh_select = true;
    if (app.tool.current != kToolSelect) {
        app.tool.tool_before_select = app.tool.current;
        tool_start(app, kToolSelect);
    }
    // Needed for the case where the select tool was already current and tool_start, which also
    // clears the marks, was not called.
    clear_transient_marks(app.drawing);
}

void start_transform(AppContext& app, int kind) {
    // The kind comes first because tool_start ends by preparing and showing the transform.
    app.tool.transform_kind = kind;
    tool_start(app, kToolTransform);
}

void status_write(AppContext& app, const std::string& text, int mode) {
    // Repaints only when status_line_write reports true.
    if (status_line_write(app.status, text, mode)) surface_invalidate_all(app.status_surface);
}

void status_set(AppContext& app, const std::string& text) { status_write(app, text, kStatusFirst); }

void tool_show_prompt(AppContext& app) {
    // The text depends on the tool state, the options and whether anything is selected, so a
    // change to one of these outside tool_start needs another call.
    status_set(app, tool_prompt_text(app.tool, app.tool_options, anything_selected(app)));
}

// Also used to restart the tool that is already current. The order matters: the old tool is ended
// while app.tool.current still names it, the shared state is reset next, and the new tool is
// prepared last.
void tool_start(AppContext& app, int kind) {
    // A shape being drawn is finished; bands and markers leave the screen.
    draw_tool_finish(app);
    if (app.tool.current == kToolTransform) transform_end(app);
    // A restart of the walk tool keeps its path; only a change to another tool abandons it.
    if (app.tool.current == kToolWalk && kind != kToolWalk) walk_path_abandon(app);
    pick_box_erase(app);
    // The reshape tool's vertices stay while it restarts itself only.
    if (kind != kToolReshape || app.tool.current != kToolReshape) reshape_clear(app);
    // The previous tool's rubber bands and previews belong to the view tools;
    // nothing of theirs is on the screen in this version.
    if (kind == kToolWindowSelect) palette_show_pressed(app, B::Select, false);
    // Loads have to be visible to be added or edited, so both force tools switch their display on,
    // together with its menu mark. Leaving the tool does not switch it off.
    if ((kind == kToolAddForce || kind == kToolEditForce) && !app.forces_shown) {
        app.forces_shown = true;
        menu_check(app.menu, C::ShowLoads, true);
        repaint_views(app);
    }
    app.tool.step = 0;
    app.tool.first_stage = true;
    app.tool.later_span = false;
    app.tool.polygon_vertices = 0;
    app.tool.constraint = false;
    clear_transient_marks(app.drawing);
    // Takes both the old and the new tool, so it must run before current is overwritten.
    axis_symbol_tool_change(app, app.tool.current, kind);
    app.tool.current = kind;
    tool_show_prompt(app);
    if (kind == kToolTransform) {
        transform_prepare(app);
        transform_show(app);
    }
}

// Later lines refine earlier ones, so their order counts. With a solid and a segment selected,
// Reshape is first enabled because something is selected, then disabled because of the segment.
void menu_states_update(AppContext& app) {
    const bool selected = anything_selected(app);
    const bool any = app.drawing.first != nullptr;
    for (Command c :
         {C::Reposition, C::Rotate, C::Scale, C::Reshape, C::Cut, C::Copy, C::Erase, C::ChangeItemColor, C::SelectNone})
        menu_enable(app.menu, c, selected);
    for (Command c : {C::SelectAll, C::WindowSelect, C::Group}) menu_enable(app.menu, c, selected || any);
    const bool flat_selected = any_selected_of_type(app.drawing, ObjectType::FlatShape);
    menu_enable(app.menu, C::Extrude, flat_selected);
    menu_enable(app.menu, C::Lathe, flat_selected);
    if (any_selected_of_type(app.drawing, ObjectType::Segment)) menu_enable(app.menu, C::Reshape, false);
    figure_menus_update(app);
    menu_enable(app.menu, C::SelectSolid, count_of_type(app.drawing, ObjectType::Solid) > 0);
    menu_enable(app.menu, C::SelectFlat, count_of_type(app.drawing, ObjectType::FlatShape) > 0);
    menu_enable(app.menu, C::SelectText, count_of_type(app.drawing, ObjectType::Text) > 0);
    menu_enable(app.menu, C::SelectDimension, count_of_type(app.drawing, ObjectType::Dimension) > 0);
    menu_enable(app.menu, C::Ungroup, drawing_any_grouped(app.drawing));
    edit_menu_update(app);
}

void look_at_lock(AppContext& app, bool lock) {
    auto set_items = [&](int popup, int from, int count) {
        // A negative count means up to the end of the popup, and a short popup ends the loop
        // early. For View, from 0 and count 5 cover items 0 to 4; for Edit, from 1 leaves its
        // first item alone.
        const int n = menu_item_count(app.menu, {popup});
        for (int i = from; i < n && (count < 0 || i < from + count); ++i) menu_enable_at(app.menu, {popup, i}, !lock);
    };
    set_items(kMenuEdit, 1, -1);
    set_items(kMenuView, 0, 5);
    set_items(kMenuPeople, 0, -1);
    set_items(kMenuDrawing, 0, -1);
    set_items(kMenuTools, 0, -1);
    if (!lock) {
        // Unlocking enables every covered item without regard to the drawing, so those that do not
        // apply must be greyed again. While locking, this call would undo part of the lock.
        menu_states_update(app);
    }
}

// Expects the button's pressed state to be updated already. A command dispatched from here must
// not have a table row that clicks the same button: C::Rotate clicks B::Rotate, so dispatching it
// from the Rotate case would never end.
void palette_act(AppContext& app, PaletteButton button) {
    switch (button) {
        case B::Select: select_by_type(app, ObjectType::Any); break;
        case B::AddFigure: figure_add_command(app); break;
        case B::VisionOptimum:
        case B::VisionMaximum: vision_palette_toggle(app, button); break;
        case B::RangeLeftHand: range_grid_toggle(app, RangeLimb::LeftHand); break;
        case B::RangeRightHand: range_grid_toggle(app, RangeLimb::RightHand); break;
        case B::RangeLeftFoot: range_grid_toggle(app, RangeLimb::LeftFoot); break;
        case B::RangeRightFoot: range_grid_toggle(app, RangeLimb::RightFoot); break;
        case B::ViewBack:
        case B::ViewFront:
        case B::ViewLeft:
        case B::ViewRight:
        case B::ViewBottom:
        case B::ViewTop:
        case B::ViewCamera:
        case B::ViewUser:
        case B::TwoViews:
        case B::FourViews:
        case B::ViewHuman: view_palette_choose(app, button); break;
        case B::Zoom: tool_start(app, kToolZoom); break;
        case B::Rotate:
            // The linked pair is selected before the transform starts, so that the transform is
            // prepared for both limbs.
            select_linked_pair(app);
            start_transform(app, kTransformRotate);
            break;
        case B::AddFrame:
            // Without an open recording the button only flips.
            if (app.recording.open) {
                palette_show_pressed(app, B::AddFrame, false);
                recording_capture(app);
            }
            break;
        case B::Reposition: start_transform(app, kTransformReposition); break;
        case B::Erase:
            // Erase acts once and is not a mode, so its button is released before the command
            // runs.
            palette_show_pressed(app, B::Erase, false);
            dispatch_command(app, C::Erase);
            break;
        case B::Scale: start_transform(app, kTransformScale); break;
        case B::AddForce: tool_start(app, kToolAddForce); break;
        case B::EditForce: tool_start(app, kToolEditForce); break;
        case B::PredictFeetForce:
            palette_show_pressed(app, B::PredictFeetForce, false);
            dispatch_command(app, C::PredictFeetForce);
            break;
        case B::JointSummary: dispatch_command(app, C::Summary); break;
        case B::ReachLeft: dispatch_command(app, C::ReachLeft); break;
        case B::ReachRight: dispatch_command(app, C::ReachRight); break;
        case B::Text: tool_start(app, kToolText); break;
        case B::Dimension:
            // The tool starts only if the dialog is accepted; palette_press_and_act repairs the
            // buttons after a cancel.
            if (dimension_kind_dialog(app)) tool_start(app, kToolDimension);
            break;
        case B::Sphere: tool_start(app, kToolSphere); break;
        case B::LimbsSame:
        case B::LimbsOpposite:
            // Both-limb mode; a rotation in progress starts again with it.
            if (palette_is_pressed(app.palette, B::Rotate)) {
                select_linked_pair(app);
                start_transform(app, kTransformRotate);
            }
            break;
        case B::HideDimensions: {
            const bool hide = palette_is_pressed(app.palette, B::HideDimensions);
            for (ObjectRecord* r = app.drawing.first; r; r = r->next) {
                if (r->type != ObjectType::Dimension) continue;
                if (hide)
                    r->flags |= kFlagHidden;
                else
                    r->flags &= static_cast<std::uint8_t>(~kFlagHidden);
            }
            repaint_views(app);
            break;
        }
        case B::SnapToEnd:
        case B::SnapToGrid:
        case B::SnapToMiddle: break;  // snap toggles: the drawing tools read them
        case B::Stage: repaint_views(app); break;
        case B::Floor:
            app.drawing.floor_lock = palette_is_pressed(app.palette, B::Floor) ? 1 : 0;
            // Releasing the button also clears the lock flag of each object. Pressing it sets only
            // the drawing's switch here.
            if (!app.drawing.floor_lock)
                for (ObjectRecord* r = app.drawing.first; r; r = r->next)
                    r->flags &= static_cast<std::uint8_t>(~kFlagFloorLock);
            repaint_views(app);
            break;
        default: break;
    }
}

void palette_click(AppContext& app, PaletteButton button) {
    // Values that are not real buttons, such as a click between buttons, are dropped before the
    // prologue can disturb the current tool.
    if (!palette_is_button(button)) return;
    palette_press_and_act(app, button);
}

void rotate_tool_start(AppContext& app) { palette_press_and_act(app, B::Rotate); }

// False means the command is unknown and nothing was touched. True means it was accepted, even if
// the user only got the message that the feature is not available.
bool dispatch_command(AppContext& app, Command command) {
    if (!command_is_known(app, command)) return false;
    if (!command_skips_prologue(command)) command_prologue(app);
    if (const CommandRow* row = command_row(command); row && row->run)
        row->run(app, command);
    else
        feature_not_available(app, command);
    return true;
}

}  // namespace fg
