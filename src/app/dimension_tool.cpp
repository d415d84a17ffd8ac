#include "app/dimension_tool.h"

#include "app/commands.h"
#include "app/dialog_run.h"
#include "app/draw_tool.h"
#include "app/text_tool.h"
#include "app/units_dialogs.h"
#include "app/view_commands.h"
#include "model/create_object.h"
#include "render/object_marks.h"
#include "resources/dialogs/text_dialog_ids.h"

namespace fg {

using namespace text_ids;

bool dimension_kind_dialog(AppContext& app) {
    struct Handler : DialogHandler {
        explicit Handler(AppContext& a) : app(a) {}
        AppContext& app;
        void on_init(Dialog& d) override {
            app.tool_options.dimension_kind = DimensionKind::Horizontal;
            d.check_radio_button(kDimensionKindFirst, kDimensionKindLast, kDimensionKindFirst);
        }
        bool on_command(Dialog&, int id, Notify notify) override {
            if (notify != Notify::Clicked) return false;
            if (id >= kDimensionKindFirst && id <= kDimensionKindLast) {
                // The kind changes at once: the readout follows it while the
                // dialog is still open.
                app.tool_options.dimension_kind = DimensionKind(id - kDimensionKindFirst);
                return true;
            }
            return false;
        }
    } handler(app);
    return dialog_run(app, "DIMENSION", handler) == kIdOk;
}

std::string dimension_length_text(const AppContext& app, double inches) {
    return unit_suffix(app.units, app_format_length(app, inches));
}

bool dimension_label_offer(AppContext& app, const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    draw_tool_leave_head(app);
    const std::string value = dimension_measure_text(app.tool_options.dimension_kind, p0, p1, p2,
                                                     [&](double v) { return dimension_length_text(app, v); });
    const auto label = text_enter_dialog(app, nullptr, value);
    if (!label) return false;
    app.draw.dimension_label = *label;
    return true;
}

ObjectRecord* dimension_tool_create(AppContext& app, View& head, const Vec3& label_point) {
    const DrawInput& d = app.draw;
    const DimensionKind kind = app.tool_options.dimension_kind;
    // The linear kinds pass the label point for the third point too.
    const Vec3 c = kind == DimensionKind::Angled ? d.point_view[2] : label_point;
    const DimensionRequest request{kind, d.point_view[0], d.point_view[1], c, label_point, d.dimension_label,
                                   app.settings.text_height};
    const ModellingSettings s = modelling_settings_from(app);
    ModelContext ctx{app.drawing, s, head.matrix};
    ObjectRecord* r = create_dimension(ctx, request);
    if (r) {
        menu_states_update(app);
        invalidate_object(app.views, nullptr, *r);
    }
    return r;
}

}  // namespace fg
