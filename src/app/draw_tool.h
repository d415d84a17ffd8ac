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

// The line and polygon tools' shape from the keyboard. begin: a new shape
// at one point, its end waiting at its start for the next vertex. add: the
// next vertex (taking the place of a waiting end). replace and drop: the
// last vertex moved to a point, or removed (a shape left with one vertex
// goes). Points in head-view coordinates; false when there is no shape
// being drawn or it cannot take the point.
bool draw_tool_begin_shape(AppContext& app, View& head, const Vec3& view_point);
bool draw_tool_add_vertex(AppContext& app, View& head, const Vec3& view_point);
bool draw_tool_replace_vertex(AppContext& app, View& head, const Vec3& view_point);
void draw_tool_drop_vertex(AppContext& app);

// The modelling settings as the user's settings hold them now.
ModellingSettings modelling_settings_from(const AppContext& app);

}  // namespace fg
