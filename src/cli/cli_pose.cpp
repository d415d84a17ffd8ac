// figuranto-cli pose: turns one joint of a figure in a drawing file, with
// the operation the Rotate tool uses, or gives it a whole posture as People >
// Pose > Whole does, and writes the drawing back; saves a figure's posture.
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
#include "figure/hand_posture.h"
#include "figure/posture.h"
#include "cli/json_writer.h"

namespace fg {

namespace {

// The index found in this table is used unchanged as the slot of JointAngles to fill, and later to
// read back the applied angle, so the order must stay x, y, z.
constexpr std::array<std::string_view, 3> kAxes = {"x", "y", "z"};
// A position in this table is cast straight to Facing, and a Facing is used as an index here when
// the result is printed. The order therefore has to follow the values of that enum.
constexpr std::array<std::string_view, 4> kFacings = {"left", "right", "front", "back"};
// run_pose compares the index with plain numbers: 0 is left, 1 is right and 2 is both. Reordering
// the names means changing those tests too.
constexpr std::array<std::string_view, 3> kHands = {"left", "right", "both"};
// ORed into body_modes after the range bits are cleared, so the value must fit inside
// kBodyModeRangeMask or it would disturb the neighbouring mode bits.
constexpr int kFreeRangeMode = 2;

// Just --figure is marked as required. Which of the others belong together depends on what is
// asked for, so read_request checks that by hand.
constexpr CliOption kOptions[] = {
    {"--figure", "N", "the figure's number (as in its name, FIGURANTO<N>)", true},
    {"--piece", "NAME", "the body piece to turn: CHEST, LARM, RFARM ... (listed above)"},
    {"--axis", "x|y|z", "the piece's own axis to turn about"},
    {"--angle", "DEG", "degrees to turn"},
    {"--free", "", "ignore the joint limits for this turn"},
    {"--posture", "CODE|FILE.pos", "a whole posture: a built-in one (1-37) or a posture file"},
    {"--facing", "left|right|front|back", "with --posture, the way the figure faces (default front)"},
    {"--hand", "left|right|both", "the hand(s) to give a grip (with --grip)"},
    {"--grip", "1..9", "pen, handle, pinch, bar, rod, flat, ball, open, fist"},
    {"--save-posture", "FILE.pos", "write the figure's posture (after any change) to a posture file"},
    {"--json", "", "write one JSON object instead of text"},
    {"--out", "FILE", "the drawing file to write (needed when the figure changes)"},
};

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return out;
}

// What the command line asks for, read and checked before any file is touched.
struct PoseRequest {
    int number = 0;
    // Set when any one of --piece, --axis and --angle is present; piece, axis and angle below have
    // meaning only while this is true.
    bool turn = false;
    int piece = 0;
    int axis = 0;
    double angle = 0;
    bool posture = false;
    // Either a built-in number or kPostureUserFile, and in the latter case posture_file holds the
    // path. run_pose tests this field without looking at the posture flag, so the default must not
    // be kPostureUserFile.
    int posture_code = kPostureReference;
    std::filesystem::path posture_file;
    Facing facing = Facing::Front;
    bool hand = false;
    int hands = 0;  // an index of kHands
    int grip = 0;
};

// Stops at the first rule that is broken, leaves its message in error and returns false, which
// run_pose turns into a usage error. The fields of rq may be half filled by then and must not be
// used.
bool read_request(const CliArgs& args, PoseRequest& rq, std::string& error) {
    // Stores the message and yields false, so that a failed check can leave the function in one
    // return statement.
    auto refuse = [&error](std::string message) {
        error = std::move(message);
        return false;
    };
    std::optional<int> number;
    if (!cli_read_figure_number(args, number, error)) return false;
    rq.number = number.value_or(0);
    // One of the three options is enough to count as a turn, so that an incomplete set is refused
    // below instead of being quietly ignored.
    rq.turn = args.has("--piece") || args.has("--axis") || args.has("--angle");
    if (rq.turn) {
        if (!args.has("--piece") || !args.has("--axis") || !args.has("--angle"))
            return refuse("a turn needs --piece, --axis and --angle together");
        // The name is looked up in capitals, so "larm" finds LARM, while the message below quotes
        // the word as it was typed.
        rq.piece = piece_of_name(upper(args.value("--piece")));
        if (rq.piece < 0 || rq.piece >= kPieceCount)
            return refuse("no body piece is called '" + std::string(args.value("--piece")) + "'");
        const auto axis = cli_read_choice(args.value("--axis"), kAxes);
        if (!axis) return refuse("--axis must be x, y or z");
        rq.axis = *axis;
        const auto angle = cli_read_number(args.value("--angle"));
        // Both ends are allowed: -360 and 360 pass, 360.5 is refused. The sign gives the direction
        // of the turn.
        if (!angle || std::abs(*angle) > 360) return refuse("--angle must be degrees from -360 to 360");
        rq.angle = *angle;
    }
    rq.posture = args.has("--posture");
    if (rq.posture) {
        if (rq.turn) return refuse("--posture and a turn of one piece cannot be combined");
        const std::string_view value = args.value("--posture");
        // A value that reads as a whole number is taken as a built-in code and not tried as a file
        // name. So 38 is refused as out of range even if a file called 38 exists.
        if (const auto code = cli_read_int(value)) {
            if (*code < kPostureLibraryFirst || *code > kPostureLibraryLast)
                return refuse("--posture must be a built-in posture from 1 to 37 or a posture file");
            rq.posture_code = *code;
        } else {
            rq.posture_code = kPostureUserFile;
            rq.posture_file = std::string(value);
        }
    }
    if (args.has("--facing")) {
        if (!rq.posture) return refuse("--facing goes with --posture");
        const auto facing = cli_read_choice(args.value("--facing"), kFacings);
        if (!facing) return refuse("--facing must be left, right, front or back");
        rq.facing = Facing(*facing);
    }
    // As with a turn, either option alone switches this on, and the two checks below then insist
    // on both a valid hand and a valid grip.
    rq.hand = args.has("--hand") || args.has("--grip");
    if (rq.hand) {
        const auto hands = cli_read_choice(args.value("--hand"), kHands);
        if (!hands) return refuse("--hand must be left, right or both, with --grip");
        rq.hands = *hands;
        const auto grip = cli_read_int(args.value("--grip"));
        if (!grip || *grip < kHandGripFirst || *grip > kHandGripLast)
            return refuse("--grip must be 1 to 9, with --hand");
        rq.grip = *grip;
    }
    // --save-posture on its own leaves the figure as it is, so it is missing from this test and
    // needs no --out.
    if ((rq.turn || rq.posture || rq.hand) && !args.has("--out")) return refuse("--out is needed: the figure changes");
    // --free by itself does not count as something to do, since it merely modifies a turn.
    if (!rq.turn && !rq.posture && !rq.hand && !args.has("--save-posture"))
        return refuse("nothing to do: give a turn (--piece, --axis, --angle), --posture, --hand or --save-posture");
    return true;
}

// Works in a fixed order: check the request, read the drawing, turn or posture, grip, save the
// posture, write the drawing, report. An early return on failure comes before the drawing is
// written, so a change that fails half way stays in memory.
int run_pose(const CliCommand& self, const CliArgs& args, CliIo& io) {
    PoseRequest rq;
    std::string error;
    if (!read_request(args, rq, error)) return cli_usage_error(io, self, error);
    // A trial read whose result is dropped: an unreadable posture file is reported before the
    // drawing is opened. The path itself is handed to figure_apply_posture later.
    if (rq.posture_code == kPostureUserFile) {
        PostureFile check;
        if (!posture_file_read(rq.posture_file, check, error)) return cli_fail(io, error);
    }

    const std::filesystem::path in = args.positional[0];
    Drawing drawing;
    // Has to come before the read, so that errors met while loading already have somewhere to go.
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> views;
    if (!cli_drawing_read(io, in, drawing, views)) return kExitFailure;
    // The record belongs to drawing, so the changes made through this pointer are what
    // cli_drawing_write saves below.
    ObjectRecord* figure = cli_figure_to_move(io, in, drawing, rq.number, "be posed");
    if (!figure) return kExitFailure;

    double applied_angle = 0;
    if (rq.turn) {
        JointAngles angles{0, 0, 0};
        // The other two axes stay at zero: --axis y --angle 30 gives {0, 30, 0}.
        angles[std::size_t(rq.axis)] = rq.angle;
        FigurePayload& payload = figure_payload(*figure);
        // Kept so that the figure's own modes can be put back after the turn.
        const std::uint8_t modes = payload.body_modes;
        // Free range for this turn only: nothing is clamped or booked, and the
        // figure keeps the range mode it had.
        if (args.has("--free")) payload.body_modes = std::uint8_t((modes & ~kBodyModeRangeMask) | kFreeRangeMode);
        RotateJointOptions options;
        options.quiet = true;
        // The call returns the angles it really applied, which may be smaller than those asked for
        // when a joint limit is met; the requested axis is picked out for the report.
        applied_angle = figure_rotate_joint(*figure, rq.piece, angles, options)[std::size_t(rq.axis)];
        // Must happen before the drawing is written, or the free range would be saved with the
        // figure.
        payload.body_modes = modes;
        // Set even when the joint had no room and the applied angle is 0, so --out is written in
        // that case too.
        drawing.modified = true;
    }
    if (rq.posture) {
        // As People > Pose > Whole: back to the reference pose at the same
        // place, then the posture and the facing.
        FigureContext figures(drawing, io.data_dir);
        // The short circuit matters: the posture is applied only if the reset worked, because it
        // starts from the reference pose.
        if (!figure_reset_shape(figures, *figure) ||
            !figure_apply_posture(figures, *figure, rq.posture_code, rq.posture_file, rq.facing))
            return kExitFailure;  // the figure code has told why
        figure_update_box(*figure);
        drawing.modified = true;
    }
    if (rq.hand) {
        // As People > Pose > Hand: the right hand before the left.
        FigureContext figures(drawing, io.data_dir);
        for (HandSide side : {HandSide::Right, HandSide::Left}) {
            // Skips the side that was not asked for. With index 0 (left) the right hand is passed
            // over, with 1 (right) the left hand, and with 2 neither test holds and both are bent.
            if ((side == HandSide::Left && rq.hands == 1) || (side == HandSide::Right && rq.hands == 0)) continue;
            if (!figure_apply_hand_posture(figures, *figure, rq.grip, side)) return kExitFailure;
        }
        drawing.modified = true;
    }
    // Placed after the changes, so the file holds the new posture and grip, and before the drawing
    // is written. If saving fails, --out is not written; if the drawing then fails, the posture
    // file is already there.
    if (args.has("--save-posture")) {
        PostureFile posture;
        if (!posture_extract(*figure, posture))
            return cli_fail(io, "The figure " + figure->name + " is incomplete and cannot be posed.");
        if (!posture_file_write(std::string(args.value("--save-posture")), posture, error)) return cli_fail(io, error);
    }
    // With --save-posture alone none of the steps above sets modified, and the value of --out is
    // then not needed.
    if (drawing.modified && !cli_drawing_write(io, std::string(args.value("--out")), drawing, views))
        return kExitFailure;

    if (args.has("--json")) {
        JsonWriter j(io.out);
        j.begin_object();
        cli_json_file_and_figure(j, in, *figure);
        j.key("name");
        j.string(figure->name);
        if (rq.turn) {
            j.key("piece");
            // Taken from the piece's index, so the output shows the program's own spelling and not
            // what the user typed.
            j.string(piece_name(rq.piece));
            j.key("applied_degrees");
            j.number(applied_angle, 4);
        }
        if (rq.posture) {
            j.key("posture");
            // The type of this value varies: a string with the path for a posture file, an integer
            // for a built-in posture. Readers of the JSON have to accept both.
            if (rq.posture_code == kPostureUserFile)
                j.string(rq.posture_file.string());
            else
                j.integer(rq.posture_code);
            j.key("facing");
            j.string(kFacings[std::size_t(rq.facing)]);
        }
        if (rq.hand) {
            j.key("hand");
            j.string(kHands[std::size_t(rq.hands)]);
            j.key("grip");
            j.integer(rq.grip);
        }
        if (args.has("--save-posture")) {
            j.key("saved_posture");
            j.string(args.value("--save-posture"));
        }
        j.end_object();
        io.out << '\n';
        return kExitOk;
    }
    // A turn prints the bare number without the figure's name, unlike the lines for a posture or a
    // grip.
    if (rq.turn) io.out << number_text(applied_angle, 4) << '\n';
    if (rq.posture)
        io.out << figure->name << ": posture "
               << (rq.posture_code == kPostureUserFile ? rq.posture_file.string() : std::to_string(rq.posture_code))
               << ", facing " << kFacings[std::size_t(rq.facing)] << '\n';
    if (rq.hand)
        io.out << figure->name << ": grip " << rq.grip << " on the " << kHands[std::size_t(rq.hands)]
               << (rq.hands == 2 ? " hands\n" : " hand\n");
    if (args.has("--save-posture")) io.out << "posture saved to " << args.value("--save-posture") << '\n';
    return kExitOk;
}

}  // namespace

