#pragma once
// The main window under Qt: a QMainWindow with the menu bar bound to the
// shell's MenuState, the accelerators as window shortcuts, and a client area
// in which the shell places its child windows (surfaces) by pixel rectangles.

#include <QMainWindow>
#include <map>
#include <memory>

#include "platform/main_window.h"
#include "platform/qt/qt_menu.h"

namespace fg {

class SurfaceWidget;

class QtMainWindow : public QMainWindow, public MainWindowHost {
public:
    QtMainWindow();
    ~QtMainWindow() override;

    // Install before the window is shown.
    MainWindowEvents events;

    // Shows the menu (followed from now on) and installs the accelerators;
    // both end in events.command.
    void attach_menu(MenuState& menu, const AcceleratorTable& accelerators);

    void main_window_set_title(const std::string& title) override;
    std::string main_window_title() const override;
    void main_window_set_icon(const Bitmap& icon) override;
    int main_window_client_width() const override;
    int main_window_client_height() const override;
    void main_window_place(WindowSurface& surface, const ScreenRect& rect) override;
    void main_window_remove(WindowSurface& surface) override;
    void main_window_focus(WindowSurface& surface) override;
    void main_window_show_picture(const Bitmap& picture, int milliseconds, bool centred_on_screen) override;
    void main_window_show_full_screen(const Bitmap& picture) override;
    void main_window_set_enabled(bool enabled) override;
    bool main_window_enabled() const override { return enabled_; }
    void main_window_destroy() override;

    // The child window showing a surface (tests and screenshots).
    SurfaceWidget* surface_widget(WindowSurface& surface) const;
    QWidget* client_area() const { return client_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* client_;
    std::unique_ptr<QtMenuBinding> menu_binding_;
    std::map<WindowSurface*, SurfaceWidget*> children_;
    bool destroying_ = false;
    bool enabled_ = true;
};

}  // namespace fg
