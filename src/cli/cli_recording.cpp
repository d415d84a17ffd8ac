// figuranto-cli recording: shares a saved recording (its marker file and
// numbered frame pictures) as one animated GIF or as numbered PNG files,
// as the recording editor's Share button does.
#include <string>
#include <vector>

#include "cli/cli_command.h"
#include "cli/json_writer.h"
#include "motion/animated_gif.h"
#include "motion/recording.h"

namespace fg {

namespace {

// Neither output option is marked as required, because the parser's flag cannot express that
// exactly one of the two is needed; run_recording tests that.
constexpr CliOption kOptions[] = {
    {"--gif", "OUT.gif", "write one animated GIF that loops for ever"},
    {"--png-dir", "DIR", "write the frames as STEM0001.png, STEM0002.png, ... into DIR"},
    {"--frame-time", "SECONDS", "how long each frame shows in the GIF (default 0.5)"},
    {"--json", "", "report the frames and the files written as JSON"},
};

int run_recording(const CliCommand& self, const CliArgs& args, CliIo& io) {
    const bool gif = args.has("--gif");
    const bool png = args.has("--png-dir");
    // The two flags are equal when both options are given and when neither is, so one comparison
    // refuses both cases.
    if (gif == png) return cli_usage_error(io, self, "give exactly one of --gif and --png-dir");
    double frame_time = kDefaultFrameTime;
    if (args.has("--frame-time")) {
        const auto t = cli_read_number(args.value("--frame-time"));
        // GIF stores a frame's delay as a 16-bit count of hundredths of a second. The largest
        // count, 65535, is 655.35 seconds, which sets the upper limit here; 0 is accepted.
        if (!t || *t < 0 || *t > 655.35) return cli_usage_error(io, self, "--frame-time takes seconds from 0 to 655.35");
        frame_time = *t;
    }
    const std::filesystem::path marker = args.positional[0];
    Recording recording;
    // A missing file and a marker that cannot be loaded end in the same message; the existence
    // test comes first, so loading is not tried on a missing path.
    if (!std::filesystem::exists(marker) || !recording_load_scan(recording, marker))
        return cli_fail(io, "not a recording (a .REC file beside its frames): " + marker.string());
    // The frames are all read into memory before any output is started. A frame that cannot be
    // read therefore leaves nothing written, at the cost of memory for a long recording.
    std::vector<Bitmap> frames;
    std::string error;
    if (!recording_frames_read(recording, frames, error)) return cli_fail(io, error);
    // Also guards frames.front() in the JSON report, which needs at least one frame.
    if (frames.empty()) return cli_fail(io, "the recording has no frames: " + marker.string());

    std::vector<std::filesystem::path> written;
    if (gif) {
        const std::filesystem::path out{std::string(args.value("--gif"))};
        if (!animated_gif_write(out, frames, frame_time, error))
            return cli_fail(io, "cannot write " + out.string() + ": " + error);
        written.push_back(out);
    } else {
        const std::filesystem::path dir{std::string(args.value("--png-dir"))};
        // Only the last part of the recording's name is used as the stem, so the pictures land in
        // the chosen directory and not beside the recording. The call also fills the list of
        // written paths.
        if (!png_sequence_write(dir, recording.name.filename().string(), frames, error, &written))
            return cli_fail(io, error);
    }
    if (args.has("--json")) {
        JsonWriter json(io.out);
        json.begin_object();
        json.key("recording");
        json.string(recording.name.string());
        json.key("frames");
        json.integer(static_cast<long long>(frames.size()));
        json.key("width");
        // The size reported is that of the first frame.
        json.integer(frames.front().width);
        json.key("height");
        json.integer(frames.front().height);
        json.key("frame_time");
        json.number(frame_time);
        json.key("files");
        json.begin_array();
        for (const auto& p : written) json.string(p.string());
        json.end_array();
        json.end_object();
        io.out << '\n';
    } else {
        // For a GIF the line names the file; for PNG pictures it names the directory, as there can
        // be many files.
        io.out << frames.size() << " frames written to " << (gif ? written.front().string() : std::string(args.value("--png-dir")))
               << '\n';
    }
    return kExitOk;
}

}  // namespace

// Needed for external linkage, since the definition is const.
extern const CliCommand kCliRecording;
// The one positional word is the marker file, which run_recording takes from args.positional[0].
const CliCommand kCliRecording{
    "recording",
    "FILE.REC --gif OUT.gif | --png-dir DIR [--frame-time SECONDS] [--json]",
    "share a recording as an animated GIF or numbered PNG pictures",
    "Reads a recording saved by Animation > Save Recording (the .REC marker and\n"
    "its frames 1, 2, ... beside it) and writes its frames in order as one\n"
    "animated GIF that loops for ever, each frame shown for --frame-time\n"
    "seconds, or as PNG files named by the recording and a four-digit number.\n"
    "Every file is written whole or not at all.",
    kOptions,
    1,
    run_recording,
};

}  // namespace fg
