#pragma once
// Template parts shared by the body dialogs (body_dialogs.cpp) and the
// posing dialogs (posing_dialogs.cpp).

#include <vector>

#include "platform/dialog_template.h"
#include "resources/dialogs/body_dialog_ids.h"

namespace fg {

// The body drawing of CUSTOM and RANGE: one button per piece 0-15 (control
// kIdPieceButtonFirst + piece), two columns of 66 x 12 units. A button's
// text names the part in its first nine characters and the side after them
// ("Upper Arm L.").
void body_piece_buttons_add(std::vector<ControlTemplate>& out, int x, int y);
// The text of piece's button (pieces 0-15), also used to label table rows.
const char* body_piece_button_text(int piece);

// The figure description of the information dialogs: sex, population,
// percentile and age (kIdSizeInfoSex ... kIdSizeInfoAge), one below the
// other from (x, y), 114 units wide.
void figure_description_add(std::vector<ControlTemplate>& out, int x, int y);

}  // namespace fg
