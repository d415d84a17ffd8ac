#pragma once
// Objects' boxes on the screen: the selection marks (red box outlines drawn
// in NOT-XOR, so that drawing a mark again removes it), the screen
// rectangles the paint loop and the partial repaint use, and the dirty
// rectangle of each view.

#include <array>

#include "drawing/drawing.h"
#include "platform/canvas.h"
#include "view/view.h"

namespace fg {

inline constexpr Rgb kSelectionMarkColour = rgb_pack(255, 0, 0);

// The eight corners of an object's box: 0 origin, 1 z, 2 x+z, 3 x, 4 y+x,
// 5 y, 6 y+z, 7 x+y+z.
std::array<Vec3, 8> object_box_corners(const ObjectRecord& object);
// The twelve edges, as pairs of corner numbers.
extern const int kBoxEdges[12][2];

// The screen rectangle an object's drawing stays within, widened by 2
// pixels left and top and 3 right and bottom.
ScreenRect object_screen_rect(const View& view, const ObjectRecord& object);

// Outlines a box. In Copy every edge is drawn; in any other raster op only
// the edges of box faces turned towards the viewer, each screen segment
// once, so that a second identical call removes the mark exactly.
void draw_object_box(Canvas& canvas, const View& view, RasterOp op, bool background,
                     const std::array<Vec3, 8>& corners);
// The mark of one object: a figure by the boxes of its first 16 segments.
void draw_selection_mark(Canvas& canvas, const View& view, const ObjectRecord& object);

// Draws the marks of every selected object in the head view (when it is
// not a look-at view).
void mark_selected(Views& views, const Drawing& drawing);
// Sets or clears the selected flag of one object and draws its mark once.
// With object null, does so for every object whose flag changes and
// returns whether `watch` was among them; with an object, returns whether
// it changed.
bool set_selected(Views& views, Drawing& drawing, ObjectRecord* object, bool on, const ObjectRecord* watch = nullptr);

// Partial repaint: reset the dirty rectangle of a view (or of every view)
// to the screen area of the selected objects, add one object's area, and
// invalidate what collected.
void dirty_reset(Views& views, View* view, const Drawing& drawing);
void dirty_add(View& view, const ObjectRecord& object);
void dirty_flush(Views& views, View* view);
// Repaints the screen area of one object in one view or in every view.
void invalidate_object(Views& views, View* view, const ObjectRecord& object);

}  // namespace fg
