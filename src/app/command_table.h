#pragma once
// The command table: what each command of the menu and the keys does. A
// command with no row is one whose subsystem is not built yet; choosing it
// says so. Building a command is adding its row.

#include <span>

#include "resources/menus/command_ids.h"

namespace fg {

struct AppContext;

using CommandHandler = void (*)(AppContext& app, Command command);

struct CommandRow {
    Command command;
    CommandHandler run;
};

std::span<const CommandRow> command_table();
// The command's row, or none when it is not built yet.
const CommandRow* command_row(Command command);

}  // namespace fg
