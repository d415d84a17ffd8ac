#pragma once
// Keyboard entry for the drawing tools: F3, or a double click in the head
// view, opens the current tool's dialog, and the points and sizes typed
// there (display units, drawing coordinates) build the object exactly as
// the same points clicked in the head view would.

namespace fg {

struct AppContext;

// F3. Tools without a dialog (camera, light, lathe, zoom, none) ignore it.
void manual_entry(AppContext& app);

// A double click of the left button in the head view. For the line and
// polygon tools its first click has already placed a vertex: OK moves that
// vertex to the typed point and Cancel takes it away.
void manual_entry_double_click(AppContext& app);

}  // namespace fg
