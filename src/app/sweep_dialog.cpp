#include "app/sweep_dialog.h"

#include <algorithm>
#include <optional>

#include "model/modelling_settings.h"
#include "app/shell.h"
#include "app/spin_edit.h"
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

struct SweepHandler : DialogHandler {
    SweepHandler(AppContext& a, SweepKind k) : app(a), kind(k) {}
    AppContext& app;
    SweepKind kind;

    SpinEdit segments_spin() const {
        if (kind == SweepKind::Lathe)
            return {kSegmentsEdit, kSegmentsUp, kSegmentsDown, kLatheSegmentsMin, kLatheSegmentsMax};
        return {kSegmentsEdit, kSegmentsUp, kSegmentsDown, kExtrudeSegmentsMin, kExtrudeSegmentsMax};
    }

    void on_init(Dialog& d) override {
        const int segments = kind == SweepKind::Lathe ? app.settings.lathe_segments : app.settings.extrusion_segments;
        spin_edit_show(d, segments_spin(), segments);
        if (kind == SweepKind::Lathe) d.set_text(kAngleEdit, std::to_string(app.settings.lathe_angle));
        // The planes start at "None" every time.
        d.check_radio_button(kPlanesNone, kPlanesBoth, kPlanesNone);
    }

    bool on_command(Dialog& d, int id, Notify notify) override {
        if (notify != Notify::Clicked) return false;
        if (spin_edit_click(d, segments_spin(), id)) return true;
        switch (id) {
            case kIdOk: {
                const auto segments = spin_edit_read(d, segments_spin());
                const auto angle = kind == SweepKind::Lathe ? whole_number(d.text(kAngleEdit)) : std::optional<int>(0);
                if (!segments || !angle) {
                    app.platform.messages.beep();
                    return true;
                }
                const int s = *segments;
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

}  // namespace

void pixel_count_dialog(AppContext& app, int option, const char* caption) {
    const SpinEdit spin{kSegmentsEdit, kSegmentsUp, kSegmentsDown, kPixelsMin, kPixelsMax};
    if (const auto pixels =
            spin_count_dialog(app, "SNAPDISTANCE", spin, app.settings.options[std::size_t(option)], caption))
        settings_option_set(app, option, *pixels);
}

bool sweep_dialog(AppContext& app, SweepKind kind) {
    SweepHandler handler(app, kind);
    const char* name = kind == SweepKind::Lathe ? "LATHE" : "EXTRUDESEG";
    return open_dialog(app.platform.dialogs, app.platform.messages, name, handler) == kIdOk;
}

}  // namespace fg
