#include "app/sweep_dialog.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "model/modelling_settings.h"
#include "app/shell.h"
#include "platform/dialog_host.h"

namespace fg {

namespace {

constexpr int kSegmentsEdit = 100;
constexpr int kSegmentsUp = 101;
constexpr int kSegmentsDown = 102;
constexpr int kAngleEdit = 103;
// The "Planes" radios, in the order of the stored choice.
constexpr int kPlanesNone = 108;
constexpr int kPlanesTop = 109;
constexpr int kPlanesBottom = 110;
constexpr int kPlanesBoth = 111;

std::optional<int> whole_number(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value);
    if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return value;
}

struct SweepHandler : DialogHandler {
    SweepHandler(AppContext& a, SweepKind k) : app(a), kind(k) {}
    AppContext& app;
    SweepKind kind;

    int min_segments() const { return kind == SweepKind::Lathe ? kLatheSegmentsMin : kExtrudeSegmentsMin; }
    int max_segments() const { return kind == SweepKind::Lathe ? kLatheSegmentsMax : kExtrudeSegmentsMax; }

    void on_init(Dialog& d) override {
        const int segments = kind == SweepKind::Lathe ? app.settings.lathe_segments : app.settings.extrusion_segments;
        d.set_text(kSegmentsEdit, std::to_string(std::clamp(segments, min_segments(), max_segments())));
        if (kind == SweepKind::Lathe) d.set_text(kAngleEdit, std::to_string(app.settings.lathe_angle));
        // The planes start at "None" every time.
        d.check_radio_button(kPlanesNone, kPlanesBoth, kPlanesNone);
    }

    void step(Dialog& d, int by) {
        const int now = whole_number(d.text(kSegmentsEdit)).value_or(min_segments());
        d.set_text(kSegmentsEdit, std::to_string(std::clamp(now + by, min_segments(), max_segments())));
    }

    bool on_command(Dialog& d, int id, Notify notify) override {
        if (notify != Notify::Clicked) return false;
        switch (id) {
            case kSegmentsUp: step(d, 1); return true;
            case kSegmentsDown: step(d, -1); return true;
            case kIdOk: {
                const auto segments = whole_number(d.text(kSegmentsEdit));
                const auto angle = kind == SweepKind::Lathe ? whole_number(d.text(kAngleEdit)) : std::optional<int>(0);
                if (!segments || !angle) {
                    app.platform.messages.beep();
                    return true;
                }
                const int s = std::clamp(*segments, min_segments(), max_segments());
                if (kind == SweepKind::Lathe) {
                    app.settings.lathe_segments = std::uint8_t(s);
                    app.settings.lathe_angle = std::clamp(*angle, int(kLatheAngleMin), int(kFullTurnDegrees));
                } else {
                    app.settings.extrusion_segments = std::uint8_t(s);
                }
                int planes = kPlanesNone;
                for (int radio = kPlanesNone; radio <= kPlanesBoth; ++radio)
                    if (d.is_checked(radio)) planes = radio;
                DrawInput& in = app.draw;
                in.cap_start = planes == kPlanesTop || planes == kPlanesBoth;
                in.cap_end = planes == kPlanesBottom || planes == kPlanesBoth;
                // An extrusion with any planes closes its shapes first.
                in.close_shapes = kind == SweepKind::Extrude && planes != kPlanesNone;
                d.end(kIdOk);
                return true;
            }
            default: return false;
        }
    }
};

constexpr int kPixelsMin = 1;
constexpr int kPixelsMax = 50;

struct PixelCountHandler : DialogHandler {
    PixelCountHandler(AppContext& a, int v, const char* c) : app(a), value(v), caption(c) {}
    AppContext& app;
    int value;
    const char* caption;

    void on_init(Dialog& d) override {
        d.set_caption(caption);
        d.set_text(kSegmentsEdit, std::to_string(std::clamp(value, kPixelsMin, kPixelsMax)));
    }
    void step(Dialog& d, int by) {
        const int now = whole_number(d.text(kSegmentsEdit)).value_or(value);
        d.set_text(kSegmentsEdit, std::to_string(std::clamp(now + by, kPixelsMin, kPixelsMax)));
    }
    bool on_command(Dialog& d, int id, Notify notify) override {
        if (notify != Notify::Clicked) return false;
        switch (id) {
            case kSegmentsUp: step(d, 1); return true;
            case kSegmentsDown: step(d, -1); return true;
            case kIdOk: {
                // A text that is not a number beeps and keeps the dialog open.
                const auto typed = whole_number(d.text(kSegmentsEdit));
                if (!typed) {
                    app.platform.messages.beep();
                    return true;
                }
                value = std::clamp(*typed, kPixelsMin, kPixelsMax);
                d.end(kIdOk);
                return true;
            }
            default: return false;
        }
    }
};

}  // namespace

void pixel_count_dialog(AppContext& app, int option, const char* caption) {
    PixelCountHandler handler(app, app.settings.options[std::size_t(option)], caption);
    if (open_dialog(app.platform.dialogs, app.platform.messages, "SNAPDISTANCE", handler) != kIdOk) return;
    settings_option_set(app, option, handler.value);
}

bool sweep_dialog(AppContext& app, SweepKind kind) {
    SweepHandler handler(app, kind);
    const char* name = kind == SweepKind::Lathe ? "LATHE" : "EXTRUDESEG";
    return open_dialog(app.platform.dialogs, app.platform.messages, name, handler) == kIdOk;
}

}  // namespace fg
