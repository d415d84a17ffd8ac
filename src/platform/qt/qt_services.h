#pragma once
// Qt implementations of the system services other than message boxes and dialogs.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/color_dialog.h"
#include "platform/cursor_service.h"
#include "platform/file_dialog.h"
#include "platform/help_service.h"
#include "platform/input_poll.h"
#include "platform/screen_metrics.h"
#include "platform/timer_service.h"

class QTimer;
class QTextBrowser;

namespace fg {

class QtFileDialogs : public FileDialogService {
public:
    explicit QtFileDialogs(QWidget* owner) : owner_(owner) {}
    FileDialogResult file_dialog_run(const FileDialogRequest& request) override;

private:
    QWidget* owner_;
};

class QtColorDialog : public ColorDialogService {
public:
    explicit QtColorDialog(QWidget* owner) : owner_(owner) {}
    std::optional<Rgb> color_choose(Rgb initial, CustomColors& custom) override;

private:
    QWidget* owner_;
};

class QtTimers : public TimerService {
public:
    QtTimers();
    ~QtTimers() override;
    void timer_start(int id, int interval_ms, std::function<void()> fn) override;
    void timer_stop(int id) override;
    bool timer_running(int id) const override;

private:
    std::unique_ptr<QObject> owner_;  // parent of every timer
    std::map<int, QTimer*> timers_;
};

class QtCursors : public CursorService {
public:
    // Cursor shapes apply to the target widget (the view area); the wait
    // cursor applies to the whole program.
    explicit QtCursors(QWidget* target) : target_(target) {}
    ~QtCursors() override;
    void cursor_set_standard(StandardCursor shape) override;
    bool cursor_set_named(const std::string& name) override;
    void cursor_show(bool visible) override;
    void cursor_wait_begin() override;
    void cursor_wait_end() override;
    // The program's own cursors are registered by name as they are drawn.
    void cursor_register(const std::string& name, const QCursor& cursor);

private:
    QPointer<QWidget> target_;
    std::map<std::string, QCursor> named_;
    QCursor last_;
    bool hidden_ = false;
    int wait_depth_ = 0;
};

// Keeps the state of Escape and the right mouse button for long loops,
// through an event filter on the whole application.
class QtInputPoll : public QObject, public InputPoll {
public:
    QtInputPoll();
    ~QtInputPoll() override;
    bool interrupt_requested() override;
    void interrupt_reset() override;
    TurnKey turn_key_requested() override;
    void process_pending_events() override;
    void poll_pass_window(Dialog* window) override;
    void discard_key_messages() override;
    bool pause_requested() override;
    void pause_reset() override;
    bool shift_pressed() override;
    void shift_reset() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool escape_down_ = false;
    bool right_down_ = false;
    bool pressed_since_reset_ = false;
    bool space_down_ = false;
    bool space_pressed_ = false;
    bool shift_down_ = false;
    bool shift_pressed_ = false;
    bool left_arrow_down_ = false;
    bool right_arrow_down_ = false;
    bool left_arrow_pressed_ = false;
    bool right_arrow_pressed_ = false;
    bool swallowing_ = false;
    bool passes_through(QObject* receiver) const;
    QPointer<QWidget> passed_window_;
};

class QtScreen : public ScreenService {
public:
    ScreenMetrics screen_metrics() const override;
};

class QtHelp : public HelpService {
public:
    explicit QtHelp(std::filesystem::path help_dir) : help_dir_(std::move(help_dir)) {}
    ~QtHelp() override;
    bool help_show(const std::string& file, const std::string& topic) override;
    void help_close_all() override;
    // The open browser windows (for tests).
    std::vector<QTextBrowser*> help_windows() const;

private:
    std::filesystem::path help_dir_;
    std::map<std::string, QPointer<QTextBrowser>> windows_;
};

}  // namespace fg
