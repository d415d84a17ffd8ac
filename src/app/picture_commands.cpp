#include "app/picture_commands.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/app_context.h"
#include "app/dialogs/radio_group.h"
#include "app/messages.h"
#include "app/print_job.h"
#include "picture/image_print.h"
#include "picture/raster_files.h"
#include "platform/raster/raster_canvas.h"
#include "resources/dialogs/picture_dialog_ids.h"

namespace fg {

using namespace picture_ids;

namespace {

// Document names the printing service shows in its queue.
constexpr const char* kDrawingDocument = "ZERUV DRAWING";
constexpr const char* kImageDocument = "ZERUV DIALOG BOX";
// The printer whose driver only takes images.
constexpr const char* kImageOnlyDriver = "dj500c";

PictureSizeCode size_code_of_button(int button) {
    return button == kSizeCga ? PictureSizeCode::Cga : PictureSizeCode(button - kSizeEga);
}
int button_of_size_code(PictureSizeCode code) {
    if (code == PictureSizeCode::Cga) return kSizeCga;
    const int c = int(code);
    return c <= int(PictureSizeCode::Large) ? kSizeEga + c : 0;
}

class ConvertPaint : public DialogHandler {
public:
    explicit ConvertPaint(PictureSettings& s) : s_(s) {}
    void on_init(Dialog& d) override {
        d.check_radio_button(kFormatColour, kFormatGrey, kFormatColour + int(s_.format));
        d.check_radio_button(kInversionNormal, kInversionLast, kInversionNormal + int(s_.inversion));
        if (const int b = button_of_size_code(s_.size_code)) d.check_radio_button(kSizeCga, kSizeLast, b);
        d.check_radio_button(kPaintNormal, kPaintOutline, s_.outline ? kPaintOutline : kPaintNormal);
        // Inverting a raster picture is not offered.
        for (int id = kInversionGroup; id <= kInversionLast; ++id) d.set_enabled(id, false);
    }
    bool on_command(Dialog& d, int id, Notify) override {
        if (id != kIdOk) return false;
        if (const int f = radio_checked(d, kFormatColour, kFormatGrey)) s_.format = PictureFormat(f - kFormatColour);
        if (const int i = radio_checked(d, kInversionNormal, kInversionLast))
            s_.inversion = PictureInversion(i - kInversionNormal);
        s_.outline = d.is_checked(kPaintOutline);
        if (const int b = radio_checked(d, kSizeCga, kSizeLast)) s_.size_code = size_code_of_button(b);
        d.end(kIdOk);
        return true;
    }

private:
    PictureSettings& s_;
};

class ConvertDraw : public DialogHandler {
public:
    ConvertDraw(PictureSettings& s, bool outline_offered) : s_(s), outline_offered_(outline_offered) {}
    void on_init(Dialog& d) override {
        d.check_radio_button(kFormatColour, kFormatBlackWhite,
                             s_.format == PictureFormat::BlackWhite ? kFormatBlackWhite : kFormatColour);
        d.check_radio_button(kInversionNormal, kInversionLast, kInversionNormal + int(s_.inversion));
        // One mapping both ways: the button of the stored unit, and back.
        d.check_radio_button(kUnitFirst, kUnitLast, kUnitFirst + int(s_.drw_units));
        d.check_radio_button(kDrawNormal, kDrawOutline, s_.outline ? kDrawOutline : kDrawNormal);
        for (int id : {kOutputGroup, kDrawNormal, kDrawOutline}) d.set_enabled(id, outline_offered_);
    }
    bool on_command(Dialog& d, int id, Notify) override {
        if (id != kIdOk) return false;
        s_.format = d.is_checked(kFormatBlackWhite) ? PictureFormat::BlackWhite : PictureFormat::Colour;
        if (const int i = radio_checked(d, kInversionNormal, kInversionLast))
            s_.inversion = PictureInversion(i - kInversionNormal);
        if (const int u = radio_checked(d, kUnitFirst, kUnitLast)) s_.drw_units = DrwUnits(u - kUnitFirst);
        s_.outline = outline_offered_ && d.is_checked(kDrawOutline);
        s_.size_code = PictureSizeCode::Vga;
        d.end(kIdOk);
        return true;
    }

private:
    PictureSettings& s_;
    bool outline_offered_;
};

// A number with up to 8 significant digits, as the scale edit shows it.
std::string scale_text(float scale) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.8g", double(scale));
    return buf;
}

// A non-negative decimal number, the whole text; none otherwise.
std::optional<float> read_scale(const std::string& text) {
    float v = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v, std::chars_format::fixed);
    if (text.empty() || r.ec != std::errc() || r.ptr != end || !(v >= 0) || !std::isfinite(v)) return std::nullopt;
    return v;
}

