#pragma once
// Scripted stand-ins for the system services, for tests and the
// command-line tool. Each records what the program asked for and answers
// from what the test queued; with nothing queued it answers as a user who
// cancels (file and colour dialogs) or does nothing.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/color_dialog.h"
#include "platform/cursor_service.h"
#include "platform/file_dialog.h"
#include "platform/help_service.h"
#include "platform/input_poll.h"
#include "platform/screen_metrics.h"
#include "platform/timer_service.h"

namespace fg {

class HeadlessFileDialogs : public FileDialogService {
public:
    FileDialogResult file_dialog_run(const FileDialogRequest& request) override;
    std::vector<FileDialogRequest> requests;  // every dialog shown
    std::deque<FileDialogResult> answers;     // the user's choices, in order
};

class HeadlessColorDialog : public ColorDialogService {
public:
    std::optional<Rgb> color_choose(Rgb initial, CustomColors& custom) override;
    std::vector<Rgb> initial_colors;           // the colour each dialog opened with
    std::deque<std::optional<Rgb>> answers;    // none: cancelled
    std::optional<CustomColors> custom_after;  // custom colours the "user" leaves behind
};

class HeadlessTimers : public TimerService {
public:
    void timer_start(int id, int interval_ms, std::function<void()> fn) override;
    void timer_stop(int id) override;
    bool timer_running(int id) const override;
    int timer_interval(int id) const;  // 0 when not running
    // Runs the timer's callback as if its interval had passed; false when not running.
    bool timer_fire(int id);

private:
    struct Timer {
        int interval_ms = 0;
        std::function<void()> fn;
    };
    std::map<int, Timer> timers_;
};

class HeadlessCursors : public CursorService {
public:
    void cursor_set_standard(StandardCursor shape) override;
    bool cursor_set_named(const std::string& name) override;
    void cursor_show(bool visible) override;
    void cursor_wait_begin() override { ++wait_depth; }
    void cursor_wait_end() override {
        if (wait_depth > 0) --wait_depth;
    }
    std::vector<std::string> known_names = {"PENCILCUR", "CAMERACUR", "LIGHTCUR"};
    std::string current = "Arrow";
    bool visible = true;
    int wait_depth = 0;
};

class HeadlessInputPoll : public InputPoll {
public:
    bool interrupt_requested() override;
    void interrupt_reset() override { pressed_since_reset = false; }
    // Hands out the queued arrow presses one per ask, then None.
    TurnKey turn_key_requested() override;
    // Counts, then lets the test act as the user would between two polls.
    void process_pending_events() override;
    void poll_pass_window(Dialog* window) override { passed_window = window; }
    void discard_key_messages() override { ++key_discards; }
    bool pause_requested() override;
    void pause_reset() override {}
    bool shift_pressed() override { return shift_pressed_since_reset; }
    void shift_reset() override { shift_pressed_since_reset = false; }
    bool escape_held = false;
    // The space bar is seen pressed at these calls of pause_requested
    // (counted from 1), so a test can pause and resume a loop.
    std::vector<int> space_pressed_at_polls;
    int pause_polls = 0;
    bool shift_pressed_since_reset = false;
    bool pressed_since_reset = false;
    // Makes interrupt_requested turn true after this many polls (-1: never),
    // so a test can stop a long loop part-way.
    int interrupt_after_polls = -1;
    std::vector<TurnKey> turn_keys;
    int polls = 0;
    int events_processed = 0;
    // What the user does while a loop lets events through, with the count
    // of processed events so far (a click on a print job's Cancel).
    std::function<void(int events_processed)> during_poll;
    Dialog* passed_window = nullptr;  // the window whose input polls let through
    int key_discards = 0;  // calls of discard_key_messages
};

class HeadlessScreen : public ScreenService {
public:
    ScreenMetrics screen_metrics() const override { return metrics; }
    ScreenMetrics metrics;
};

class HeadlessHelp : public HelpService {
public:
    bool help_show(const std::string& file, const std::string& topic) override;
    void help_close_all() override { open.clear(); }
    std::vector<std::string> available;                     // help files that exist; empty: all do
    std::vector<std::pair<std::string, std::string>> open;  // (file, topic) shown
};

}  // namespace fg
