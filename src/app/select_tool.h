#pragma once
// Picking and selecting in the head view: the object under a pixel, the
// select tool's presses with the figure and group rules, window select,
// the pick box, and the reshape tool that drags single vertices of the
// selected flat shapes and solids.

#include <vector>

#include "app/app_context.h"
#include "app/draw_input.h"

namespace fg {

// The object whose drawn edges come nearest the pixel within `tolerance`
// pixels (the first in list order among equally near ones), of type
// `filter` (Any for every type); records with the transient mark or hidden
// are passed over. A found record becomes the last picked one.
ObjectRecord* pick_object(AppContext& app, const View& view, ScreenPoint pixel, int tolerance, ObjectType filter);

// The select tool's press: picks within the select box and selects what it
// found (a press on nothing keeps the selection). SHIFT adds to the
// selection, and takes an object that is already selected out of it.
void select_click(AppContext& app, View& head, ScreenPoint pixel, bool shift);
// Selects or deselects a record with the figure and group rules.
void select_record(AppContext& app, ObjectRecord* record, bool on, bool shift);

// Whether every vertex of the record lies inside the rectangle of head-view
// pixels (left and top edges inside, right and bottom outside) and its
// screen rectangle meets it; a figure record passes when all its segments do.
bool window_contains(const View& head, const ObjectRecord& record, const ScreenRect& rect);
// Selects what lies wholly inside the rectangle between two pixel corners:
// whole groups, whole figures and ungrouped records.
void window_select(AppContext& app, ScreenPoint a, ScreenPoint b);

// The right button in the select and window-select tools: a group being
// collected is made (or broken), otherwise the last used transform starts
// on the selection.
void select_right_button(AppContext& app);
// F3 in the select tool: a picked segment's whole figure is selected.
void select_manual_entry(AppContext& app);

// The pick box that follows the mouse in the select tool (NOT-XOR).
void pick_box_move(AppContext& app, View& head, ScreenPoint at);
void pick_box_erase(AppContext& app);
// After a paint of the head view wiped it: the pick box again.
void pick_box_repaint(AppContext& app, View& view);

// The reshape tool: the press takes the vertex nearest the pixel (SHIFT
// keeps the vertices taken before); the band shows the vertices and their
// neighbours moved by `offset` pixels; the release moves every vertex taken
// by the world displacement.
bool reshape_pick(AppContext& app, View& head, ScreenPoint pixel, bool shift);
std::vector<ScreenPolyline> reshape_feedback(const AppContext& app, const View& head, ScreenPoint offset);
void reshape_apply(AppContext& app, const Vec3& displacement);
void reshape_clear(AppContext& app);

}  // namespace fg
