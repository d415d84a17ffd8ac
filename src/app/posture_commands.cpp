#include "app/posture_commands.h"

#include <algorithm>
#include <memory>

#include "app/app_context.h"
#include "app/commands.h"
#include "app/dialog_run.h"
#include "app/dialogs/file_open_dialog.h"
#include "app/hand_commands.h"
#include "app/messages.h"
#include "app/posture_pictures.h"
#include "app/view_commands.h"
#include "drawing/object_box.h"
#include "figure/figure.h"
#include "figure/pieces.h"
#include "figure/posture.h"
#include "render/object_marks.h"
#include "resources/dialogs/posture_dialog_ids.h"

namespace fg {

namespace {

// What a posture dialog asks for when it ends.
enum class PosturePage : int { Postures = 0, Lifting = 1, File = 2 };

// The result of a dialog that pages to another posture dialog.
constexpr int kPageOn = 3;

int body_posture_dialog(AppContext& app) {
    struct Handler : DialogHandler {
        BodySelection& s;
        explicit Handler(BodySelection& sel) : s(sel) {}
        void on_init(Dialog& d) override {
            for (int id = kIdPostureFirst; id <= kIdPostureRadioLast; ++id)
                if (d.has_control(id)) d.set_checked(id, false);
            if (s.posture >= kPostureLibraryFirst && s.posture <= kPostureStandingLast)
                d.set_checked(kIdPostureFirst + s.posture - 1, true);
            else if (s.posture >= kPostureDeviceFirst && s.posture <= kPostureDeviceLast)
                d.set_checked(kIdDeviceFirst + s.posture - kPostureDeviceFirst, true);
            d.check_radio_button(kIdFacingFirst, kIdFacingFirst + 3, kIdFacingFirst + int(s.facing));
        }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if (notify != Notify::Clicked) return false;
            auto check_only = [&](int chosen) {
                for (int r = kIdPostureFirst; r <= kIdPostureRadioLast; ++r)
                    if (d.has_control(r)) d.set_checked(r, r == chosen);
            };
            if (id >= kIdPostureFirst && id < kIdPostureFirst + kPostureStandingLast) {
                s.posture = id - kIdPostureFirst + 1;
                check_only(id);
                return true;
            }
            if (id >= kIdDeviceFirst && id < kIdDeviceFirst + kDevicePostureCount) {
                s.posture = kPostureDeviceFirst + id - kIdDeviceFirst;
                check_only(id);
                return true;
            }
            if (id >= kIdFacingFirst && id <= kIdFacingFirst + 3) {
                s.facing = Facing(id - kIdFacingFirst);
                d.check_radio_button(kIdFacingFirst, kIdFacingFirst + 3, id);
                return true;
            }
            if (id == kIdPostureMore || id == kIdPostureCustom) {
                s.posture_page = int(id == kIdPostureMore ? PosturePage::Lifting : PosturePage::File);
                d.end(kPageOn);
                return true;
            }
            return false;
        }
    } handler(app.figures.selection);
    return dialog_run(app, "BODYPOSTURE", handler);
}

// The lifting postures follow the everyday ones.
constexpr int kFirstLiftCode = kPostureStandingLast + 1;

int lifting_posture_dialog(AppContext& app) {
    struct Handler : DialogHandler {
        BodySelection& s;
        explicit Handler(BodySelection& sel) : s(sel) {}
        void on_init(Dialog& d) override {
            const int last = kIdLiftFirst + kLiftPostureCount - 1;
            if (s.posture >= kFirstLiftCode && s.posture <= kPostureLibraryLast)
                d.check_radio_button(kIdLiftFirst, last, kIdLiftFirst + s.posture - kFirstLiftCode);
        }
        bool on_command(Dialog& d, int id, Notify notify) override {
            if (notify != Notify::Clicked) return false;
            if (id >= kIdLiftFirst && id < kIdLiftFirst + kLiftPostureCount) {
                s.posture = kFirstLiftCode + id - kIdLiftFirst;
                d.check_radio_button(kIdLiftFirst, kIdLiftFirst + kLiftPostureCount - 1, id);
                return true;
            }
            if (id == kIdLiftPrevious) {
                s.posture_page = int(PosturePage::Postures);
                d.end(kPageOn);
                return true;
            }
            return false;
        }
    } handler(app.figures.selection);
    return dialog_run(app, "MOREBODYPOSTURE", handler);
}

// The posture file dialog; on OK the file must read as a posture file.
int posture_file_dialog(AppContext& app) {
    FileOpenRequest request;
    request.template_name = "POSTUREOPEN";
    request.pattern = "*.POS";
    // The preview draws a figure in the selected file's posture; a file that
    // is no posture file leaves the frame white.
    struct Preview {
        std::optional<std::filesystem::path> file;
        std::optional<Bitmap> picture;
    };
    auto preview = std::make_shared<Preview>();
    request.preview = [preview](Dialog&, const std::filesystem::path& file) {
        PostureFile posture;
        std::string message;
        const bool ok = posture_file_read(file, posture, message);
        preview->file = ok ? std::optional(file) : std::nullopt;
        preview->picture.reset();
        return ok;
    };
    request.paint_preview = [preview, data_dir = app.figures.data_dir](Canvas& canvas) {
        canvas.reset_state();
        canvas.set_brush(Brush{BrushStyle::Solid, kRgbWhite});
        canvas.fill_rect({0, 0, canvas.width(), canvas.height()});
        if (!preview->file) return;
        if (!preview->picture || preview->picture->width != canvas.width() ||
            preview->picture->height != canvas.height())
            preview->picture = posture_file_picture(data_dir, *preview->file, canvas.width(), canvas.height());
        if (preview->picture) canvas.draw_bitmap_at(*preview->picture, {0, 0}, BlitMode::Copy);
    };
    std::filesystem::path directory = app.settings.drawing_dir;
    const FileOpenOutcome outcome = file_open_dialog(app.platform, request, directory);
    BodySelection& s = app.figures.selection;
    if (outcome.result == FileOpenResult::Button3) {
        s.posture_page = int(PosturePage::Postures);
        return kPageOn;
    }
    if (outcome.result != FileOpenResult::Ok) return kIdCancel;
    app.settings.drawing_dir = directory.string();
    PostureFile posture;
    std::string message;
    if (!posture_file_read(outcome.path, posture, message)) {
        show_text(app, message, kErrorStyle);
        return kIdCancel;
    }
    s.posture = kPostureUserFile;
    s.posture_file = outcome.path;
    return kIdOk;
}

}  // namespace

