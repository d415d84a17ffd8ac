#include "app/autosave_dialog.h"

#include <algorithm>
#include <charconv>

#include "app/app_context.h"
#include "app/shell.h"
#include "platform/dialog_host.h"

namespace fg {

namespace {

constexpr int kEdit = 100;
constexpr int kUp = 101;
constexpr int kDown = 102;
constexpr int kEnabled = 103;

// A whole number as the edit holds it; none for anything else.
std::optional<int> whole_number(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value);
    if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return value;
}

struct AutosaveHandler : DialogHandler {
    AutosaveHandler(AppContext& a) : app(a) {}
    AppContext& app;

    void on_init(Dialog& d) override {
        const bool on = app.autosave_minutes >= 1;
        d.set_checked(kEnabled, on);
        d.set_text(kEdit, std::to_string(on ? app.autosave_minutes : 5));
        d.set_enabled(kEdit, on);
    }

    void step(Dialog& d, int by) {
        const int now = whole_number(d.text(kEdit)).value_or(5);
        d.set_text(kEdit, std::to_string(std::clamp(now + by, 1, kAutosaveMaxMinutes)));
    }

    bool on_command(Dialog& d, int id, Notify notify) override {
        if (notify != Notify::Clicked) return false;
        switch (id) {
            case kEnabled: d.set_enabled(kEdit, d.is_checked(kEnabled)); return true;
            case kUp: step(d, 1); return true;
            case kDown: step(d, -1); return true;
            case kIdOk: {
                const std::optional<int> typed = whole_number(d.text(kEdit));
                if (!typed) {
                    app.platform.messages.beep();
                    return true;
                }
                const int minutes = std::clamp(*typed, 1, kAutosaveMaxMinutes);
                app.autosave_minutes = d.is_checked(kEnabled) ? minutes : 0;
                d.end(kIdOk);
                return true;
            }
            default: return false;
        }
    }
};

}  // namespace

void autosave_dialog(AppContext& app) {
    AutosaveHandler handler(app);
    if (open_dialog(app.platform.dialogs, app.platform.messages, "AUTOSAVETIME", handler) != kIdOk) return;
    app.settings.autosave_minutes = app.autosave_minutes;
    // Written at once, so the next New (which reloads the settings) keeps it.
    if (!app.state_dir.empty()) settings_save(app.state_dir, app.settings);
    if (app.autosave_minutes > 0) {
        app.autosave_countdown = app.autosave_minutes;
        app.platform.timers.timer_start(kAutosaveTimer, kAutosavePeriodMs, [&app] { shell_autosave_tick(app); });
    } else {
        app.platform.timers.timer_stop(kAutosaveTimer);
    }
}

}  // namespace fg
