/*
 * Binds the commands of the menu and the keys to the functions that carry them out.
 * dispatch_command looks a command up here with command_row and calls the handler with the command
 * itself, so one function can serve several rows and tell them apart by that argument. Handlers
 * keep no state of their own: they read and change AppContext, then update menu marks, start a
 * tool or repaint as their change requires. Except for the keys numbered from StepUp to
 * ManualEntry, the current tool has already been restarted and the group mode cleared when a
 * handler is dispatched.
 */
#include "app/command_table.h"

#include <algorithm>
#include <optional>

#include "app/app_context.h"
#include "app/autosave_dialog.h"
#include "app/biomech_dialogs.h"
#include "app/load_commands.h"
#include "app/body_dialogs.h"
#include "app/edit_commands.h"
#include "app/select_tool.h"
#include "app/transform_tool.h"
#include "app/commands.h"
#include "app/motion_commands.h"
#include "app/figure_commands.h"
#include "app/file_commands.h"
#include "app/import_commands.h"
#include "app/axis_symbol.h"
#include "app/manual_entry.h"
#include "app/text_tool.h"
#include "app/messages.h"
#include "app/move_commands.h"
#include "app/niosh_tool.h"
#include "app/posing_dialogs.h"
#include "app/posture_commands.h"
#include "app/hand_commands.h"
#include "app/preference_dialogs.h"
#include "app/shell.h"
#include "app/sweep_dialog.h"
#include "app/units_dialogs.h"
#include "app/view_commands.h"
#include "app/view_picture.h"
#include "drawing/object_box.h"
#include "resources/menus/generic_menu.h"

