/*
 * Runs the units, grid and stage dialogs and writes the second line of the status bar. The dialogs
 * edit values apart from the application's state, which changes after OK; a cancelled dialog
 * returns early. New values then go into the settings, and the views that show them are
 * invalidated. The grid step follows from the display unit and the divisions, so changing one of
 * the two repaints the head view's grid. The readout takes mouse pixels to points at the work
 * depth, measures between them and puts the result through the same units and grid step.
 */
#include "app/units_dialogs.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/app_context.h"
#include "app/commands.h"
#include "app/dialog_run.h"
#include "app/dialogs/number_field.h"
#include "app/dimension_tool.h"
#include "app/palette.h"
#include "app/shell.h"
#include "app/spin_edit.h"
#include "app/view_commands.h"
#include "resources/dialogs/units_dialog_ids.h"
#include "text/dimension.h"
#include "text/text_bytes.h"

namespace fg {

namespace {

using namespace units_ids;

// Bounds for the spin dialog. The least is 1 because grid_step_inches divides by this number.
constexpr int kDivisionsLeast = 1;
constexpr int kDivisionsMost = 99;

void save_settings(AppContext& app) {
    // Written at once, so the next New (which reloads the file) keeps it.
    if (!app.state_dir.empty()) settings_save(app.state_dir, app.settings);
}

// The grid lies in the head view: a new step shows there when it is shown.
void repaint_head_if_grid(AppContext& app) {
    if (!app.grid_shown) return;
    if (View* head = views_head(app.views); head && head->surface) surface_invalidate_all(*head->surface);
}

// One factor of each product is widened to double, so the squares and their sum are formed in
// double although the differences are taken in float.
double distance(const Vec3& a, const Vec3& b) {
    return std::sqrt(double(a.x - b.x) * (a.x - b.x) + double(a.y - b.y) * (a.y - b.y) +
                     double(a.z - b.z) * (a.z - b.z));
}

}  // namespace

// The handler works on a copy of the units, so closing the dialog without OK leaves app.units as
// it was.
void set_units_dialog(AppContext& app) {
    struct Handler : DialogHandler {
        explicit Handler(const Units& u) : chosen(u) {}
        Units chosen;
        void on_init(Dialog& d) override {
            // The radio button ids run in the order of the enum values, so an id is the first id
            // plus the value. on_command subtracts the first id again to get the value back.
            d.check_radio_button(kUnitFirst, kUnitLast, kUnitFirst + int(chosen.unit));
            d.check_radio_button(kFormatFirst, kFormatLast, kFormatFirst + int(chosen.format));
            // Comes after the format button is checked, since it may move the check to the last
            // format.
            formats_follow(d);
        }
        // Feet and inches formats exist for inches and feet only.
        void formats_follow(Dialog& d) {
            const bool imperial = display_unit_is_imperial(chosen.unit);
            for (int id = kFormatFirst; id < kFormatLast; ++id) d.set_enabled(id, imperial);
            if (!imperial) d.check_radio_button(kFormatFirst, kFormatLast, kFormatLast);
        }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if (notify != Notify::Clicked) return false;
            if (id >= kUnitFirst && id <= kUnitLast) {
                chosen.unit = DisplayUnit(id - kUnitFirst);
                formats_follow(d);
                return true;
            }
            if (id >= kFormatFirst && id <= kFormatLast) {
                chosen.format = UnitFormat(id - kFormatFirst);
                return true;
            }
            // OK falls through to here too: this handler records choices and leaves the closing of
            // the dialog to the code that runs it.
            return false;
        }
    } handler(app.units);
    if (dialog_run(app, "SETUNITS", handler) != kIdOk) return;
    // The settings are filled from the result of units_make, not from the raw choice, so the saved
    // pair is the one in use.
    app.units = units_make(int(handler.chosen.unit), int(handler.chosen.format));
    app.settings.unit = std::uint8_t(app.units.unit);
    app.settings.unit_format = std::uint8_t(app.units.format);
    save_settings(app);
    repaint_head_if_grid(app);
}

// An empty result means no count was accepted; the divisions and the grid then stay as they are.
void set_grid_dialog(AppContext& app) {
    const SpinEdit spin{kDivisions, kDivisionsUp, kDivisionsDown, kDivisionsLeast, kDivisionsMost};
    const auto divisions = spin_count_dialog(app, "SETGRID", spin, app.settings.options[kOptSnapDivisions]);
    if (!divisions) return;
    settings_option_set(app, kOptSnapDivisions, *divisions);
    repaint_head_if_grid(app);
}

