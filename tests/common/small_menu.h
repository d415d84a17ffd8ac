#pragma once
// A small menu in the shape of the program's, for the menu model's tests and
// the Qt binding's: a File menu with recent-file slots to come before Exit,
// a View menu with a Shade popup.

#include "platform/menu.h"

namespace fg::test {

inline MenuState small_menu() {
    MenuState m;
    m.bar = {
        menu_popup("&File", {menu_command(10, "&New\tCtrl+N"), menu_command(11, "&Open..."), menu_separator(),
                             menu_command(19, "E&xit")}),
        menu_popup("&View", {menu_command(20, "&Window"),
                             menu_popup("&Shade", {menu_command(21, "&Frame"), menu_command(22, "&Quick")})}),
    };
    return m;
}

}  // namespace fg::test
