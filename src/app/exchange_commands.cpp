#include "app/exchange_commands.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/dialog_run.h"
#include "app/exchange_meter.h"
#include "app/messages.h"
#include "app/settings.h"
#include "app/view_commands.h"
#include "exchange/dxf_read.h"
#include "exchange/dxf_write.h"
#include "exchange/gltf_write.h"
#include "exchange/studio3ds_write.h"
#include "model/modelling_settings.h"
#include "resources/dialogs/exchange_dialog_ids.h"

namespace fg {

namespace {

using namespace exchange_ids;

// The warning about skeleton and humanoid bodies: false when the user
// abandons the export.
bool unexportable_figures_accepted(AppContext& app) {
    if (!drawing_has_unexportable_figures(app.drawing)) return true;
    return show_text(app, kMsgNotExportable, MessageStyle{MessageButtons::OkCancel, MessageIcon::Warning, false}) ==
           MessageAnswer::Ok;
}

struct DxfOptionsHandler : DialogHandler {
    DxfOptionsHandler(DxfDimensions d, std::string view) : dims(d), view_name(std::move(view)) {}
    DxfDimensions dims;
    std::string view_name;
    DxfExportOptions options;  // the defaults: every Save As starts from them

    bool flat() const { return dims == DxfDimensions::Flat; }
    int ascii_id() const { return flat() ? kFlatAscii : kSolidAscii; }

