#pragma once
// The shell's hand and limb commands: hand postures (People > Pose > Hand),
// finger moves (People > Move > Hand), the range-of-motion grids (People >
// Range, palette buttons 113-116) and the six overlay buttons kept in step
// with the current figure.

#include "figure/hand_posture.h"
#include "render/range_grid.h"

namespace fg {

struct AppContext;

// Which hands a hand posture command poses.
enum class HandChoice { Left, Right, Both };

// The hand posture dialog, then the chosen grip on the hand(s) of every
// selected figure (the right hand before the left).
void hand_posture_command(AppContext& app, HandChoice hands);

// The finger dialogs: the whole hand or one phalanx of a finger of the
// current figure becomes the piece People > Move hands to the Rotate tool.
void finger_move_command(AppContext& app, HandSide side);

// After a grid button changed its pressed state: each selected figure gets
// or loses that grid (the hand grids ask for the reach first).
void range_grid_toggle(AppContext& app, RangeLimb limb);

// The "Functional Reach" dialog over the program's reach setting; true on OK.
bool reach_dialog(AppContext& app);

// Presses the overlay buttons (vision cones and grids) whose bits the
// current figure has set and releases the others; false with no current
// figure or none set.
bool overlay_buttons_sync(AppContext& app);

}  // namespace fg
