// The table of subcommands. A new subcommand is one file defining its
// CliCommand and one line in each list below.
#include "cli/cli_command.h"

#include <array>

namespace fg {

extern const CliCommand kCliFigure;
extern const CliCommand kCliPose;
extern const CliCommand kCliInfo;
extern const CliCommand kCliRender;
extern const CliCommand kCliLift;
extern const CliCommand kCliLoads;
extern const CliCommand kCliBalance;
extern const CliCommand kCliSolid;
extern const CliCommand kCliShape;
extern const CliCommand kCliExtrude;
extern const CliCommand kCliLathe;
extern const CliCommand kCliText;
extern const CliCommand kCliDimension;
extern const CliCommand kCliExport;
extern const CliCommand kCliReach;
extern const CliCommand kCliWalk;
extern const CliCommand kCliImport;
extern const CliCommand kCliRecording;

namespace {

constexpr std::array<const CliCommand*, 18> kCommands = {
    &kCliFigure,  &kCliPose,    &kCliInfo,  &kCliRender, &kCliLift,  &kCliLoads,     &kCliBalance, &kCliSolid,
    &kCliShape,   &kCliExtrude, &kCliLathe, &kCliText,   &kCliDimension, &kCliReach, &kCliWalk,      &kCliRecording,
    &kCliExport,  &kCliImport,
};

}  // namespace

std::span<const CliCommand* const> cli_commands() { return kCommands; }

const CliCommand* cli_command_find(std::string_view name) {
    for (const CliCommand* c : kCommands)
        if (c->name == name) return c;
    return nullptr;
}

}  // namespace fg