class PageSetup : public DialogHandler {
public:
    PageSetup(AppContext& app, PictureSettings& s) : app_(app), s_(s) {}
    void on_init(Dialog& d) override {
        d.check_radio_button(kPageColour, kPageGrey, kPageColour + int(s_.format));
        d.check_radio_button(kFitStage, kFitUser, kFitUser - int(s_.fit));
        d.set_text(kScaleEdit, scale_text(s_.scale));
        d.set_enabled(kScaleEdit, s_.fit == PictureFit::UserScale);
    }
    bool on_command(Dialog& d, int id, Notify n) override {
        if (id >= kFitStage && id <= kFitUser && n == Notify::Clicked) {
            d.set_enabled(kScaleEdit, id == kFitUser);
            return true;
        }
        if (id != kIdOk) return false;
        if (d.is_enabled(kScaleEdit)) {
            const auto scale = read_scale(d.text(kScaleEdit));
            // A scale of 0 would print an empty page: it must be above 0.
            if (!scale || !(*scale > 0)) {
                app_.platform.messages.beep();
                return true;
            }
            s_.fit = PictureFit::UserScale;
            s_.scale = *scale;
        } else {
            s_.fit = d.is_checked(kFitStage) ? PictureFit::Stage : PictureFit::Extents;
        }
        s_.inversion = PictureInversion::Normal;
        if (const int f = radio_checked(d, kPageColour, kPageGrey)) s_.format = PictureFormat(f - kPageColour);
        d.end(kIdOk);
        return true;
    }

private:
    AppContext& app_;
    PictureSettings& s_;
};

// The image on the page the printer has started, band by band; the job's
// hook runs after each band.
BandedPrintEnd print_image(AppContext& app, PrinterDevice& printer, const Bitmap& image, PrintJob& job) {
    const ImagePlacement p = image_print_placement(printer.page_metrics(), app.platform.screen.screen_metrics(),
                                                   image.width, image.height);
    return image_print_bands(printer, image, p, [&job] { return job.go_on(); });
}

// One "ZERUV DIALOG BOX" document with the image on its one page; a
// cancelled job ends it early, keeping what was printed.
bool print_image_document(AppContext& app, PrinterDevice& printer, const Bitmap& image, PrintJob& job) {
    if (!printer.document_start(kImageDocument)) return false;
    if (!printer.page_start()) {
        printer.document_abort();
        return false;
    }
    if (print_image(app, printer, image, job) == BandedPrintEnd::Cancelled) {
        printer.document_abort();
        return true;
    }
    return printer.page_end() && printer.document_end();
}

bool print_as_image(AppContext& app, const View& head) {
    return view_render_mode(head) == kRenderBest || (app.printer && app.printer->driver == kImageOnlyDriver);
}

}  // namespace

PictureRender picture_render_of(AppContext& app) {
    PictureRender r;
    r.options.current_figure = app.drawing.current_figure;
    r.options.light = app.light;
    r.options.smooth_shading = app.settings.smooth_shading;
    r.options.memory = &app.render_memory;
    r.reach = app.range_reach;
    r.show_error = [&app](std::string_view message) { show_text(app, std::string(message), kErrorStyle); };
    return r;
}

bool picture_options_dialog(AppContext& app, SaveAsType type) {
    if (type == SaveAsType::Plt) return true;  // the plotter has no options
    int result = 0;
    if (picture_type_is_raster(type)) {
        ConvertPaint handler(app.picture);
        result = open_dialog(app.platform.dialogs, app.platform.messages, "CONVERTPAINT", handler);
    } else {
        ConvertDraw handler(app.picture, type == SaveAsType::Drw);
        result = open_dialog(app.platform.dialogs, app.platform.messages, "CONVERTDRAW", handler);
    }
    return result == kIdOk;
}

