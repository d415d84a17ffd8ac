#include "cli/cli_export_picture.h"

#include <algorithm>
#include <string>

#include "cli/cli_drawing.h"
#include "cli/cli_paint.h"
#include "picture/picture_export.h"
#include "view/view_layout.h"
#include "view/zoom.h"

namespace fg {

namespace {

// The options a picture takes; those of the CAD writers are refused.
constexpr std::string_view kPictureOptions[] = {"--format", "--out", "--view", "--mode", "--size"};

}  // namespace

int cli_export_picture(const CliCommand& self, const CliArgs& args, CliIo& io, const SaveAsTypeRow& type) {
    for (const auto& [name, value] : args.options)
        if (std::find(std::begin(kPictureOptions), std::end(kPictureOptions), name) == std::end(kPictureOptions))
            return cli_usage_error(io, self, name + " does not go with --format " + std::string(type.cli_name));
    const bool fixed_size = type.type == SaveAsType::Wmf || type.type == SaveAsType::Plt;
    if (fixed_size && args.has("--size"))
        return cli_usage_error(io, self, "--format " + std::string(type.cli_name) + " has a fixed size; leave out --size");
    CliViewChoice view;
    if (args.has("--view")) {
        const auto v = cli_read_view(args.value("--view"));
        if (!v) return cli_usage_error(io, self, "--view must be front, back, left, right, top, bottom, user or user:H,V,T");
        view = *v;
    }
    int mode = kRenderFrame;
    if (args.has("--mode")) {
        const auto m = cli_read_choice(args.value("--mode"), kCliModeNames);
        if (!m) return cli_usage_error(io, self, "--mode must be frame, quick, silhouette, best or hidden");
        mode = cli_render_mode(*m);
    }
    PictureSize size = picture_fixed_size(PictureSizeCode::Vga);
    if (args.has("--size")) {
        const auto s = cli_read_size(args.value("--size"), kCliMaxPictureSide);
        if (!s) return cli_usage_error(io, self, "--size must be WxH, each side from 1 to 8192 pixels");
        size = {s->first, s->second};
    }

    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> stored;
    if (!cli_drawing_read(io, args.positional[0], drawing, stored)) return kExitFailure;

    CliPicture painter;
    if (!cli_picture_setup(io, drawing, view, mode, true, size.width, size.height, false, painter)) return kExitFailure;
    const Views& views = painter.views;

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
