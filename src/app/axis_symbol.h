#pragma once
// The axis symbol: the world's X, Y and Z as three small handles in the
// lower left corner of the head view while Tools > Axis is checked. It is
// drawn in XOR after every paint of the head view; the transform tool's
// handles take its place while that tool is current.

#include <array>
#include <optional>

#include "app/app_context.h"

namespace fg {

// Where the symbol stands in a view: its centre and the ends of its three
// handles (world). None in a camera, human, none or look-at view.
std::optional<std::array<Vec3, 4>> axis_symbol_points(const View& view, float work_depth);

// Draws (or, drawn again, removes) the symbol in the head view: nothing
// unless it is shown and the view is the head view; nothing in a paint
// while the transform tool is current.
void axis_symbol_draw(AppContext& app, View& view, bool in_paint);

// Tools > Axis: flips the check mark and draws the symbol once.
void axis_symbol_toggle(AppContext& app);

// The current tool changes: the symbol leaves the screen as the transform
// tool starts and comes back when it ends.
void axis_symbol_tool_change(AppContext& app, int from_tool, int to_tool);

}  // namespace fg
