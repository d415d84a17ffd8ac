#pragma once
// The screen's size and resolution. Tests set fixed values so that results
// that depend on them (printing scale, dialog units) are the same everywhere.

namespace fg {

struct ScreenMetrics {
    int width_px = 1024;
    int height_px = 768;
    double dots_per_inch_x = 96.0;
    double dots_per_inch_y = 96.0;
    int scroll_bar_px = 16;  // thickness of a window's scroll bar
    // Device pixels per screen pixel (2 on a high-density screen at double
    // scale); sizes above are in screen pixels.
    double device_pixel_ratio = 1.0;
};

class ScreenService {
public:
    virtual ~ScreenService() = default;
    virtual ScreenMetrics screen_metrics() const = 0;
};

}  // namespace fg
