#include "platform/qt/qt_main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include "platform/qt/qt_file_drop.h"
#include "platform/qt/qt_image.h"
#include "platform/qt/surface_widget.h"

namespace fg {

namespace {

// The client area: reports its size to the shell, which places the children.
class ClientArea : public QWidget {
public:
    explicit ClientArea(QtMainWindow& window) : QWidget(&window), window_(window) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(192, 192, 192));
        setPalette(p);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (window_.events.resized) window_.events.resized(event->size().width(), event->size().height());
    }

private:
    QtMainWindow& window_;
};

// The picture over the whole screen: no frame, no cursor. Any key or mouse
// button, or closing the window, ends the event loop that waits for it.
class FullScreenPicture : public QWidget {
public:
    FullScreenPicture(const Bitmap& picture, QEventLoop& loop)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
          image_(qt_image_copy(picture)),
          loop_(loop) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(Qt::BlankCursor);
        setFocusPolicy(Qt::StrongFocus);
        setWindowModality(Qt::ApplicationModal);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The picture has the screen's size; should the window differ, the
        // rest is white as the picture's own background.
        painter.fillRect(rect(), Qt::white);
        // A picture painted at the screen's device pixels shows one to one.
        QImage shown = image_;
        shown.setDevicePixelRatio(devicePixelRatioF());
        const QSizeF size = shown.deviceIndependentSize();
        painter.drawImage(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), shown);
    }
    void keyPressEvent(QKeyEvent* event) override {
        event->accept();
        loop_.quit();
    }
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        loop_.quit();
    }
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        loop_.quit();
    }

private:
    QImage image_;
    QEventLoop& loop_;
};

}  // namespace

QtMainWindow::QtMainWindow() {
    client_ = new ClientArea(*this);
    setCentralWidget(client_);
    qt_accept_file_drops(this, [this](const std::vector<std::filesystem::path>& files, ScreenPoint at) {
        if (!events.files_dropped) return;
        const QPoint local = client_->mapFrom(this, QPoint(at.x, at.y));
        const bool inside = client_->rect().contains(local);
        events.files_dropped(files, ScreenPoint{local.x(), local.y()}, inside);
    });
    resize(1024, 768);
}

QtMainWindow::~QtMainWindow() = default;

void QtMainWindow::attach_menu(MenuState& menu, const AcceleratorTable& accelerators) {
    auto dispatch = [this](int command) {
        if (events.command) events.command(command);
    };
    menu_binding_ = std::make_unique<QtMenuBinding>(menu, *menuBar(), dispatch);
    menu_binding_->hovered = [this](int command) {
        if (events.menu_hover) events.menu_hover(command);
    };
    qt_accelerators_install(*this, accelerators, dispatch);
}

void QtMainWindow::main_window_set_title(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

std::string QtMainWindow::main_window_title() const { return windowTitle().toStdString(); }

void QtMainWindow::main_window_set_icon(const Bitmap& icon) {
    if (icon.width > 0) setWindowIcon(QIcon(QPixmap::fromImage(qt_image_copy(icon))));
}

int QtMainWindow::main_window_client_width() const { return client_->width(); }

int QtMainWindow::main_window_client_height() const { return client_->height(); }

void QtMainWindow::main_window_place(WindowSurface& surface, const ScreenRect& rect) {
    SurfaceWidget*& widget = children_[&surface];
    if (!widget) {
        widget = new SurfaceWidget(surface, client_);
        widget->show();
    }
    widget->setGeometry(rect.left, rect.top, rect_width(rect), rect_height(rect));
}

void QtMainWindow::main_window_remove(WindowSurface& surface) {
    auto it = children_.find(&surface);
    if (it == children_.end()) return;
    delete it->second;
    children_.erase(it);
}

void QtMainWindow::main_window_focus(WindowSurface& surface) {
    if (SurfaceWidget* w = surface_widget(surface)) w->setFocus(Qt::OtherFocusReason);
}

void QtMainWindow::main_window_show_picture(const Bitmap& picture, int milliseconds, bool centred_on_screen) {
    if (milliseconds <= 0 || picture.width <= 0) return;
    QLabel splash(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash.setPixmap(QPixmap::fromImage(qt_image_copy(picture)));
    splash.resize(picture.width, picture.height);
    QRect area = geometry();
    if (centred_on_screen || !isVisible()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) area = screen->geometry();
    }
    splash.move(area.center() - QPoint(picture.width / 2, picture.height / 2));
    splash.show();
    // Wait with the event loop running, so windows still repaint.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void QtMainWindow::main_window_show_full_screen(const Bitmap& picture) {
    if (picture.width <= 0 || picture.height <= 0) return;
    QEventLoop loop;
    FullScreenPicture full(picture, loop);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        full.setScreen(screen);
        full.setGeometry(screen->geometry());
    }
    full.showFullScreen();
    full.activateWindow();
    full.setFocus(Qt::OtherFocusReason);
    loop.exec();
    // The cursor belongs to the window: it shows again as the window goes.
    full.hide();
}

void QtMainWindow::main_window_set_enabled(bool enabled) {
    // Disabling the QMainWindow itself would disable every window it owns,
    // the print job's cancel window among them: only its own parts go.
    enabled_ = enabled;
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) widget->setEnabled(enabled);
}

void QtMainWindow::main_window_destroy() {
    destroying_ = true;
    close();
    QCoreApplication::quit();
}

SurfaceWidget* QtMainWindow::surface_widget(WindowSurface& surface) const {
    auto it = children_.find(&surface);
    return it == children_.end() ? nullptr : it->second;
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
    if (destroying_) {
        event->accept();
        return;
    }
    // The shell decides; when it agrees it calls main_window_destroy itself.
    const bool agreed = events.close_request ? events.close_request() : true;
    if (agreed && !destroying_) destroying_ = true;
    if (agreed)
        event->accept();
    else
        event->ignore();
}

}  // namespace fg
