#include "app/view_picture.h"

#include <cmath>

#include "app/picture_commands.h"
#include "picture/picture_output.h"

namespace fg {

void view_picture_show(AppContext& app) {
    if (!views_head(app.views)) return;
    const ScreenMetrics screen = app.platform.screen.screen_metrics();
    if (screen.width_px <= 0 || screen.height_px <= 0) return;

    Bitmap picture;
    {
        WaitCursor wait(app.platform.cursors);
        // The view draws at device pixels; so does its picture.
        const double ratio = app.views.metrics.pixel_ratio;
        const PictureSize size{static_cast<int>(std::lround(screen.width_px * ratio)),
                               static_cast<int>(std::lround(screen.height_px * ratio))};
        // The head view as it shows, its centre in the middle of the screen:
        // the same scale and matrix, with more around it.
        auto frame = picture_setup(app.views, app.drawing, app.picture, PictureDevice::Screen, size,
                                   PictureFraming::AsItShows);
        if (!frame) return;
        PictureRender render = picture_render_of(app);
        render.options.memory = nullptr;
        PictureSettings plain;  // the screen's colours, whatever the exports chose
        auto painted = render_picture_raster(*frame, app.drawing, plain, render);
        if (!painted) return;
        picture = std::move(*painted);
    }
    app.window.main_window_show_full_screen(picture);
}

}  // namespace fg
