#include "platform/headless/headless_main_window.h"

#include <algorithm>

namespace fg {

void HeadlessMainWindow::main_window_place(WindowSurface& surface, const ScreenRect& rect) {
    placed[&surface] = rect;
    // A child window takes the size it is given, less its scroll bars; that paints it.
    const int bars = surface_has_scroll_bars(surface) ? scroll_bar_px : 0;
    const int w = std::max(0, rect_width(rect) - bars);
    const int h = std::max(0, rect_height(rect) - bars);
    if (surface_width(surface) != w || surface_height(surface) != h) surface_resize(surface, w, h);
}

void HeadlessMainWindow::main_window_show_picture(const Bitmap& picture, int milliseconds, bool centred_on_screen) {
    pictures.push_back({picture.width, picture.height, milliseconds, centred_on_screen});
}

void HeadlessMainWindow::resize(int width, int height) {
    width_ = width;
    height_ = height;
    if (events.resized) events.resized(width, height);
}

}  // namespace fg
