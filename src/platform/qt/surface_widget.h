#pragma once
// SurfaceWidget: the Qt widget that shows a WindowSurface on the screen.
// It owns no picture of its own: paint events copy the surface's pixels,
// resize events resize the surface (which invalidates it), mouse and key
// events go to the surface's hooks, and the surface's requests (run the
// pending paint, copy changed pixels) are posted to the Qt event loop.

#include <QWidget>

class QScrollBar;

#include "platform/window_surface.h"

namespace fg {

class SurfaceWidget : public QWidget {
public:
    // The surface must outlive the widget.
    explicit SurfaceWidget(WindowSurface& surface, QWidget* parent = nullptr);
    ~SurfaceWidget() override;
    SurfaceWidget(const SurfaceWidget&) = delete;
    SurfaceWidget& operator=(const SurfaceWidget&) = delete;

    WindowSurface& surface() { return surface_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Tooltips come from the program, for the point under the mouse.
    bool event(QEvent* event) override;
    // Tab and Backtab reach the program like every other key.
    bool focusNextPrevChild(bool next) override;

private:
    void post_flush();
    void sync_scroll_bars();
    void place_scroll_bars();
    void scroll_action(ScrollBar bar, int qt_action);
    void post_screen_update();
    void move_pointer(ScreenPoint p);
    void sync_screen();
    void forward_mouse(QMouseEvent* event, MouseAction action);
    // A point of the widget in the surface's pixels.
    ScreenPoint surface_point(const QPointF& p) const;

    WindowSurface& surface_;
    bool flush_posted_ = false;
    bool sync_posted_ = false;
    // Shown while the surface asks for scroll bars (the head view).
    QScrollBar* hbar_ = nullptr;
    QScrollBar* vbar_ = nullptr;
    // Wheel turns smaller than a notch (touchpads), kept until they add up to one.
    int wheel_rest_ = 0;
};

// A rectangle of surface pixels as the widget rectangle that covers it,
// for a surface of `pixel_ratio` surface pixels per widget pixel.
ScreenRect surface_widget_rect_covering(const ScreenRect& surface_rect, double pixel_ratio);

// The thickness of the scroll bars the widget shows.
int surface_widget_scroll_bar_px();

// The Windows virtual-key code of a Qt key (0 when there is none).
int surface_widget_virtual_key(int qt_key);

}  // namespace fg
