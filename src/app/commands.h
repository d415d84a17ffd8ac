#pragma once
// Command dispatch: every menu item, accelerator and palette button ends
// here, and the current tool is started and prompted from here.

#include <string>

namespace fg {

struct AppContext;

// Command numbers the shell itself refers to.
enum Command : int {
    kCmdNew = 4000,
    kCmdOpen = 4001,
    kCmdSave = 4003,
    kCmdPrint = 4006,
    kCmdExit = 4012,
    kCmdUndo = 4013,
    kCmdReshape = 4020,
    kCmdCut = 4021,
    kCmdCopy = 4022,
    kCmdPaste = 4023,
    kCmdGroup = 4024,
    kCmdUngroup = 4025,
    kCmdChangeColor = 4026,
    kCmdReposition = 4027,
    kCmdRotate = 4029,
    kCmdScale = 4030,
    kCmdErase = 4035,
    kCmdShadeFirst = 4041,
    kCmdExtrude = 4096,
    kCmdLathe = 4097,
    kCmdSelectNone = 4131,
    kCmdSelectAll = 4132,
    kCmdWindowSelect = 4017,
    kCmdShowForces = 4141,
    kCmdRecentFirst = 4301,
    kCmdRecentLast = 4304,
    kCmdRecentSeparator = 4300,
    kCmdStepUp = 9004,
    kCmdStepDown = 9005,
    kCmdEscape = 9006,
    kCmdManualEntry = 9021,
    kCmdTab = 9022,
};

// Runs the command; false when the number is unknown (nothing happens then).
bool dispatch_command(AppContext& app, int id);

// A click on a palette button: its pressed state by its group's rules, then its action.
void palette_click(AppContext& app, int button);
// The button's action alone.
void palette_act(AppContext& app, int button);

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
