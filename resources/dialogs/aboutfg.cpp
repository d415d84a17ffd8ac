#include "resources/dialogs/program_dialogs.h"

namespace fg {

// The About box: the window icon and the About picture in two bitmap
// buttons, the program's name, version and purpose, and OK.
DialogTemplate dialog_ABOUTFG() {
    DialogTemplate d;
    d.name = "ABOUTFG";
    d.caption = "About FigurantoPRO";
    d.rect = {40, 30, 230, 96};
    d.controls = {
        {ControlKind::BitmapButton, 110, "FGWIN", {8, 8, 24, 24}, 0, 0},
        {ControlKind::Static, -1, "FigurantoPRO", {40, 8, 84, 8}, 0, 0},
        {ControlKind::Static, -1, "Version 1.0 for Linux", {40, 20, 84, 8}, 0, 0},
        {ControlKind::Static, -1, "3-D human figures for ergonomic design", {40, 32, 84, 24}, 0, 0},
        {ControlKind::BitmapButton, 111, "DEVERI", {128, 8, 96, 64}, 0, 0},
        {ControlKind::DefaultPushButton, 1, "OK", {90, 76, 50, 14}, kControlGroupStart | kControlTabStop, 0},
    };
    return d;
}

}  // namespace fg
