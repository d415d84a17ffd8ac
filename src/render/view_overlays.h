#pragma once
// What a paint draws over the objects of a view: the dotted grid, the
// outline of the stage and the floor grid.

#include "platform/canvas.h"
#include "view/view.h"

namespace fg {

// The least distance, in pixels, between two dots of the grid.
inline constexpr int kGridLeastPixels = 4;

// Draws the grid in black dots; false, drawing nothing, when its step
// would come closer than kGridLeastPixels on the screen.
// The grid lies in the view's plane: a dotted line every whole display
// unit across and down, its dots one grid step apart.
bool grid_draw(const View& view, Canvas& canvas, double unit_inches, double step_inches, float work_depth);

// The stage: the box x in [-width/2, width/2], y in [0, height], z in
// [-depth/2, depth/2], all twelve edges in red.
void stage_draw(const View& view, Canvas& canvas, float height, float width, float depth);

// The floor grid shown while the floor lock is on: 16 x 16 squares on the
// floor (y = 0) over a square of side 2 x extent about (centre_x, centre_z).
void floor_grid_draw(const View& view, Canvas& canvas, float centre_x, float centre_z, float extent, Rgb colour);

}  // namespace fg
