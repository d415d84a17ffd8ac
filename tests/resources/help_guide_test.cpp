// The program guide among the help pages describes the program as it is:
// every menu path it names is in the menu, and it names the file type the
// program writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/menu_paths.h"
#include "resources/menus/generic_menu.h"

namespace fg {
namespace {

std::string guide_text() {
    std::ifstream in(std::filesystem::path(FIGURANTO_HELP_SOURCE_DIR) / "ZERUV7.html");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HelpGuide, EveryMenuPathItNamesIsInTheMenu) {
    const std::string html = guide_text();
    ASSERT_NE(html.find("</html>"), std::string::npos);
    const std::vector<std::string> paths = test::menu_paths_in(html, " &gt; ");
    EXPECT_GT(paths.size(), 10u);
    for (const std::string& path : paths) EXPECT_TRUE(test::menu_path_exists(generic_menu(), path, " &gt; ")) << path;
}

TEST(HelpGuide, FindsAPathThatIsNotInTheMenu) {
    // The check itself: a made-up item and an item under the wrong popup fail.
    EXPECT_TRUE(test::menu_path_exists(generic_menu(), "People > Pose > Whole", " > "));
    EXPECT_FALSE(test::menu_path_exists(generic_menu(), "People > Add Figure", " > "));
    EXPECT_FALSE(test::menu_path_exists(generic_menu(), "Edit > Select All", " > "));
    EXPECT_EQ(test::menu_paths_in("as People > Add Figure does", " > "),
              std::vector<std::string>{"People > Add Figure"});
}

TEST(HelpGuide, SaysDrawingsAreSavedAsFgp) {
    const std::string html = guide_text();
    EXPECT_NE(html.find("saved as <code>.fgp</code>"), std::string::npos);
    EXPECT_EQ(html.find("saved as <code>.fgw</code>"), std::string::npos);
}

}  // namespace
}  // namespace fg
