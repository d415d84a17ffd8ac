#pragma once
// The program's string table: the status-line help of every menu command
// (keyed by its command number) and the prompts of the mouse tools (keyed
// by prompt number), plus the fixed resource-failure texts.

#include <optional>
#include <string_view>

namespace fg {

// The text under the number, or none when the table has no such entry.
std::optional<std::string_view> string_table_find(int id);

}  // namespace fg
