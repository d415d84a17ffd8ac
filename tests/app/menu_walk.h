#pragma once
// Walking every command of the menu as a user would, for the headless shell
// tests and the Qt main-window tests alike: the menu's commands depth first,
// and an Escape ready for each command that opens a dialog at once.

#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/menu.h"
#include "resources/menus/command_ids.h"

namespace fg::test {

inline void menu_commands_collect(const std::vector<MenuItem>& items, std::vector<Command>& out) {
    for (const MenuItem& i : items) {
        if (i.kind == MenuItemKind::Command) out.push_back(Command{i.id});
        menu_commands_collect(i.items, out);
    }
}

// Every command item of the menu, depth first.
inline std::vector<Command> menu_commands(const MenuState& menu) {
    std::vector<Command> out;
    menu_commands_collect(menu.bar, out);
    return out;
}

// The commands that open a modal dialog straight away.
inline bool command_opens_dialog(Command c) {
    for (Command d :
         {Command::Camera,       Command::About,          Command::ZoomFactor,      Command::SetUserView,
          Command::SetTwoView,   Command::SetFourView,    Command::AutoSave,        Command::SetGravity,
          Command::SnapDistance, Command::SelectBox,      Command::FacetsForCurves, Command::RegularPolySides,
          Command::ConeSides,    Command::SurfaceDensity, Command::Planes,          Command::SetUnits,
          Command::SetGrid,      Command::SetStage,       Command::Fonts,           Command::PoseWhole,
          Command::PoseHandLeft, Command::PoseHandRight,  Command::PoseHandsBoth,   Command::NewRecording,
          Command::PageSetup})
        if (c == d) return true;
    return false;
}

// Queues an Escape for the dialog the command opens, if it opens one.
inline void escape_its_dialog(HeadlessPlatform& headless, Command c) {
    if (command_opens_dialog(c)) headless.dialogs.push_script([](HeadlessDialog& d) { d.press_escape(); });
}

}  // namespace fg::test
