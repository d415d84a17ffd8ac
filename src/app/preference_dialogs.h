#pragma once
// The modelling preferences of the Tools menu: facets for curves, sides of
// regular polygons and cones, surface densities (each saved at once) and
// the planes that close the next solids' ends (for this session only).

#include "resources/menus/command_ids.h"

namespace fg {

struct AppContext;

// Facets For Curves, Regular Poly Sides or Cones (Sides): one count.
void count_preference_dialog(AppContext& app, Command command);
void surface_density_dialog(AppContext& app);
void planes_dialog(AppContext& app);

}  // namespace fg
