#pragma once
// The program's string table: the status-line help of every menu command
// (keyed by its command number) and the prompts of the mouse tools (keyed
// by prompt number), plus the fixed resource-failure texts.

#include <optional>
#include <string_view>

#include "resources/menus/command_ids.h"
#include "resources/strings/prompt_ids.h"

namespace fg {

// The fixed texts of resource failures, shown with the resource's name after them.
enum class FixedText : int {
    CannotRun = 8000,
    CannotCreateDialog = 8001,
    CannotLoadMenu = 8002,
    CannotLoadIcon = 8003,
    CannotLoadBitmap = 8004,
};

// The text under the number, or none when the table has no such entry.
std::optional<std::string_view> string_table_find(int id);
inline std::optional<std::string_view> string_table_find(Command c) { return string_table_find(command_number(c)); }
inline std::optional<std::string_view> string_table_find(Prompt p) { return string_table_find(prompt_number(p)); }
inline std::optional<std::string_view> string_table_find(FixedText f) { return string_table_find(static_cast<int>(f)); }

}  // namespace fg
