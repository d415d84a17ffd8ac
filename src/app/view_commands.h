#pragma once
// The view windows inside the main window: making them for a new drawing,
// laying them out, painting them, and the commands and palette buttons that
// choose views, zoom and the render mode.

#include "app/app_context.h"
#include "resources/menus/command_ids.h"
#include "resources/menus/palette_buttons.h"

namespace fg {

// One FRONT view, extent 144 about (0, 50, 0), as a new drawing starts.
void views_reset(AppContext& app);
// Moves the view windows into a main-window client area of w x h.
void views_place(AppContext& app, int w, int h);
void views_repaint(AppContext& app);
// Every view painted again before returning, not when the event loop comes round.
void views_repaint_now(AppContext& app);

// The view buttons of the palette (single views, two and four views).
void view_palette_choose(AppContext& app, PaletteButton button);
// The two vision buttons: the vision cones of the selected figures.
void vision_palette_toggle(AppContext& app, PaletteButton button);

// Zoom Previous, Zoom Extents, Whole Stage.
void zoom_command(AppContext& app, Command command);
// Zoom Factor: the ZOOMFACTOR dialog, then the zoom tool in factor mode.
void zoom_factor_command(AppContext& app);
// Set User View: the ANGLVIEW dialog; every USER view turns to the new angles.
void user_view_command(AppContext& app);
// Rotate User View: the modeless VIDEOVIEW dialog; its menu item is greyed
// while it is open.
void rotate_user_view_command(AppContext& app);
// Two View and Four View: the letters of the views the next two- or
// four-view layout shows.
void view_letters_command(AppContext& app, Command command);
// The Shade menu: the render mode of every view.
void shade_command(AppContext& app, Command command);
// Sets every view's render mode (with the Shade menu's check) and repaints
// the views that change.
void render_mode_set(AppContext& app, int mode);
// View > Smooth Shading (an addition): Best Shade faces in their exact
// shades, or dithered as on a sixteen-colour screen; kept in the settings.
void smooth_shading_command(AppContext& app, Command command);

// Ends a zoom mode (Escape): no zoom item checked, the zoom button up, no tool.
void zoom_mode_leave(AppContext& app);

}  // namespace fg
