#pragma once
// Making view windows and tiling them: one, two or four viewports to the
// right of the tool palette and above the status line, the head view being
// the large one.

#include <span>

#include "view/view.h"

namespace fg {

inline constexpr const char* kMsgNoViewportMemory = "Not enough memory for viewport.";

// The rectangle of viewport `index` of a layout of `count` views in `area`.
ScreenRect viewport_rect(int count, int index, const ScreenRect& area);
// The part of a main-window client area of the given size that the views tile.
ScreenRect views_area(const Views& views, int client_width, int client_height);

// A new view window at `rect`; the first becomes the head view. Its canvas
// comes from the screen's full size, not the window's, so resizing the main
// window never changes the scale.
View* view_create(Views& views, const ScreenRect& rect, int render_mode, int type, const Vec3& centre, float extent);
void views_destroy_all(Views& views);
// Replaces every view by `count` (1, 2 or 4) new ones of the given types.
void views_layout(Views& views, int count, std::span<const int> types, int render_mode, const Vec3& centre,
                  float extent, const ScreenRect& area);
// Moves each view window to its viewport in a resized area; repaints the
// small ones (the head view repaints through its own resize).
void views_relayout(Views& views, const ScreenRect& area);

// A click in view v: in the head view it makes it current and is not
// consumed; in another view it is consumed and, unless that view is NONE,
// the two views exchange their types.
bool view_click_activate(Views& views, View& v);

// The view type a letter of the two- and four-view layouts stands for;
// `previous` for a letter that means none.
int view_type_from_letter(char letter, int previous);

}  // namespace fg
