#pragma once
// Bounding boxes, whole-object translation and the floor lock.

#include "drawing/drawing.h"

namespace fg {

// World height of the floor plane.
inline constexpr float kFloorHeight = 0.0f;
// Box extents below this are widened so that no box is flat.
inline constexpr double kFlatBoxExtent = 0.000001;
inline constexpr float kFlatBoxWiden = 0.01f;

// Fits the box to the object's points; for types other than figure and
// segment the reference point becomes the box centre. An object without
// points keeps its box.
void object_compute_box(ObjectRecord& record);

// Applies M to the reference point, the points, the four box points and the
// accumulated matrix of a flat shape, solid, text, dimension or line set.
void object_transform(ObjectRecord& record, const Matrix4& M);

// The figure a figure or segment record belongs to (by the number in a
// segment's name), or none.
ObjectRecord* figure_of_record(const Drawing& drawing, ObjectRecord& record);
// Applies W to a whole figure block: each segment's matrix, vertices and
// (when update_boxes) box points; the figure record's matrix, its head and
// figure matrices, reference point and box points always. A block cut short is transformed as far as it goes.
void figure_block_transform(ObjectRecord& figure, const Matrix4& W, bool update_boxes);

// The box around every record from `first` to the end of the list (their
// four box points); false when there is no record.
bool records_bounds(const ObjectRecord* first, Vec3& lo, Vec3& hi);
// Its middle; the origin when there is no record.
Vec3 records_box_centre(const ObjectRecord* first);
// Applies W to every record from `first` to the end of the list, each figure
// block as a whole.
void records_transform(ObjectRecord* first, const Matrix4& W);

// Keeps a floor-locked object standing on the floor: moves it (a whole
// figure for a figure or segment) so its lowest point is at floor height and
// writes the move into the displacement scratch.
void object_floor_lock(Drawing& drawing, ObjectRecord& record);

}  // namespace fg
