#pragma once
// The subcommands of figuranto-cli and what they run with. Each subcommand
// is one file defining a CliCommand; cli_commands.cpp lists them, so adding
// one is a new file and a line in that table.

#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "cli/cli_args.h"

namespace fg {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the work failed: an unreadable file, a figure that is not there
inline constexpr int kExitUsage = 2;    // the command line is wrong

inline constexpr std::string_view kCliName = "figuranto-cli";
inline constexpr std::string_view kCliSummary =
    "Builds, poses, lists and renders FigurantoPRO drawings without a display.";

// The exit codes with what each means, for --help and the manual page.
struct CliExitCode {
    int code;
    std::string_view meaning;
};
inline constexpr CliExitCode kCliExitCodes[] = {
    {kExitOk, "done"},
    {kExitFailure, "the work failed (e.g. an unreadable file)"},
    {kExitUsage, "a wrong command line"},
};

// Where a subcommand writes and finds its data; main passes the standard
// streams, tests pass string streams.
struct CliIo {
    std::ostream& out;
    std::ostream& err;
    std::filesystem::path data_dir;
};

struct CliCommand {
    std::string_view name;
    std::string_view synopsis;     // what follows the name in the usage line
    std::string_view summary;      // one line for the list of subcommands
    std::string_view description;  // the paragraph of its --help
    std::span<const CliOption> options;
    int positional_count = 0;  // drawing files named before the options
    int (*run)(const CliCommand& self, const CliArgs& args, CliIo& io) = nullptr;
};

// Every subcommand, in the order --help lists them.
std::span<const CliCommand* const> cli_commands();
const CliCommand* cli_command_find(std::string_view name);

// Runs a command line without the program's name: exit code 0, 1 or 2.
int cli_run(std::span<const std::string> words, CliIo& io);

void cli_print_help(std::ostream& out);
void cli_print_command_help(std::ostream& out, const CliCommand& command);

// "figuranto-cli: message" on the error stream; returns 1.
int cli_fail(CliIo& io, std::string_view message);
// "figuranto-cli NAME: message" and a pointer to --help; returns 2.
int cli_usage_error(CliIo& io, const CliCommand& command, std::string_view message);

}  // namespace fg
