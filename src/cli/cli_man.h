#pragma once
// The manual pages (roff with the man macros) of figuranto-cli and of the
// program. The figuranto-cli page is written from the same tables --help
// prints (subcommands, their options, the exit codes), so the two cannot
// say different things; the build makes both pages with tools/mangen.

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace fg {

// One example of the EXAMPLES section: what it does and its words after
// "figuranto-cli", the subcommand first.
struct CliManExample {
    std::string_view purpose;
    std::span<const std::string_view> words;
};
std::span<const CliManExample> cli_man_examples();

// `version` goes in the page's footer ("FigurantoPRO 0.1.0").
void cli_write_man_page(std::ostream& out, std::string_view version);
void program_write_man_page(std::ostream& out, std::string_view version);

// The text with roff's special characters escaped: backslashes, hyphens
// (so options copy and search as ASCII) and a line that would start with a
// control character.
std::string cli_man_escape(std::string_view text);

}  // namespace fg
