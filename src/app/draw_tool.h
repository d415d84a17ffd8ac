#pragma once
// The drawing tools in the head view: pressing, dragging and releasing the
// left button enters points (snapped to end points, midpoints or the grid
// when those palette toggles are down), rubber bands follow the mouse in
// NOT-XOR, and the last point of a tool builds its object through
// create_object.

#include "app/app_context.h"
#include "model/modelling_settings.h"

namespace fg {

// Whether the tool's presses and releases in the view are handled here.
bool draw_tool_handles(int tool);

void draw_tool_mouse_down(AppContext& app, View& view, const MouseEvent& e);
void draw_tool_mouse_move(AppContext& app, View& view, const MouseEvent& e);
void draw_tool_mouse_up(AppContext& app, View& view, const MouseEvent& e);
// The right button: the next press begins a new object.
void draw_tool_right_button(AppContext& app);

// When a tool (re)starts: the band, face and markers leave the screen, and
// a line, polygon or curve being drawn is finished (stood on the floor when
// the floor lock is on; a polygon of two points is deleted).
void draw_tool_finish(AppContext& app);

// The mouse left the head view: its crosshair goes.
void draw_tool_leave_head(AppContext& app);

// Draws what the tools keep on the screen again, after a paint of the head
// view wiped it.
void draw_tool_repaint_overlays(AppContext& app, View& view);

// The point a pixel of the head view stands for, in head-view coordinates;
// the pixel moves onto the snapped point.
Vec3 draw_tool_input_point(AppContext& app, View& head, ScreenPoint& pixel);

// The modelling settings as the user's settings hold them now.
ModellingSettings modelling_settings_from(const AppContext& app);

}  // namespace fg
