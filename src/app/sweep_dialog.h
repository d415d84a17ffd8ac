#pragma once
// The dialogs the extrude and lathe tools open after their two points:
// segments (and the lathe's angle) and which ends get a cap.

#include "app/app_context.h"

namespace fg {

enum class SweepKind { Extrude, Lathe };

// Runs EXTRUDESEG or LATHE; on OK stores the counts in the settings and the
// planes in the tool's input and returns true. Cancel changes nothing.
bool sweep_dialog(AppContext& app, SweepKind kind);

}  // namespace fg
