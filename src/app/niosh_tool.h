#pragma once
// Analyses > NIOSH: the modeless lifting tool window. It captures the
// current figure's posture at the start and the end of a lift (each with a
// snapshot of the drawing and its views), shows either snapshot again,
// animates from one to the other, computes the recommended weight limits in
// its calculation dialog and keeps the whole task in a ".nio" file.

#include <optional>

#include "lifting/task_file.h"
#include "resources/menus/command_ids.h"

namespace fg {

struct AppContext;

inline constexpr int kLiftFramesDefault = 4;
inline constexpr int kLiftFramesMin = 2;
inline constexpr int kLiftFramesMax = 50;

// What the tool window holds from its opening until Cancel.
struct LiftTool {
    LiftingTask task;
    std::optional<LiftSnapshot> initial;
    std::optional<LiftSnapshot> final_state;
    int frames = kLiftFramesDefault;
};

// Opens the window (once; its menu item is greyed while it is open).
void niosh_command(AppContext& app, Command command);
// The open window's state; none while it is closed.
LiftTool* niosh_tool(AppContext& app);

}  // namespace fg