// A const object at namespace scope is private to its source file by default. This declaration
// gives it external linkage, so that other files can refer to it.
extern const CliCommand kCliPose;
// The 1 is the number of positional words handed to the parser. run_pose reads args.positional[0]
// without a check and relies on it.
const CliCommand kCliPose{
    "pose",
    "FILE --figure N (--piece NAME --axis x|y|z --angle DEG [--free] | --posture CODE|FILE.pos\n"
    "       [--facing F]) [--hand left|right|both --grip 1..9] [--save-posture OUT.pos] [--json]\n"
    "       --out FILE",
    "turn a joint of a figure, or give it a whole posture",
    "Turns one body piece of a figure about its joint, carrying every piece that\n"
    "hangs below it, within the joint's remaining room unless --free is given,\n"
    "and prints the angle actually applied in degrees (0 when the joint has no\n"
    "room left that way). Or, as People > Pose > Whole does, returns the figure\n"
    "to its reference pose and gives it a built-in posture (1-8 everyday, 9-37\n"
    "lifting) or a posture file saved by People > Save Posture, turned to\n"
    "--facing. --hand with --grip rebuilds a hand and bends it into one of the\n"
    "nine grips of People > Pose > Hand. Writes the drawing to --out;\n"
    "--save-posture writes the figure's posture, after any change, to a posture\n"
    "file.\n"
    "\n"
    "Pieces: CHEST NECK LARM RARM ABDOMEN LLEG RLEG LFARM RFARM LLOWLEG RLOWLEG\n"
    "LFOOT RPALM LPALM RFOOT HEAD, and the finger joints LTHUMBA-C, LINDEXA-C,\n"
    "LMIDA-C, LRINGA-C, LLITTA-C and RTHUMBA-C ... RLITTA-C (case does not matter).",
    kOptions,
    1,
    run_pose,
};

}  // namespace fg
