#include "platform/headless/headless_services.h"

#include <algorithm>

namespace fg {

FileDialogResult HeadlessFileDialogs::file_dialog_run(const FileDialogRequest& request) {
    requests.push_back(request);
    if (answers.empty()) return FileDialogResult{false, {}, request.filter_index};
    FileDialogResult r = answers.front();
    answers.pop_front();
    return r;
}

std::optional<Rgb> HeadlessColorDialog::color_choose(Rgb initial, CustomColors& custom) {
    initial_colors.push_back(initial);
    if (custom_after) custom = *custom_after;
    if (answers.empty()) return std::nullopt;
    std::optional<Rgb> r = answers.front();
    answers.pop_front();
    return r;
}

void HeadlessTimers::timer_start(int id, int interval_ms, std::function<void()> fn) {
    timers_[id] = Timer{interval_ms, std::move(fn)};
}

void HeadlessTimers::timer_stop(int id) { timers_.erase(id); }

bool HeadlessTimers::timer_running(int id) const { return timers_.count(id) != 0; }

int HeadlessTimers::timer_interval(int id) const {
    auto it = timers_.find(id);
    return it == timers_.end() ? 0 : it->second.interval_ms;
}

bool HeadlessTimers::timer_fire(int id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return false;
    // The callback may stop or restart its own timer: call a copy.
    auto fn = it->second.fn;
    if (fn) fn();
    return true;
}

void HeadlessCursors::cursor_set_standard(StandardCursor shape) {
    static const char* const names[] = {"Arrow", "Cross", "IBeam", "Wait", "SizeAll", "PointingHand", "Forbidden"};
    current = names[static_cast<int>(shape)];
}

bool HeadlessCursors::cursor_set_named(const std::string& name) {
    if (std::find(known_names.begin(), known_names.end(), name) == known_names.end()) return false;
    current = name;
    return true;
}

void HeadlessCursors::cursor_show(bool v) { visible = v; }

bool HeadlessInputPoll::interrupt_requested() {
    ++polls;
    if (interrupt_after_polls >= 0 && polls > interrupt_after_polls) return true;
    return escape_held || pressed_since_reset;
}

void HeadlessInputPoll::process_pending_events() {
    ++events_processed;
    if (during_poll) during_poll(events_processed);
}

bool HeadlessInputPoll::pause_requested() {
    ++pause_polls;
    return std::find(space_pressed_at_polls.begin(), space_pressed_at_polls.end(), pause_polls) !=
           space_pressed_at_polls.end();
}

TurnKey HeadlessInputPoll::turn_key_requested() {
    if (turn_keys.empty()) return TurnKey::None;
    const TurnKey k = turn_keys.front();
    turn_keys.erase(turn_keys.begin());
    return k;
}

bool HeadlessHelp::help_show(const std::string& file, const std::string& topic) {
    if (!available.empty() && std::find(available.begin(), available.end(), file) == available.end()) return false;
    open.emplace_back(file, topic);
    return true;
}

}  // namespace fg
