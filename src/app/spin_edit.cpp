#include "app/spin_edit.h"

#include <algorithm>
#include <charconv>

#include "app/app_context.h"
#include "app/dialog_run.h"

namespace fg {

std::optional<int> whole_number(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    const auto r = std::from_chars(begin, end, value);
    if (begin == end || r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return value;
}

void spin_edit_show(Dialog& d, const SpinEdit& spin, int value) {
    d.set_text(spin.edit, std::to_string(std::clamp(value, spin.minimum, spin.maximum)));
}

bool spin_edit_click(Dialog& d, const SpinEdit& spin, int id) {
    if (id != spin.up && id != spin.down) return false;
    const int now = whole_number(d.text(spin.edit)).value_or(spin.minimum);
    spin_edit_show(d, spin, now + (id == spin.up ? 1 : -1));
    return true;
}

std::optional<int> spin_edit_read(const Dialog& d, const SpinEdit& spin) {
    const auto typed = whole_number(d.text(spin.edit));
    if (!typed) return std::nullopt;
    return std::clamp(*typed, spin.minimum, spin.maximum);
}

std::optional<int> spin_count_dialog(AppContext& app, const char* dialog, const SpinEdit& spin, int value,
                                     const char* caption) {
    struct Handler : DialogHandler {
        Handler(AppContext& a, const SpinEdit& s, int v, const char* c) : app(a), spin(s), value(v), caption(c) {}
        AppContext& app;
        const SpinEdit& spin;
        int value;
        const char* caption;

        void on_init(Dialog& d) override {
            if (caption) d.set_caption(caption);
            spin_edit_show(d, spin, value);
        }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if (notify != Notify::Clicked) return false;
            if (spin_edit_click(d, spin, id)) return true;
            if (id != kIdOk) return false;
            const auto typed = spin_edit_read(d, spin);
            if (!typed) {
                app.platform.messages.beep();
                return true;
            }
            value = *typed;
            d.end(kIdOk);
            return true;
        }
    } handler(app, spin, value, caption);
    if (dialog_run(app, dialog, handler) != kIdOk) return std::nullopt;
    return handler.value;
}

}  // namespace fg
