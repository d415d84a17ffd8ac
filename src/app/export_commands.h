#pragma once
// Save As for the types beyond the drawing: each family of writers adds its
// entry (options dialog, then the writer) to the table in export_commands.cpp.

#include <filesystem>

#include "base/save_as_type.h"

namespace fg {

struct AppContext;

// Asks the type's options and writes the file; false when cancelled or
// failed (the failure already told). A type without a writer says so.
bool export_run(AppContext& app, const SaveAsTypeRow& type, const std::filesystem::path& path);

}  // namespace fg
