#pragma once
// What the analysis subcommands (loads, balance) share: finding the figure
// they analyse and writing SI vectors.

#include <optional>
#include <string>
#include <vector>

#include "biomech/body_geometry.h"
#include "cli/cli_command.h"
#include "cli/json_writer.h"
#include "drawing/drawing.h"

namespace fg {

// The figure --figure names, or the drawing's first figure without it.
// None after reporting why (exit code in `exit_code`).
ObjectRecord* cli_analysed_figure(const CliCommand& self, const CliArgs& args, CliIo& io, Drawing& drawing,
                                  const std::string& file, int& exit_code);

// A load of the command line: "PIECE:FX,FY,FZ[@X,Y,Z]", the piece by its
// name (RPALM, CHEST...; a finger is taken as its palm), the force in N on
// the drawing's axes, the point in m (default: the piece's centre of mass).
struct CliLoad {
    int piece = 0;
    SiVector force;
    std::optional<SiVector> at;
};
std::optional<CliLoad> cli_read_load(std::string_view text);

// Adds the loads to the figure's set in the drawing read (never written
// back): they join the loads the drawing holds.
void cli_loads_apply(Drawing& drawing, ObjectRecord& figure, const BodyGeometry& body,
                     const std::vector<CliLoad>& loads);

void json_si_vector(JsonWriter& j, const SiVector& v, int decimals = 4);
std::string cli_si_vector_text(const SiVector& v, int decimals);

}  // namespace fg
