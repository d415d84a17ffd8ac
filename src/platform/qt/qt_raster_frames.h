#pragma once
// Dialog frames under Qt: raster canvases shown by the frame widgets.

#include "platform/qt/qt_dialog.h"

namespace fg {

// Gives the options raster frame canvases and the way to show them.
void qt_dialog_use_raster_frames(QtDialogOptions& options);

}  // namespace fg
