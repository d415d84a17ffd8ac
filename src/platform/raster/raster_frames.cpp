#include "platform/raster/raster_frames.h"

#include <memory>

#include "platform/raster/raster_canvas.h"

namespace fg {

FrameCanvasFactory raster_frame_canvas_factory() {
    return [](int width, int height) -> std::shared_ptr<Canvas> {
        return std::make_shared<RasterCanvas>(width, height, kRgbWhite);
    };
}

}  // namespace fg
