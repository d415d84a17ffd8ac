#pragma once
// figuranto-cli export: one subcommand for every file type Save As writes.
// Each writer's family adds its runner to the table in cli_export.cpp.

#include "base/save_as_type.h"
#include "cli/cli_command.h"

namespace fg {

// Runs one format: the drawing is args.positional[0], the output --out.
// Usage faults go through cli_usage_error (2), failed work through cli_fail (1).
using CliExportRun = int (*)(const CliCommand& self, const CliArgs& args, CliIo& io, const SaveAsTypeRow& type);

}  // namespace fg
