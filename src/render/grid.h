#pragma once
// The dotted grid drawn over a view: in the view's plane, a dotted line
// every whole display unit across and down, its dots one grid step apart.

#include "platform/canvas.h"
#include "view/view.h"

namespace fg {

// The least distance, in pixels, between two dots of the grid.
inline constexpr int kGridLeastPixels = 4;

// Draws the grid in black dots; false, drawing nothing, when its step
// would come closer than kGridLeastPixels on the screen.
bool grid_draw(const View& view, Canvas& canvas, double unit_inches, double step_inches, float work_depth);

}  // namespace fg