namespace fg {

namespace {

using C = Command;
using B = PaletteButton;

// Arms a collection and groups nothing yet: the user picks objects, and escape passes them to
// group_selected. The mode has to be set here, after dispatch_command's prologue, which resets it
// to kGroupNone. The prompt is written again because select_by_type starts no tool, and so shows
// no prompt, when the select tool is already current.
void group_or_ungroup(AppContext& app, Command c) {
    app.tool.group_mode = c == C::Group ? kGroupMake : kGroupBreak;
    select_by_type(app, ObjectType::Any);
    tool_show_prompt(app);
}

// The colour chooser with the user's custom colours, which are read before
// and written back after each use.
std::optional<Rgb> choose_color(AppContext& app, Rgb initial) {
    // Without a state directory nothing is read or written, and the colours last only as long as
    // app.custom_colors. With one, the stored set replaces the one in memory at each call.
    if (!app.state_dir.empty()) app.custom_colors = custom_colors_load(app.state_dir);
    const std::optional<Rgb> chosen = app.platform.colors.color_choose(initial, app.custom_colors);
    // A cancelled chooser returns no value and leaves the stored set untouched, even if custom
    // colours were edited in it.
    if (chosen && !app.state_dir.empty()) custom_colors_save(app.state_dir, app.custom_colors);
    return chosen;
}

// Gives one chosen colour to the whole selection, whatever mix of types it holds. The chooser
// opens on the colour of the first selected record in list order; an empty selection beeps and a
// cancelled chooser changes nothing.
void change_item_color(AppContext& app, Command) {
    ObjectRecord* first_selected = nullptr;
    // The second condition ends the walk at the first hit, so later selected records do not affect
    // the starting colour.
    for (ObjectRecord* r = app.drawing.first; r && !first_selected; r = r->next)
        if (object_is_selected(*r)) first_selected = r;
    if (!first_selected) {
        app.platform.messages.beep();
        return;
    }
    // A figure's colour is that of its first segment.
    Rgb start = first_selected->color;
    // A figure's segments follow its own record in the list, so the next record is its first
    // segment. A figure at the end of the list falls back on its own colour.
    if (first_selected->type == ObjectType::Figure && first_selected->next) start = first_selected->next->color;
    const std::optional<Rgb> chosen = choose_color(app, start);
    if (!chosen) return;
    for (ObjectRecord* r = app.drawing.first; r; r = r->next) {
        if (!object_is_selected(*r)) continue;
        if (r->type == ObjectType::Figure) {
            // Colours the run of segments behind the figure record, whether or not they are
            // selected themselves, and leaves the record's own colour alone. The run ends after
            // kPieceCount pieces, at the end of the list or at the first record of another type,
            // so a figure with fewer segments does not colour the object after it.
            ObjectRecord* seg = r->next;
            for (int i = 0; i < kPieceCount && seg && seg->type == ObjectType::Segment; ++i, seg = seg->next)
                seg->color = *chosen;
        } else if (r->type != ObjectType::LoadSet) {
            // Load sets keep their colour even when selected. A segment selected without its
            // figure comes through here and changes alone.
            r->color = *chosen;
        }
    }
    app.drawing.modified = true;
    views_repaint(app);
}

// Sets the drawing's current colour only; existing objects keep theirs, so nothing is repainted.
// Cancelling keeps the old colour.
void choose_current_color(AppContext& app, Command) {
    const std::optional<Rgb> chosen = choose_color(app, app.drawing.current_color);
    if (chosen) app.drawing.current_color = *chosen;
}

// Handles both Select All and Select None. Every record in the list is changed, including hidden
// ones and the segments of figures, and pick marks are dropped in either case so that no
// half-finished pick survives.
void set_select_all(AppContext& app, bool select) {
    for (ObjectRecord* r = app.drawing.first; r; r = r->next) {
        r->flags &= static_cast<std::uint8_t>(~kFlagPickMark);
        if (select)
            r->flags |= kFlagSelected;
        else
            r->flags &= static_cast<std::uint8_t>(~kFlagSelected);
    }
    menu_states_update(app);
    // Must follow menu_states_update, which enables Select All whenever the drawing holds an
    // object. With three objects, Select All is enabled by the update and then greyed here, since
    // choosing it again would change nothing.
    menu_enable(app.menu, select ? C::SelectAll : C::SelectNone, false);
    views_repaint(app);
}

void display_grid(AppContext& app, Command) {
    app.grid_shown = !app.grid_shown;
    menu_check(app.menu, C::DisplayGrid, app.grid_shown);
    // Only the first view in the list is redrawn, and only if it has a surface. Without one the
    // new state is still kept in grid_shown and in the menu mark.
    if (View* head = views_head(app.views); head && head->surface) surface_invalidate_all(*head->surface);
}

// The four zoom items behave as a radio group: exactly the chosen one ends up checked. Zoom Factor
// has its own handler, so here it can only lose its mark.
void zoom_mode(AppContext& app, Command c) {
    for (Command item : {C::ZoomWindow, C::ZoomIn, C::ZoomOut, C::ZoomFactor}) menu_check(app.menu, item, item == c);
    // Anything but Zoom In and Zoom Out means the window zoom. The mode is set before tool_start
    // because that call builds the prompt from app.tool.
    app.tool.zoom_mode = c == C::ZoomIn ? kZoomIn : c == C::ZoomOut ? kZoomOut : kZoomWindow;
    tool_start(app, kToolZoom);
}

// Switching on repaints at once, to show changes made while it was off. Switching off leaves the
// views as they are; change_body is one handler that then skips its repaint.
void auto_regenerate(AppContext& app, Command) {
    app.auto_regenerate = !app.auto_regenerate;
    menu_check(app.menu, C::AutoRegenerate, app.auto_regenerate);
    if (app.auto_regenerate) views_repaint(app);
}

void show_help(AppContext& app, const std::string& file) {
    // The platform reports whether it could show the file; a failure ends in an error message and
    // not in silence.
    if (!app.platform.help.help_show(file, ""))
        show_text(app, "The help file " + file + " cannot be found.", kErrorStyle);
}

void about_box(AppContext& app, Command) {
    // The handler overrides nothing, so the dialog runs entirely on DialogHandler's default
    // behaviour.
    struct AboutHandler : DialogHandler {
    } handler;
    open_dialog(app.platform.dialogs, app.platform.messages, "ABOUTFG", handler);
}

// The Camera Lens dialog: choose the lens, then place the camera.
void camera_lens_dialog(AppContext& app, Command) {
    struct LensHandler : DialogHandler {
        // Must agree with the button checked in on_init: OK without a click on any lens returns
        // this value, and button 104 stands for lens 4.
        int lens = 4;
        void on_init(Dialog& d) override { d.check_radio_button(101, 106, 104); }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if (id >= 101 && id <= 106 && notify == Notify::Clicked) {
                // Buttons 101 to 106 give lenses 1 to 6; a click on 103, for example, stores 3.
                lens = id - 100;
                return true;
            }
            if (id == kIdCancel) {
                // Lens 0 means that no lens is chosen. It is copied to app.camera_lens after the
                // dialog, and palette_press_and_act passes camera_lens != 0 to palette_press as a
                // condition.
                lens = 0;
                d.end(kIdCancel);
                return true;
            }
            // Ids not handled above, OK among them, are reported as unhandled and left to the
            // dialog.
            return false;
        }
    } handler;
    // Set before the dialog opens, so a negative result, which returns early, leaves lens 4 in
    // force. The previous choice is not offered again: each opening starts from 4.
    app.camera_lens = 4;
    const int result = open_dialog(app.platform.dialogs, app.platform.messages, "CAMERALN", handler);
    if (result < 0) return;
    app.camera_lens = handler.lens;
    // Cancel arrives here too, with lens 0 already stored, but does not start the camera tool.
    if (result == kIdOk) tool_start(app, kToolCamera);
}

void change_body(AppContext& app, Command) {
    // modify_body_dialog has already changed the figure when it returns true; what remains is to
    // bring the menus and, with automatic regeneration on, the views up to date.
    if (modify_body_dialog(app)) {
        menu_states_update(app);
        if (app.auto_regenerate) views_repaint(app);
    }
}

// A drawing option chosen by a pair of menu items, then the tool that uses it.
template <int Option, Command On, int Tool>
void option_then_tool(AppContext& app, Command c) {
    // Both items of a pair share one instance, and On names the item that sets the option. For
    // arcs, On is ArcStartMiddleEnd: that item stores 1, and ArcCentreStartEnd stores 0. The
    // option is stored before the tool starts, so the tool begins with the new kind.
    settings_option_set(app, Option, c == On);
    tool_start(app, Tool);
}

void open_recent(AppContext& app, Command c) {
    // The distance from RecentFirst is the zero-based place in the recent list: RecentFirst itself
    // opens entry 0 and the next number entry 1. The recent commands must therefore keep
    // consecutive numbers.
    file_open_recent(app, command_number(c) - command_number(C::RecentFirst));
}

void escape(AppContext& app, Command) {
    // Esc finishes a group collection: the objects picked so far are
    // grouped (or ungrouped) together.
    if (app.tool.group_mode != kGroupNone) {
        // The mode is still set at this point only because Esc skips the command prologue, which
        // would clear it. The menus are updated afterwards because Ungroup depends on whether the
        // drawing holds a group.
        group_selected(app.drawing, app.tool.group_mode == kGroupMake);
        app.tool.group_mode = kGroupNone;
        menu_states_update(app);
    }
    // Esc leaves a zoom mode instead of arming it again.
    if (app.tool.current == kToolZoom) {
        zoom_mode_leave(app);
        return;
    }
    // Starting the current tool again drops the points taken so far but keeps the tool, so Esc
    // steps back within a tool and does not leave it. After a group collection this also rewrites
    // the prompt.
    tool_start(app, app.tool.current);
}

// A handler that starts a tool, clicks a palette button or selects by type.
template <int Tool>
void tool(AppContext& app, Command) {
    tool_start(app, Tool);
}
template <PaletteButton Button>
void button(AppContext& app, Command) {
    // Going through palette_click makes the menu item act like the palette button: the button's
    // pressed state changes along with the action. A row that called tool_start directly would
    // leave the palette showing the old state.
    palette_click(app, Button);
}
template <ObjectType Type>
void select(AppContext& app, Command) {
    // Sets the type filter and makes the select tool current; no object becomes selected by this
    // call.
    select_by_type(app, Type);
}
// Gives Tab a row, so that dispatch_command accepts the key without calling feature_not_available.
void nothing(AppContext&, Command) {}

// F3: the current tool's typed entry (the drawing tools' dialogs, the
// transform tool's value, the select tool's whole figure).
void typed_entry(AppContext& app, Command) {
    // F3 skips the command prologue, so the points already taken are still there for the typed
    // value to continue from. Tools without a case of their own use the general manual_entry.
    if (app.tool.current == kToolSelect)
        select_manual_entry(app);
    else if (app.tool.current == kToolTransform)
        transform_manual_entry(app);
    else
        manual_entry(app);
}

// In menu order; the keys without a menu item last.
constexpr CommandRow kCommands[] = {
    // File
    {C::FileNew,
     [](AppContext& app, Command) {
         // The title goes back to the plain one only if drawing_new reports success; otherwise the
         // old drawing's title stays.
         if (drawing_new(app)) app.window.main_window_set_title(kMainTitle);
     }},
    {C::FileOpen, [](AppContext& app, Command) { file_open(app); }},
    {C::FileImport, [](AppContext& app, Command) { file_import(app); }},
    {C::FileSave, [](AppContext& app, Command) { file_save(app); }},
    {C::FileSaveAs, [](AppContext& app, Command) { file_save_as(app); }},
    {C::RecentFirst, open_recent},
    {recent_file_command(1), open_recent},
    {recent_file_command(2), open_recent},
    {C::RecentLast, open_recent},
    {C::Exit, [](AppContext& app, Command) { shell_close(app); }},

    // Edit
    {C::Undo, [](AppContext& app, Command) { undo_command(app); }},
    {C::Redo, [](AppContext& app, Command) { redo_command(app); }},
    {C::SelectFiguranto, select<ObjectType::Segment>},
    {C::SelectSolid, select<ObjectType::Solid>},
    {C::SelectFlat, select<ObjectType::FlatShape>},
    {C::SelectText, select<ObjectType::Text>},
    {C::SelectDimension, select<ObjectType::Dimension>},
    {C::WindowSelect, tool<kToolWindowSelect>},
    {C::SelectNone, [](AppContext& app, Command) { set_select_all(app, false); }},
    {C::SelectAll, [](AppContext& app, Command) { set_select_all(app, true); }},
    {C::Reshape, tool<kToolReshape>},
    {C::Cut, cut_copy_erase_command},
    {C::Copy, cut_copy_erase_command},
    {C::Paste, [](AppContext& app, Command) { paste_command(app); }},
    {C::Erase, cut_copy_erase_command},
    {C::Group, group_or_ungroup},
    {C::Ungroup, group_or_ungroup},
    {C::ChangeItemColor, change_item_color},
    {C::Rotate, button<B::Rotate>},
    {C::Reposition, button<B::Reposition>},
    {C::Scale, button<B::Scale>},

    // View
    {C::ZoomWindow, zoom_mode},
    {C::ZoomIn, zoom_mode},
    {C::ZoomOut, zoom_mode},
    {C::ZoomFactor, [](AppContext& app, Command) { zoom_factor_command(app); }},
    {C::ZoomPrevious, zoom_command},
    {C::ZoomExtents, zoom_command},
    {C::WholeStage, zoom_command},
    {C::AutoRegenerate, auto_regenerate},
    {C::ShadeFrame, shade_command},
    {C::ShadeQuick, shade_command},
    {C::ShadeBest, shade_command},
    {C::ShadeHiddenLine, shade_command},
    {C::ShadeSilhouette, shade_command},
    {C::SmoothShading, smooth_shading_command},
    {C::SetUserView, [](AppContext& app, Command) { user_view_command(app); }},
    {C::SetTwoView, view_letters_command},
    {C::SetFourView, view_letters_command},
    {C::RotateUserView, [](AppContext& app, Command) { rotate_user_view_command(app); }},
    {C::ViewPicture, [](AppContext& app, Command) { view_picture_show(app); }},

    // People
    {C::MoveHead, move_command},
    {C::MoveNeck, move_command},
    {C::MoveChest, move_command},
    {C::MoveAbdomen, move_command},
    {C::MoveUpperArmLeft, move_command},
    {C::MoveUpperArmRight, move_command},
    {C::MoveUpperArmsSame, move_command},
    {C::MoveUpperArmsOpposite, move_command},
    {C::MoveLowerArmLeft, move_command},
    {C::MoveLowerArmRight, move_command},
    {C::MoveLowerArmsSame, move_command},
    {C::MoveLowerArmsOpposite, move_command},
    {C::MoveHandLeft, [](AppContext& app, Command) { finger_move_command(app, HandSide::Left); }},
    {C::MoveHandRight, [](AppContext& app, Command) { finger_move_command(app, HandSide::Right); }},
    {C::MoveHandsSame, move_command},
    {C::MoveHandsOpposite, move_command},
    {C::MoveThighLeft, move_command},
    {C::MoveThighRight, move_command},
    {C::MoveThighsSame, move_command},
    {C::MoveThighsOpposite, move_command},
    {C::MoveLowerLegLeft, move_command},
    {C::MoveLowerLegRight, move_command},
    {C::MoveLowerLegsSame, move_command},
    {C::MoveLowerLegsOpposite, move_command},
    {C::MoveFootLeft, move_command},
    {C::MoveFootRight, move_command},
    {C::MoveFeetSame, move_command},
    {C::MoveFeetOpposite, move_command},
    {C::PoseHandLeft, [](AppContext& app, Command) { hand_posture_command(app, HandChoice::Left); }},
    {C::PoseHandRight, [](AppContext& app, Command) { hand_posture_command(app, HandChoice::Right); }},
    {C::PoseHandsBoth, [](AppContext& app, Command) { hand_posture_command(app, HandChoice::Both); }},
    {C::RangeLeftHand, button<B::RangeLeftHand>},
    {C::RangeRightHand, button<B::RangeRightHand>},
    {C::RangeLeftFoot, button<B::RangeLeftFoot>},
    {C::RangeRightFoot, button<B::RangeRightFoot>},
    {C::StyleHuman, body_style_command},
    {C::StyleRobot, body_style_command},
    {C::StyleStickFigure, body_style_command},
    {C::StyleSkeleton, body_style_command},
    {C::StyleHumanoid, body_style_command},
    {C::PoseWhole, [](AppContext& app, Command) { pose_whole_command(app); }},
    {C::SavePosture, [](AppContext& app, Command) { save_posture_command(app); }},
    {C::HideBodypart, [](AppContext& app, Command) { hide_bodypart_dialog(app); }},
    {C::VisionOptimum, button<B::VisionOptimum>},
    {C::VisionMaximum, button<B::VisionMaximum>},
    {C::ChangeBody, change_body},
    {C::InfoSize, [](AppContext& app, Command) { body_size_info_dialog(app); }},
    {C::InfoRange, [](AppContext& app, Command) { show_help(app, "BODYINFO.HLP"); }},
    {C::InfoJoints, [](AppContext& app, Command) { joint_info_dialog(app); }},
    {C::InfoProperties, [](AppContext& app, Command) { segment_properties_dialog(app); }},
    {C::InfoAnthropometry, [](AppContext& app, Command) { show_help(app, "ANTHROPO.HLP"); }},

    // Drawing: each item starts its tool; the items that choose a kind of
    // arc, ellipse, sphere or cylinder keep the choice (a saved setting).
    {C::ArcCentreStartEnd, option_then_tool<kOptArcStartMiddleEnd, C::ArcStartMiddleEnd, kToolArc>},
    {C::ArcStartMiddleEnd, option_then_tool<kOptArcStartMiddleEnd, C::ArcStartMiddleEnd, kToolArc>},
    {C::EllipseTwoPoints, option_then_tool<kOptEllipseThreePoints, C::EllipseThreePoints, kToolEllipse>},
    {C::EllipseThreePoints, option_then_tool<kOptEllipseThreePoints, C::EllipseThreePoints, kToolEllipse>},
    {C::SphereFull, option_then_tool<kOptPartialSphere, C::SpherePart, kToolSphere>},
    {C::SpherePart, option_then_tool<kOptPartialSphere, C::SpherePart, kToolSphere>},
    {C::CylinderSolid, option_then_tool<kOptHollowCylinder, C::CylinderHollow, kToolCylinder>},
    {C::CylinderHollow, option_then_tool<kOptHollowCylinder, C::CylinderHollow, kToolCylinder>},
    {C::Line, tool<kToolLine>},
    {C::Curve, tool<kToolCurve>},
    {C::Rectangle, tool<kToolRectangle>},
    {C::RegularPolygon, tool<kToolRegularPolygon>},
    {C::IrregularPolygon, tool<kToolPolygon>},
    {C::Box, tool<kToolBox>},
    {C::Cone, tool<kToolCone>},
    {C::Torus, tool<kToolTorus>},
    {C::Wedge, tool<kToolWedge>},
    {C::Surface, tool<kToolSurface>},
    {C::Extrude, tool<kToolExtrude>},
    {C::Lathe, tool<kToolLathe>},
    {C::Text, button<PaletteButton::Text>},

    // Tools
    {C::AbsoluteCoordinates,
     [](AppContext& app, Command) {
         // The prologue has already restarted the tool, but under the old coordinate mode. The
         // second start comes after the option is stored, so the tool begins its entry in the new
         // mode.
         settings_option_set(app, kOptRelativeCoordinates, 0);
         tool_start(app, app.tool.current);
     }},
    {C::RelativeCoordinates,
     [](AppContext& app, Command) {
         settings_option_set(app, kOptRelativeCoordinates, 1);
         tool_start(app, app.tool.current);
     }},
    {C::Camera, camera_lens_dialog},
    {C::Light, tool<kToolLight>},
    {C::SnapDistance, [](AppContext& app, Command) { pixel_count_dialog(app, kOptSnapDistance, "Snap Distance"); }},
    {C::SelectBox, [](AppContext& app, Command) { pixel_count_dialog(app, kOptSelectBox, "Select Box"); }},
    {C::FacetsForCurves, count_preference_dialog},
    {C::RegularPolySides, count_preference_dialog},
    {C::ConeSides, count_preference_dialog},
    {C::SurfaceDensity, [](AppContext& app, Command) { surface_density_dialog(app); }},
    {C::Planes, [](AppContext& app, Command) { planes_dialog(app); }},
    {C::ColorPalette, choose_current_color},
    {C::SetUnits, [](AppContext& app, Command) { set_units_dialog(app); }},
    {C::SetGrid, [](AppContext& app, Command) { set_grid_dialog(app); }},
    {C::SetStage, [](AppContext& app, Command) { set_stage_dialog(app); }},
    {C::Fonts, [](AppContext& app, Command) { text_reference_dialog(app); }},
    {C::DisplayGrid, display_grid},
    {C::Axis, [](AppContext& app, Command) { axis_symbol_toggle(app); }},
    {C::AutoSave, [](AppContext& app, Command) { autosave_dialog(app); }},

    // Animation
    {C::Walk, [](AppContext& app, Command) { walk_command(app); }},
    {C::ReachLeft, reach_command},
    {C::ReachRight, reach_command},

    // Biomechanics
    // Available for the human figures of both sexes.
    {C::JointForceMoment, [](AppContext& app, Command) { joint_force_moment_dialog(app); }},
    {C::SetGravity, [](AppContext& app, Command) { gravity_dialog(app); }},
    {C::JointRotation, [](AppContext& app, Command) { joint_rotation_dialog(app); }},
    {C::Summary, [](AppContext& app, Command) { summary_dialog(app); }},
    {C::PredictFeetForce, [](AppContext& app, Command) { predict_feet_command(app); }},
    {C::AddLoad, [](AppContext& app, Command) { tool_start(app, kToolAddForce); }},
    {C::EditLoad, [](AppContext& app, Command) { tool_start(app, kToolEditForce); }},
    {C::ShowLoads, [](AppContext& app, Command) { loads_show_toggle(app); }},

    // Help
    {C::Help, [](AppContext& app, Command) { show_help(app, "ZERUV7.HLP"); }},
    {C::About, about_box},

    // Lifting analysis: the modeless NIOSH tool window.
    {C::Niosh, niosh_command},

    // Keys. Up and Down act only while a rotation or scaling shows its preview.
    {C::StepUp, [](AppContext& app, Command) { transform_step_key(app, 1); }},
    {C::StepDown, [](AppContext& app, Command) { transform_step_key(app, -1); }},
    {C::Escape, escape},
    {C::Tab, nothing},
    {C::ManualEntry, typed_entry},
    {C::SnapToGrid, button<B::SnapToGrid>},
    {C::SnapToEnd, button<B::SnapToEnd>},
    {C::FloorLock, button<B::Floor>},
};

// Compares every pair of rows once, while compiling. It matters because command_row stops at the
// first match: a second row for the same command would never run, with no sign of it at run time.
constexpr bool commands_unique() {
    for (std::size_t i = 0; i < std::size(kCommands); ++i)
        for (std::size_t j = i + 1; j < std::size(kCommands); ++j)
            if (kCommands[i].command == kCommands[j].command) return false;
    return true;
}
static_assert(commands_unique(), "a command has one row");

}  // namespace

// The span views the constant table itself, which exists for the whole run, so callers may keep it
// and the row pointers.
std::span<const CommandRow> command_table() { return kCommands; }

// A linear search, so the order of rows has no effect on the result. Null is a normal answer:
// dispatch_command then reports the feature as not available, provided the command is known from
// the menu or the accelerators.
const CommandRow* command_row(Command command) {
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [command](const CommandRow& r) { return r.command == command; });
    return it == std::end(kCommands) ? nullptr : &*it;
}

}  // namespace fg
