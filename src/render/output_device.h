#pragma once
// Where drawn lines go. Every line of a view picture passes through
// plot_to, so that the printer, plotter, metafile and DXF outline devices
// can take the same pictures later; filled faces and marks go to the canvas.

#include <functional>
#include <span>

#include "platform/canvas.h"

namespace fg {

struct OutputDevice {
    Canvas* canvas = nullptr;
    // Devices whose y axis points up get y replaced by canvas_bottom - y.
    bool y_up = false;
    int canvas_bottom = 0;
    // Set by a device whose job was cancelled: nothing more is drawn.
    bool cancelled = false;
    // A device that is not a canvas takes the moves and draws here instead.
    std::function<void(int x, int y, bool pen_down)> sink;
};

inline OutputDevice screen_device(Canvas& canvas) {
    OutputDevice device;
    device.canvas = &canvas;
    return device;
}

// pen_down false moves to (x, y); true draws a line from the last point.
void plot_to(OutputDevice& device, int x, int y, bool pen_down);
// A move to the first point and lines through the rest (back to the first
// when closed): the same as plot_to point by point, in one canvas call.
void plot_path(OutputDevice& device, std::span<const ScreenPoint> points, bool closed);

}  // namespace fg
