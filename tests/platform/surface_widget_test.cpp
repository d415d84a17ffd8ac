// The Qt widget over a window surface, run under QT_QPA_PLATFORM=offscreen
// (qt_test_main.cpp makes the QApplication).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

#include "platform/qt/surface_widget.h"

namespace fg {
namespace {

void process_events() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST(SurfaceWidget, ShowsTheSurfacePixels) {
    WindowSurface surface(40, 30);
    surface.hooks.paint = [](Canvas& c, const ScreenRect&) {
        c.set_brush(Brush{BrushStyle::Solid, rgb_pack(255, 0, 0)});
        c.fill_rect({0, 0, 20, 30});
        c.set_brush(Brush{BrushStyle::Solid, rgb_pack(0, 0, 255)});
        c.fill_rect({20, 0, 40, 30});
    };
    SurfaceWidget w(surface);
    w.resize(40, 30);
    w.show();
    process_events();
    // Drawing between paints reaches the screen too.
    surface_canvas(surface).set_pixel({5, 5}, rgb_pack(0, 255, 0));
    process_events();
    const QImage shot = w.grab().toImage();
    ASSERT_EQ(shot.width(), 40);
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(30, 20), QColor(0, 0, 255));
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(0, 255, 0));
}

TEST(SurfaceWidget, ResizeResizesTheSurfaceAndRepaints) {
    WindowSurface surface(10, 10);
    std::vector<ScreenRect> paints;
    surface.hooks.paint = [&](Canvas&, const ScreenRect& r) { paints.push_back(r); };
    SurfaceWidget w(surface);
    w.resize(64, 48);
    w.show();
    process_events();
    EXPECT_EQ(surface_width(surface), 64);
    EXPECT_EQ(surface_height(surface), 48);
    ASSERT_FALSE(paints.empty());
    EXPECT_EQ(paints.back(), (ScreenRect{0, 0, 64, 48}));
    const std::size_t before = paints.size();
    w.resize(80, 50);
    process_events();
    EXPECT_EQ(surface_width(surface), 80);
    EXPECT_EQ(paints.size(), before + 1);
}

TEST(SurfaceWidget, MouseAndKeysReachTheHooks) {
    WindowSurface surface(50, 50);
    std::vector<MouseEvent> downs;
    int ups = 0;
    int key = 0;
    std::u32string typed;
    surface.hooks.mouse_down = [&](const MouseEvent& e) { downs.push_back(e); };
    surface.hooks.mouse_up = [&](const MouseEvent&) { ++ups; };
    surface.hooks.key_down = [&](const KeyEvent& e) { key = e.key; };
    surface.hooks.char_input = [&](char32_t c) { typed += c; };
    SurfaceWidget w(surface);
    w.resize(50, 50);
    w.show();
    process_events();
    const QPointF at(12, 17);
    QMouseEvent press(QEvent::MouseButtonPress, at, w.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::ShiftModifier);
    QCoreApplication::sendEvent(&w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &release);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].point, (ScreenPoint{12, 17}));
    EXPECT_EQ(downs[0].button, MouseButton::Left);
    EXPECT_EQ(downs[0].buttons, kMouseLeftHeld);
    EXPECT_TRUE(downs[0].modifiers.shift);
    EXPECT_EQ(ups, 1);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &esc);
    EXPECT_EQ(key, kKeyEscape);
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&w, &a);
    EXPECT_EQ(key, 'A');
    EXPECT_EQ(typed, U"a");
}

TEST(SurfaceWidget, VirtualKeyCodes) {
    EXPECT_EQ(surface_widget_virtual_key(Qt::Key_F3), 0x72);
    EXPECT_EQ(surface_widget_virtual_key(Qt::Key_Z), 'Z');
    EXPECT_EQ(surface_widget_virtual_key(Qt::Key_5), '5');
    EXPECT_EQ(surface_widget_virtual_key(Qt::Key_Left), kKeyLeft);
    EXPECT_EQ(surface_widget_virtual_key(Qt::Key_Launch0), 0);
}

}  // namespace
}  // namespace fg
