#pragma once
// Program-painted dialog frames drawn through the raster canvas, as every
// other window of the program is.

#include "platform/dialog.h"

namespace fg {

// Makes each frame's persistent canvas a white RasterCanvas of the frame's size.
FrameCanvasFactory raster_frame_canvas_factory();

}  // namespace fg
