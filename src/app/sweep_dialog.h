#pragma once
// The dialogs the extrude and lathe tools open after their two points:
// segments (and the lathe's angle) and which ends get a cap; and the one
// for the snap distance and select box sizes.

#include "app/app_context.h"

namespace fg {

enum class SweepKind { Extrude, Lathe };

// Runs EXTRUDESEG or LATHE; on OK stores the counts in the settings and the
// planes in the tool's input and returns true. Cancel changes nothing.
bool sweep_dialog(AppContext& app, SweepKind kind);

// SNAPDISTANCE under the given caption: a count of pixels from 1 to 50,
// stored as the drawing option on OK (the snap distance or the select box).
void pixel_count_dialog(AppContext& app, int option, const char* caption);

}  // namespace fg
