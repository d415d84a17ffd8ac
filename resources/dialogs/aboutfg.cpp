#include "resources/dialogs/program_dialogs.h"

namespace fg {

// The About box: the window icon and the About picture in two bitmap
// buttons, the program's name, version and purpose, and OK.
DialogTemplate dialog_aboutfg() {
    DialogTemplate d;
    d.name = "ABOUTFG";
    d.caption = "About FigurantoPRO";
    // The bitmap buttons are sized to their pictures at the usual base units
    // (6 x 13 pixels): 32 x 32 for the icon, 160 x 100 for the About picture.
    d.rect = {40, 30, 240, 112};
    d.controls = {
        {ControlKind::BitmapButton, 110, "FGWIN", {8, 8, 24, 22}, 0, 0},
        {ControlKind::Static, -1, "FigurantoPRO", {38, 10, 80, 8}, 0, 0},
        {ControlKind::Static, -1, "Version 1.0 for Linux", {38, 22, 84, 8}, 0, 0},
        {ControlKind::BitmapButton, 111, "DEVERI", {125, 8, 107, 62}, 0, 0},
        {ControlKind::Static, -1, "3-D human figures for ergonomic design", {8, 76, 224, 8}, 0, 0},
        {ControlKind::DefaultPushButton, 1, "OK", {95, 92, 50, 14}, kControlGroupStart | kControlTabStop, 0},
    };
    return d;
}

}  // namespace fg
