// figuranto-cli figure: builds a figure as placing one in the GUI does and
// writes it into a drawing file.
#include <array>
#include <string>

#include "cli/cli_drawing.h"
#include "cli/cli_units.h"
#include "base/number_text.h"
#include "drawing/object_box.h"
#include "figure/assistive_device.h"
#include "figure/body_selection.h"
#include "figure/figure.h"
#include "figure/posture.h"

namespace fg {

namespace {

// The index of a name is the stored value of the choice it stands for.
constexpr std::array<std::string_view, 2> kSexes = {"f", "m"};
constexpr std::array<std::string_view, 3> kBodyTypes = {"heavy", "average", "thin"};
constexpr std::array<std::string_view, kBodyStyleCount> kStyles = {"human", "robot", "stick", "skeleton", "humanoid"};
constexpr std::array<std::string_view, 4> kFacings = {"left", "right", "front", "back"};

constexpr CliOption kOptions[] = {
    {"--sex", "m|f", "male or female", true},
    {"--population", "CODE", "population code (listed above; required without --device)"},
    {"--percentile", "P", "2.5, 5, 50, 95 or 97.5 (required without --device)"},
    {"--body-type", "heavy|average|thin", "body type (required without --device)"},
    {"--style", "human|robot|stick|skeleton|humanoid", "how the body is drawn (default human)"},
    {"--at", "X,Y,Z", "where it goes (inches, or --units); it stands on the floor below (default 0,0,0)"},
    kCliUnitsOption,
    {"--facing", "left|right|front|back", "the way it faces (default front)"},
    {"--posture", "CODE|FILE.pos", "a built-in posture (1-37) or a posture file (default: the reference pose)"},
    {"--device", "wheelchair|walker|crutch|cane", "the figure with an assistive device (see above)"},
    {"--into", "FILE", "add it to this drawing instead of a new one"},
    {"--out", "FILE", "the drawing file to write", true},
};

constexpr std::array<std::string_view, 4> kDevices = {"wheelchair", "walker", "crutch", "cane"};
// The options a device figure takes from the command line; the device
// drawing fixes everything else about the figure.
constexpr std::string_view kDeviceIgnores[] = {"--population", "--percentile", "--body-type", "--style", "--posture"};

// Reads the command line into a body selection; a message on a wrong value.
bool read_selection(const CliArgs& args, BodySelection& s, std::string& error) {
    s = BodySelection{};
    auto refuse = [&error](std::string message) {
        error = std::move(message);
        return false;
    };
    const auto sex = cli_read_choice(args.value("--sex"), kSexes);
    if (!sex) return refuse("--sex must be m or f");
    s.sex = Sex(*sex);

    if (args.has("--facing")) {
        const auto facing = cli_read_choice(args.value("--facing"), kFacings);
        if (!facing) return refuse("--facing must be left, right, front or back");
        s.facing = Facing(*facing);
    }
    if (args.has("--device")) {
        const auto device = cli_read_choice(args.value("--device"), kDevices);
        if (!device) return refuse("--device must be wheelchair, walker, crutch or cane");
        for (std::string_view option : kDeviceIgnores)
            if (args.has(option)) return refuse(std::string(option) + " does not apply to a figure with --device");
        s.posture = int(AssistiveDevice::Wheelchair) + int(*device);
        return true;
    }
    for (std::string_view option : {"--population", "--percentile", "--body-type"})
        if (!args.has(option)) return refuse(std::string(option) + " is required");

    const auto population = cli_read_int(args.value("--population"));
    if (!population || population_name(*population).empty())
        return refuse("no population has the code '" + std::string(args.value("--population")) + "'");
    s.population = *population;
    if (population_is_child(s.population)) {
        if (s.sex != Sex::Male) return refuse("the children's tables (codes 33-42) are for boys only");
        s.child = true;
    }

    const auto percentile = cli_read_number(args.value("--percentile"));
    const int index = percentile ? percentile_index_of(static_cast<float>(*percentile)) : 0;
    if (!percentile || double(percentile_of_index(index)) != *percentile)
        return refuse("--percentile must be 2.5, 5, 50, 95 or 97.5");
    if (s.population == kPopulationNasa && (index == 0 || index == 4))
        return refuse("NASA-STD-3000 (code 13) has the 5th to the 95th percentiles only");
    s.size_index = index;

    const auto body_type = cli_read_choice(args.value("--body-type"), kBodyTypes);
    if (!body_type) return refuse("--body-type must be heavy, average or thin");
    s.body_type = BodyType(*body_type);

    if (args.has("--style")) {
        const auto style = cli_read_choice(args.value("--style"), kStyles);
        if (!style) return refuse("--style must be human, robot, stick, skeleton or humanoid");
        s.style = BodyStyle(*style);
    }
    if (args.has("--posture")) {
        const std::string_view value = args.value("--posture");
        if (const auto code = cli_read_int(value)) {
            if (*code < kPostureLibraryFirst || *code > kPostureLibraryLast)
                return refuse("--posture must be a built-in posture from 1 to 37 or a posture file");
            s.posture = *code;
        } else {
            s.posture = kPostureUserFile;
            s.posture_file = std::string(value);
        }
    }
    return true;
}

// The device drawing merged so that the middle of its floor print comes to
// the point, standing on the floor as it was drawn. Returns its figure.
ObjectRecord* place_device(CliIo& io, Drawing& drawing, AssistiveDevice device, const BodySelection& s,
                           const Vec3& at) {
    std::string error;
    ObjectRecord* first = assistive_device_merge(drawing, io.data_dir, device, s.sex, s.facing, 0, error);
    if (!first) {
        cli_fail(io, error);
        return nullptr;
    }
    const Vec3 c = records_box_centre(first);
    Matrix4 T;
    matrix_translation(Vec3{at.x - c.x, 0, at.z - c.z}, T);
    records_transform(first, T);
    ObjectRecord* figure = first;
    while (figure && figure->type != ObjectType::Figure) figure = figure->next;
    if (!figure) cli_fail(io, "the device drawing holds no figure");
    return figure;
}

int run_figure(const CliCommand& self, const CliArgs& args, CliIo& io) {
    BodySelection selection;
    std::string error;
    if (!read_selection(args, selection, error)) return cli_usage_error(io, self, error);
    Units units;
    if (!cli_read_units(args, units, error)) return cli_usage_error(io, self, error);
    Vec3 at{0, 0, 0};
    if (args.has("--at")) {
        const auto point = cli_read_point(args.value("--at"));
        if (!point) return cli_usage_error(io, self, "--at must be three numbers X,Y,Z");
        at = cli_point_to_inches(units, *point);
    }

    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> views{cli_new_drawing_view()};
    if (args.has("--into") && !cli_drawing_read(io, std::string(args.value("--into")), drawing, views))
        return kExitFailure;
    if (views.empty()) views.push_back(cli_new_drawing_view());

    FigureContext figures(drawing, io.data_dir);
    figures.selection = selection;
    ObjectRecord* figure = nullptr;
    if (const auto device = assistive_device_of_posture(selection.posture)) {
        figure = place_device(io, drawing, *device, selection, at);
        if (!figure) return kExitFailure;
    } else {
        // As a click in the head view places it: built, moved there, stood on the floor.
        figure = figure_place(figures, at, true);
        if (!figure) return kExitFailure;  // figure_place has told why
        figure_stand_on_floor(*figure);
    }

    if (!cli_drawing_write(io, std::string(args.value("--out")), drawing, views)) return kExitFailure;
    const FigurePayload& p = figure_payload(*figure);
    io.out << "figure " << figure_number_of(*figure) << ": " << figure->name << ", stature "
           << number_text(p.stature_cm, 1) << " cm, mass " << number_text(p.body_mass_kg, 1) << " kg\n";
    return kExitOk;
}

}  // namespace

extern const CliCommand kCliFigure;
const CliCommand kCliFigure{
    "figure",
    "--sex m|f --population CODE --percentile P --body-type T [OPTIONS] --out FILE",
    "build a human figure and write it into a drawing file",
    "Builds a human figure from the population tables, as the add-figure button of\n"
    "the program's tool palette does, and writes a drawing file holding it (with\n"
    "--into, the other drawing's records and the new figure). Prints the new\n"
    "figure's number, stature and mass. Without --posture the figure stands in\n"
    "the reference pose (arms hanging, palms forward); the program's own first\n"
    "posture, the natural stand, is --posture 1.\n"
    "\n"
    "Population codes: 1 U.S.A., 2 Britain, 3 Germany, 4 France, 5 Sweden,\n"
    "6 Poland, 7 Hongkong, 8 India, 9 Switzerland, 10 Japan, 11 South China,\n"
    "12 North Europe, 13 NASA-STD-3000; 33-42 U.S.A. boys of 3 to 12 years.\n"
    "Sweden (5) and Hongkong (7) are reachable from figuranto-cli only: the\n"
    "program's Body Selection dialog does not offer them.\n"
    "\n"
    "With --device the figure comes with a wheelchair, walker, crutch or cane:\n"
    "the program's ready-made drawing of a U.S.A. 50th-percentile figure of\n"
    "the sex chosen, posed with the device, merged with the middle of its\n"
    "floor print at --at and turned for --facing (population, percentile,\n"
    "body type, style and posture do not apply).",
    kOptions,
    0,
    run_figure,
};

}  // namespace fg
