#include "app/shell.h"
#include "app/recording_commands.h"

#include "app/app_context.h"
#include "app/commands.h"
#include "app/edit_commands.h"
#include "app/file_commands.h"
#include "app/messages.h"
#include "app/view_commands.h"
#include "resources/menus/generic_menu.h"
#include "resources/strings/palette_tips.h"
#include "resources/strings/string_table.h"

namespace fg {

namespace {

// Dialog base units of the program's font (the built-in 6 x 13 font).
constexpr int kBaseUnitWidth = 6;
constexpr int kBaseUnitHeight = 13;

void install_hooks(AppContext& app) {
    app.palette_surface.hooks.paint = [&app](Canvas& canvas, const ScreenRect& invalid) {
        palette_paint(
            canvas, app.palette_layout, app.palette, invalid,
            [&app](const std::string& name) { return app_picture(app, name); }, [](const std::string&) {});
    };
    app.palette_surface.hooks.mouse_down = [&app](const MouseEvent& e) {
        if (e.button != MouseButton::Left) return;
        const PaletteButton button = palette_hit(app.palette_layout, e.point);
        if (button != PaletteButton::None) palette_click(app, button);
    };
    // Each button's tooltip: its name and what it does.
    app.palette_surface.hooks.tooltip = [&app](ScreenPoint p) {
        return palette_button_tooltip(palette_hit(app.palette_layout, p));
    };
    app.status_surface.hooks.paint = [&app](Canvas& canvas, const ScreenRect&) {
        status_line_paint(canvas, app.status);
    };
    app.drawing.show_error = [&app](std::string_view text) { show_text(app, std::string(text), kErrorStyle); };
}

}  // namespace

int shell_status_height(const AppContext&) { return 2 * kBaseUnitHeight + 2; }

void shell_layout(AppContext& app, int w, int h) {
    const int status_h = shell_status_height(app);
    app.palette_layout = palette_layout(h);
    app.window.main_window_place(app.palette_surface, {0, 0, kPaletteWidth, palette_height(app.palette_layout)});
    views_place(app, w, h);
    app.window.main_window_place(app.status_surface,
                                 {kPaletteWidth, h - status_h, std::max(kPaletteWidth, w - 2 * kBaseUnitWidth), h});
    surface_invalidate_all(app.palette_surface);
    surface_invalidate_all(app.status_surface);
}

namespace {

// Makes the settings live: the drawing options with their menu checks, and the autosave interval.
void settings_apply(AppContext& app) {
    const Settings& s = app.settings;
    ToolOptions& o = app.tool_options;
    o.ellipse_three_points = s.options[kOptEllipseThreePoints] != 0;
    o.arc_start_middle_end = s.options[kOptArcStartMiddleEnd] != 0;
    o.cylinder_hollow = s.options[kOptHollowCylinder] != 0;
    o.sphere_partial = s.options[kOptPartialSphere] != 0;
    o.relative_coordinates = s.options[kOptRelativeCoordinates] != 0;
    o.text_justification = s.options[kOptTextJustification] <= kLastTextJustification
                               ? TextJustification(s.options[kOptTextJustification])
                               : TextJustification::Left;
    menu_check(app.menu, Command::EllipseTwoPoints, !o.ellipse_three_points);
    menu_check(app.menu, Command::EllipseThreePoints, o.ellipse_three_points);
    menu_check(app.menu, Command::ArcCentreStartEnd, !o.arc_start_middle_end);
    menu_check(app.menu, Command::ArcStartMiddleEnd, o.arc_start_middle_end);
    menu_check(app.menu, Command::CylinderSolid, !o.cylinder_hollow);
    menu_check(app.menu, Command::CylinderHollow, o.cylinder_hollow);
    menu_check(app.menu, Command::SphereFull, !o.sphere_partial);
    menu_check(app.menu, Command::SpherePart, o.sphere_partial);
    menu_check(app.menu, Command::AbsoluteCoordinates, !o.relative_coordinates);
    menu_check(app.menu, Command::RelativeCoordinates, o.relative_coordinates);
    menu_check(app.menu, Command::SmoothShading, s.smooth_shading);
    app.autosave_minutes = s.autosave_minutes;
    app.units = units_make(s.unit, s.unit_format);
    app.views.settings.stage_height = s.stage[0];
    app.views.settings.stage_width = s.stage[1];
}

// The saved planes choice; the Planes dialog may change the live one alone.
CapChoice closed_ends_saved(const Settings& s) {
    return CapChoice(std::min<int>(s.options[kOptClosedEnds], int(CapChoice::None)));
}

}  // namespace

void settings_option_set(AppContext& app, int option, int value) {
    app.settings.options[std::size_t(option)] = static_cast<std::uint8_t>(value);
    settings_apply(app);
    if (option == kOptClosedEnds) app.tool_options.closed_ends = closed_ends_saved(app.settings);
    // Written at once, so the next New (which reloads the file) keeps it.
    if (!app.state_dir.empty()) settings_save(app.state_dir, app.settings);
}

void drawing_reset(AppContext& app) {
    // The history names records of the drawing that goes.
    edit_history_clear(app);
    drawing_clear(app.drawing);
    app.drawing.current_color = 0;
    app.drawing.floor_lock = 0;
    app.drawing.modified = false;
    app.tool.current = kToolNone;
    app.tool.transform_kind = kTransformRotate;
    app.tool.group_mode = kGroupNone;
    // Nothing of the previous drawing stays picked or named in the status line.
    app.tool.last_picked.clear();
    status_set(app, "");
    for (PaletteButton b : palette_buttons()) palette_set(app.palette, b, b == PaletteButton::ViewFront);
    for (int mode = kRenderFrame; mode <= kRenderSilhouette; ++mode)
        menu_check(app.menu, shade_command_for(mode), mode == kRenderFrame);
    app.render_mode = kRenderFrame;
    app.picture = PictureSettings{};
    app.settings = settings_defaults(app.start_dir, app.options.data_dir.string());
    if (!app.state_dir.empty()) settings_load(app.state_dir, app.settings);
    settings_apply(app);
    app.edit.paste_enabled = false;
    app.edit.select = SelectState{};
    edit_history_clear(app);
    app.tool_options.closed_ends = closed_ends_saved(app.settings);
    menu_states_update(app);
    app.grid_shown = false;
    menu_check(app.menu, Command::DisplayGrid, false);
    views_reset(app);
    surface_invalidate_all(app.palette_surface);
}

bool drawing_new(AppContext& app) {
    if (!confirm_save(app, "Do you want to save changes made in the current drawing ?")) return false;
    drawing_reset(app);
    app.file_name.clear();
    return true;
}

void shell_start(AppContext& app, const std::string& command_file) {
    install_hooks(app);
    shell_layout(app, app.window.main_window_client_width(), app.window.main_window_client_height());
    drawing_reset(app);
    status_set(app, "");

    app.printer = app.platform.printing.print_default_printer();
    if (!app.printer) menu_enable(app.menu, Command::Print, false);
    if (!app.state_dir.empty()) app.recent_files = recent_load(app.state_dir);
    recent_menu_build(app);
    app.window.main_window_set_title(kMainTitle);
    if (const Bitmap* icon = app_picture(app, "FGWIN")) app.window.main_window_set_icon(*icon);

    // A drawing left by a run that did not end normally comes back first;
    // otherwise the file named on the command line opens. One that cannot be
    // read leaves the empty drawing, and the user is told why once the main
    // window is up (the one-shot timer fires from the running event loop).
    if (!autosave_start(app) && !command_file.empty()) {
        std::string error;
        if (drawing_read(app, command_file, ReadHow::Open, error)) {
            app.drawing.modified = false;
        } else {
            app.platform.timers.timer_start(kStartMessageTimer, 0, [&app, command_file, error] {
                app.platform.timers.timer_stop(kStartMessageTimer);
                drawing_report_unreadable(app, command_file, error);
            });
        }
    }

    if (const Bitmap* logo = app_picture(app, "FGPLOGO"))
        app.window.main_window_show_picture(*logo, app.options.picture_ms, true);

    if (app.autosave_minutes > 0) {
        app.autosave_countdown = app.autosave_minutes;
        app.platform.timers.timer_start(kAutosaveTimer, kAutosavePeriodMs, [&app] { shell_autosave_tick(app); });
    }
    app.window.main_window_focus(app.palette_surface);
}

bool shell_close(AppContext& app) {
    if (!confirm_save(app, "Save current drawing?")) return false;
    if (!recording_close(app)) return false;
    if (const Bitmap* goodbye = app_picture(app, "GOODBYE"))
        app.window.main_window_show_picture(*goodbye, app.options.picture_ms, false);
    app.platform.timers.timer_stop(kAutosaveTimer);
    app.platform.help.help_close_all();
    autosave_finish(app);
    if (!app.state_dir.empty()) settings_save(app.state_dir, app.settings);
    app.window.main_window_destroy();
    return true;
}

void shell_autosave_tick(AppContext& app) {
    if (app.autosave_countdown == 1) {
        status_set(app, "Autosave...");
        autosave_write(app);
        status_set(app, std::string(11, ' '));
        app.autosave_countdown = app.autosave_minutes;
    } else if (app.autosave_countdown > 1) {
        --app.autosave_countdown;
    }
}

void shell_files_dropped(AppContext& app, const std::vector<std::filesystem::path>& files, ScreenPoint at,
                         bool in_client) {
    (void)at;
    if (!files.empty()) file_dropped(app, files, in_client);
}

void shell_menu_hover(AppContext& app, int command) {
    status_write(app, "", kStatusClearFirst);
    if (command == 0) return;
    if (const auto text = string_table_find(command)) status_set(app, std::string(*text));
}

std::string recent_menu_text(int number, const std::string& path) {
    std::string text = "&" + std::to_string(number) + " " + path;
    if (text.size() > 34) text = text.substr(0, 15) + "..." + text.substr(text.size() - 15);
    // A '&' in a path is shown as it is, not as a mnemonic mark.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '&' && i > 0) out += '&';
    }
    return out;
}

void recent_menu_build(AppContext& app) {
    const int n = static_cast<int>(std::min<std::size_t>(app.recent_files.size(), 4));
    for (int i = 0; i < n; ++i)
        menu_insert_before(
            app.menu, Command::Exit,
            menu_command(recent_file_command(i), recent_menu_text(i + 1, app.recent_files[std::size_t(i)].string())));
    if (n > 0) menu_insert_before(app.menu, Command::Exit, menu_separator(Command::RecentSeparator));
}

void recent_menu_remove(AppContext& app) {
    for (int i = 0; recent_file_command(i) <= Command::RecentLast; ++i) menu_remove(app.menu, recent_file_command(i));
    menu_remove(app.menu, Command::RecentSeparator);
}

}  // namespace fg
