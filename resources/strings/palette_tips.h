#pragma once
// What the tool palette's 42 buttons (101-142) are called and what each
// does, for their tooltips and for messages about them. A button that does
// what a menu command does shares that command's line of help in the
// string table; the others have their own.

#include <optional>
#include <string>
#include <string_view>

#include "resources/menus/command_ids.h"
#include "resources/menus/palette_buttons.h"

namespace fg {

struct PaletteButtonText {
    PaletteButton button = PaletteButton::None;
    std::string_view name;           // as the help pages name it: "Zoom", "Front View"
    std::optional<Command> command;  // the menu command whose help line it shares
    std::string_view help;           // its own line of help when it shares none
};

// The button's entry; one for PaletteButton::None when it is no button.
const PaletteButtonText& palette_button_text(PaletteButton button);
// The button's name; empty for no button.
std::string_view palette_button_name(PaletteButton button);
// The button's line of help; empty for no button.
std::string palette_button_help(PaletteButton button);
// Name and help on two lines, as the tooltip shows them.
std::string palette_button_tooltip(PaletteButton button);

}  // namespace fg
