#include "platform/qt/qt_raster_frames.h"

#include <QPainter>

#include "platform/qt/qt_image.h"
#include "platform/raster/raster_canvas.h"
#include "platform/raster/raster_frames.h"

namespace fg {

void qt_dialog_use_raster_frames(QtDialogOptions& options) {
    options.frame_canvas = raster_frame_canvas_factory();
    options.frame_present = [](Canvas& canvas, QPainter& painter) {
        // The factory above only makes raster canvases.
        if (auto* raster = dynamic_cast<RasterCanvas*>(&canvas))
            painter.drawImage(QPoint(0, 0), qt_image_view(raster->bitmap()));
    };
}

}  // namespace fg
