#include "app/view_picture.h"

#include <cmath>

#include "render/paint_view.h"

namespace fg {

void view_picture_show(AppContext& app) {
    View* head = views_head(app.views);
    if (!head) return;
    const ScreenMetrics screen = app.platform.screen.screen_metrics();
    if (screen.width_px <= 0 || screen.height_px <= 0) return;

    PaintContext context{app.views, app.drawing, {}, nullptr, {}};
    context.reach = app.range_reach;
    context.options.current_figure = app.drawing.current_figure;
    context.options.light = app.light;
    context.selection_marks = false;
    Bitmap picture;
    {
        WaitCursor wait(app.platform.cursors);
        // Only the pixel the view's centre is drawn at moves, to the middle
        // of the screen; canvas, scale and matrix stay, so the picture shows
        // what the view shows, at the same size, with more around it.
        struct KeepCentre {
            View& v;
            ScreenPoint kept = v.centre_px;
            ~KeepCentre() { v.centre_px = kept; }
        } keep{*head};
        // The view draws at device pixels; so does its picture.
        const double ratio = app.views.metrics.pixel_ratio;
        const int width = static_cast<int>(std::lround(screen.width_px * ratio));
        const int height = static_cast<int>(std::lround(screen.height_px * ratio));
        head->centre_px = {width / 2, height / 2};
        picture = paint_view_picture(context, *head, width, height);
    }
    app.window.main_window_show_full_screen(picture);
}

}  // namespace fg
