#pragma once
// People > Move: a body piece (or a pair of limbs) of the current figure
// becomes the selection and the Rotate tool starts on it.

#include "resources/menus/command_ids.h"

namespace fg {

struct AppContext;

// The piece's selection for moving: mode 1 the first piece (the selection is
// cleared first), 2 the second of a pair moving the same way, 0 the second
// of a pair moving in opposite ways.
void figure_select_piece_for_move(AppContext& app, int piece, int mode);
// The Move command: its piece or pair of the current figure is selected and
// the Rotate tool starts (nothing happens without a current figure).
void move_command(AppContext& app, Command command);
// When the Rotate tool starts with the link button LimbsSame or
// LimbsOpposite pressed and the last selected record is a limb segment,
// the selection becomes that limb's right and left pieces and the opposite
// flag follows the button. Anything else leaves the selection alone.
void select_linked_pair(AppContext& app);

}  // namespace fg
