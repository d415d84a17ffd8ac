#include "platform/qt/surface_widget.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>
#include <QtEndian>
#include <cmath>

#include "platform/qt/qt_image.h"
#include "platform/qt/qt_scroll_action.h"

namespace fg {

namespace {

KeyModifiers modifiers_of(Qt::KeyboardModifiers m) {
    return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier)};
}

MouseButton button_of(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return MouseButton::Left;
        case Qt::RightButton: return MouseButton::Right;
        case Qt::MiddleButton: return MouseButton::Middle;
        default: return MouseButton::None;
    }
}

unsigned buttons_of(Qt::MouseButtons b) {
    unsigned held = 0;
    if (b.testFlag(Qt::LeftButton)) held |= kMouseLeftHeld;
    if (b.testFlag(Qt::RightButton)) held |= kMouseRightHeld;
    if (b.testFlag(Qt::MiddleButton)) held |= kMouseMiddleHeld;
    return held;
}

QRect to_qrect(const ScreenRect& r) { return QRect(r.left, r.top, rect_width(r), rect_height(r)); }

// Qt reports wheel turns in eighths of a degree; one notch is 15 degrees.
constexpr int kWheelNotch = 120;

int scaled(int v, double ratio) { return static_cast<int>(std::lround(v * ratio)); }

}  // namespace

ScreenRect surface_widget_rect_covering(const ScreenRect& r, double pixel_ratio) {
    if (pixel_ratio <= 0) return r;
    return ScreenRect{
        static_cast<int>(std::floor(r.left / pixel_ratio)), static_cast<int>(std::floor(r.top / pixel_ratio)),
        static_cast<int>(std::ceil(r.right / pixel_ratio)), static_cast<int>(std::ceil(r.bottom / pixel_ratio))};
}

int surface_widget_virtual_key(int qt_key) {
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return 'A' + (qt_key - Qt::Key_A);
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return '0' + (qt_key - Qt::Key_0);
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return kKeyF1 + (qt_key - Qt::Key_F1);
    switch (qt_key) {
        case Qt::Key_Backspace: return kKeyBack;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return kKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return kKeyReturn;
        case Qt::Key_Shift: return kKeyShift;
        case Qt::Key_Control: return kKeyControl;
        case Qt::Key_Alt: return kKeyMenu;
        case Qt::Key_Pause: return kKeyPause;
        case Qt::Key_Escape: return kKeyEscape;
        case Qt::Key_Space: return kKeySpace;
        case Qt::Key_PageUp: return kKeyPrior;
        case Qt::Key_PageDown: return kKeyNext;
        case Qt::Key_End: return kKeyEnd;
        case Qt::Key_Home: return kKeyHome;
        case Qt::Key_Left: return kKeyLeft;
        case Qt::Key_Up: return kKeyUp;
        case Qt::Key_Right: return kKeyRight;
        case Qt::Key_Down: return kKeyDown;
        case Qt::Key_Insert: return kKeyInsert;
        case Qt::Key_Delete: return kKeyDelete;
        case Qt::Key_Asterisk: return kKeyMultiply;
        case Qt::Key_Plus: return kKeyAdd;
        case Qt::Key_Minus: return kKeySubtract;
        case Qt::Key_Slash: return kKeyDivide;
        default: return 0;
    }
}

int surface_widget_scroll_bar_px() {
    const QStyle* style = QApplication::style();
    return style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
}

SurfaceWidget::SurfaceWidget(WindowSurface& surface, QWidget* parent) : QWidget(parent), surface_(surface) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // moves without a button held, as WM_MOUSEMOVE
    setFocusPolicy(Qt::StrongFocus);
    surface_set_host(surface_, SurfaceHost{[this] { post_flush(); }, [this] { post_screen_update(); },
                                           [this] { sync_scroll_bars(); }, [this](ScreenPoint p) { move_pointer(p); }});
    sync_scroll_bars();
}

// The bars never move their thumbs themselves: every action goes to the
// program, which sets the thumb (a drag shows the thumb moving but scrolls
// only when it is released).
void SurfaceWidget::scroll_action(ScrollBar bar, int qt_action) {
    QScrollBar* widget = bar == ScrollBar::Horizontal ? hbar_ : vbar_;
    if (!widget) return;
    const std::optional<ScrollAction> action = qt_scroll_action(qt_action);
    if (!action) return;
    surface_send_scroll(surface_, bar, *action, widget->sliderPosition());
    if (*action == ScrollAction::ThumbTrack) return;  // the thumb follows the mouse until it is released
    // Undo Qt's own step: the program's thumb is the one shown.
    widget->setSliderPosition(surface_scroll_bar(surface_, bar).position);
}

