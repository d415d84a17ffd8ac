#include "platform/qt/qt_services.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "platform/help_pages.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/surface_widget.h"

namespace fg {

// ---- file dialogs ----

namespace {

QString filter_text(const FileFilter& f) {
    // Qt reads space-separated patterns from the parentheses, so rebuild them
    // from the list rather than trusting the description's own "(*.a;*.b)".
    QStringList patterns;
    for (const auto& p : f.patterns) patterns << QString::fromStdString(p);
    QString desc = QString::fromStdString(f.description);
    if (const qsizetype paren = desc.indexOf('('); paren >= 0) desc = desc.left(paren).trimmed();
    return desc + " (" + patterns.join(' ') + ")";
}

}  // namespace

FileDialogResult QtFileDialogs::file_dialog_run(const FileDialogRequest& request) {
    QFileDialog dialog(owner_, QString::fromStdString(request.caption));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save || !request.must_exist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.confirm_overwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    QStringList filters;
    for (const auto& f : request.filters) filters << filter_text(f);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (request.filter_index >= 0 && request.filter_index < filters.size())
            dialog.selectNameFilter(filters[request.filter_index]);
    }
    if (!request.directory.empty()) dialog.setDirectory(QString::fromStdString(request.directory.string()));
    // A wildcard "name" such as "*.fgp" only repeats the filter.
    if (!request.initial_name.empty() && request.initial_name.find('*') == std::string::npos)
        dialog.selectFile(QString::fromStdString(request.initial_name));
    if (!request.default_extension.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.default_extension));

    FileDialogResult result;
    result.filter_index = request.filter_index;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return result;
    result.accepted = true;
    result.path = dialog.selectedFiles().front().toStdString();
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0) result.filter_index = static_cast<int>(chosen);
    return result;
}

// ---- colour chooser ----

namespace {

QColor to_qcolor(Rgb c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

Rgb from_qcolor(const QColor& c) { return Rgb(c.red()) | (Rgb(c.green()) << 8) | (Rgb(c.blue()) << 16); }

}  // namespace

std::optional<Rgb> QtColorDialog::color_choose(Rgb initial, CustomColors& custom) {
    // Qt keeps custom colours for the whole process; ours come from the
    // settings, so hand them over on the way in and take them back on the way out.
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, to_qcolor(custom[std::size_t(i)]));
    QColorDialog dialog(to_qcolor(initial), owner_);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    for (int i = 0; i < 16; ++i) custom[std::size_t(i)] = from_qcolor(QColorDialog::customColor(i));
    if (!accepted) return std::nullopt;
    return from_qcolor(dialog.selectedColor());
}

// ---- timers ----

QtTimers::QtTimers() : owner_(std::make_unique<QObject>()) {}

QtTimers::~QtTimers() = default;

void QtTimers::timer_start(int id, int interval_ms, std::function<void()> fn) {
    timer_stop(id);
    auto* timer = new QTimer(owner_.get());
    timer->setInterval(interval_ms);
    QObject::connect(timer, &QTimer::timeout, timer, [fn = std::move(fn)] {
        if (fn) fn();
    });
    timers_[id] = timer;
    timer->start();
}

void QtTimers::timer_stop(int id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second->stop();
    it->second->deleteLater();  // the stop may come from the timer's own callback
    timers_.erase(it);
}

bool QtTimers::timer_running(int id) const { return timers_.count(id) != 0; }

// ---- cursors ----

QtCursors::~QtCursors() {
    while (wait_depth_ > 0) cursor_wait_end();
}

void QtCursors::cursor_set_standard(StandardCursor shape) {
    Qt::CursorShape q = Qt::ArrowCursor;
    switch (shape) {
        case StandardCursor::Arrow: q = Qt::ArrowCursor; break;
        case StandardCursor::Cross: q = Qt::CrossCursor; break;
        case StandardCursor::IBeam: q = Qt::IBeamCursor; break;
        case StandardCursor::Wait: q = Qt::WaitCursor; break;
        case StandardCursor::SizeAll: q = Qt::SizeAllCursor; break;
        case StandardCursor::PointingHand: q = Qt::PointingHandCursor; break;
        case StandardCursor::Forbidden: q = Qt::ForbiddenCursor; break;
    }
    last_ = QCursor(q);
    if (target_ && !hidden_) target_->setCursor(last_);
}

bool QtCursors::cursor_set_named(const std::string& name) {
    auto it = named_.find(name);
    if (it == named_.end()) return false;
    last_ = it->second;
    if (target_ && !hidden_) target_->setCursor(last_);
    return true;
}

void QtCursors::cursor_show(bool visible) {
    hidden_ = !visible;
    if (target_) target_->setCursor(visible ? last_ : QCursor(Qt::BlankCursor));
}