bool posture_dialogs_run(AppContext& app) {
    BodySelection& s = app.figures.selection;
    for (;;) {
        int result = kIdCancel;
        switch (PosturePage(s.posture_page)) {
            case PosturePage::Lifting: result = lifting_posture_dialog(app); break;
            case PosturePage::File: result = posture_file_dialog(app); break;
            case PosturePage::Postures:
            default: result = body_posture_dialog(app); break;
        }
        if (result != kPageOn) return result == kIdOk;
    }
}

std::vector<ObjectRecord*> selected_figures(Drawing& drawing) {
    std::vector<ObjectRecord*> out;
    for (ObjectRecord* r = drawing.first; r; r = r->next) {
        if (!object_is_selected(*r) || (r->type != ObjectType::Figure && r->type != ObjectType::Segment)) continue;
        ObjectRecord* f = figure_of_record(drawing, *r);
        if (f && std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    }
    return out;
}

void pose_whole_command(AppContext& app) {
    BodySelection& s = app.figures.selection;
    s.posture_page = int(PosturePage::Postures);
    if (!posture_dialogs_run(app)) return;
    // Figures with a device come only from placing one.
    if (s.posture >= kPostureDeviceFirst) return;
    bool changed = false;
    for (ObjectRecord* figure : selected_figures(app.drawing)) {
        app.drawing.current_figure = figure;
        FigureSegments segs{};
        if (!figure_segments(*figure, segs)) continue;
        for (int i = 0; i < kMajorPieceCount; ++i) invalidate_object(app.views, nullptr, *segs[std::size_t(i)]);
        const bool ok = figure_reset_shape(app.figures, *figure) &&
                        figure_apply_posture(app.figures, *figure, s.posture, s.posture_file, s.facing);
        figure_update_box(*figure);
        for (int i = 0; i < kMajorPieceCount; ++i) invalidate_object(app.views, nullptr, *segs[std::size_t(i)]);
        changed = true;
        if (!ok) break;
    }
    if (!changed) return;
    app.drawing.modified = true;
    overlay_buttons_sync(app);
    views_repaint(app);
}

void save_posture_command(AppContext& app) {
    const std::vector<ObjectRecord*> figures = selected_figures(app.drawing);
    if (figures.empty()) {
        show_text(app, "Please select figuranto first.", kErrorStyle);
        return;
    }
    ObjectRecord* figure = figures.front();
    app.drawing.current_figure = figure;
    FileDialogRequest request;
    request.save = true;
    request.filters = {FileFilter{"Posture Files (*.pos)", {"*.pos"}}};
    request.directory = app.settings.drawing_dir;
    request.initial_name = "*.pos";
    request.default_extension = "pos";
    const FileDialogResult chosen = app.platform.files.file_dialog_run(request);
    if (!chosen.accepted) return;
    PostureFile posture;
    std::string message;
    if (!posture_extract(*figure, posture)) {
        show_text(app, "The figure " + figure->name + " is incomplete; its posture cannot be saved.", kErrorStyle);
        return;
    }
    if (!posture_file_write(chosen.path, posture, message)) show_text(app, message, kErrorStyle);
}

}  // namespace fg