void SurfaceWidget::sync_scroll_bars() {
    const bool shown = surface_has_scroll_bars(surface_);
    if (shown && !hbar_) {
        hbar_ = new QScrollBar(Qt::Horizontal, this);
        vbar_ = new QScrollBar(Qt::Vertical, this);
        for (QScrollBar* b : {hbar_, vbar_}) {
            b->setTracking(false);
            b->setSingleStep(1);
            b->setPageStep(15);
            b->setFocusPolicy(Qt::NoFocus);
        }
        connect(hbar_, &QAbstractSlider::actionTriggered, this,
                [this](int a) { scroll_action(ScrollBar::Horizontal, a); });
        connect(vbar_, &QAbstractSlider::actionTriggered, this,
                [this](int a) { scroll_action(ScrollBar::Vertical, a); });
        connect(hbar_, &QAbstractSlider::sliderReleased, this, [this] {
            surface_send_scroll(surface_, ScrollBar::Horizontal, ScrollAction::ThumbPosition, hbar_->sliderPosition());
            hbar_->setSliderPosition(surface_scroll_bar(surface_, ScrollBar::Horizontal).position);
        });
        connect(vbar_, &QAbstractSlider::sliderReleased, this, [this] {
            surface_send_scroll(surface_, ScrollBar::Vertical, ScrollAction::ThumbPosition, vbar_->sliderPosition());
            vbar_->setSliderPosition(surface_scroll_bar(surface_, ScrollBar::Vertical).position);
        });
        place_scroll_bars();
        hbar_->show();
        vbar_->show();
    } else if (!shown && hbar_) {
        delete hbar_;
        delete vbar_;
        hbar_ = vbar_ = nullptr;
    }
    if (!hbar_) return;
    for (ScrollBar which : {ScrollBar::Horizontal, ScrollBar::Vertical}) {
        QScrollBar* b = which == ScrollBar::Horizontal ? hbar_ : vbar_;
        const SurfaceScrollBar state = surface_scroll_bar(surface_, which);
        const QSignalBlocker quiet(b);
        b->setRange(state.min, state.max);
        b->setValue(state.position);
        b->setSliderPosition(state.position);
    }
}

void SurfaceWidget::place_scroll_bars() {
    if (!hbar_) return;
    const int t = surface_widget_scroll_bar_px();
    hbar_->setGeometry(0, std::max(0, height() - t), std::max(0, width() - t), t);
    vbar_->setGeometry(std::max(0, width() - t), 0, t, std::max(0, height() - t));
}

SurfaceWidget::~SurfaceWidget() { surface_set_host(surface_, SurfaceHost{}); }

QSize SurfaceWidget::sizeHint() const {
    const int w = scaled(surface_width(surface_), 1.0 / surface_.pixel_ratio);
    const int h = scaled(surface_height(surface_), 1.0 / surface_.pixel_ratio);
    return (w > 0 && h > 0) ? QSize(w, h) : QWidget::sizeHint();
}

void SurfaceWidget::post_flush() {
    if (flush_posted_) return;
    flush_posted_ = true;
    // Queued with this widget as context: dropped if the widget goes first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            flush_posted_ = false;
            surface_flush_paint(surface_);
        },
        Qt::QueuedConnection);
}

// The program asks in surface pixels; the screen takes widget points.
void SurfaceWidget::move_pointer(ScreenPoint p) {
    const double ratio = surface_.pixel_ratio > 0 ? surface_.pixel_ratio : 1.0;
    QCursor::setPos(mapToGlobal(QPoint(scaled(p.x, 1.0 / ratio), scaled(p.y, 1.0 / ratio))));
}

void SurfaceWidget::post_screen_update() {
    if (sync_posted_) return;
    sync_posted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            sync_posted_ = false;
            sync_screen();
        },
        Qt::QueuedConnection);
}

