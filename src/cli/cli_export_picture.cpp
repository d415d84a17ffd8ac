#include "cli/cli_export_picture.h"

#include <string>

#include "cli/cli_drawing.h"
#include "cli/cli_view_choice.h"
#include "picture/picture_export.h"
#include "view/view_layout.h"
#include "view/zoom.h"

namespace fg {

namespace {

constexpr int kMaxSide = 8192;

// The options of the CAD writers, which no picture takes.
constexpr std::string_view kNotForPictures[] = {"--binary", "--hidden", "--units"};

}  // namespace

int cli_export_picture(const CliCommand& self, const CliArgs& args, CliIo& io, const SaveAsTypeRow& type) {
    for (std::string_view option : kNotForPictures)
        if (args.has(option))
            return cli_usage_error(io, self, std::string(option) + " does not go with --format " + std::string(type.cli_name));
    const bool fixed_size = type.type == SaveAsType::Wmf || type.type == SaveAsType::Plt;
    if (fixed_size && args.has("--size"))
        return cli_usage_error(io, self, "--format " + std::string(type.cli_name) + " has a fixed size; leave out --size");
    CliViewChoice view;
    if (args.has("--view")) {
        const auto v = cli_read_view(args.value("--view"));
        if (!v) return cli_usage_error(io, self, "--view must be " + std::string(kCliViewHelp));
        view = *v;
    }
    int mode = kRenderFrame;
    if (args.has("--mode")) {
        const auto m = cli_read_choice(args.value("--mode"), kCliModeNames);
        if (!m) return cli_usage_error(io, self, "--mode must be frame, quick, silhouette, best or hidden");
        mode = kCliModes[std::size_t(*m)];
    }
    PictureSize size = picture_fixed_size(PictureSizeCode::Vga);
    if (args.has("--size")) {
        const auto s = cli_read_size(args.value("--size"), kMaxSide);
        if (!s) return cli_usage_error(io, self, "--size must be WxH, each side from 1 to 8192 pixels");
        size = {s->first, s->second};
    }

    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> stored;
    if (!cli_drawing_read(io, args.positional[0], drawing, stored)) return kExitFailure;

    Views views;
    views.drawing = &drawing;
    bool view_failed = false;
    views.show_error = [&io, &view_failed](std::string_view message) {
        cli_fail(io, message);
        view_failed = true;
    };
    views.metrics = cli_metrics_for_canvas(size.width, size.height);
    views.settings.user_view_angles = view.user_angles;
    const int types[] = {view.type};
    views_layout(views, 1, types, mode, kNewDrawingCentre, kNewDrawingExtent,
                 {0, 0, size.width + views.metrics.vscroll_width, size.height + views.metrics.hscroll_height});
    if (view_failed || !views_head(views)) return kExitFailure;

    // A fresh drawing's picture settings: the picture fitted to every object.
    PictureSettings settings;
    bool render_failed = false;
    PictureJob job{views, drawing, settings, {}, {}, size};
    job.render.options.current_figure = drawing.current_figure;
    job.render.show_error = [&io, &render_failed](std::string_view message) {
        cli_fail(io, message);
        render_failed = true;
    };
    const std::filesystem::path out = std::string(args.value("--out"));
    const PictureResult r = picture_export(job, type.type, out);
    if (!r.ok) return render_failed ? kExitFailure : cli_fail(io, r.message);
    return kExitOk;
}

}  // namespace fg
