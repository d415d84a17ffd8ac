#include "app/posing_dialogs.h"
#include "app/picture_commands.h"

#include <array>
#include <string>

#include "app/app_context.h"
#include "app/dialog_run.h"
#include "app/body_dialogs.h"
#include "app/dialogs/number_field.h"
#include "app/messages.h"
#include "figure/figure.h"
#include "figure/pieces.h"
#include "render/object_marks.h"
#include "resources/dialogs/body_dialog_ids.h"
#include "resources/dialogs/posing_dialog_ids.h"

namespace fg {

namespace {

// The current figure's record and segments; false (with a beep) without one.
bool current_figure_segments(AppContext& app, FigureSegments& segs) {
    ObjectRecord* figure = app.drawing.current_figure;
    if (figure && figure_segments(*figure, segs)) return true;
    app.platform.messages.beep();
    return false;
}

}  // namespace

bool joint_range_dialog(AppContext& app) {
    struct Handler : DialogHandler {
        AppContext& app;
        JointRooms& table;
        int piece = kHead;
        int half = 0;  // 0 the upper (positive) room, 1 the lower (negative)
        // Set while the program itself writes the edits, whose change
        // notifications must not read the rounded text back into the table.
        bool refreshing = false;
        explicit Handler(AppContext& a) : app(a), table(a.figures.custom_ranges) {}

        float& value(int axis) { return table[std::size_t(piece)][std::size_t(3 * half + axis)]; }
        void show_field(Dialog& d, int p, int k) {
            d.set_text(kIdRangeFieldFirst + 6 * p + k,
                       dialog_number_text("%6.1f", table[std::size_t(p)][std::size_t(k)]));
        }
        void show_piece(Dialog& d) {
            refreshing = true;
            d.set_text(kIdRangePieceLabel, d.text(kIdPieceButtonFirst + piece));
            for (int a = 0; a < 3; ++a) d.set_text(kIdRangeX + a, dialog_number_text("%-.1f", value(a)));
            refreshing = false;
        }
        void on_init(Dialog& d) override {
            // Without the limit file the table keeps what it held before.
            read_joint_limits(app.figures.data_dir, table);
            for (int p = 0; p < kMajorPieceCount; ++p)
                for (int k = 0; k < 6; ++k) show_field(d, p, k);
            d.check_radio_button(kIdRangeUpper, kIdRangeLower, kIdRangeUpper);
            show_piece(d);
        }
        // A typed value is taken while the text reads as a number. An
        // emptied field is a step of retyping and waits; a text that is no
        // number is reported when the field is left, and the field shows the
        // value kept.
        void value_typed(Dialog& d, int id, Notify notify) {
            const int axis = id - kIdRangeX;
            const std::string text = d.text(id);
            const auto typed = number_field_parse(text, true);
            if (typed && (!text.empty() || notify == Notify::KillFocus)) {
                value(axis) = float(*typed);
                show_field(d, piece, 3 * half + axis);
                return;
            }
            if (typed || notify != Notify::KillFocus) return;
            app.platform.messages.beep();
            show_text(app, "Invalid number !!", MessageStyle{});
            refreshing = true;
            d.set_text(id, dialog_number_text("%-.1f", value(axis)));
            refreshing = false;
        }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if (id >= kIdPieceButtonFirst && id < kIdPieceButtonFirst + kMajorPieceCount && notify == Notify::Clicked) {
                piece = id - kIdPieceButtonFirst;
                show_piece(d);
                return true;
            }
            if ((id == kIdRangeUpper || id == kIdRangeLower) && notify == Notify::Clicked) {
                half = id == kIdRangeUpper ? 0 : 1;
                show_piece(d);
                return true;
            }
            if (id >= kIdRangeX && id <= kIdRangeZ) {
                if (!refreshing && (notify == Notify::Changed || notify == Notify::KillFocus))
                    value_typed(d, id, notify);
                return true;
            }
            return false;
        }
    } handler(app);
    return dialog_run(app, "RANGE", handler) == kIdOk;
}

void hide_bodypart_dialog(AppContext& app) {
    FigureSegments segs{};
    if (!current_figure_segments(app, segs)) return;
    struct Handler : DialogHandler {
        AppContext& app;
        FigureSegments& segs;
        Handler(AppContext& a, FigureSegments& s) : app(a), segs(s) {}
        void on_init(Dialog& d) override {
            for (int i = 0; i < kMajorPieceCount; ++i)
                d.set_checked(kIdHideFirst + i, object_is_hidden(*segs[std::size_t(i)]));
        }
        bool on_command(Dialog& d, int id, Notify) override {
            if (id != kIdOk) return false;
            std::array<bool, kMajorPieceCount> hide{};
            bool all = true;
            for (int i = 0; i < kMajorPieceCount; ++i) {
                hide[std::size_t(i)] = d.is_checked(kIdHideFirst + i);
                all = all && hide[std::size_t(i)];
            }
            if (all) {
                show_text(app, "Can't Hide All Bodyparts", kErrorStyle);
                return true;
            }
            auto set_hidden = [](ObjectRecord& r, bool on) {
                if (on)
                    r.flags |= kFlagHidden;
                else
                    r.flags &= static_cast<std::uint8_t>(~kFlagHidden);
            };
            for (int i = 0; i < kMajorPieceCount; ++i) set_hidden(*segs[std::size_t(i)], hide[std::size_t(i)]);
            // The fingers go with their palm.
            for (int palm : {kLeftPalm, kRightPalm})
                for (int k = 0; k < kPhalangesPerHand; ++k)
                    set_hidden(*segs[std::size_t(palm_first_phalanx(palm) + k)], hide[std::size_t(palm)]);
            d.end(kIdOk);
            return true;
        }
    } handler(app, segs);
    if (dialog_run(app, "HIDEBODYPART", handler) != kIdOk) return;
    app.drawing.modified = true;
    // The fingers reach beyond their palm's box: repaint where each segment lies.
    for (ObjectRecord* seg : segs) invalidate_object(app.views, nullptr, *seg);
}

void joint_info_dialog(AppContext& app) {
    FigureSegments segs{};
    if (!current_figure_segments(app, segs)) return;
    struct Handler : DialogHandler {
        AppContext& app;
        FigureSegments& segs;
        Handler(AppContext& a, FigureSegments& s) : app(a), segs(s) {}
        void on_init(Dialog& d) override {
            // The joint centres are the pieces' vertex 0, in world inches.
            for (int i = 0; i < kMajorPieceCount; ++i) {
                const Vec3& j = segment_mesh(*segs[std::size_t(i)]).vertices.front();
                const float xyz[] = {j.x, j.y, j.z};
                for (int a = 0; a < 3; ++a) d.set_text(kIdJointFirst + 3 * i + a, dialog_number_text("%5.0f", xyz[a]));
            }
            figure_description_show(d, figure_payload(*app.drawing.current_figure));
        }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if ((id == kIdJointPrint || id == kIdJointSave) && notify == Notify::Clicked) {
                if (id == kIdJointPrint)
                    window_snapshot_print(app, d);
                else
                    window_snapshot_save(app, d);
                return true;
            }
            if (id == kIdCancel || id == kIdOk) {
                d.end(kIdCancel);
                return true;
            }
            return false;
        }
    } handler(app, segs);
    dialog_run(app, "BODYANGLEINFO", handler);
}

}  // namespace fg
