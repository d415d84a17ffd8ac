#pragma once
// Zooming and scrolling. Every zoom ends in zoom_to, which gives every view
// the same extent and centre and remembers the state it replaced, so that
// Zoom Previous toggles between two states.

#include "drawing/drawing.h"
#include "view/view.h"

namespace fg {

inline constexpr const char* kMsgInvalidZoom = "Invalid zoom factor !!";
inline constexpr float kMinZoomExtent = 0.04f;
inline constexpr float kNewDrawingExtent = 144.0f;
inline constexpr Vec3 kNewDrawingCentre{0.0f, 50.0f, 0.0f};

// Refuses an extent below 0.04 with "Invalid zoom factor !!".
bool zoom_to(Views& views, float extent, const Vec3& centre);
// Divides the head view's extent by factor; a factor below 1e-6 is refused.
bool zoom_by_factor(Views& views, const Vec3& centre, double factor);
// Fits the rectangle spanned by two world points into the head view.
bool zoom_window(Views& views, const Vec3& p1, const Vec3& p2);
// The box, in the view's coordinates, of the records from `from` to the end
// of the list (all, or the selected ones), a figure by its 46 segments;
// false when those records have no points.
struct ViewBox {
    double lo[3] = {0, 0, 0};
    double hi[3] = {0, 0, 0};
};
bool view_records_box(const View& view, const ObjectRecord* from, bool selected_only, ViewBox& box);
// The middle of a box in the view's coordinates, back in world coordinates.
Vec3 view_box_centre(const View& view, const ViewBox& box);
// Centre and extent that show every object (or the selected ones) in the
// head view; false when there is nothing to show.
bool zoom_extents(const Views& views, const Drawing& drawing, bool selected_only, Vec3& centre, float& extent);
bool zoom_previous(Views& views);
bool zoom_whole_stage(Views& views);

// Scrolls the head view (and with it every view) by a scroll-bar action.
void view_scroll(Views& views, ScrollBar bar, ScrollAction step, int position);
// Shows the scroll ranges (half the stage either side of 0) and thumbs on
// the head view's window.
void view_scroll_bars_sync(Views& views);

}  // namespace fg