// The sizes are shown and typed in the display unit but kept in inches, so they are converted on
// the way in and on the way out.
void set_stage_dialog(AppContext& app) {
    struct Handler : DialogHandler {
        explicit Handler(AppContext& a) : app(a) {}
        AppContext& app;
        std::array<double, 3> sizes{};  // height, width, depth in inches
        void on_init(Dialog& d) override {
            for (int k = 0; k < 3; ++k)
                number_field_set(d, kStageHeight + k, inches_to_units(app.units, app.settings.stage[std::size_t(k)]));
        }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if (notify != Notify::Clicked || id != kIdOk) return false;
            for (int k = 0; k < 3; ++k) {
                const auto v = number_field_get(d, kStageHeight + k, false);
                // A field that gives no number beeps and keeps the dialog open. Some of sizes may
                // be filled by then, which does no harm: they are read after the dialog has ended
                // with OK.
                if (!v) {
                    app.platform.messages.beep();
                    return true;
                }
                sizes[std::size_t(k)] = units_to_inches(app.units, *v);
            }
            d.end(kIdOk);
            return true;
        }
    } handler(app);
    if (dialog_run(app, "SETSTAGE", handler) != kIdOk) return;
    for (std::size_t k = 0; k < 3; ++k) app.settings.stage[k] = float(handler.sizes[k]);
    // The view settings take height and width from here. The depth has no copy among them; the
    // stage painting reads it from app.settings.stage.
    app.views.settings.stage_height = app.settings.stage[0];
    app.views.settings.stage_width = app.settings.stage[1];
    save_settings(app);
    views_repaint(app);
}

double grid_step_inches(const AppContext& app) {
    // A stored count of 0 is taken as 1, which avoids a division by zero. A 12 inch unit with 4
    // divisions gives a step of 3 inches.
    const int divisions = std::max<int>(1, app.settings.options[kOptSnapDivisions]);
    return display_unit_inches(app.units.unit) / divisions;
}

std::string app_format_length(const AppContext& app, double inches) {
    // The kind is read from the tool options whatever tool is current, so the plain X, Y and Z
    // readout is rounded as well while snap is on and the kind is horizontal or vertical.
    const DimensionKind kind = app.tool_options.dimension_kind;
    if (palette_is_pressed(app.palette, PaletteButton::SnapToGrid) && (kind == DimensionKind::Horizontal || kind == DimensionKind::Vertical))
        inches = round_to_multiple(inches, grid_step_inches(app));
    return format_length(app.units, inches);
}

void readout_update(AppContext& app, const View& view, ScreenPoint pixel) {
    const float depth = app.views.settings.work_depth;
    const Vec3 cursor = screen_to_world(view, pixel, depth);
    // The number of points entered so far. The tests against 0 and kDrawPointSlots keep the index
    // step - 1 below inside point_px.
    const int step = app.tool.step;
    const bool entered = step > 0 && step < int(kDrawPointSlots) && app.draw.button_down;
    std::string text;
    if (app.tool.current == kToolDimension && step > 0 && step < int(kDrawPointSlots)) {
        // The points entered and the cursor, in the view's coordinates: a
        // horizontal or vertical distance is along the view's own axes.
        const DimensionKind kind = app.tool_options.dimension_kind;
        const Vec3 p0 = view_unproject(view, app.draw.point_px[0], depth);
        const Vec3 here = view_unproject(view, pixel, depth);
        // With one point entered the cursor stands in for the second, so the length grows with the
        // mouse; after that the second point is fixed and the cursor gives the angle's third.
        const Vec3 p1 = step == 1 ? here : view_unproject(view, app.draw.point_px[1], depth);
        auto length = [&](double v) { return dimension_length_text(app, v); };
        if (kind == DimensionKind::Angled && step == 1)
            text = "Distance: " + length(vec3_distance(p0, p1));
        else if (kind == DimensionKind::Angled)
            text = "Angle: " + text_bytes_to_utf8(dimension_measure_text(kind, p0, p1, here, length));
        else
            text = "Distance: " + dimension_measure_text(kind, p0, p1, p1, length);
    } else if (app.tool.current == kToolExtrude && entered) {
        // The extrude length runs from the first point, while relative coordinates below measure
        // from the last point entered.
        const Vec3 first = screen_to_world(view, app.draw.point_px[0], depth);
        text = "Distance: " + unit_suffix(app.units, app_format_length(app, distance(first, cursor)));
    } else if (app.tool_options.relative_coordinates && step > 0 && step < int(kDrawPointSlots)) {
        const Vec3 last = screen_to_world(view, app.draw.point_px[std::size_t(step - 1)], depth);
        text = "Distance: " + unit_suffix(app.units, app_format_length(app, distance(last, cursor)));
    } else {
        text = "X: " + app_format_length(app, cursor.x) + "  Y: " + app_format_length(app, cursor.y) +
               "  Z: " + app_format_length(app, cursor.z);
    }
    status_write(app, text, kStatusSecond);
}

}  // namespace fg
