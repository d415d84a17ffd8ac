// figuranto-cli walk: a figure walks on the spot for a number of steps or
// along a path in plan, as Animation > Walk does, and every frame is painted
// into a picture: a numbered PNG sequence of the walk.
#include <cstdio>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/number_text.h"
#include "cli/cli_drawing.h"
#include "cli/cli_paint.h"
#include "cli/json_writer.h"
#include "drawing/object_box.h"
#include "figure/figure.h"
#include "motion/animated_gif.h"
#include "motion/walk.h"
#include "platform/raster/png_io.h"

namespace fg {

namespace {

constexpr int kMaxSteps = 10000;
constexpr std::size_t kMaxPathPoints = 1000;
// Frames of a GIF are kept in memory until it is written.
constexpr std::size_t kMaxGifFrames = 1000;
constexpr double kDefaultFrameSeconds = 0.2;

constexpr CliOption kOptions[] = {
    {"--figure", "N", "the figure's number (as in its name, FIGURANTO<N>)", true},
    {"--steps", "K", "walk on the spot (straight on) for K steps"},
    {"--path", "X,Z;X,Z;...", "walk along these points in plan, inches, from where the figure stands"},
    {"--view", "VIEW", "front, back, left, right, top, bottom, user or user:H,V,T (default top)"},
    {"--mode", "frame|quick|silhouette|best|hidden", "how faces are drawn (default frame)"},
    {"--size", "WxH", "picture size in pixels (default 640x480)"},
    {"--extents", "", "zoom so that every object and the path show"},
    {"--frames-out", "DIR", "write every frame as DIR/frame-0001.png, ..."},
    {"--gif", "FILE.gif", "write the frames as an animated GIF that loops"},
    {"--frame-time", "S", "with --gif, seconds each frame shows (default 0.2)"},
    {"--json", "", "write one JSON object instead of text"},
    {"--out", "FILE", "the drawing file to write, with the figure where the walk ends"},
};

// "X,Z;X,Z;..." as points on the floor.
bool read_path(std::string_view text, std::vector<Vec3>& out) {
    while (!text.empty()) {
        const std::size_t semi = text.find(';');
        const auto xz = cli_read_numbers(text.substr(0, semi), 2);
        if (!xz || out.size() >= kMaxPathPoints) return false;
        out.push_back(Vec3{float((*xz)[0]), 0, float((*xz)[1])});
        if (semi == std::string_view::npos) break;
        text.remove_prefix(semi + 1);
    }
    return !out.empty();
}

struct FrameWriter {
    CliIo& io;
    Drawing& drawing;
    CliPicture& picture;
    std::filesystem::path dir;  // empty: the frames are painted only
    bool keep = false;          // keep the pictures for a GIF
    std::vector<Bitmap> kept;
    int written = 0;
    bool failed = false;

    void frame() {
        if (failed) return;
        Bitmap image;
        if (!cli_picture_paint(io, drawing, picture, image)) {
            failed = true;
            return;
        }
        ++written;
        if (keep) {
            if (kept.size() >= kMaxGifFrames) {
                cli_fail(io, "The walk has more than 1000 frames: too many for a GIF; use --frames-out.");
                failed = true;
                return;
            }
            kept.push_back(image);
        }
        if (dir.empty()) return;
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04d.png", written);
        if (const FileResult w = bitmap_write_png(image, dir / name); !w.ok) {
            cli_fail(io, "Cannot write " + (dir / name).string() + ": " + w.error + ".");
            failed = true;
        }
    }
};

int run_walk(const CliCommand& self, const CliArgs& args, CliIo& io) {
    std::optional<int> number;
    std::string figure_error;
    if (!cli_read_figure_number(args, number, figure_error) || !number)
        return cli_usage_error(io, self, figure_error);
    if (args.has("--steps") == args.has("--path")) return cli_usage_error(io, self, "give either --steps or --path");
    int steps = 0;
    std::vector<Vec3> clicked;
    if (args.has("--steps")) {
        const auto k = cli_read_int(args.value("--steps"));
        if (!k || *k < 1 || *k > kMaxSteps) return cli_usage_error(io, self, "--steps must be from 1 to 10000");
        steps = *k;
    } else if (!read_path(args.value("--path"), clicked)) {
        return cli_usage_error(io, self, "--path must be X,Z points separated by ';' (at most 1000)");
    }
    CliViewChoice view;
    view.type = kViewTop;
    if (args.has("--view")) {
        const auto v = cli_read_view(args.value("--view"));
        if (!v) return cli_usage_error(io, self, "--view must be front, back, left, right, top, bottom, user or user:H,V,T");
        view = *v;
    }
    int mode = 0;
    if (args.has("--mode")) {
        const auto m = cli_read_choice(args.value("--mode"), kCliModeNames);
        if (!m) return cli_usage_error(io, self, "--mode must be frame, quick, silhouette, best or hidden");
        mode = *m;
    }
    std::pair<int, int> size{640, 480};
    if (args.has("--size")) {
        const auto s = cli_read_size(args.value("--size"), kCliMaxPictureSide);
        if (!s) return cli_usage_error(io, self, "--size must be WxH, each side from 1 to 8192 pixels");
        size = *s;
    }
    double frame_seconds = kDefaultFrameSeconds;
    if (args.has("--frame-time")) {
        const auto t = cli_read_number(args.value("--frame-time"));
        if (!t || *t < 0 || *t > 600 || !args.has("--gif"))
            return cli_usage_error(io, self, "--frame-time must be seconds from 0 to 600, with --gif");
        frame_seconds = *t;
    }
    if (!args.has("--frames-out") && !args.has("--gif") && !args.has("--out"))
        return cli_usage_error(io, self, "nothing to write: give --frames-out, --gif or --out");

    const std::filesystem::path in = args.positional[0];
    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> views;
    if (!cli_drawing_read(io, in, drawing, views)) return kExitFailure;
    ObjectRecord* figure = cli_figure_to_move(io, in, drawing, *number, "walk");
    if (!figure) return kExitFailure;
    drawing.current_figure = figure;

    std::filesystem::path dir;
    if (args.has("--frames-out")) {
        dir = std::string(args.value("--frames-out"));
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) return cli_fail(io, "Cannot make the folder " + dir.string() + ": " + ec.message() + ".");
    }

