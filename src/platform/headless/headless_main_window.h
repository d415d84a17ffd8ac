#pragma once
// A main window without a screen: records what the shell asked of it.

#include <map>
#include <vector>

#include "platform/main_window.h"
#include "platform/screen_metrics.h"

namespace fg {

class HeadlessMainWindow : public MainWindowHost {
public:
    HeadlessMainWindow(int client_width = 1024, int client_height = 700)
        : width_(client_width), height_(client_height) {}

    void main_window_set_title(const std::string& title) override { title_ = title; }
    std::string main_window_title() const override { return title_; }
    void main_window_set_icon(const Bitmap& icon) override { icon_ = icon; }
    int main_window_client_width() const override { return width_; }
    int main_window_client_height() const override { return height_; }
    void main_window_place(WindowSurface& surface, const ScreenRect& rect) override;
    void main_window_remove(WindowSurface& surface) override { placed.erase(&surface); }
    void main_window_focus(WindowSurface& surface) override { focused = &surface; }
    void main_window_show_picture(const Bitmap& picture, int milliseconds, bool centred_on_screen) override;
    // Keeps the picture and returns at once, as if a key had been pressed.
    void main_window_show_full_screen(const Bitmap& picture) override { full_screen_pictures.push_back(picture); }
    void main_window_set_enabled(bool enabled) override {
        enabled_ = enabled;
        ++enable_changes;
    }
    bool main_window_enabled() const override { return enabled_; }
    void main_window_destroy() override { destroyed = true; }

    // Changes the client size as a user would and tells the shell.
    void resize(int width, int height);

    MainWindowEvents events;
    std::map<WindowSurface*, ScreenRect> placed;
    // Scroll bars take this much of a window, as the screen's metrics say.
    int scroll_bar_px = ScreenMetrics{}.scroll_bar_px;
    WindowSurface* focused = nullptr;
    struct ShownPicture {
        int width;
        int height;
        int milliseconds;
        bool centred_on_screen;
    };
    std::vector<ShownPicture> pictures;
    // Every picture shown full screen, in order.
    std::vector<Bitmap> full_screen_pictures;
    bool destroyed = false;
    int enable_changes = 0;  // calls of main_window_set_enabled
    const Bitmap& icon() const { return icon_; }

private:
    int width_;
    int height_;
    std::string title_;
    bool enabled_ = true;
    Bitmap icon_;
};

}  // namespace fg
