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

}  // namespace fg
