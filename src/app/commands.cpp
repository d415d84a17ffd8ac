#include "app/commands.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/autosave_dialog.h"
#include "app/file_commands.h"
#include "app/import_commands.h"
#include "app/body_dialogs.h"
#include "app/figure_commands.h"
#include "app/messages.h"
#include "app/move_commands.h"
#include "app/posing_dialogs.h"
#include "app/shell.h"
#include "app/view_commands.h"
#include "app/view_picture.h"
#include "drawing/object_box.h"
#include "resources/menus/generic_menu.h"

namespace fg {

namespace {

bool in(int id, int first, int last) { return id >= first && id <= last; }

bool one_of(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Commands whose subsystems are not in this version yet: they say so and do nothing else.
bool not_built_yet(int id) {
    return one_of(id, {4005, 4006, 4013, 4023, 4070, 4071, 4072, 4073, 4081, 4082, 4083, 4100, 4101, 4102,
                       4103, 4104, 4105, 4108, 4109, 4110, 4111, 4112, 4113, 4114, 4115, 4116, 4128, 4129, 4130,
                       4135, 4141, 4154, 4155, 4156, 4160, 4161, 4162, 4178, 4182, 4184, 9021}) ||
           in(id, 4076, 4079);
}

// Palette buttons whose actions are not in this version yet.
bool palette_not_built_yet(int button) {
    return one_of(button, {109, 110, 113, 114, 115, 116, 124, 135});
}

void clear_transient_marks(Drawing& d) {
    for (ObjectRecord* r = d.first; r; r = r->next) r->flags &= static_cast<std::uint8_t>(~kFlagPickMark);
}

bool anything_selected(const AppContext& app) { return any_selected_of_type(app.drawing, ObjectType::Any); }

void invalidate_palette_button(AppContext& app, int button) {
    surface_invalidate(app.palette_surface, palette_button_rect(app.palette_layout, button));
}

void press(AppContext& app, int button, bool pressed) {
    if (palette_is_pressed(app.palette, button) == pressed) return;
    palette_set(app.palette, button, pressed);
    invalidate_palette_button(app, button);
}

// Checks one item of a set of exclusive menu items.
void check_one_of(AppContext& app, int chosen, std::initializer_list<int> items) {
    for (int id : items) menu_check(app.menu, id, id == chosen);
}

void repaint_views(AppContext& app) { views_repaint(app); }

void select_by_type(AppContext& app, int filter) {
    app.tool.select_filter = filter;
    if (app.tool.current != kToolSelect) {
        app.tool.tool_before_select = app.tool.current;
        tool_start(app, kToolSelect);
    }
    clear_transient_marks(app.drawing);
}

void start_transform(AppContext& app, int kind) {
    app.tool.transform_kind = kind;
    tool_start(app, kToolTransform);
}

// Before every command but the step and manual-entry keys: abandon the
// points the current tool has taken so far.
void command_prologue(AppContext& app) {
    if (app.tool.current == kToolTransform) app.tool.step = 0;
    if (palette_is_pressed(app.palette, 139)) {
        tool_start(app, kToolNone);
        press(app, 139, false);
        status_set(app, "");
    }
    tool_start(app, app.tool.current);
    app.tool.group_mode = kGroupNone;
}

void cut_copy_erase(AppContext& app, int id) {
    if (!anything_selected(app)) {
        app.platform.messages.beep();
        return;
    }
    feature_not_available(app, id);
}

// The colour chooser with the user's custom colours, which are read before
// and written back after each use.
std::optional<Rgb> choose_color(AppContext& app, Rgb initial) {
    if (!app.state_dir.empty()) app.custom_colors = custom_colors_load(app.state_dir);
    const std::optional<Rgb> chosen = app.platform.colors.color_choose(initial, app.custom_colors);
    if (chosen && !app.state_dir.empty()) custom_colors_save(app.state_dir, app.custom_colors);
    return chosen;
}

void change_item_color(AppContext& app) {
    ObjectRecord* first_selected = nullptr;
    for (ObjectRecord* r = app.drawing.first; r && !first_selected; r = r->next)
        if (object_is_selected(*r)) first_selected = r;
    if (!first_selected) {
        app.platform.messages.beep();
        return;
    }
    // A figure's colour is that of its first segment.
    Rgb start = first_selected->color;
    if (first_selected->type == ObjectType::Figure && first_selected->next) start = first_selected->next->color;
    const std::optional<Rgb> chosen = choose_color(app, start);
    if (!chosen) return;
    for (ObjectRecord* r = app.drawing.first; r; r = r->next) {
        if (!object_is_selected(*r)) continue;
        if (r->type == ObjectType::Figure) {
            ObjectRecord* seg = r->next;
            for (int i = 0; i < kPieceCount && seg && seg->type == ObjectType::Segment; ++i, seg = seg->next)
                seg->color = *chosen;
        } else if (r->type != ObjectType::LoadSet) {
            r->color = *chosen;
        }
    }
    app.drawing.modified = true;
    repaint_views(app);
}

void choose_current_color(AppContext& app) {
    const std::optional<Rgb> chosen = choose_color(app, app.drawing.current_color);
    if (chosen) app.drawing.current_color = *chosen;
}

void set_select_all(AppContext& app, bool select) {
    for (ObjectRecord* r = app.drawing.first; r; r = r->next) {
        r->flags &= static_cast<std::uint8_t>(~kFlagPickMark);
        if (select)
            r->flags |= kFlagSelected;
        else
            r->flags &= static_cast<std::uint8_t>(~kFlagSelected);
    }
    menu_states_update(app);
    menu_enable(app.menu, select ? kCmdSelectAll : kCmdSelectNone, false);
    repaint_views(app);
}

void zoom_mode(AppContext& app, int id, int mode) {
    check_one_of(app, id, {4032, 4033, 4034, 4036});
    app.tool.zoom_mode = mode;
    tool_start(app, kToolZoom);
}

void show_help(AppContext& app, const std::string& file) {
    if (!app.platform.help.help_show(file, ""))
        show_text(app, "The help file " + file + " cannot be found.", kErrorStyle);
}

void about_box(AppContext& app) {
    struct AboutHandler : DialogHandler {
    } handler;
    open_dialog(app.platform.dialogs, app.platform.messages, "ABOUTFG", handler);
}

// The Camera Lens dialog: choose the lens, then place the camera.
void camera_lens_dialog(AppContext& app) {
    struct LensHandler : DialogHandler {
        int lens = 4;
        void on_init(Dialog& d) override { d.check_radio_button(101, 106, 104); }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if (id >= 101 && id <= 106 && notify == Notify::Clicked) {
                lens = id - 100;
                return true;
            }
            if (id == kIdCancel) {
                lens = 0;
                d.end(kIdCancel);
                return true;
            }
            return false;
        }
    } handler;
    app.camera_lens = 4;
    const int result = open_dialog(app.platform.dialogs, app.platform.messages, "CAMERALN", handler);
    if (result < 0) return;
    app.camera_lens = handler.lens;
    if (result == kIdOk) tool_start(app, kToolCamera);
}

void reach(AppContext& app, int side) {
    app.hand_side = side;
    if (app.drawing.current_figure) tool_start(app, kToolReach);
}

}  // namespace

void status_write(AppContext& app, const std::string& text, int mode) {
    if (status_line_write(app.status, text, mode)) surface_invalidate_all(app.status_surface);
}

void status_set(AppContext& app, const std::string& text) { status_write(app, text, kStatusFirst); }

void tool_show_prompt(AppContext& app) {
    status_set(app, tool_prompt_text(app.tool, app.tool_options, anything_selected(app)));
}

void tool_start(AppContext& app, int kind) {
    // The previous tool's rubber bands and previews belong to the view tools;
    // nothing of theirs is on the screen in this version.
    if (kind == kToolWindowSelect) press(app, 140, false);
    if ((kind == kToolAddForce || kind == kToolEditForce) && !app.forces_shown) {
        app.forces_shown = true;
        menu_check(app.menu, kCmdShowForces, true);
        repaint_views(app);
    }
    app.tool.step = 0;
    app.tool.first_stage = true;
    app.tool.later_span = false;
    app.tool.polygon_vertices = 0;
    app.tool.constraint = false;
    clear_transient_marks(app.drawing);
    app.tool.current = kind;
    tool_show_prompt(app);
}

void menu_states_update(AppContext& app) {
    const bool selected = anything_selected(app);
    const bool any = app.drawing.first != nullptr;
    for (int id : {4027, 4029, 4030, 4020, 4021, 4022, 4035, 4026, 4131}) menu_enable(app.menu, id, selected);
    for (int id : {4132, 4017, 4024}) menu_enable(app.menu, id, selected || any);
    const bool flat_selected = any_selected_of_type(app.drawing, ObjectType::FlatShape);
    menu_enable(app.menu, kCmdExtrude, flat_selected);
    menu_enable(app.menu, kCmdLathe, flat_selected);
    if (any_selected_of_type(app.drawing, ObjectType::Segment)) menu_enable(app.menu, kCmdReshape, false);
    figure_menus_update(app);
    menu_enable(app.menu, 4015, count_of_type(app.drawing, ObjectType::Solid) > 0);
    menu_enable(app.menu, 4016, count_of_type(app.drawing, ObjectType::FlatShape) > 0);
    menu_enable(app.menu, 4018, count_of_type(app.drawing, ObjectType::Text) > 0);
    menu_enable(app.menu, 4019, count_of_type(app.drawing, ObjectType::Dimension) > 0);
    menu_enable(app.menu, kCmdUngroup, drawing_any_grouped(app.drawing));
}

void look_at_lock(AppContext& app, bool lock) {
    auto set_items = [&](int popup, int from, int count) {
        const int n = menu_item_count(app.menu, {popup});
        for (int i = from; i < n && (count < 0 || i < from + count); ++i) menu_enable_at(app.menu, {popup, i}, !lock);
    };
    set_items(kMenuEdit, 1, -1);
    set_items(kMenuView, 0, 5);
    set_items(kMenuPeople, 0, -1);
    set_items(kMenuDrawing, 0, -1);
    set_items(kMenuTools, 0, -1);
    if (!lock) {
        menu_states_update(app);
        // Paste needs something on the clipboard, which this version cannot hold yet.
        menu_enable(app.menu, kCmdPaste, false);
    }
}

void palette_act(AppContext& app, int button) {
    switch (button) {
        case 140: select_by_type(app, 8); break;
        case 139: figure_add_command(app); break;
        case 111:
        case 112: vision_palette_toggle(app, button); break;
        case 125:
        case 126:
        case 127:
        case 128:
        case 129:
        case 130:
        case 131:
        case 132:
        case 133:
        case 134:
        case 136: view_palette_choose(app, button); break;
        case 101: tool_start(app, kToolZoom); break;
        case 102:
            select_linked_pair(app);
            start_transform(app, kTransformRotate);
            break;
        case 103: break;  // without an open recording the button only flips
        case 104: start_transform(app, kTransformReposition); break;
        case 105:
            press(app, 105, false);
            dispatch_command(app, kCmdErase);
            break;
        case 106: start_transform(app, kTransformScale); break;
        case 107: tool_start(app, kToolAddForce); break;
        case 108: tool_start(app, kToolEditForce); break;
        case 117: dispatch_command(app, 4121); break;
        case 118: dispatch_command(app, 4122); break;
        case 119: tool_start(app, kToolText); break;
        case 120: tool_start(app, kToolSphere); break;
        case 121:
        case 122:
            // Both-limb mode; a rotation in progress starts again with it.
            if (palette_is_pressed(app.palette, 102)) {
                select_linked_pair(app);
                start_transform(app, kTransformRotate);
            }
            break;
        case 123: {
            const bool hide = palette_is_pressed(app.palette, 123);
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
        case 137:
        case 141:
        case 142: break;  // snap toggles: the drawing tools read them
        case 138:
            app.drawing.floor_lock = palette_is_pressed(app.palette, 138) ? 1 : 0;
            if (!app.drawing.floor_lock)
                for (ObjectRecord* r = app.drawing.first; r; r = r->next)
                    r->flags &= static_cast<std::uint8_t>(~kFlagFloorLock);
            repaint_views(app);
            break;
        default: break;
    }
}

void palette_click(AppContext& app, int button) {
    if (!palette_is_button(button)) return;
    if (palette_not_built_yet(button)) {
        // Nothing changes, not even the button.
        const std::string name = palette_picture_name(button);
        show_text(app, "This palette button (" + name + ") is not available yet in FigurantoPRO for Linux.",
                  MessageStyle{MessageButtons::Ok, MessageIcon::Information, false});
        return;
    }
    command_prologue(app);
    const PalettePressConditions conditions{app.camera_lens != 0, app.drawing.current_figure != nullptr};
    for (int b : palette_press(app.palette, button, conditions)) invalidate_palette_button(app, b);
    palette_act(app, button);
}

bool dispatch_command(AppContext& app, int id) {
    const bool known = (id >= 4000 && id <= 4211 && [&] {
        MenuPath path;
        return menu_find(app.menu, id, path);
    }()) || in(id, kCmdRecentFirst, kCmdRecentLast) || one_of(id, {9004, 9005, 9006, 9021, 9022, 4123, 4124, 4125});
    if (!known) return false;

    if (!in(id, 9004, 9021)) command_prologue(app);

    if (not_built_yet(id)) {
        feature_not_available(app, id);
        return true;
    }
    if (move_command(app, id)) return true;
    if (in(id, kCmdRecentFirst, kCmdRecentLast)) {
        file_open_recent(app, id - kCmdRecentFirst);
        return true;
    }
    switch (id) {
        case kCmdNew:
            if (drawing_new(app)) app.window.main_window_set_title(kMainTitle);
            break;
        case kCmdExit: shell_close(app); break;
        case kCmdOpen: file_open(app); break;
        case kCmdImport: file_import(app); break;
        case kCmdSave: file_save(app); break;
        case kCmdSaveAs: file_save_as(app); break;
        case 4014: select_by_type(app, 6); break;
        case 4015: select_by_type(app, 1); break;
        case 4016: select_by_type(app, 0); break;
        case 4018: select_by_type(app, 2); break;
        case 4019: select_by_type(app, 3); break;
        case kCmdWindowSelect: tool_start(app, kToolWindowSelect); break;
        case kCmdSelectNone: set_select_all(app, false); break;
        case kCmdSelectAll: set_select_all(app, true); break;
        case kCmdReshape: tool_start(app, kToolReshape); break;
        case kCmdCut:
        case kCmdCopy:
        case kCmdErase: cut_copy_erase(app, id); break;
        case kCmdGroup:
        case kCmdUngroup:
            app.tool.group_mode = id == kCmdGroup ? kGroupMake : kGroupBreak;
            select_by_type(app, 8);
            tool_show_prompt(app);
            break;
        case kCmdChangeColor: change_item_color(app); break;
        case kCmdRotate:
            palette_click(app, 102);
            break;
        case kCmdReposition:
            palette_click(app, 104);
            break;
        case kCmdScale:
            palette_click(app, 106);
            break;
        case 4032: zoom_mode(app, id, kZoomWindow); break;
        case 4033: zoom_mode(app, id, kZoomIn); break;
        case 4034: zoom_mode(app, id, kZoomOut); break;
        case 4040: {
            app.auto_regenerate = !app.auto_regenerate;
            menu_check(app.menu, 4040, app.auto_regenerate);
            if (app.auto_regenerate) repaint_views(app);
            break;
        }
        case 4041:
        case 4042:
        case 4043:
        case 4044:
        case 4045: shade_command(app, id); break;
        case 4037:
        case 4038:
        case 4039: zoom_command(app, id); break;
        case 4036: zoom_factor_command(app); break;
        case 4046: user_view_command(app); break;
        case 4047: view_picture_show(app); break;
        case 4185:
        case 4186: view_letters_command(app, id); break;
        case 4152: rotate_user_view_command(app); break;
        case 4074: palette_click(app, 111); break;
        case 4075: palette_click(app, 112); break;
        case 4058:
        case 4059:
            app.hand_side = id == 4058 ? 0 : 1;
            feature_not_available(app, id);
            break;
        case 4127: show_help(app, "BODYINFO.HLP"); break;
        case 4080:
            if (modify_body_dialog(app)) {
                menu_states_update(app);
                if (app.auto_regenerate) repaint_views(app);
            }
            break;
        case 4126: body_size_info_dialog(app); break;
        case 4134: joint_info_dialog(app); break;
        case 4153: hide_bodypart_dialog(app); break;
        case 4211: show_help(app, "ANTHROPO.HLP"); break;
        case kCmdExtrude: tool_start(app, kToolExtrude); break;
        case kCmdLathe: tool_start(app, kToolLathe); break;
        case 4163:
            tool_start(app, kToolText);
            palette_click(app, 119);
            break;
        case 4090:
        case 4091:
            settings_option_set(app, kOptArcStartMiddleEnd, id == 4091);
            tool_start(app, kToolArc);
            break;
        case 4165: tool_start(app, kToolLine); break;
        case 4166: tool_start(app, kToolCurve); break;
        case 4088:
        case 4089:
            settings_option_set(app, kOptEllipseThreePoints, id == 4089);
            tool_start(app, kToolEllipse);
            break;
        case 4169: tool_start(app, kToolRectangle); break;
        case 4168: tool_start(app, kToolRegularPolygon); break;
        case 4170: tool_start(app, kToolPolygon); break;
        case 4094:
        case 4095:
            settings_option_set(app, kOptPartialSphere, id == 4095);
            palette_click(app, 120);
            break;
        case 4092:
        case 4093:
            settings_option_set(app, kOptHollowCylinder, id == 4093);
            tool_start(app, kToolCylinder);
            break;
        case 4173: tool_start(app, kToolBox); break;
        case 4174: tool_start(app, kToolCone); break;
        case 4176: tool_start(app, kToolTorus); break;
        case 4177: tool_start(app, kToolWedge); break;
        case 4175: tool_start(app, kToolSurface); break;
        case 4106:
        case 4107:
            settings_option_set(app, kOptRelativeCoordinates, id == 4107);
            tool_start(app, app.tool.current);
            break;
        case 4180: camera_lens_dialog(app); break;
        case 4179: tool_start(app, kToolLight); break;
        case 4181: choose_current_color(app); break;
        case 4210: autosave_dialog(app); break;
        case 4121: reach(app, 0); break;
        case 4122: reach(app, 1); break;
        case 4138: palette_click(app, 107); break;
        case 4139: palette_click(app, 108); break;
        case 4157:
            // Available for a male figure of the human style only; there are no figures yet.
            if (app.drawing.current_figure) feature_not_available(app, id);
            break;
        case 4120: show_help(app, "ZERUV7.HLP"); break;
        case 4011: about_box(app); break;
        case kCmdStepUp:
        case kCmdStepDown: break;  // only while a rotation or scaling shows its preview
        case kCmdEscape:
            // Esc finishes a group collection: the objects picked so far
            // are grouped (or ungrouped) together.
            if (app.tool.group_mode != kGroupNone) {
                group_selected(app.drawing, app.tool.group_mode == kGroupMake);
                app.tool.group_mode = kGroupNone;
                menu_states_update(app);
            }
            tool_start(app, app.tool.current);
            break;
        case kCmdTab: break;
        case 4123: palette_click(app, 141); break;
        case 4124: palette_click(app, 137); break;
        case 4125: palette_click(app, 138); break;
        default: feature_not_available(app, id); break;
    }
    return true;
}

}  // namespace fg
