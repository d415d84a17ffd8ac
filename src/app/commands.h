#pragma once
// Command dispatch: every menu item, accelerator and palette button ends
// here, and the current tool is started and prompted from here.

#include <string>

#include "drawing/object_record.h"
#include "resources/menus/command_ids.h"
#include "resources/menus/palette_buttons.h"

namespace fg {

struct AppContext;

// Runs the command; false when the program has no such command (nothing
// happens then). A command the menu or the keys offer whose row in the
// command table has no handler says that it is not available yet.
bool dispatch_command(AppContext& app, Command command);

// A click on a palette button: its pressed state by its group's rules, then its action.
void palette_click(AppContext& app, PaletteButton button);
// Presses Rotate and starts the Rotate tool on the pieces People > Move
// selected, though the button itself refuses a click until the tool is built.
void rotate_tool_start(AppContext& app);
// The button's action alone.
void palette_act(AppContext& app, PaletteButton button);
// Sets a button's pressed state without the group rules and repaints it.
void palette_show_pressed(AppContext& app, PaletteButton button, bool pressed);

// The select tool, taking records of one type (Any for every type); it
// returns to the tool that was current when it is done.
void select_by_type(AppContext& app, ObjectType filter);
// The transform tool of the kind.
void start_transform(AppContext& app, int kind);

// Ends what the current tool was doing and starts `kind` at step 0.
void tool_start(AppContext& app, int kind);
// Writes the current tool's prompt into the status line.
void tool_show_prompt(AppContext& app);

// The first line of the status line (padded so it covers the old text).
void status_set(AppContext& app, const std::string& text);
void status_write(AppContext& app, const std::string& text, int mode);

// Greys and enables the menu items that follow the selection and the drawing.
void menu_states_update(AppContext& app);

// While the head view looks through a camera or a figure's eyes, the
// commands that draw or edit make no sense: grey them by position (every
// Edit item but Undo, the first five View items, all of People, Drawing
// and Tools); unlocking enables them and then re-applies the usual states.
void look_at_lock(AppContext& app, bool lock);

}  // namespace fg
