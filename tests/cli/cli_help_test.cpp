// The help of figuranto-cli sends the reader only to menu items the program
// has, and says which populations it reaches that the program's Body
// Selection dialog does not offer.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_command.h"
#include "common/menu_paths.h"
#include "figure/body_selection.h"
#include "resources/dialogs/body_dialog_ids.h"
#include "resources/dialogs/program_dialogs.h"
#include "resources/menus/generic_menu.h"

namespace fg {
namespace {

std::string help_of(const CliCommand& c) {
    std::ostringstream out;
    cli_print_command_help(out, c);
    return out.str();
}

TEST(CliHelp, NamesOnlyMenuPathsTheProgramHas) {
    std::ostringstream all;
    cli_print_help(all);
    for (const CliCommand* c : cli_commands()) all << help_of(*c);
    for (const std::string& path : test::menu_paths_in(all.str(), " > "))
        EXPECT_TRUE(test::menu_path_exists(generic_menu(), path, " > ")) << path;
}

// Whether the database radio buttons of Body Selection offer the population.
bool dialog_offers(const DialogTemplate& body_select, int population) {
    std::string name(population_name(population));
    while (!name.empty() && name.back() == '.') name.pop_back();
    for (const ControlTemplate& c : body_select.controls)
        if (c.id >= kIdDatabaseFirst && c.id <= kIdDatabaseLast && c.text.rfind(name, 0) == 0) return true;
    return false;
}

TEST(CliHelp, SaysWhichPopulationsOnlyItReaches) {
    DialogTemplateRegistry templates;
    ASSERT_TRUE(program_dialogs_add(templates));
    const DialogTemplate* body_select = dialog_template_find(templates, "BODYSELECT");
    ASSERT_NE(body_select, nullptr);
    const std::string help = help_of(*cli_command_find("figure"));
    const std::size_t only = help.find("reachable from figuranto-cli only");
    ASSERT_NE(only, std::string::npos);
    const std::string note = help.substr(help.rfind('.', only) + 1);
    int cli_only = 0;
    for (int population = 1; population <= kPopulationNasa; ++population) {
        const std::string named = std::string(population_name(population)) + " (" + std::to_string(population) + ")";
        SCOPED_TRACE(named);
        ASSERT_FALSE(population_name(population).empty());
        const bool offered = dialog_offers(*body_select, population);
        EXPECT_EQ(note.find(named) == std::string::npos, offered);
        cli_only += offered ? 0 : 1;
    }
    EXPECT_EQ(cli_only, 2);
}

}  // namespace
}  // namespace fg
