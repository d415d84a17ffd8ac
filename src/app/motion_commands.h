#pragma once
// Animation > Walk and Animation > Reach in the shell: the Walking dialog,
// the free walk steered by the arrow keys, the path tool of Walk on Path,
// and the reach tool whose click (or typed point) makes the selected
// figures reach for a point, as one undoable edit.

#include "resources/menus/command_ids.h"

namespace fg {

struct AppContext;
struct Vec3;

void walk_command(AppContext& app);
// A left click of the path tool in the head view: the next path vertex.
void walk_path_click(AppContext& app, const Vec3& world);
// The right button: the figure walks the path drawn, which then goes.
void walk_path_finish(AppContext& app);
// Another tool starts while a path is drawn: the path goes, nothing walks.
void walk_path_abandon(AppContext& app);

// Animation > Reach > Left or Right: the reach tool for that hand.
void reach_command(AppContext& app, Command command);
// The selected figures (or else the current one) reach for the point with
// the hand of the reach tool. False when none could.
bool reach_to_point(AppContext& app, const Vec3& target);

}  // namespace fg