    void on_init(Dialog& d) override {
        d.check_radio_button(kUnitFirst, kUnitLast, kUnitFirst + int(options.unit));
        d.check_radio_button(ascii_id(), ascii_id() + 1, ascii_id() + int(options.encoding));
        if (flat()) {
            d.set_text(kViewName, view_name);
            return;
        }
        d.check_radio_button(kRelease10, kRelease11, kRelease10 + int(options.compatibility));
        d.check_radio_button(kSeparationFirst, kSeparationLast, kSeparationFirst + int(options.separation));
        d.set_checked(kAlign, options.align);
    }
    bool on_command(Dialog& d, int id, Notify notify) override {
        if (notify != Notify::Clicked) return false;
        if (id >= kUnitFirst && id <= kUnitLast) {
            options.unit = DisplayUnit(id - kUnitFirst);
        } else if (id == ascii_id() || id == ascii_id() + 1) {
            options.encoding = DxfEncoding(id - ascii_id());
        } else if (!flat() && (id == kRelease10 || id == kRelease11)) {
            options.compatibility = DxfCompatibility(id - kRelease10);
        } else if (!flat() && id >= kSeparationFirst && id <= kSeparationLast) {
            options.separation = DxfSeparation(id - kSeparationFirst);
        } else if (!flat() && id == kAlign) {
            options.align = d.is_checked(kAlign);
        } else {
            return false;
        }
        return true;
    }
};

bool export_dxf(AppContext& app, DxfDimensions dims, const std::filesystem::path& path) {
    const View* head = views_head(app.views);
    if (!head) return false;
    if (!unexportable_figures_accepted(app)) return false;
    DxfOptionsHandler handler(dims, view_name(*head));
    const char* dialog = dims == DxfDimensions::Flat ? "SAVEDXF2DOPTIONS" : "SAVEDXF3DOPTIONS";
    if (dialog_run(app, dialog, handler) != kIdOk) return false;
    // Import shares the unit and axes with the last export; each Save As
    // starts them over.
    app.cad_exchange = CadExchangeChoices{handler.options.unit, true, false};
    ExchangeResult result;
    {
        ExchangeMeter meter(app, "Save As DXF");
        meter.progress().say("Writing DXF file...");
        result = dxf_export(path, app.drawing, *head, dims, handler.options, meter.progress());
    }
    if (result.status == ExchangeStatus::Failed) show_text(app, result.message, kErrorStyle);
    return result.status == ExchangeStatus::Done;
}

struct DxfImportHandler : DialogHandler {
    explicit DxfImportHandler(const CadExchangeChoices& c) : choices(c) {}
    CadExchangeChoices choices;
    void on_init(Dialog& d) override {
        d.check_radio_button(kUnitFirst, kUnitLast, kUnitFirst + int(choices.unit));
        d.set_checked(kAlign, choices.align);
        d.set_checked(kCombine, choices.combine);
    }
    bool on_command(Dialog& d, int id, Notify notify) override {
        if (notify != Notify::Clicked) return false;
        if (id >= kUnitFirst && id <= kUnitLast) {
            choices.unit = DisplayUnit(id - kUnitFirst);
        } else if (id == kAlign) {
            choices.align = d.is_checked(kAlign);
        } else if (id == kCombine) {
            choices.combine = d.is_checked(kCombine);
        } else {
            return false;
        }
        return true;
    }
};

struct Studio3dsOptionsHandler : DialogHandler {
    Studio3dsOptions options;  // the defaults: every Save As starts from them
    void on_init(Dialog& d) override {
        d.check_radio_button(kUnitFirst, kUnitLast, kUnitFirst + int(options.unit));
        d.set_checked(kSmoothFigures, options.smooth_figures);
        d.set_checked(kSmoothSolids, options.smooth_solids);
    }
    bool on_command(Dialog& d, int id, Notify notify) override {
        if (notify != Notify::Clicked) return false;
        if (id >= kUnitFirst && id <= kUnitLast) {
            options.unit = DisplayUnit(id - kUnitFirst);
        } else if (id == kSmoothFigures) {
            options.smooth_figures = d.is_checked(kSmoothFigures);
        } else if (id == kSmoothSolids) {
            options.smooth_solids = d.is_checked(kSmoothSolids);
        } else {
            return false;
        }
        return true;
    }
};

bool finish_export(AppContext& app, const ExchangeResult& result) {
    if (result.status == ExchangeStatus::Failed) show_text(app, result.message, kErrorStyle);
    return result.status == ExchangeStatus::Done;
}

}  // namespace

bool export_3ds(AppContext& app, const SaveAsTypeRow&, const std::filesystem::path& path) {
    if (!unexportable_figures_accepted(app)) return false;
    Studio3dsOptionsHandler handler;
    if (dialog_run(app, "SAVE3DSOPTIONS", handler) != kIdOk) return false;
    app.cad_exchange = CadExchangeChoices{handler.options.unit, true, false};
    ExchangeResult result;
    {
        ExchangeMeter meter(app, "Save As 3DS");
        result = studio3ds_export(path, app.drawing, handler.options, meter.progress());
    }
    return finish_export(app, result);
}

bool export_glb(AppContext& app, const SaveAsTypeRow&, const std::filesystem::path& path) {
    if (!unexportable_figures_accepted(app)) return false;
    ExchangeResult result;
    {
        ExchangeMeter meter(app, "Save As glTF");
        result = gltf_export(path, app.drawing, meter.progress());
    }
    return finish_export(app, result);
}

bool import_dxf(AppContext& app, const std::filesystem::path& path) {
    DxfImportHandler handler(app.cad_exchange);
    if (dialog_run(app, "DXFIMPORTOPTIONS", handler) != kIdOk) return false;
    app.cad_exchange = handler.choices;
    DxfImportOptions options;
    options.unit = handler.choices.unit;
    options.align = handler.choices.align;
    options.combine = handler.choices.combine;
    options.facets = std::clamp<int>(app.settings.options[kOptCurveFacets], kFacetsMin, kFacetsMax);
    ExchangeResult result;
    std::size_t added = 0;
    {
        ExchangeMeter meter(app, "Import DXF");
        meter.progress().say("Reading DXF file...");
        result = dxf_import(path, app.drawing, options, meter.progress(), added);
    }
    if (result.status == ExchangeStatus::Failed) show_text(app, result.message, kErrorStyle);
    if (result.status != ExchangeStatus::Done) return false;
    if (added > 0) app.drawing.modified = true;
    views_repaint(app);
    return true;
}

bool export_dxf_flat(AppContext& app, const SaveAsTypeRow&, const std::filesystem::path& path) {
    return export_dxf(app, DxfDimensions::Flat, path);
}

bool export_dxf_solid(AppContext& app, const SaveAsTypeRow&, const std::filesystem::path& path) {
    return export_dxf(app, DxfDimensions::Solid, path);
}

}  // namespace fg
