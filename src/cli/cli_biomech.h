#pragma once
// What the analysis subcommands (loads, balance) share: finding the figure
// they analyse and writing SI vectors.

#include <string>

#include "biomech/si_vector.h"
#include "cli/cli_command.h"
#include "cli/json_writer.h"
#include "drawing/drawing.h"

namespace fg {

// The figure --figure names, or the drawing's first figure without it.
// None after reporting why (exit code in `exit_code`).
ObjectRecord* cli_analysed_figure(const CliCommand& self, const CliArgs& args, CliIo& io, Drawing& drawing,
                                  const std::string& file, int& exit_code);

void json_si_vector(JsonWriter& j, const SiVector& v, int decimals = 4);
std::string cli_si_vector_text(const SiVector& v, int decimals);

}  // namespace fg
