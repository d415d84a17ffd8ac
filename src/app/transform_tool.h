#pragma once
// The transform tool: turns, scales or moves the selection in the head
// view. Rotate and scale show axis handles on the selection's box; a press
// on a handle chooses the axis, the mouse (or Up and Down) previews the
// change on the box outline and a second press (or a typed value, F3)
// applies it. A selected body piece turns about its joint with the mouse
// within its joint room, carrying the pieces below it, and every view
// follows at once. Reposition drags the selection in the view plane or
// takes a typed displacement. Every applied change is one step of Undo.

#include <optional>

#include "app/app_context.h"

namespace fg {

// When the tool starts and after each applied change: what is selected,
// the centre, the box the handles sit on, the joint room of a body piece.
void transform_prepare(AppContext& app);
// Right after the palette button's preparation: a centre the selection
// fixes shows its handles at once.
void transform_show(AppContext& app);
// After a paint of the head view: the handles and the preview box again.
void transform_paint(AppContext& app, View& view);

void transform_mouse_down(AppContext& app, View& head, const MouseEvent& e);
void transform_mouse_move(AppContext& app, View& head, const MouseEvent& e);
void transform_mouse_up(AppContext& app, View& head, const MouseEvent& e);
// Up and Down: one pixel of drag either way, while the preview is shown.
void transform_step_key(AppContext& app, int dx);
// F3: the NUMBER dialog (an angle or a factor) or MOVERELATIVE (inches).
void transform_manual_entry(AppContext& app);
// The right button: the tool ends (a drag being made is taken back) and
// the select tool starts.
void transform_right_button(AppContext& app, View& head, ScreenPoint at);
// Takes the tool's handles and boxes off the screen and forgets its state;
// a turn of a body piece in progress is kept as one step of Undo.
void transform_end(AppContext& app);

// The world points of the handles for `target`'s box placed at `point`:
// the centre, then the ends of the X, Y and Z handles.
std::array<Vec3, 4> gizmo_compute(const View& view, const ObjectRecord& target, const Vec3& point);
// Which handle lies under the pixel.
std::optional<TransformAxis> axis_hit(const AppContext& app, const View& view, ScreenPoint pixel);

// Applies a rotation (angle in vector.x about the line centre - axis_point)
// or a scaling (factors in vector, along the axes of `matrix`) to the
// selected records, then stands floor-locked records on the floor.
void transform_apply(AppContext& app, int kind, const Vec3& vector, const Vec3& centre, const Vec3& axis_point,
                     const Matrix4& matrix, TransformAxis axis);
// Moves the selected records by a world displacement.
void reposition_apply(AppContext& app, const Vec3& displacement, bool exact);

}  // namespace fg
