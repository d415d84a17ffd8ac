// The Qt widget over a window surface, run under QT_QPA_PLATFORM=offscreen
// (qt_test_main.cpp makes the QApplication).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolTip>
#include <QWheelEvent>

#include "platform/qt/surface_widget.h"

namespace fg {
namespace {

// One pass is not enough, since handling an event can post further ones: showing a widget leads to
// a resize and then a paint. Tests call this before they look at a surface or a hook's record.
void process_events() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST(SurfaceWidget, ShowsTheSurfacePixels) {
    WindowSurface surface(40, 30);
    // The hook fills the left half red and the right half blue. A rectangle's right and bottom
    // edges are outside it, so the two halves meet at column 20 without overlapping.
    surface.hooks.paint = [](Canvas& c, const ScreenRect&) {
        c.set_brush(Brush{BrushStyle::Solid, rgb_pack(255, 0, 0)});
        c.fill_rect({0, 0, 20, 30});
        c.set_brush(Brush{BrushStyle::Solid, rgb_pack(0, 0, 255)});
        c.fill_rect({20, 0, 40, 30});
    };
    SurfaceWidget w(surface);
    w.resize(40, 30);
    w.show();
    // The first paint has to be over before the green pixel is drawn. If the hook ran afterwards
    // it would fill (5, 5) with red again.
    process_events();
    // Drawing between paints reaches the screen too.
    surface_canvas(surface).set_pixel({5, 5}, rgb_pack(0, 255, 0));
    process_events();
    // grab() renders the widget itself, so the shot shows what the widget draws and not merely
    // what the surface's bitmap holds. The green pixel also shows that grabbing does not run the
    // paint hook again.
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
    // The last paint is checked rather than the first, because the number of paints while the
    // widget is being shown is left open.
    EXPECT_EQ(paints.back(), (ScreenRect{0, 0, 64, 48}));
    // The count is taken after the queue has been worked off, so the one extra paint expected
    // below can only come from the second resize.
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
    // The two coordinates differ, so swapped axes would be noticed.
    const QPointF at(12, 17);
    QMouseEvent press(QEvent::MouseButtonPress, at, w.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::ShiftModifier);
    QCoreApplication::sendEvent(&w, &press);
    // Qt gives the held buttons as they are after the event: the press lists the left button, the
    // release lists none.
    QMouseEvent release(QEvent::MouseButtonRelease, at, w.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &release);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].point, (ScreenPoint{12, 17}));
    EXPECT_EQ(downs[0].button, MouseButton::Left);
    EXPECT_EQ(downs[0].buttons, kMouseLeftHeld);
    EXPECT_TRUE(downs[0].modifiers.shift);
    EXPECT_EQ(ups, 1);
    // This event carries no text, so it may set the key but must not add to the typed string.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &esc);
    EXPECT_EQ(key, kKeyEscape);
    // One Qt event feeds two hooks: the key code becomes the capital 'A' whatever the case, while
    // the text "a" arrives as a typed character.
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&w, &a);
    EXPECT_EQ(key, 'A');
    EXPECT_EQ(typed, U"a");
}

// Letters and digits keep their character codes, and a key without a counterpart gives 0.
TEST(SurfaceWidget, VirtualKeyCodes) {
    EXPECT_EQ(surface_widget_virtual_key(Qt::Key_F3), 0x72);
    EXPECT_EQ(surface_widget_virtual_key(Qt::Key_Z), 'Z');
    EXPECT_EQ(surface_widget_virtual_key(Qt::Key_5), '5');
    EXPECT_EQ(surface_widget_virtual_key(Qt::Key_Left), kKeyLeft);
    EXPECT_EQ(surface_widget_virtual_key(Qt::Key_Launch0), 0);
}

