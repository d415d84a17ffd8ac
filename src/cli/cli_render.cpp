// figuranto-cli render: paints the head view of a drawing file as the GUI
// paints a new drawing's single view, and writes the picture as PNG.
#include <array>
#include <cmath>
#include <string>

#include "cli/cli_drawing.h"
#include "platform/raster/png_io.h"
#include "platform/window_surface.h"
#include "render/paint_view.h"
#include "view/view_layout.h"
#include "view/zoom.h"

namespace fg {

namespace {

constexpr int kMaxSide = 8192;

struct NamedView {
    std::string_view name;
    int type;
};
constexpr std::array<NamedView, 7> kViews = {{{"front", kViewFront},
                                              {"back", kViewBack},
                                              {"left", kViewLeft},
                                              {"right", kViewRight},
                                              {"top", kViewTop},
                                              {"bottom", kViewBottom},
                                              {"user", kViewUser}}};
constexpr std::array<std::string_view, 3> kModeNames = {"frame", "quick", "silhouette"};
constexpr std::array<int, 3> kModes = {kRenderFrame, kRenderQuick, kRenderSilhouette};

constexpr CliOption kOptions[] = {
    {"--view", "VIEW", "front, back, left, right, top, bottom, user or user:H,V,T", true},
    {"--mode", "frame|quick|silhouette", "how faces are drawn", true},
    {"--size", "WxH", "picture size in pixels (default 640x480)"},
    {"--extents", "", "zoom so that every object shows, as Zoom Extents does"},
    {"--out", "FILE.png", "the PNG file to write", true},
};

struct ViewChoice {
    int type = kViewFront;
    Vec3 user_angles{30.0f, 30.0f, 0.0f};  // vertical (X), horizontal (Y), twist (Z)
};

std::optional<ViewChoice> read_view(std::string_view text) {
    ViewChoice choice;
    std::string_view name = text;
    std::string_view angles;
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        name = text.substr(0, colon);
        angles = text.substr(colon + 1);
        if (name != "user") return std::nullopt;
    }
    bool known = false;
    for (const NamedView& v : kViews)
        if (v.name == name) {
            choice.type = v.type;
            known = true;
        }
    if (!known) return std::nullopt;
    if (!angles.empty() || text.ends_with(':')) {
        const auto hvt = cli_read_numbers(angles, 3);
        if (!hvt) return std::nullopt;
        for (double a : *hvt)
            if (std::abs(a) > 360) return std::nullopt;
        // The user gives horizontal, vertical, twist as the User View dialog shows them.
        choice.user_angles = {static_cast<float>((*hvt)[1]), static_cast<float>((*hvt)[0]),
                              static_cast<float>((*hvt)[2])};
    }
    return choice;
}

// Screen metrics whose full-screen canvas is exactly width x height, so the
// one view's canvas is the picture.
ViewMetrics metrics_for_canvas(int width, int height) {
    ViewMetrics m;
    m.full_client_width = width + m.palette_width + m.vscroll_width;
    m.full_client_height = height + 2 * m.dialog_base_height + m.hscroll_height + m.menu_height + 2;
    return m;
}

int run_render(const CliCommand& self, const CliArgs& args, CliIo& io) {
    const auto view = read_view(args.value("--view"));
    if (!view)
        return cli_usage_error(io, self, "--view must be front, back, left, right, top, bottom, user or user:H,V,T");
    const auto mode = cli_read_choice(args.value("--mode"), kModeNames);
    if (!mode) return cli_usage_error(io, self, "--mode must be frame, quick or silhouette");
    std::pair<int, int> size{640, 480};
    if (args.has("--size")) {
        const auto s = cli_read_size(args.value("--size"), kMaxSide);
        if (!s) return cli_usage_error(io, self, "--size must be WxH, each side from 1 to 8192 pixels");
        size = *s;
    }
    const auto [width, height] = size;

    const std::filesystem::path in = args.positional[0];
    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> stored;
    if (!cli_drawing_read(io, in, drawing, stored)) return kExitFailure;

    Views views;
    views.drawing = &drawing;
    bool view_failed = false;
    views.show_error = [&io, &view_failed](std::string_view message) {
        cli_fail(io, message);
        view_failed = true;
    };
    views.metrics = metrics_for_canvas(width, height);
    views.settings.user_view_angles = view->user_angles;
    const int types[] = {view->type};
    // The window holds the picture and the head view's scroll bars.
    views_layout(views, 1, types, kModes[std::size_t(*mode)], kNewDrawingCentre, kNewDrawingExtent,
                 {0, 0, width + views.metrics.vscroll_width, height + views.metrics.hscroll_height});
    View* head = views_head(views);
    if (!head) return kExitFailure;  // told through show_error
    if (args.has("--extents")) {
        Vec3 centre;
        float extent = 0;
        if (zoom_extents(views, drawing, false, centre, extent) && !zoom_to(views, extent, centre)) return kExitFailure;
    }
    if (view_failed) return kExitFailure;

    PaintContext context{views, drawing, {}, nullptr, {}};
    context.options.current_figure = drawing.current_figure;
    // The view's window picture is already the size asked for and white:
    // painted there, the picture needs no second bitmap.
    Bitmap other;
    const Bitmap* picture = &other;
    if (head->surface && surface_width(*head->surface) == width && surface_height(*head->surface) == height) {
        paint_view(context, *head, surface_canvas(*head->surface), {0, 0, width, height});
        picture = &surface_image(*head->surface);
    } else {
        other = paint_view_picture(context, *head, width, height);
    }
    const std::filesystem::path out = std::string(args.value("--out"));
    if (const FileResult w = bitmap_write_png(*picture, out); !w.ok)
        return cli_fail(io, "Cannot write " + out.string() + ": " + w.error + ".");
    return kExitOk;
}

}  // namespace

extern const CliCommand kCliRender;
const CliCommand kCliRender{
    "render",
    "FILE --view VIEW --mode frame|quick|silhouette [--size WxH] [--extents] --out FILE.png",
    "paint a view of a drawing file into a PNG picture",
    "Paints the drawing as the head view of a new drawing's window shows it (a\n"
    "view centred 50 inches above the origin, 144 inches across the shorter\n"
    "side), or fitted to every object with --extents, in the chosen direction\n"
    "and render mode, and writes the picture as PNG. user:H,V,T gives the User\n"
    "View angles in degrees (horizontal, vertical, twist; plain 'user' is 30,30,0).",
    kOptions,
    1,
    run_render,
};

}  // namespace fg
