// figuranto-cli render: paints the head view of a drawing file as the GUI
// paints a new drawing's single view, and writes the picture as PNG.
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "base/file_io.h"
#include "cli/cli_drawing.h"
#include "cli/cli_paint.h"
#include "cli/json_writer.h"
#include "platform/raster/png_io.h"
#include "platform/raster/raster_canvas.h"
#include "platform/window_surface.h"
#include "render/paint_view.h"
#include "view/view_layout.h"
#include "view/zoom.h"

namespace fg {

namespace {

// "on" must stay first: run_render treats index 0 as smooth.
constexpr std::array<std::string_view, 2> kOnOff = {"on", "off"};

// --smooth and --edges-out each belong to one mode; run_render refuses them with any other mode,
// even when the value given equals the default.
constexpr CliOption kOptions[] = {
    {"--view", "VIEW", "front, back, left, right, top, bottom, user or user:H,V,T", true},
    {"--mode", "frame|quick|silhouette|best|hidden", "how faces are drawn", true},
    {"--smooth", "on|off", "best: faces in exact shades (on, the default) or dithered (off)"},
    {"--size", "WxH", "picture size in pixels (default 640x480)"},
    {"--extents", "", "zoom so that every object shows, as Zoom Extents does"},
    {"--out", "FILE.png", "the PNG file to write", true},
    {"--edges-out", "FILE.json", "hidden: also write the visible edges with their colours"},
};

// The visible edges of a hidden-line paint: each with its colour, its ends
// in view coordinates (inches) and the pixels they were drawn between.
std::string visible_edges_json(const View& view) {
    // The JSON is built in memory, so the caller can hand the whole text to one atomic write.
    std::ostringstream text;
    JsonWriter json(text);
    json.begin_object();
    json.key("view");
    json.string(view_name(view));
    json.key("edges");
    json.begin_array();
    // The edges come out in the order in which the view holds them.
    for (const VisibleEdge& e : view.visible_edges) {
        json.begin_object();
        json.key("colour");
        // Eight characters hold the hash sign, six hex digits and the closing zero: red 255, green
        // 128, blue 0 becomes "#ff8000".
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", rgb_r(e.colour), rgb_g(e.colour), rgb_b(e.colour));
        json.string(hex);
        json.key("from");
        json.begin_array();
        json.number(e.x0);
        json.number(e.y0);
        json.end_array();
        json.key("to");
        json.begin_array();
        json.number(e.x1);
        json.number(e.y1);
        json.end_array();
        // The ends are already in view coordinates and carry no depth, so 0 is passed for it. The
        // view must still have the size and zoom it was painted with, or these pixels would not
        // match the picture.
        const ScreenPoint a = view_project(view, {e.x0, e.y0, 0}), b = view_project(view, {e.x1, e.y1, 0});
        json.key("pixels");
        json.begin_array();
        for (const ScreenPoint p : {a, b}) {
            json.begin_array();
            json.integer(p.x);
            json.integer(p.y);
            json.end_array();
        }
        json.end_array();
        json.end_object();
    }
    json.end_array();
    json.end_object();
    text << '\n';
    return text.str();
}

// Checks every option first, then loads the drawing, sets up the view, paints, and writes the PNG
// and, if asked, the edges. The drawing itself is not written back.
int run_render(const CliCommand& self, const CliArgs& args, CliIo& io) {
    const auto view = cli_read_view(args.value("--view"));
    if (!view)
        return cli_usage_error(io, self, "--view must be front, back, left, right, top, bottom, user or user:H,V,T");
    // This is an index into the names of the modes, not a render mode; cli_render_mode converts it
    // wherever the real mode is needed.
    const auto mode = cli_read_choice(args.value("--mode"), kCliModeNames);
    if (!mode) return cli_usage_error(io, self, "--mode must be frame, quick, silhouette, best or hidden");
    bool smooth = true;
    if (args.has("--smooth")) {
        const auto on_off = cli_read_choice(args.value("--smooth"), kOnOff);
        if (!on_off) return cli_usage_error(io, self, "--smooth must be on or off");
        // Tested after the value, so a bad word is reported as such before the mode is found not
        // to fit.
        if (cli_render_mode(*mode) != kRenderBest)
            return cli_usage_error(io, self, "--smooth goes with --mode best");
        smooth = *on_off == 0;
    }
    const bool edges_out = args.has("--edges-out");
    if (edges_out && cli_render_mode(*mode) != kRenderHidden)
        return cli_usage_error(io, self, "--edges-out goes with --mode hidden");
    // Width first, then height, as in the WxH form of the option.
    std::pair<int, int> size{640, 480};
    if (args.has("--size")) {
        const auto s = cli_read_size(args.value("--size"), kCliMaxPictureSide);
        if (!s) return cli_usage_error(io, self, "--size must be WxH, each side from 1 to 8192 pixels");
        size = *s;
    }
    const auto [width, height] = size;

    const std::filesystem::path in = args.positional[0];
    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> stored;
    if (!cli_drawing_read(io, in, drawing, stored)) return kExitFailure;

    CliPicture painter;
    // Fills painter with the views that the paint below uses and that the edge list is later read
    // from, so painter has to live until the end of the function.
    if (!cli_picture_setup(io, drawing, *view, cli_render_mode(*mode), smooth, width, height, args.has("--extents"),
                           painter))
        return kExitFailure;
    Bitmap picture;
    if (!cli_picture_paint(io, drawing, painter, picture)) return kExitFailure;
    const std::filesystem::path out = std::string(args.value("--out"));
    // A failed write ends the command here, before the edge file is attempted.
    if (const FileResult w = bitmap_write_png(picture, out); !w.ok)
        return cli_fail(io, "Cannot write " + out.string() + ": " + w.error + ".");
    if (edges_out) {
        const std::filesystem::path edges = std::string(args.value("--edges-out"));
        // Must follow the paint, because it reads the visible edges that belong to the painted
        // head view.
        const std::string text = visible_edges_json(*views_head(painter.views));
        // A view of the string's bytes, not a copy, so text has to outlive the write. The length
        // passed is text.size(), which leaves out the terminating zero.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        // By now the PNG exists. If this write fails the command returns a failure, but the
        // picture stays on disk.
        if (const FileResult w = file_write_atomic(edges, std::span<const std::uint8_t>(bytes, text.size()), false);
            !w.ok)
            return cli_fail(io, "Cannot write " + edges.string() + ": " + w.error + ".");
    }
    return kExitOk;
}

}  // namespace

// Without this declaration the const definition below would be visible in this source file alone.
extern const CliCommand kCliRender;
// run_render counts on the one positional word declared here for its input path.
const CliCommand kCliRender{
    "render",
    "FILE --view VIEW --mode frame|quick|silhouette|best|hidden [--smooth on|off] [--size WxH] [--extents] --out "
    "FILE.png [--edges-out FILE.json]",
    "paint a view of a drawing file into a PNG picture",
    "Paints the drawing as the head view of a new drawing's window shows it (a\n"
    "view centred 50 inches above the origin, 144 inches across the shorter\n"
    "side), or fitted to every object with --extents, in the chosen direction\n"
    "and render mode, and writes the picture as PNG. user:H,V,T gives the User\n"
    "View angles in degrees (horizontal, vertical, twist; plain 'user' is 30,30,0).\n"
    "best is View > Shade > Best Shade (--smooth off: the dithered colours of\n"
    "sixteen-colour screens, as View > Smooth Shading off paints them); hidden is\n"
    "View > Shade > Hidden Line, and --edges-out writes its visible edges as JSON:\n"
    "each with its colour, its ends in inches (view coordinates) and in pixels.",
    kOptions,
    1,
    run_render,
};

}  // namespace fg
