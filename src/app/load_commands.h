#pragma once
// External loads from the shell: the add and edit tools (32 and 33) with
// the ANYFORCE dialog and its Auto Balance, Show, the arrows drawn over
// the views, and Add Predict Feet Force.

#include "platform/types.h"

namespace fg {

struct AppContext;
struct View;
class Canvas;

// Tool 32: the body piece under the pixel gets a load at the point picked
// on its face. Nothing happens off the body.
void load_add_click(AppContext& app, View& view, ScreenPoint pixel);
// Tool 33: the load whose point lies nearest the pixel, within the pick
// box, is edited or deleted.
void load_edit_click(AppContext& app, View& view, ScreenPoint pixel);

// Biomechanics > External Load > Show: draws every load set or none.
void loads_show_toggle(AppContext& app);
// The load sets over one view (the paint hook, while Show is on).
void loads_paint(AppContext& app, const View& view, Canvas& canvas);

// Biomechanics > Add Predict Feet Force.
void predict_feet_command(AppContext& app);

}  // namespace fg
