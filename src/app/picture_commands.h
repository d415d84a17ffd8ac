#pragma once
// Save As for the picture types (with the CONVERTPAINT and CONVERTDRAW
// options), File > Page Setup and File > Print, and the pictures of the
// analysis windows ("Print" and "Save").

#include <filesystem>

#include "base/save_as_type.h"
#include "picture/picture_export.h"

namespace fg {

struct AppContext;
class Dialog;

// What a picture of the drawing reads from the application: the current
// figure, the light, smooth shading, the kept render memory, the reach.
PictureRender picture_render_of(AppContext& app);

// The options dialog of the type, then the file; false when cancelled or
// failed (the failure told, naming the file).
bool picture_export_command(AppContext& app, const SaveAsTypeRow& type, const std::filesystem::path& path);

// CONVERTPAINT (raster types) or CONVERTDRAW (line types); false on Cancel.
bool picture_options_dialog(AppContext& app, SaveAsType type);

// File > Page Setup (PAGESETUP): the fit, the user scale and the format.
void page_setup_command(AppContext& app);
// File > Print: the head view's picture on the printer the print dialog
// gives, each copy its own document.
void print_command(AppContext& app);

// The "Print" and "Save" buttons of an analysis window: the window's
// picture printed on the default printer, or saved as a bitmap file the
// user names.
void window_snapshot_print(AppContext& app, Dialog& window);
void window_snapshot_save(AppContext& app, Dialog& window);

}  // namespace fg
