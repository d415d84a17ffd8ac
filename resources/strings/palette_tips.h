#pragma once
// What the tool palette's 42 buttons (101-142) are called and what each
// does, for their tooltips and for messages about them. A button that does
// what a menu command does shares that command's line of help in the
// string table; the others have their own.

#include <string>
#include <string_view>

namespace fg {

struct PaletteButtonText {
    int button = 0;
    std::string_view name;  // as the help pages name it: "Zoom", "Front View"
    int command = 0;        // the menu command whose help line it shares, or 0
    std::string_view help;  // its own line of help when it shares none
};

// The button's entry; one with button 0 for a number that is no button.
const PaletteButtonText& palette_button_text(int button);
// The button's name; empty for a number that is no button.
std::string_view palette_button_name(int button);
// The button's line of help; empty for a number that is no button.
std::string palette_button_help(int button);
// Name and help on two lines, as the tooltip shows them.
std::string palette_button_tooltip(int button);

}  // namespace fg
