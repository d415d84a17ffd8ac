// figuranto-cli pose: turns one joint of a figure in a drawing file, with
// the operation the Rotate tool uses, and writes the drawing back.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "cli/cli_drawing.h"
#include "base/number_text.h"
#include "figure/figure.h"
#include "figure/joints.h"
#include "figure/pieces.h"

namespace fg {

namespace {

constexpr std::array<std::string_view, 3> kAxes = {"x", "y", "z"};
constexpr int kFreeRangeMode = 2;

constexpr CliOption kOptions[] = {
    {"--figure", "N", "the figure's number (as in its name, FIGURANTO<N>)", true},
    {"--piece", "NAME", "the body piece to turn: CHEST, LARM, RFARM ... (see below)", true},
    {"--axis", "x|y|z", "the piece's own axis to turn about", true},
    {"--angle", "DEG", "degrees to turn", true},
    {"--free", "", "ignore the joint limits for this turn"},
    {"--out", "FILE", "the drawing file to write", true},
};

std::string upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return out;
}

int run_pose(const CliCommand& self, const CliArgs& args, CliIo& io) {
    const auto number = cli_read_int(args.value("--figure"));
    if (!number || *number < 1 || *number > kMaxFigureNumber)
        return cli_usage_error(io, self, "--figure must be a figure number from 1 to 9999");
    const int piece = piece_of_name(upper(args.value("--piece")));
    if (piece < 0 || piece >= kPieceCount)
        return cli_usage_error(io, self, "no body piece is called '" + std::string(args.value("--piece")) + "'");
    const auto axis = cli_read_choice(args.value("--axis"), kAxes);
    if (!axis) return cli_usage_error(io, self, "--axis must be x, y or z");
    const auto angle = cli_read_number(args.value("--angle"));
    if (!angle || std::abs(*angle) > 360) return cli_usage_error(io, self, "--angle must be degrees from -360 to 360");

    const std::filesystem::path in = args.positional[0];
    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> views;
    if (!cli_drawing_read(io, in, drawing, views)) return kExitFailure;
    ObjectRecord* figure = figure_by_number(drawing, std::uint32_t(*number));
    FigureSegments segments;
    if (!figure) return cli_fail(io, in.string() + " holds no figure " + std::to_string(*number) + ".");
    if (!figure_segments(*figure, segments))
        return cli_fail(io, "The figure " + figure->name + " is incomplete and cannot be posed.");

    JointAngles angles{0, 0, 0};
    angles[std::size_t(*axis)] = *angle;
    FigurePayload& payload = figure_payload(*figure);
    const std::uint8_t modes = payload.body_modes;
    // Free range for this turn only: nothing is clamped or booked, and the
    // figure keeps the range mode it had.
    if (args.has("--free")) payload.body_modes = std::uint8_t((modes & ~kBodyModeRangeMask) | kFreeRangeMode);
    RotateJointOptions options;
    options.quiet = true;
    const JointAngles applied = figure_rotate_joint(*figure, piece, angles, options);
    payload.body_modes = modes;
    drawing.modified = true;

    if (!cli_drawing_write(io, std::string(args.value("--out")), drawing, views)) return kExitFailure;
    io.out << number_text(applied[std::size_t(*axis)], 4) << '\n';
    return kExitOk;
}

}  // namespace

extern const CliCommand kCliPose;
const CliCommand kCliPose{
    "pose",
    "FILE --figure N --piece NAME --axis x|y|z --angle DEG [--free] --out FILE",
    "turn a joint of a figure in a drawing file",
    "Turns one body piece of a figure about its joint, carrying every piece that\n"
    "hangs below it, within the joint's remaining room unless --free is given.\n"
    "Writes the drawing to --out and prints the angle actually applied in degrees\n"
    "(0 when the joint has no room left that way).\n"
    "\n"
    "Pieces: CHEST NECK LARM RARM ABDOMEN LLEG RLEG LFARM RFARM LLOWLEG RLOWLEG\n"
    "LFOOT RPALM LPALM RFOOT HEAD, and the finger joints LTHUMBA-C, LINDEXA-C,\n"
    "LMIDA-C, LRINGA-C, LLITTA-C and RTHUMBA-C ... RLITTA-C (case does not matter).",
    kOptions,
    1,
    run_pose,
};

}  // namespace fg
