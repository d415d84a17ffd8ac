#include "app/text_tool.h"

#include <cmath>

#include "app/commands.h"
#include "app/dialog_run.h"
#include "app/dialogs/number_field.h"
#include "app/draw_tool.h"
#include "app/edit_commands.h"
#include "app/shell.h"
#include "app/view_commands.h"
#include "drawing/object_box.h"
#include "drawing/undo_history.h"
#include "model/create_object.h"
#include "render/object_marks.h"
#include "resources/dialogs/text_dialog_ids.h"
#include "text/stroke_font.h"
#include "text/text_bytes.h"
#include "text/text_object.h"

namespace fg {

namespace {

using namespace text_ids;

TextJustification justification_of(const AppContext& app) {
    const int j = app.settings.options[kOptTextJustification];
    return j <= kLastTextJustification ? TextJustification(j) : TextJustification::Left;
}

void save_settings(AppContext& app) {
    // Written at once, so the next New (which reloads the file) keeps it.
    if (!app.state_dir.empty()) settings_save(app.state_dir, app.settings);
}

}  // namespace

std::optional<std::string> text_enter_dialog(AppContext& app, const TextPayload* editing, std::string_view offered) {
    struct Handler : DialogHandler {
        Handler(AppContext& a, const TextPayload* e, std::string_view o) : app(a), editing(e), offered(o) {}
        AppContext& app;
        const TextPayload* editing;
        std::string_view offered;
        std::string bytes;
        void on_init(Dialog& d) override {
            d.set_visible(kFontLine, editing != nullptr);
            d.set_visible(kHeightLine, editing != nullptr);
            if (!editing) {
                if (!offered.empty()) d.set_text(kText, text_bytes_to_utf8(offered));
                return;
            }
            d.set_text(kText, text_bytes_to_utf8(editing->bytes));
            d.set_text(kFontLine, "Font    : " + std::string(font_display_name(editing->font)));
            d.set_text(kHeightLine, "Height: " + std::to_string(text_current_height(*editing)));
        }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if (notify != Notify::Clicked || id != kIdOk) return false;
            bytes = text_bytes_from_utf8(d.text(kText));
            if (bytes.empty()) {
                app.platform.messages.beep();
                return true;
            }
            if (bytes.size() > kTextMaxLength) bytes.resize(kTextMaxLength);
            d.end(kIdOk);
            return true;
        }
    } handler(app, editing, offered);
    if (dialog_run(app, "TEXTENTER", handler) != kIdOk) return std::nullopt;
    return handler.bytes;
}

ObjectRecord* text_create_at(AppContext& app, View& head, const Vec3& view_point, const std::string& bytes) {
    const ModellingSettings s = modelling_settings_from(app);
    ModelContext ctx{app.drawing, s, head.matrix};
    const TextRequest request{bytes, app.settings.options[kOptFont], app.settings.text_height, justification_of(app)};
    ObjectRecord* r = create_text(ctx, view_point, request);
    if (r) {
        menu_states_update(app);
        invalidate_object(app.views, nullptr, *r);
    }
    return r;
}

void text_tool_place(AppContext& app, View& head, const Vec3& view_point) {
    draw_tool_leave_head(app);
    if (const auto bytes = text_enter_dialog(app, nullptr)) text_create_at(app, head, view_point, *bytes);
    tool_start(app, app.tool.current);
}

void text_reference_dialog(AppContext& app) {
    struct Handler : DialogHandler {
        explicit Handler(AppContext& a) : app(a) {}
        AppContext& app;
        int font = 0;
        int justification = 0;
        int height = 0;
        void on_init(Dialog& d) override {
            font = std::min(int(app.settings.options[kOptFont]), kTextFontCount - 1);
            justification = std::min(int(app.settings.options[kOptTextJustification]), int(kLastTextJustification));
            d.check_radio_button(kFontFirst, kFontLast, kFontFirst + font);
            d.check_radio_button(kJustifyFirst, kJustifyLast, kJustifyFirst + justification);
            number_field_set(d, kHeight, app.settings.text_height);
        }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if (notify != Notify::Clicked) return false;
            if (id >= kFontFirst && id <= kFontLast) {
                font = id - kFontFirst;
                return true;
            }
            if (id >= kJustifyFirst && id <= kJustifyLast) {
                justification = id - kJustifyFirst;
                return true;
            }
            if (id != kIdOk) return false;
            const auto typed = number_field_get(d, kHeight, false);
            const auto whole = typed ? text_height_from(*typed) : std::nullopt;
            if (!whole) {
                app.platform.messages.beep();
                return true;
            }
            height = *whole;
            d.end(kIdOk);
            return true;
        }
    } handler(app);
    if (dialog_run(app, "TEXTREFERENCE", handler) != kIdOk) return;
    app.settings.text_height = float(handler.height);
    save_settings(app);
    settings_option_set(app, kOptFont, handler.font);
    settings_option_set(app, kOptTextJustification, handler.justification);
}

void text_edit(AppContext& app, ObjectRecord& record) {
    auto* text = std::get_if<TextPayload>(&record.payload);
    if (!text) return;
    const auto bytes = text_enter_dialog(app, text);
    if (!bytes || *bytes == text->bytes) return;
    TextPayload changed = *text;
    if (!text_replace_string(changed, *bytes)) {
        app.platform.messages.beep();
        return;
    }
    UndoStep step;
    step.command = command_number(Command::ManualEntry);
    step_change_begin(app.drawing, step, {&record});
    invalidate_object(app.views, nullptr, record);
    if (!object_resize(app.drawing, record, std::move(changed))) return;
    object_compute_box(record);
    invalidate_object(app.views, nullptr, record);
    step_change_end(app.drawing, step);
    app.drawing.modified = true;
    edit_history_add(app, std::move(step));
}

}  // namespace fg
