#pragma once
// The main window's life: start-up, the reset of the drawing, layout,
// closing, the autosave countdown, dropped files and menu help.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/types.h"

namespace fg {

struct AppContext;

// Wires the window and child windows to the shell and runs the start-up
// sequence; command_file names a drawing to open (may be empty).
void shell_start(AppContext& app, const std::string& command_file);
// The close request (title-bar close and Exit): asks to save, shows the
// closing picture and ends the program. False when the user stays.
bool shell_close(AppContext& app);

// Lays the palette, the view window and the status line out in the client area.
void shell_layout(AppContext& app, int client_width, int client_height);
// The status line's height: two dialog base units and 2 pixels.
int shell_status_height(const AppContext& app);

// The state of a fresh drawing (start-up and New).
void drawing_reset(AppContext& app);
// New: after the save question, a fresh drawing. False when cancelled.
bool drawing_new(AppContext& app);

// One tick of the autosave timer (every minute).
void shell_autosave_tick(AppContext& app);
void shell_files_dropped(AppContext& app, const std::vector<std::filesystem::path>& files, ScreenPoint at,
                         bool in_client);
void shell_menu_hover(AppContext& app, int command);

// The recent-file items at the end of the File menu.
void recent_menu_build(AppContext& app);
void recent_menu_remove(AppContext& app);
// The text of a recent-file item: "&n path", long paths shortened in the middle.
std::string recent_menu_text(int number, const std::string& path);

}  // namespace fg
