// Every palette button has a name and a line of help; a button that does
// what a menu command does says what that command's help says.

#include <gtest/gtest.h>

#include <set>

#include "resources/strings/palette_tips.h"
#include "resources/strings/string_table.h"

namespace fg {
namespace {

TEST(PaletteTips, EveryButtonHasItsOwnNameAndAHelpLine) {
    std::set<std::string_view> names;
    for (int number = kPaletteFirstButton; number <= kPaletteLastButton; ++number) {
        SCOPED_TRACE(number);
        const PaletteButton button = palette_button_of(number);
        const PaletteButtonText& b = palette_button_text(button);
        EXPECT_EQ(b.button, button);
        EXPECT_FALSE(b.name.empty());
        EXPECT_TRUE(names.insert(b.name).second) << "named twice: " << b.name;
        const std::string help = palette_button_help(button);
        EXPECT_FALSE(help.empty());
        EXPECT_LE(help.size(), 131u);  // fits the status line too
        if (b.command) {
            EXPECT_EQ(help, string_table_find(*b.command).value_or("")) << command_number(*b.command);
        }
        EXPECT_EQ(palette_button_tooltip(button), std::string(b.name) + "\n" + help);
    }
    EXPECT_EQ(names.size(), std::size_t(kPaletteButtonCount));
}

TEST(PaletteTips, NumbersThatAreNoButtonHaveNoText) {
    for (int number : {0, 100, 143, 4029}) {
        EXPECT_TRUE(palette_button_name(palette_button_of(number)).empty()) << number;
        EXPECT_TRUE(palette_button_tooltip(palette_button_of(number)).empty()) << number;
    }
}

}  // namespace
}  // namespace fg