void SurfaceWidget::sync_screen() {
    const ScreenRect dirty = surface_take_dirty_for_screen(surface_);
    if (!rect_is_empty(dirty)) update(to_qrect(surface_widget_rect_covering(dirty, surface_.pixel_ratio)));
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const Bitmap& image = surface_image(surface_);
    const QRect area = event->rect();
    // A surface drawn at the screen's device pixels is shown one to one:
    // each widget pixel takes pixel_ratio surface pixels across.
    const double ratio = surface_.pixel_ratio;
    if (image.width > 0 && image.height > 0) {
        const QImage view = qt_image_view(image);
        if (ratio == 1.0)
            painter.drawImage(area.topLeft(), view, area);
        else
            painter.drawImage(QRectF(area), view,
                              QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio));
    }
    // Whatever lies beyond the picture (before a resize reaches it) is blank.
    const int shown_w = scaled(image.width, 1.0 / ratio);
    const int shown_h = scaled(image.height, 1.0 / ratio);
    if (shown_w < width() || shown_h < height()) {
        const Rgb bg = surface_.erase_color.value_or(kRgbWhite);
        const QColor color(rgb_r(bg), rgb_g(bg), rgb_b(bg));
        painter.fillRect(QRect(shown_w, 0, std::max(0, width() - shown_w), height()), color);
        painter.fillRect(QRect(0, shown_h, width(), std::max(0, height() - shown_h)), color);
    }
}

void SurfaceWidget::resizeEvent(QResizeEvent* event) {
    // The bars sit beside the picture, not over it.
    const int bars = hbar_ ? surface_widget_scroll_bar_px() : 0;
    surface_resize(surface_, scaled(event->size().width() - bars, surface_.pixel_ratio),
                   scaled(event->size().height() - bars, surface_.pixel_ratio));
    place_scroll_bars();
    QWidget::resizeEvent(event);
}

void SurfaceWidget::forward_mouse(QMouseEvent* event, MouseAction action) {
    MouseEvent e;
    e.action = action;
    e.point = surface_point(event->position());
    e.button = action == MouseAction::Move ? MouseButton::None : button_of(event->button());
    e.buttons = buttons_of(event->buttons());
    e.modifiers = modifiers_of(event->modifiers());
    surface_send_mouse(surface_, e);
}

void SurfaceWidget::mousePressEvent(QMouseEvent* event) { forward_mouse(event, MouseAction::Down); }
void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) { forward_mouse(event, MouseAction::Up); }
void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) { forward_mouse(event, MouseAction::DoubleClick); }
void SurfaceWidget::mouseMoveEvent(QMouseEvent* event) { forward_mouse(event, MouseAction::Move); }

void SurfaceWidget::keyPressEvent(QKeyEvent* event) {
    const int key = surface_widget_virtual_key(event->key());
    if (key != 0)
        surface_send_key(surface_, KeyEvent{key, modifiers_of(event->modifiers()), event->isAutoRepeat()}, true);
    for (auto code : event->text().toUcs4()) {
        const auto c = static_cast<char32_t>(code);
        if (c >= 0x20 || c == U'\r' || c == U'\b' || c == U'\t' || c == 0x1B) surface_send_char(surface_, c);
    }
}

void SurfaceWidget::keyReleaseEvent(QKeyEvent* event) {
    const int key = surface_widget_virtual_key(event->key());
    if (key != 0)
        surface_send_key(surface_, KeyEvent{key, modifiers_of(event->modifiers()), event->isAutoRepeat()}, false);
}

ScreenPoint SurfaceWidget::surface_point(const QPointF& p) const {
    const double ratio = surface_.pixel_ratio;
    return {static_cast<int>(std::floor(p.x() * ratio)), static_cast<int>(std::floor(p.y() * ratio))};
}

void SurfaceWidget::wheelEvent(QWheelEvent* event) {
    wheel_rest_ += event->angleDelta().y();
    const int notches = wheel_rest_ / kWheelNotch;
    if (notches == 0) return;
    wheel_rest_ -= notches * kWheelNotch;
    surface_send_wheel(surface_,
                       WheelEvent{surface_point(event->position()), notches, modifiers_of(event->modifiers())});
    event->accept();
}

bool SurfaceWidget::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const std::string text = surface_tooltip(surface_, surface_point(QPointF(help->pos())));
    if (text.empty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), QString::fromStdString(text), this);
    }
    return true;
}

bool SurfaceWidget::focusNextPrevChild(bool) { return false; }

}  // namespace fg
