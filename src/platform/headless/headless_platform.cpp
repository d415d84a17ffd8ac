#include "platform/headless/headless_platform.h"

#include "platform/raster/raster_frames.h"

namespace fg {

namespace {

HeadlessDialogOptions raster_frames() {
    HeadlessDialogOptions options;
    options.frame_canvas = raster_frame_canvas_factory();
    return options;
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(const DialogTemplateRegistry& templates) : dialogs(templates, raster_frames()) {}

}  // namespace fg
