#pragma once
// The shell's figure commands: the body-selection sequence of the add-figure
// button, placing the figure, Modify Body and Body Size Information, and
// the menu items that need a figure.

#include "geometry/vec3.h"
#include "resources/menus/command_ids.h"

namespace fg {

struct AppContext;

// The body dialogs in their order; true when the figure tool may start.
bool figure_selection_sequence(AppContext& app);
// The add-figure palette button: the selection sequence, then the figure is placed.
void figure_add_command(AppContext& app);
// The figure tool's point: builds the figure from the selection there and
// ends the tool. False when the build failed (the user has been told).
bool figure_place_at(AppContext& app, const Vec3& point, bool drop_to_floor);
// People > Body Style: the style of the command (Human, Robot, Stick Figure,
// Skeleton, Humanoid) for every selected figure record, in list order.
void body_style_command(AppContext& app, Command command);
// Enables the commands that act on a figure while the drawing holds one,
// greys them otherwise.
void figure_menus_update(AppContext& app);

}  // namespace fg
