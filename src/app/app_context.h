#pragma once
// The application context: the one open drawing and everything the shell
// keeps around it (menu, palette, tool, status line, child windows, window
// state). main() builds one over the Qt platform; tests build one over the
// headless platform. Nothing lives outside it.

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/length_format.h"
#include "app/draw_input.h"
#include "app/edit_state.h"
#include "app/motion_state.h"
#include "app/palette.h"
#include "app/settings.h"
#include "app/status_line.h"
#include "app/tools.h"
#include "biomech/gravity.h"
#include "drawing/drawing.h"
#include "drawing/drawing_file.h"
#include "figure/figure_context.h"
#include "platform/color_dialog.h"
#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "platform/main_window.h"
#include "platform/menu.h"
#include "platform/platform.h"
#include "platform/print_service.h"
#include "platform/window_surface.h"
#include "render/light.h"
#include "render/range_grid.h"
#include "render/render_memory.h"
#include "view/view.h"

namespace fg {

inline constexpr const char* kMainTitle = "FigurantoPRO - Radoz Ivuririr Adadiz";
inline constexpr const char* kTitlePrefix = "FigurantoPRO - ";
inline constexpr int kAutosaveTimer = 4320;
// Fires once, after start-up, to report a command-line file that did not open.
inline constexpr int kStartMessageTimer = 4321;
inline constexpr int kAutosavePeriodMs = 60000;

struct ShellOptions {
    // How long the start-up and closing pictures stay (0 in tests).
    int picture_ms = 2000;
    // Data files and help pages.
    std::filesystem::path data_dir;
};

struct AppContext {
    AppContext(Platform platform, MainWindowHost& window, const DialogTemplateRegistry& templates,
               ShellOptions options);
    // Takes every child window off the main window before the surfaces they
    // show go: the main window (a reference) outlives the context.
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    Platform platform;
    MainWindowHost& window;
    const DialogTemplateRegistry& templates;
    ShellOptions options;

    Drawing drawing;
    // The figure operations' view of the drawing, the data directory, the
    // body selection and the custom size template.
    FigureContext figures{drawing, options.data_dir};
    MenuState menu;
    AcceleratorTable accelerators;

    // Child windows of the main window.
    WindowSurface palette_surface;
    WindowSurface status_surface;
    // The view windows (each owns its surface), the head view first.
    Views views;
    // The view types of the layouts: element 0 is the head view.
    std::array<int, 4> view_types{kViewFront, kViewLeft, kViewTop, kViewUser};
    // The zoom tool's window while the mouse button is down.
    bool zoom_band_shown = false;
    ScreenPoint zoom_band_start;
    ScreenPoint zoom_band_end;
    // Middle-button panning of the head view: on while the button is held,
    // the last pixel reached and the zoom state the pan started from.
    bool panning = false;
    ScreenPoint pan_last;
    float pan_start_extent = 0;
    Vec3 pan_start_centre;
    // The modeless User View dialog while it is open, and its handler.
    Dialog* user_view_dialog = nullptr;
    std::unique_ptr<DialogHandler> user_view_handler;
    // The modeless NIOSH lifting tool window while it is open, and its handler.
    Dialog* niosh_dialog = nullptr;
    std::unique_ptr<DialogHandler> niosh_handler;

    PaletteState palette;
    PaletteLayout palette_layout;
    ToolState tool;
    ToolOptions tool_options;
    // The drawing tools' points, bands and the shape being extended.
    DrawInput draw;
    // Picking, reshaping, the clipboard and the undo history.
    EditState edit;
    // The world point of the last click in the head view: where records
    // merged at a point go.
    Vec3 last_click;
    // The drawing file the import tool merges at each click.
    std::filesystem::path import_path;
    Settings settings;
    // Where the settings, recent files and custom colours are kept (empty:
    // nowhere, as in most tests), and the directory file dialogs start in
    // until the settings say otherwise.
    std::filesystem::path state_dir;
    std::string start_dir;
    StatusLine status;

    // The current drawing's file name (empty: none) and window state.
    std::string file_name;
    int autosave_minutes = 0;
    int autosave_countdown = 0;
    std::optional<PrinterInfo> printer;
    int last_undoable = 0;
    int render_mode = kRenderFrame;
    // The display unit and number format of lengths (from the settings).
    Units units;
    // View > Display Grid: the dotted grid over the head view.
    bool grid_shown = false;
    // Tools > Axis: the axis symbol in the head view's corner (off at start,
    // so pictures of a drawing show the drawing alone until it is asked for).
    bool axis_shown = false;
    // The gravity of the analyses; every start begins with the standard value.
    GravityVector gravity;
    bool auto_regenerate = true;
    int camera_lens = 0;
    // The shaded modes' lamp: with the view until the light tool places it.
    Light light;
    bool forces_shown = false;
    int hand_side = 0;  // 0 left, 1 right
    // The path being drawn for Walk on Path.
    WalkPath walk_path;
    // How far the hand range-of-motion grids reach (for as long as the program runs).
    RangeReach range_reach;
    // What Best Shade and Hidden Line paints work in, kept between paints.
    RenderMemory render_memory;
    CustomColors custom_colors{};
    std::vector<std::filesystem::path> recent_files;
    // Whether the drawing's file may not be written (shown in the title).
    bool read_only = false;
    // Whether this instance holds the autosave file.
    bool autosave_owned = false;
    // The views as a drawing file stores them, and how views are rebuilt
    // from a file that was opened (the view subsystem installs both).
    std::function<std::vector<StoredView>()> views_to_file;
    std::function<void(const std::vector<StoredView>&)> views_from_file;

    // Pictures by name (the program's own unless a test gives others),
    // drawn once; names already reported missing.
    std::function<std::optional<Bitmap>(const std::string&)> picture_source;
    std::map<std::string, Bitmap> picture_cache;
    std::set<std::string> pictures_reported_missing;
};

// The picture of the given name, or none (reported once with "Cannot load bitmap").
const Bitmap* app_picture(AppContext& app, const std::string& name);

}  // namespace fg