bool picture_export_command(AppContext& app, const SaveAsTypeRow& type, const std::filesystem::path& path) {
    // A scale typed in Page Setup is for printing only.
    app.picture.scale = 1.0f;
    if (!picture_options_dialog(app, type.type)) return false;
    WaitCursor wait(app.platform.cursors);
    PictureJob job{app.views, app.drawing, app.picture, picture_render_of(app), {}, std::nullopt};
    const PictureResult result = picture_export(job, type.type, path);
    if (!result.ok) show_text(app, result.message, kErrorStyle);
    return result.ok;
}

void page_setup_command(AppContext& app) {
    PageSetup handler(app, app.picture);
    open_dialog(app.platform.dialogs, app.platform.messages, "PAGESETUP", handler);
}

void print_command(AppContext& app) {
    const View* head = views_head(app.views);
    if (!head) return;
    std::unique_ptr<PrinterDevice> printer = app.platform.printing.print_dialog_run();
    if (!printer) return;
    PrintJob job(app, [&app](bool enabled) { app.window.main_window_set_enabled(enabled); });
    if (!job.start(kPrintCancelWindow)) return;
    const bool as_image = print_as_image(app, *head);
    const PageMetrics m = printer->page_metrics();
    WaitCursor wait(app.platform.cursors);
    // Each copy is its own document; a cancel ends the one printing and
    // starts no more.
    for (int copy = 0; copy < std::max(1, printer->copies()) && job.go_on(); ++copy) {
        if (!printer->document_start(kDrawingDocument)) {
            show_text(app, "Escape StartDoc", kErrorStyle);
            continue;
        }
        Canvas* page = printer->page_start();
        PictureJob picture{app.views, app.drawing, app.picture, picture_render_of(app), {}, std::nullopt};
        if (page && as_image) {
            // A 640 x 480 picture, put on the page as an image.
            const std::optional<Bitmap> image =
                picture_raster(picture, PictureDevice::Bitmap, picture_fixed_size(PictureSizeCode::Vga));
            if (image && job.go_on()) print_image(app, *printer, *image, job);
        } else if (page) {
            // The picture drawn on the page at the printer's resolution; a
            // drawing that cannot be fitted leaves the page empty.
            auto frame = picture_setup(app.views, app.drawing, app.picture, PictureDevice::Screen,
                                       {m.width_px, m.height_px});
            if (frame) render_picture_on(*frame, app.drawing, app.picture, picture.render, *page);
        }
        if (!job.go_on()) {
            printer->document_abort();
            break;
        }
        printer->page_end();
        printer->document_end();
    }
    app.picture.size_code = PictureSizeCode::Ega;  // as after the described printing
    app.picture.outline = false;
}

void window_snapshot_print(AppContext& app, Dialog& window) {
    const Bitmap picture = window.snapshot();
    if (picture.pixels.empty()) {
        show_text(app, "Not enough Memory.", MessageStyle{MessageButtons::Ok, MessageIcon::Warning, false});
        return;
    }
    std::unique_ptr<PrinterDevice> printer = app.platform.printing.print_default_device();
    if (!printer) {
        show_text(app, "There is no printer to print on.", kErrorStyle);
        return;
    }
    PrintJob job(app, [&window](bool enabled) { window.set_window_enabled(enabled); });
    {
        WaitCursor wait(app.platform.cursors);
        if (!job.start(std::string(kMsgCannotCreateDialog) + kPrintCancelWindow)) return;
    }
    if (!print_image_document(app, *printer, picture, job)) show_text(app, "The picture could not be printed.", kErrorStyle);
}

void window_snapshot_save(AppContext& app, Dialog& window) {
    FileDialogRequest request;
    request.save = true;
    request.filters = {FileFilter{"Bitmap Files (*.bmp)", {"*.bmp"}}};
    request.initial_name = "*.bmp";
    request.default_extension = "bmp";
    request.confirm_overwrite = true;
    const FileDialogResult chosen = app.platform.files.file_dialog_run(request);
    if (!chosen.accepted) return;
    const Bitmap picture = window.snapshot();
    if (picture.pixels.empty()) {
        show_text(app, "Not enough Memory.", MessageStyle{MessageButtons::Ok, MessageIcon::Warning, false});
        return;
    }
    WaitCursor wait(app.platform.cursors);
    const std::vector<std::uint8_t> bytes = dib_file_bytes(bitmap_to_dib(picture), false);
    if (const FileResult w = file_write_atomic(chosen.path, bytes, false); !w.ok)
        show_text(app, "Cannot write " + chosen.path.string() + ": " + w.error + ".", kErrorStyle);
}

}  // namespace fg