// A surface drawn at twice the window's pixels (a high-density screen): the
// surface takes the window's size times two, is shown one to one, and the
// mouse and wheel arrive in its own pixels.
TEST(SurfaceWidget, ASurfaceAtDevicePixelsIsTwiceTheWindowAndGetsItsPoints) {
    WindowSurface surface(10, 10);
    // The ratio is set before the widget is made and sized, so the 40 x 30 window gives a surface
    // of 80 x 60.
    surface.pixel_ratio = 2.0;
    surface.hooks.paint = [](Canvas& c, const ScreenRect&) {
        c.set_brush(Brush{BrushStyle::Solid, rgb_pack(255, 0, 0)});
        c.fill_rect({0, 0, 40, 60});
        c.set_brush(Brush{BrushStyle::Solid, rgb_pack(0, 0, 255)});
        c.fill_rect({40, 0, 80, 60});
    };
    std::vector<MouseEvent> downs;
    std::vector<WheelEvent> wheels;
    surface.hooks.mouse_down = [&](const MouseEvent& e) { downs.push_back(e); };
    surface.hooks.wheel = [&](const WheelEvent& e) { wheels.push_back(e); };
    SurfaceWidget w(surface);
    w.resize(40, 30);
    w.show();
    process_events();
    EXPECT_EQ(surface_width(surface), 80);
    EXPECT_EQ(surface_height(surface), 60);
    // The size hint is in window units, so the surface's size is divided by the ratio again: 80 /
    // 2 by 60 / 2.
    EXPECT_EQ(w.sizeHint(), QSize(40, 30));
    const QImage shot = w.grab().toImage();
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(255, 0, 0));
    // Window pixel (30, 20) shows surface pixel (60, 40), which is blue. Without the ratio it
    // would show surface pixel (30, 20), which is red.
    EXPECT_EQ(shot.pixelColor(30, 20), QColor(0, 0, 255));

    const QPointF at(12, 17);
    QMouseEvent press(QEvent::MouseButtonPress, at, w.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &press);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].point, (ScreenPoint{24, 34}));

    // Half a notch waits; the second half makes one notch towards the screen.
    for (int i = 0; i < 2; ++i) {
        // Qt counts 120 to a wheel notch, so 60 is half of one. The first event must call no hook
        // and the second completes the notch.
        QWheelEvent half(at, w.mapToGlobal(at), QPoint(), QPoint(0, 60), Qt::NoButton, Qt::ControlModifier,
                         Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&w, &half);
    }
    // Two whole notches in one event arrive as a single call with -2, the sign giving the
    // direction.
    QWheelEvent back(at, w.mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                     false);
    QCoreApplication::sendEvent(&w, &back);
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(wheels[0].notches, 1);
    EXPECT_EQ(wheels[0].point, (ScreenPoint{24, 34}));
    EXPECT_TRUE(wheels[0].modifiers.control);
    EXPECT_EQ(wheels[1].notches, -2);
}

TEST(SurfaceWidget, ChangedSurfacePixelsCoverWholeWindowPixels) {
    // Left and top are divided by the ratio and rounded down, right and bottom rounded up: 3 / 2
    // gives 1 and 9 / 2 gives 5. Rounding the other way would leave partly changed window pixels
    // stale.
    EXPECT_EQ(surface_widget_rect_covering({3, 4, 9, 10}, 2.0), (ScreenRect{1, 2, 5, 5}));
    EXPECT_EQ(surface_widget_rect_covering({3, 4, 9, 10}, 1.0), (ScreenRect{3, 4, 9, 10}));
    // At 1.5 the edges fall at 0.67 and 1.33, so a single surface pixel needs the window pixels
    // from 0 up to 2.
    EXPECT_EQ(surface_widget_rect_covering({1, 1, 2, 2}, 1.5), (ScreenRect{0, 0, 2, 2}));
}

TEST(SurfaceWidget, TooltipsComeFromTheProgramForThePointInSurfacePixels) {
    WindowSurface surface(50, 50);
    std::vector<ScreenPoint> asked;
    surface.hooks.tooltip = [&](ScreenPoint p) {
        asked.push_back(p);
        return p.x < 25 ? std::string("Zoom\nZooms the view") : std::string();
    };
    SurfaceWidget w(surface);
    w.resize(50, 50);
    w.show();
    process_events();
    const QPoint at(10, 12);
    // The help event is sent by hand, so the test need not wait for the pointer to rest.
    QHelpEvent help(QEvent::ToolTip, at, w.mapToGlobal(at));
    QCoreApplication::sendEvent(&w, &help);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (ScreenPoint{10, 12}));
    EXPECT_EQ(QToolTip::text(), QString("Zoom\nZooms the view"));
    EXPECT_TRUE(help.isAccepted());
    const QPoint beside(40, 12);
    QHelpEvent none(QEvent::ToolTip, beside, w.mapToGlobal(beside));
    QCoreApplication::sendEvent(&w, &none);
    EXPECT_EQ(asked.size(), 2u);
    // A Qt event starts out accepted, so this holds only if the widget ignored the event after the
    // hook gave it an empty string.
    EXPECT_FALSE(none.isAccepted()) << "no text: no tooltip";
}

}  // namespace
}  // namespace fg
