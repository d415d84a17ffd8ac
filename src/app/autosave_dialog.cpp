#include "app/autosave_dialog.h"

#include "app/app_context.h"
#include "app/shell.h"
#include "app/spin_edit.h"
#include "platform/dialog_host.h"

namespace fg {

namespace {

constexpr int kEdit = 100;
constexpr int kUp = 101;
constexpr int kDown = 102;
constexpr int kEnabled = 103;

constexpr int kDefaultMinutes = 5;
constexpr SpinEdit kMinutes{kEdit, kUp, kDown, 1, kAutosaveMaxMinutes};

struct AutosaveHandler : DialogHandler {
    AutosaveHandler(AppContext& a) : app(a) {}
    AppContext& app;

    void on_init(Dialog& d) override {
        const bool on = app.autosave_minutes >= 1;
        d.set_checked(kEnabled, on);
        spin_edit_show(d, kMinutes, on ? app.autosave_minutes : kDefaultMinutes);
        d.set_enabled(kEdit, on);
    }

    bool on_command(Dialog& d, int id, Notify notify) override {
        if (notify != Notify::Clicked) return false;
        if (spin_edit_click(d, kMinutes, id)) return true;
        switch (id) {
            case kEnabled: d.set_enabled(kEdit, d.is_checked(kEnabled)); return true;
            case kIdOk: {
                const std::optional<int> typed = spin_edit_read(d, kMinutes);
                if (!typed) {
                    app.platform.messages.beep();
                    return true;
                }
                const int minutes = *typed;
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
