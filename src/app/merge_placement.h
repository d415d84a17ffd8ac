#pragma once
// Records merged from a file at a clicked point (Import, later Paste): the
// new records move as one so that the middle of their box comes to the
// point, then each stands on the floor when it is floor-locked.

#include "drawing/drawing.h"
#include "geometry/vec3.h"
#include "view/view.h"

namespace fg {

// The move that brings the middle of the records' box (from `first_new` to
// the end of the list, in the view's coordinates) to `point`. In the six
// standard views the component along the view's depth axis is zero, so the
// records keep their depth. Zero when the records have no points.
Vec3 merged_records_offset(const View& head, const ObjectRecord* first_new, const Vec3& point);

// Moves every record from `first_new` to the end of the list by the offset
// above (a figure as a whole, which becomes the current figure), then
// applies the floor lock to each.
void merged_records_place(Drawing& drawing, const View& head, ObjectRecord* first_new, const Vec3& point);

}  // namespace fg
