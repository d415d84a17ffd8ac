#include "app/preference_dialogs.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/dialog_run.h"
#include "app/shell.h"
#include "app/spin_edit.h"
#include "resources/dialogs/entry_dialog_ids.h"

namespace fg {

namespace {

using namespace entry_ids;

struct CountPreference {
    Command command;
    const char* dialog;
    DrawingOption option;
};

constexpr int kCountLeast = 3;
constexpr int kCountMost = 80;
constexpr int kDensityLeast = 1;
constexpr int kDensityMost = 99;

constexpr CountPreference kCountPreferences[] = {
    {Command::FacetsForCurves, "FACETCURVES", kOptCurveFacets},
    {Command::RegularPolySides, "POLYGONSIDES", kOptPolygonSides},
    {Command::ConeSides, "CONESIDES", kOptConeSides},
};

}  // namespace

void count_preference_dialog(AppContext& app, Command command) {
    const auto row = std::find_if(std::begin(kCountPreferences), std::end(kCountPreferences),
                                  [command](const CountPreference& p) { return p.command == command; });
    if (row == std::end(kCountPreferences)) return;
    const SpinEdit spin{kSpinEdit, kSpinUp, kSpinDown, kCountLeast, kCountMost};
    if (const auto count = spin_count_dialog(app, row->dialog, spin, app.settings.options[row->option]))
        settings_option_set(app, row->option, *count);
}

void surface_density_dialog(AppContext& app) {
    struct Handler : DialogHandler {
        explicit Handler(AppContext& a) : app(a) {}
        AppContext& app;
        const SpinEdit u{kSpinEdit, kSpinUp, kSpinDown, kDensityLeast, kDensityMost};
        const SpinEdit v{kSecondSpinEdit, kSecondSpinUp, kSecondSpinDown, kDensityLeast, kDensityMost};
        int u_value = 1, v_value = 1;

        void on_init(Dialog& d) override {
            spin_edit_show(d, u, app.settings.options[kOptSurfaceDensity1]);
            spin_edit_show(d, v, app.settings.options[kOptSurfaceDensity2]);
        }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if (notify != Notify::Clicked) return false;
            if (spin_edit_click(d, u, id) || spin_edit_click(d, v, id)) return true;
            if (id != kIdOk) return false;
            const auto typed_u = spin_edit_read(d, u), typed_v = spin_edit_read(d, v);
            if (!typed_u || !typed_v) {
                app.platform.messages.beep();
                return true;
            }
            u_value = *typed_u;
            v_value = *typed_v;
            d.end(kIdOk);
            return true;
        }
    } handler(app);
    if (dialog_run(app, "SURFACE_DENSITY", handler) != kIdOk) return;
    settings_option_set(app, kOptSurfaceDensity1, handler.u_value);
    settings_option_set(app, kOptSurfaceDensity2, handler.v_value);
}

void planes_dialog(AppContext& app) {
    struct Handler : DialogHandler {
        explicit Handler(AppContext& a) : app(a) {}
        AppContext& app;
        void on_init(Dialog& d) override {
            d.check_radio_button(kPlanesFirst, kPlanesLast, kPlanesFirst + int(app.tool_options.closed_ends));
        }
        bool on_command(Dialog&, int id, Notify notify) override {
            if (notify != Notify::Clicked || id < kPlanesFirst || id > kPlanesLast) return false;
            // Each click takes effect at once; Cancel puts the old choice back.
            app.tool_options.closed_ends = CapChoice(id - kPlanesFirst);
            return true;
        }
    } handler(app);
    const CapChoice held = app.tool_options.closed_ends;
    if (dialog_run(app, "PLANE", handler) != kIdOk) app.tool_options.closed_ends = held;
}

}  // namespace fg