    std::vector<Vec3> path;
    if (!clicked.empty()) {
        Vec3 first, second;
        walk_path_start(*figure, first, second);
        path = {first, second};
        path.insert(path.end(), clicked.begin(), clicked.end());
    }
    // As in the program, the path is a line in the drawing while the view is
    // fitted, so that the whole walk shows; it is not drawn in the frames.
    ObjectRecord* line = nullptr;
    if (!path.empty() && (line = object_alloc(drawing, ObjectType::FlatShape))) {
        line->name = "LINE";
        std::get<FlatShapePayload>(line->payload).vertices = path;
        object_compute_box(*line);
    }
    CliPicture picture;
    const bool ready = cli_picture_setup(io, drawing, view, cli_render_mode(mode), true, size.first, size.second,
                                         args.has("--extents"), picture);
    if (line) object_delete(drawing, line);
    if (!ready) return kExitFailure;

    FigureContext figures(drawing, io.data_dir);
    FrameWriter writer{io, drawing, picture, dir, args.has("--gif"), {}, 0, false};
    int steps_done = 0;
    WalkHooks hooks;
    hooks.frame_done = [&](WalkFrame what) {
        if (what == WalkFrame::Step) ++steps_done;
        writer.frame();
    };
    hooks.stop_requested = [&writer] { return writer.failed; };
    // On the spot the walk goes on until its steps are taken.
    if (steps > 0) hooks.in_view = [&](const Vec3&) { return steps_done < steps && !writer.failed; };
    const WalkResult walked =
        path.empty() ? walk_free(figures, *figure, hooks) : walk_on_path(figures, *figure, path, hooks);
    if (!walked.walked) return cli_fail(io, "The gait file walk.dat cannot be read.");
    if (writer.failed) return kExitFailure;
    if (args.has("--gif")) {
        const std::filesystem::path gif = std::string(args.value("--gif"));
        std::string error;
        if (!animated_gif_write(gif, writer.kept, frame_seconds, error))
            return cli_fail(io, "Cannot write " + gif.string() + ": " + error);
    }
    if (args.has("--out") && !cli_drawing_write(io, std::string(args.value("--out")), drawing, views))
        return kExitFailure;

    if (!args.has("--json")) {
        io.out << figure->name << ": " << walked.steps << " steps, " << writer.written << " frames, now at "
               << number_text(figure->ref_point.x, 3) << ',' << number_text(figure->ref_point.z, 3) << '\n';
        return kExitOk;
    }
    JsonWriter j(io.out);
    j.begin_object();
    cli_json_file_and_figure(j, in, *figure);
    j.key("steps");
    j.integer(walked.steps);
    j.key("gait_frames");
    j.integer(walked.frames);
    j.key("turns");
    j.integer(walked.turns);
    j.key("pictures");
    j.integer(writer.written);
    j.key("step_length_in");
    j.number(gait_step_length(figure_payload(*figure)), 4);
    j.key("at");
    j.begin_array();
    for (float c : {figure->ref_point.x, figure->ref_point.y, figure->ref_point.z}) j.number(c, 4);
    j.end_array();
    j.key("heading_deg");
    j.number(figure_heading(*figure), 3);
    if (!dir.empty()) {
        j.key("frames_out");
        j.string(dir.string());
    }
    if (args.has("--gif")) {
        j.key("gif");
        j.string(args.value("--gif"));
    }
    j.end_object();
    io.out << '\n';
    return kExitOk;
}

}  // namespace

extern const CliCommand kCliWalk;
const CliCommand kCliWalk{
    "walk",
    "FILE --figure N (--steps K | --path X,Z;...) [--view VIEW] [--mode MODE] [--size WxH] [--extents] "
    "[--frames-out DIR] [--gif FILE.gif [--frame-time S]] [--out FILE] [--json]",
    "make a figure walk and paint every frame",
    "Walks the figure with the gait file, as Animation > Walk does: straight on\n"
    "for K steps (--steps), or along points in plan (--path) from where it\n"
    "stands, turning at each point. Every frame is painted as the render\n"
    "subcommand paints (the plan view unless --view says otherwise) and, with\n"
    "--frames-out, written as a numbered PNG; --gif writes them as one\n"
    "animated GIF. The figure ends standing where the walk took it; --out\n"
    "writes the drawing so.",
    kOptions,
    1,
    run_walk,
};

}  // namespace fg
