#pragma once
// The main window's menu and accelerator table ("GENERIC").

#include <string>
#include <string_view>
#include <utility>

#include "platform/menu.h"
#include "resources/menus/command_ids.h"

namespace fg {

// The menu bar as the program starts: items greyed and checked as a fresh
// drawing has them.
std::vector<MenuItem> generic_menu();
AcceleratorTable generic_accelerators();

// The menu by command name: the platform's menu keeps plain numbers.
inline MenuItem menu_command(Command c, std::string text) { return menu_command(command_number(c), std::move(text)); }
inline MenuItem menu_separator(Command c) { return menu_separator(command_number(c)); }
inline bool menu_find(const MenuState& m, Command c, MenuPath& path) { return menu_find(m, command_number(c), path); }
inline bool menu_enable(MenuState& m, Command c, bool enabled) { return menu_enable(m, command_number(c), enabled); }
inline bool menu_check(MenuState& m, Command c, bool checked) { return menu_check(m, command_number(c), checked); }
inline bool menu_set_text(MenuState& m, Command c, std::string_view text) {
    return menu_set_text(m, command_number(c), text);
}
inline bool menu_is_enabled(const MenuState& m, Command c) { return menu_is_enabled(m, command_number(c)); }
inline bool menu_is_checked(const MenuState& m, Command c) { return menu_is_checked(m, command_number(c)); }
inline bool menu_insert_before(MenuState& m, Command before, MenuItem item) {
    return menu_insert_before(m, command_number(before), std::move(item));
}
inline bool menu_remove(MenuState& m, Command c) { return menu_remove(m, command_number(c)); }

// Positions of the popups on the bar.
inline constexpr int kMenuFile = 0;
inline constexpr int kMenuEdit = 1;
inline constexpr int kMenuView = 2;
inline constexpr int kMenuPeople = 3;
inline constexpr int kMenuDrawing = 4;
inline constexpr int kMenuTools = 5;
inline constexpr int kMenuAnimation = 6;
inline constexpr int kMenuBiomechanics = 7;
inline constexpr int kMenuHelp = 8;

}  // namespace fg
