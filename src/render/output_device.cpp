#include "render/output_device.h"

namespace fg {

void plot_to(OutputDevice& device, int x, int y, bool pen_down) {
    if (device.y_up) y = device.canvas_bottom - y;
    if (device.sink) {
        device.sink(x, y, pen_down);
        return;
    }
    if (!device.canvas) return;
    if (pen_down)
        device.canvas->line_to({x, y});
    else
        device.canvas->move_to({x, y});
}

void plot_path(OutputDevice& device, std::span<const ScreenPoint> points, bool closed) {
    if (points.empty()) return;
    if (device.sink || device.y_up || !device.canvas) {
        for (std::size_t k = 0; k < points.size(); ++k) plot_to(device, points[k].x, points[k].y, k > 0);
        if (closed) plot_to(device, points[0].x, points[0].y, true);
        return;
    }
    device.canvas->move_to(points[0]);
    if (points.size() > 1) device.canvas->lines_to(points.subspan(1));
    if (closed) device.canvas->line_to(points[0]);
}

}  // namespace fg
