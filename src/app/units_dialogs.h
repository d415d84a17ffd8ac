#pragma once
// Tools > Set Units, Set Grid and Set Stage, and the coordinate readout of
// the status line's second line, which shows lengths in those units.

#include <string>

#include "platform/types.h"

namespace fg {

struct AppContext;
struct View;

void set_units_dialog(AppContext& app);
void set_grid_dialog(AppContext& app);
void set_stage_dialog(AppContext& app);

// A length in the display unit and format; with snap to grid and a
// horizontal or vertical dimension kind, first taken to the grid step.
std::string app_format_length(const AppContext& app, double inches);

// The grid step in inches: one display unit over the grid divisions.
double grid_step_inches(const AppContext& app);

// The second status line after the mouse moved to `pixel` in the view:
// the cursor's world coordinates, or the distance from the last point
// entered (relative coordinates, the extrude tool's length).
void readout_update(AppContext& app, const View& view, ScreenPoint pixel);

}  // namespace fg