void QtCursors::cursor_wait_begin() {
    if (wait_depth_++ == 0) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QtCursors::cursor_wait_end() {
    if (wait_depth_ == 0) return;
    if (--wait_depth_ == 0) QGuiApplication::restoreOverrideCursor();
}

void QtCursors::cursor_register(const std::string& name, const QCursor& cursor) { named_[name] = cursor; }

// ---- key and button polling ----

QtInputPoll::QtInputPoll() { QCoreApplication::instance()->installEventFilter(this); }

QtInputPoll::~QtInputPoll() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool QtInputPoll::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool down = event->type() == QEvent::KeyPress;
            if (key->key() == Qt::Key_Escape && !key->isAutoRepeat()) {
                escape_down_ = down;
                if (escape_down_) pressed_since_reset_ = true;
            }
            if (key->key() == Qt::Key_Space && !key->isAutoRepeat()) {
                space_down_ = event->type() == QEvent::KeyPress;
                if (space_down_) space_pressed_ = true;
            }
            if (key->key() == Qt::Key_Shift && !key->isAutoRepeat()) {
                shift_down_ = event->type() == QEvent::KeyPress;
                if (shift_down_) shift_pressed_ = true;
            }
            if (key->key() == Qt::Key_Left && !key->isAutoRepeat()) {
                left_arrow_down_ = down;
                if (down) left_arrow_pressed_ = true;
            }
            if (key->key() == Qt::Key_Right && !key->isAutoRepeat()) {
                right_arrow_down_ = down;
                if (down) right_arrow_pressed_ = true;
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                right_down_ = event->type() != QEvent::MouseButtonRelease;
                if (right_down_) pressed_since_reset_ = true;
            }
            break;
        }
        default: break;
    }
    if (swallowing_ && !passes_through(watched)) {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::Drop: return true;  // seen, but no command may start
            default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void QtInputPoll::process_pending_events() {
    if (swallowing_) return;  // already inside a poll
    swallowing_ = true;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    swallowing_ = false;
}

void QtInputPoll::poll_pass_window(Dialog* window) {
    auto* dialog = dynamic_cast<QtDialog*>(window);
    passed_window_ = dialog ? &dialog->window() : nullptr;
}

// Input for the passed window reaches it first as an event of its native
// window, then of the widget under the mouse or with the focus.
bool QtInputPoll::passes_through(QObject* receiver) const {
    if (!passed_window_ || !receiver) return false;
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget == passed_window_ || passed_window_->isAncestorOf(widget);
    if (auto* window = qobject_cast<QWindow*>(receiver)) return window == passed_window_->windowHandle();
    return false;
}

void QtInputPoll::discard_key_messages() {
    // Keys the program posted itself are dropped from the queue; keys still
    // waiting in the window system are delivered by the poll below and
    // swallowed by the filter. The poll swallows pending clicks too, as every
    // poll does, so no command can start before the caller's box is up.
    QCoreApplication::removePostedEvents(nullptr, QEvent::KeyPress);
    QCoreApplication::removePostedEvents(nullptr, QEvent::KeyRelease);
    QCoreApplication::removePostedEvents(nullptr, QEvent::ShortcutOverride);
    process_pending_events();
}

bool QtInputPoll::interrupt_requested() {
    process_pending_events();
    return escape_down_ || right_down_ || pressed_since_reset_;
}

void QtInputPoll::interrupt_reset() { pressed_since_reset_ = false; }

bool QtInputPoll::pause_requested() {
    process_pending_events();
    return space_down_ || space_pressed_;
}

void QtInputPoll::pause_reset() { space_pressed_ = false; }

bool QtInputPoll::shift_pressed() {
    // A click on a dialog's button arrives with the keyboard's modifiers:
    // they tell about a Shift held down when the filter saw no press.
    return shift_down_ || shift_pressed_ || (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
}

void QtInputPoll::shift_reset() { shift_pressed_ = false; }

TurnKey QtInputPoll::turn_key_requested() {
    process_pending_events();
    const bool left = left_arrow_down_ || left_arrow_pressed_;
    const bool right = right_arrow_down_ || right_arrow_pressed_;
    left_arrow_pressed_ = right_arrow_pressed_ = false;
    return left ? TurnKey::Left : right ? TurnKey::Right : TurnKey::None;
}

// ---- screen ----

ScreenMetrics QtScreen::screen_metrics() const {
    ScreenMetrics m;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        m.width_px = g.width();
        m.height_px = g.height();
        m.dots_per_inch_x = screen->logicalDotsPerInchX();
        m.dots_per_inch_y = screen->logicalDotsPerInchY();
        m.device_pixel_ratio = screen->devicePixelRatio();
    }
    m.scroll_bar_px = surface_widget_scroll_bar_px();
    return m;
}

// ---- help ----

QtHelp::~QtHelp() { help_close_all(); }

bool QtHelp::help_show(const std::string& file, const std::string& topic) {
    const auto page = help_page_path(help_dir_, file);
    if (!page) return false;
    QPointer<QTextBrowser>& window = windows_[file];
    if (!window) {
        window = new QTextBrowser;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setOpenExternalLinks(false);
        window->setSearchPaths({QString::fromStdString(help_dir_.string())});
        window->resize(640, 560);
    }
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(page->string()));
    if (!topic.empty()) url.setFragment(QString::fromStdString(topic));
    window->setSource(url);
    window->setWindowTitle(window->documentTitle().isEmpty() ? QString::fromStdString(file) : window->documentTitle());
    window->show();
    window->raise();
    return true;
}

void QtHelp::help_close_all() {
    for (auto& [name, window] : windows_)
        if (window) window->close();
    windows_.clear();
}

std::vector<QTextBrowser*> QtHelp::help_windows() const {
    std::vector<QTextBrowser*> out;
    for (const auto& [name, window] : windows_)
        if (window) out.push_back(window.data());
    return out;
}

}  // namespace fg
