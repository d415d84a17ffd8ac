// The manual page of figuranto-cli against the tables --help prints: every
// subcommand and option is in it, its examples are command lines the tool
// accepts, and text that roff would read as its own control is escaped.

#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/cli_man.h"

namespace fg {
namespace {

std::string cli_page() {
    std::ostringstream out;
    cli_write_man_page(out, "FigurantoPRO 0.1.0");
    return out.str();
}

TEST(ManPage, HasEverySubcommandWithEveryOption) {
    const std::string page = cli_page();
    ASSERT_FALSE(cli_commands().empty());
    for (const CliCommand* c : cli_commands()) {
        SCOPED_TRACE(std::string(c->name));
        const std::size_t heading = page.find("\n.SS " + std::string(c->name) + "\n");
        ASSERT_NE(heading, std::string::npos);
        // The options sit under their own subcommand's heading, before the next one.
        const std::size_t end = std::min(page.find("\n.SS ", heading + 1), page.find("\n.SH ", heading + 1));
        const std::string section = page.substr(heading, end - heading);
        // The summary, begun with a capital as a sentence.
        EXPECT_NE(section.find(cli_man_escape(c->summary.substr(1))), std::string::npos);
        for (const CliOption& o : c->options)
            EXPECT_NE(section.find("\\fB" + cli_man_escape(o.name) + "\\fR"), std::string::npos) << o.name;
    }
    for (const CliExitCode& e : kCliExitCodes)
        EXPECT_NE(page.find(".B " + std::to_string(e.code) + "\n" + cli_man_escape(e.meaning)), std::string::npos);
}

TEST(ManPage, ExamplesAreCommandLinesTheToolAccepts) {
    const std::string page = cli_page();
    ASSERT_FALSE(cli_man_examples().empty());
    for (const CliManExample& e : cli_man_examples()) {
        ASSERT_FALSE(e.words.empty());
        const std::string line = [&] {
            std::string s(kCliName);
            for (std::string_view w : e.words) s += " " + cli_man_escape(w);
            return s;
        }();
        SCOPED_TRACE(line);
        EXPECT_NE(page.find(line), std::string::npos);
        const CliCommand* command = cli_command_find(e.words[0]);
        ASSERT_NE(command, nullptr);
        const std::vector<std::string> rest(e.words.begin() + 1, e.words.end());
        CliArgs args;
        std::string error;
        EXPECT_TRUE(cli_parse(rest, command->options, command->positional_count, args, error)) << error;
    }
}

TEST(ManPage, EscapesWhatRoffWouldRead) {
    struct Case {
        std::string_view text, escaped;
    };
    const Case cases[] = {
        {"--out FILE", "\\-\\-out FILE"},
        {"C:\\path", "C:\\epath"},
        {".fgp files", "\\&.fgp files"},
        {"'quoted' text", "\\&'quoted' text"},
        {"first\n.second\n'third", "first\n\\&.second\n\\&'third"},
        {"a.b 'c'", "a.b 'c'"},
    };
    for (const Case& c : cases) EXPECT_EQ(cli_man_escape(c.text), c.escaped) << c.text;
}

// No text line of either page begins with a character roff takes as a
// request, and every request is one the man macros know.
TEST(ManPage, EveryLineIsTextOrAKnownRequest) {
    std::ostringstream program;
    program_write_man_page(program, "FigurantoPRO 0.1.0");
    const std::string known[] = {".TH", ".SH", ".SS", ".PP", ".TP", ".B", ".BR",
                                 ".I",  ".br", ".nf", ".fi", ".RS", ".RE"};
    for (const std::string& page : {cli_page(), program.str()}) {
        std::istringstream lines(page);
        std::string line;
        int count = 0;
        while (std::getline(lines, line)) {
            ++count;
            if (line.empty() || (line[0] != '.' && line[0] != '\'')) continue;
            const std::string request = line.substr(0, line.find(' '));
            EXPECT_NE(std::find(std::begin(known), std::end(known), request), std::end(known)) << line;
        }
        EXPECT_GT(count, 20);
    }
}

}  // namespace
}  // namespace fg
