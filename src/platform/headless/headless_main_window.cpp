#include "platform/headless/headless_main_window.h"

namespace fg {

void HeadlessMainWindow::main_window_place(WindowSurface& surface, const ScreenRect& rect) {
    placed[&surface] = rect;
    // A child window takes the size it is given; that paints it.
    if (surface_width(surface) != rect_width(rect) || surface_height(surface) != rect_height(rect))
        surface_resize(surface, rect_width(rect), rect_height(rect));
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
