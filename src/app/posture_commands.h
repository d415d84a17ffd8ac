#pragma once
// The shell's posture commands: the posture dialogs of the placing sequence
// and of People > Pose > Whole, user posture files (People > Save Posture),
// and the figures a figure command acts on.

#include <vector>

#include "drawing/drawing.h"

namespace fg {

struct AppContext;

// BODYPOSTURE, MOREBODYPOSTURE or the posture file dialog, as the posture
// page of the body selection says, again while one pages to another. True
// when the last ended with OK and a posture was chosen; a posture file that
// cannot be read is refused with a message and ends the sequence.
bool posture_dialogs_run(AppContext& app);

// People > Pose > Whole: the posture dialogs, then every selected figure is
// returned to its reference pose and given the posture and facing chosen.
void pose_whole_command(AppContext& app);

// People > Save Posture: the pose of the first selected figure to a ".pos" file.
void save_posture_command(AppContext& app);

// The figures of the selected figure and segment records, each once, in
// drawing order.
std::vector<ObjectRecord*> selected_figures(Drawing& drawing);

}  // namespace fg
