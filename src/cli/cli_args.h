#pragma once
// Command lines of figuranto-cli. Every subcommand lists its options in a
// table; cli_parse checks a command line against that table, and the value
// readers below turn the texts into numbers, points and choices. Numbers are
// read in the C locale whatever the environment says.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geometry/vec3.h"

namespace fg {

struct CliOption {
    std::string_view name;        // "--sex"
    std::string_view value_name;  // "m|f"; empty for a switch that takes no value
    std::string_view help;
    bool required = false;
    bool repeatable = false;  // may be given more than once; read with values()
};

struct CliArgs {
    std::vector<std::string> positional;
    // Options in command-line order; a switch has an empty value.
    std::vector<std::pair<std::string, std::string>> options;
    bool help = false;

    bool has(std::string_view name) const;
    // The option's value; empty when the option is absent.
    std::string_view value(std::string_view name) const;
    // Every value of a repeatable option, in command-line order.
    std::vector<std::string_view> values(std::string_view name) const;
};

// Parses the words after the subcommand's name. "--name value" and
// "--name=value" are both accepted; "--" ends the options. `--help` anywhere
// sets `help` and skips every other check. On a usage fault returns false
// with `error` saying what is wrong.
bool cli_parse(std::span<const std::string> words, std::span<const CliOption> options, int positional_count,
               CliArgs& out, std::string& error);

// A finite decimal number, all of the text.
std::optional<double> cli_read_number(std::string_view text);
// A whole number, all of the text.
std::optional<int> cli_read_int(std::string_view text);
// Three numbers separated by commas: "X,Y,Z".
std::optional<Vec3> cli_read_point(std::string_view text);
// Numbers separated by commas, exactly `count` of them.
std::optional<std::vector<double>> cli_read_numbers(std::string_view text, std::size_t count);
// "WxH" with both sides from 1 to max_side.
std::optional<std::pair<int, int>> cli_read_size(std::string_view text, int max_side);
// The index of text among the choices, compared exactly.
std::optional<int> cli_read_choice(std::string_view text, std::span<const std::string_view> choices);

}  // namespace fg
