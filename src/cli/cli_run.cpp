/*
 * Takes the words of the command line to a subcommand and returns its exit code, and prints the
 * help and error messages that subcommands share. cli_run looks up the first word, parses the rest
 * against that command's option table, and then prints the command's help or calls its run
 * function. The help is built from the same table the parser gets, so a new option needs one entry
 * for both. Help that was asked for goes to io.out; errors go to io.err.
 */
#include <algorithm>
#include <string>

#include "cli/cli_command.h"

namespace fg {

namespace {

constexpr std::string_view kDataDirRule =
    "Data files are read from FIGURANTO_DATA_DIR, else from data/ beside the program,\n"
    "else from share/figuranto beside its bin directory.\n";

}  // namespace

int cli_fail(CliIo& io, std::string_view message) {
    io.err << kCliName << ": " << message << '\n';
    return kExitFailure;
}

int cli_usage_error(CliIo& io, const CliCommand& command, std::string_view message) {
    io.err << kCliName << ' ' << command.name << ": " << message << '\n'
           << "Try '" << kCliName << ' ' << command.name << " --help'.\n";
    return kExitUsage;
}

void cli_print_help(std::ostream& out) {
    out << "Usage: " << kCliName << " COMMAND [OPTIONS]\n" << kCliSummary << "\n\nCommands:\n";
    for (const CliCommand* c : cli_commands()) {
        std::string name(c->name);
        // Pads the name to ten columns so the summaries line up: "pose" gets six spaces. Names
        // should stay below ten characters, as longer ones are cut.
        name.resize(10, ' ');
        out << "  " << name << c->summary << '\n';
    }
    out << "\nRun '" << kCliName << " COMMAND --help' for the options of one command.\n" << kDataDirRule;
    out << "Exit codes:";
    const std::span<const CliExitCode> codes = kCliExitCodes;
    // The last entry ends the sentence with a full stop and a line break, the others with a comma.
    for (std::size_t i = 0; i < codes.size(); ++i)
        out << ' ' << codes[i].code << ' ' << codes[i].meaning << (i + 1 < codes.size() ? "," : ".\n");
}

void cli_print_command_help(std::ostream& out, const CliCommand& command) {
    out << "Usage: " << kCliName << ' ' << command.name << ' ' << command.synopsis << "\n\n"
        << command.description << "\n\nOptions:\n";
    // Starts at the length of --help, which is printed last but is not in the option table.
    std::size_t width = 6;  // "--help"
    auto label = [](const CliOption& o) {
        return std::string(o.name) + (o.value_name.empty() ? "" : " " + std::string(o.value_name));
    };
    for (const CliOption& o : command.options) width = std::max(width, label(o).size());
    auto line = [&](const std::string& text, std::string_view help) {
        std::string padded = text;
        padded.resize(width + 2, ' ');
        out << "  " << padded << help << '\n';
    };
    for (const CliOption& o : command.options) line(label(o), std::string(o.help) + (o.required ? " (required)" : ""));
    line("--help", "show this help and exit");
}

int cli_run(std::span<const std::string> words, CliIo& io) {
    // No command at all prints the same help as --help does, but as an error.
    if (words.empty()) {
        cli_print_help(io.err);
        return kExitUsage;
    }
    const std::string& first = words[0];
    if (first == "--help" || first == "-h" || first == "help") {
        cli_print_help(io.out);
        return kExitOk;
    }
    const CliCommand* command = cli_command_find(first);
    if (!command) {
        io.err << kCliName << ": unknown command '" << first << "'\n"
               << "Try '" << kCliName << " --help'.\n";
        return kExitUsage;
    }
    CliArgs args;
    std::string error;
    if (!cli_parse(words.subspan(1), command->options, command->positional_count, args, error))
        return cli_usage_error(io, *command, error);
    // Handled here, so a run function is not called when help was requested.
    if (args.help) {
        cli_print_command_help(io.out, *command);
        return kExitOk;
    }
    return command->run(*command, args, io);
}

}  // namespace fg
