// figuranto-cli reach: one hand of a figure reaches for a point, as the
// Reach tool does, and the drawing is written back.
#include <array>
#include <string>

#include "cli/cli_drawing.h"
#include "cli/json_writer.h"
#include "base/number_text.h"
#include "figure/figure.h"
#include "motion/reach.h"

namespace fg {

namespace {

// The index is cast to ReachSide in run_reach, so left and right must keep the order of that enum.
constexpr std::array<std::string_view, 2> kHands = {"left", "right"};

constexpr CliOption kOptions[] = {
    {"--figure", "N", "the figure's number (as in its name, FIGURANTO<N>)", true},
    {"--hand", "left|right", "the hand that reaches", true},
    {"--to", "X,Y,Z", "the point to reach for, inches in drawing coordinates", true},
    {"--json", "", "write one JSON object instead of text"},
    {"--out", "FILE", "the drawing file to write", true},
};

// Writes the key and then a three-number array, so the caller must have an object open.
void write_point(JsonWriter& j, std::string_view name, const Vec3& p) {
    j.key(name);
    j.begin_array();
    for (float c : {p.x, p.y, p.z}) j.number(c, 4);
    j.end_array();
}

// The arguments are all checked before the drawing is opened, so a typing mistake gives a usage
// error and not a file error.
int run_reach(const CliCommand& self, const CliArgs& args, CliIo& io) {
    std::optional<int> number;
    std::string figure_error;
    if (!cli_read_figure_number(args, number, figure_error) || !number)
        return cli_usage_error(io, self, figure_error);
    const auto hand = cli_read_choice(args.value("--hand"), kHands);
    if (!hand) return cli_usage_error(io, self, "--hand must be left or right");
    const auto target = cli_read_point(args.value("--to"));
    if (!target) return cli_usage_error(io, self, "--to must be three numbers X,Y,Z");

    const std::filesystem::path in = args.positional[0];
    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> views;
    if (!cli_drawing_read(io, in, drawing, views)) return kExitFailure;
    ObjectRecord* figure = cli_figure_to_move(io, in, drawing, *number, "be posed");
    if (!figure) return kExitFailure;

    const auto side = ReachSide(*hand);
    ReachAngles angles;
    // A refused reach returns before the write, so the output file is left alone. On success the
    // angles are kept for the JSON report.
    if (!figure_reach(*figure, side, *target, io.data_dir, &angles)) return cli_fail(io, kMsgCannotReach);
    drawing.modified = true;
    // Written before anything is printed, so a result on the output means that the file was saved.
    if (!cli_drawing_write(io, std::string(args.value("--out")), drawing, views)) return kExitFailure;

    Vec3 reached;
    // The hand's position is measured again on the posed figure instead of repeating the target,
    // so the report shows the real miss. A target of 10,0,40 and a hand at 10,0,40.5 give a
    // distance of 0.5.
    reach_hand_point(*figure, side, reached);
    const double miss = vec3_distance(reached, *target);
    // The text form rounds to three decimals. JSON gives points and distance with four and the
    // angles with three.
    if (!args.has("--json")) {
        io.out << figure->name << ": " << kHands[std::size_t(*hand)] << " hand at " << number_text(reached.x, 3) << ','
               << number_text(reached.y, 3) << ',' << number_text(reached.z, 3) << " (" << number_text(miss, 3)
               << " in from the point)\n";
        return kExitOk;
    }
    JsonWriter j(io.out);
    j.begin_object();
    cli_json_file_and_figure(j, in, *figure);
    j.key("hand");
    j.string(kHands[std::size_t(*hand)]);
    write_point(j, "target", *target);
    write_point(j, "reached", reached);
    j.key("distance_in");
    j.number(miss, 4);
    j.key("angles_deg");
    j.begin_object();
    j.key("shoulder_swing");
    j.number(angles.swing, 3);
    j.key("shoulder_lift");
    j.number(angles.lift, 3);
    j.key("elbow");
    j.number(angles.elbow, 3);
    j.key("chest_bend");
    j.number(angles.chest_bend, 3);
    j.end_object();
    j.end_object();
    io.out << '\n';
    return kExitOk;
}

}  // namespace

// Gives the constant external linkage, which a const at namespace scope lacks by default.
extern const CliCommand kCliReach;
// The single positional word promised here is the drawing file that run_reach reads as
// args.positional[0].
const CliCommand kCliReach{
    "reach",
    "FILE --figure N --hand left|right --to X,Y,Z --out FILE [--json]",
    "make a figure reach for a point with one hand",
    "Bends the chest as far as needed and turns the shoulder and elbow so that\n"
    "the hand reaches the point, within the joint limits, as Animation > Reach\n"
    "does. A point the figure cannot reach (too far, behind the shoulder or too\n"
    "far across the body) is refused with \"Cannot  reach\" and exit code 1.",
    kOptions,
    1,
    run_reach,
};

}  // namespace fg
