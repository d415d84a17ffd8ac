// figuranto-cli lift: the recommended weight limit and lifting index of a
// two-handed lift, from its geometry or measured from two drawings.
#include <array>
#include <optional>
#include <string>

#include "cli/cli_drawing.h"
#include "base/number_text.h"
#include "cli/json_writer.h"
#include "figure/figure.h"
#include "lifting/lift_posture.h"
#include "lifting/lifting_equation.h"

namespace fg {

namespace {

constexpr std::array<std::string_view, kCouplingCount> kCouplings = {"good", "fair", "poor"};
constexpr std::array<std::string_view, 2> kUnitNames = {"metric", "us"};
constexpr std::array<const char*, kLiftEndCount> kEndNames = {"origin", "destination"};

constexpr CliOption kOptions[] = {
    {"--load", "KG_OR_LB", "the weight lifted (kg, or lb with --units us)", true},
    {"--frequency", "LIFTS_PER_MIN", "lifts per minute (below 0.2 counts as 0.2)", true},
    {"--hours", "H", "hours of lifting in the shift (up to 1, up to 2, longer)", true},
    {"--coupling", "good|fair|poor", "how well the hands hold the load", true},
    {"--units", "metric|us", "cm and kg (the default), or in and lb"},
    {"--origin", "H,V,A", "the lift's start: horizontal distance, height, asymmetry in degrees"},
    {"--dest", "H,V,A", "the lift's end, as --origin"},
    {"--origin-drawing", "FILE", "a drawing whose figure holds the load at the start"},
    {"--dest-drawing", "FILE", "a drawing whose figure holds the load at the end"},
    {"--figure", "N", "the figure measured in both drawings (default: the selected, else the first)"},
    {"--json", "", "write one JSON object instead of text"},
};

struct EndGeometry {
    double h, v, a;
};

std::optional<EndGeometry> read_geometry(std::string_view text) {
    const auto n = cli_read_numbers(text, 3);
    if (!n || (*n)[0] < 0 || (*n)[1] < 0 || (*n)[2] < -360 || (*n)[2] > 360) return std::nullopt;
    return EndGeometry{(*n)[0], (*n)[1], (*n)[2]};
}

// Measures one drawing's figure; 1 (reported) when it cannot.
int measure_drawing(CliIo& io, const std::filesystem::path& path, std::optional<int> number, LiftUnits units,
                    EndGeometry& out) {
    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> views;
    if (!cli_drawing_read(io, path, drawing, views)) return kExitFailure;
    ObjectRecord* figure = number ? figure_by_number(drawing, std::uint32_t(*number)) : lift_figure_choose(drawing);
    if (!figure)
        return cli_fail(io, path.string() + " holds no figure" + (number ? " " + std::to_string(*number) : "") + ".");
    const auto p = lift_posture_measure(*figure, units);
    if (!p) return cli_fail(io, "The figure " + figure->name + " in " + path.string() + " is incomplete.");
    out = {p->h, p->v, p->a};
    return kExitOk;
}

constexpr std::size_t kColumn = 16;

std::string num(double v) { return number_text(v, 2); }
std::string multiplier(double v) { return number_text(v, 3); }

void write_text(std::ostream& out, const LiftingTask& t, const LiftResult& r) {
    const LiftConstants& k = lift_constants(t.units);
    const std::string len = k.length_unit, wt = k.weight_unit;
    out << "Lift of " << num(t.load) << ' ' << wt << ", " << num(t.frequency) << " lifts/min for " << num(t.hours)
        << " h, " << kCouplings[std::size_t(t.coupling)] << " coupling\n";
    auto row = [&](const std::string& name, auto value) {
        std::string label = name;
        label.resize(kColumn, ' ');
        std::string origin = value(r.ends[LiftEnd::Origin]);
        origin.resize(kColumn, ' ');
        out << label << origin << value(r.ends[LiftEnd::Destination]) << '\n';
    };
    out << std::string(kColumn, ' ') << "origin" << std::string(kColumn - 6, ' ') << "destination\n";
    row("H (" + len + ")", [](const LiftEndResult& e) { return num(e.h); });
    row("V (" + len + ")", [](const LiftEndResult& e) { return num(e.v); });
    row("A (deg)", [](const LiftEndResult& e) { return num(e.a); });
    std::string d_label = "D (" + len + ")";
    d_label.resize(kColumn, ' ');
    out << d_label << num(r.d) << '\n';
    row("HM", [](const LiftEndResult& e) { return multiplier(e.hm); });
    row("VM", [](const LiftEndResult& e) { return multiplier(e.vm); });
    row("DM", [](const LiftEndResult& e) { return multiplier(e.dm); });
    row("AM", [](const LiftEndResult& e) { return multiplier(e.am); });
    row("FM", [](const LiftEndResult& e) { return multiplier(e.fm); });
    row("CM", [](const LiftEndResult& e) { return multiplier(e.cm); });
    row("RWL (" + wt + ")", [](const LiftEndResult& e) { return num(e.rwl); });
    row("LI", [](const LiftEndResult& e) { return e.li ? num(*e.li) : std::string("none (RWL 0)"); });
    row("risk", [](const LiftEndResult& e) { return std::string(lift_risk_name(lift_risk(e.li))); });
    for (LiftEnd e : kLiftEnds)
        for (const LiftRangeNote& n : r.ends[e].notes)
            out << kEndNames[std::size_t(e)] << ": " << lift_note_text(n, t.units) << '\n';
}

void write_json(std::ostream& out, const LiftingTask& t, const LiftResult& r) {
    const LiftConstants& k = lift_constants(t.units);
    JsonWriter j(out);
    j.begin_object();
    j.key("units");
    j.string(kUnitNames[std::size_t(t.units)]);
    j.key("length_unit");
    j.string(k.length_unit);
    j.key("weight_unit");
    j.string(k.weight_unit);
    j.key("load");
    j.number(t.load);
    j.key("frequency");
    j.number(t.frequency);
    j.key("hours");
    j.number(t.hours);
    j.key("coupling");
    j.string(kCouplings[std::size_t(t.coupling)]);
    j.key("d");
    j.number(r.d);
    for (LiftEnd e : kLiftEnds) {
        const LiftEndResult& x = r.ends[e];
        j.key(kEndNames[std::size_t(e)]);
        j.begin_object();
        const std::pair<const char*, double> values[] = {{"h", x.h},   {"v", x.v},    {"a", x.a},   {"hm", x.hm},
                                                         {"vm", x.vm}, {"dm", x.dm},  {"am", x.am}, {"fm", x.fm},
                                                         {"cm", x.cm}, {"rwl", x.rwl}};
        for (const auto& [name, value] : values) {
            j.key(name);
            j.number(value, 6);
        }
        j.key("li");
        if (x.li)
            j.number(*x.li, 6);
        else
            j.null();
        j.key("risk");
        j.string(lift_risk_name(lift_risk(x.li)));
        j.key("notes");
        j.begin_array();
        for (const LiftRangeNote& n : x.notes) j.string(lift_note_text(n, t.units));
        j.end_array();
        j.end_object();
    }
    j.end_object();
    out << '\n';
}

int run_lift(const CliCommand& self, const CliArgs& args, CliIo& io) {
    LiftingTask task;
    task.units = LiftUnits::Metric;
    if (args.has("--units")) {
        const auto units = cli_read_choice(args.value("--units"), kUnitNames);
        if (!units) return cli_usage_error(io, self, "--units must be metric or us");
        task.units = LiftUnits(*units);
    }
    const auto load = cli_read_number(args.value("--load"));
    if (!load || *load < 0 || *load > 1e5) return cli_usage_error(io, self, "--load must be a weight of 0 or more");
    const auto frequency = cli_read_number(args.value("--frequency"));
    if (!frequency || *frequency < 0 || *frequency > 1e4)
        return cli_usage_error(io, self, "--frequency must be lifts per minute, 0 or more");
    const auto hours = cli_read_number(args.value("--hours"));
    if (!hours || *hours < 0 || *hours > 24) return cli_usage_error(io, self, "--hours must be from 0 to 24");
    const auto coupling = cli_read_choice(args.value("--coupling"), kCouplings);
    if (!coupling) return cli_usage_error(io, self, "--coupling must be good, fair or poor");
    task.load = float(*load);
    task.frequency = float(*frequency);
    task.hours = float(*hours);
    task.coupling = Coupling(*coupling);

    const bool explicit_geometry = args.has("--origin") || args.has("--dest");
    const bool from_drawings = args.has("--origin-drawing") || args.has("--dest-drawing");
    if (explicit_geometry == from_drawings)
        return cli_usage_error(io, self, "give either --origin and --dest, or --origin-drawing and --dest-drawing");
    std::optional<int> number;
    std::string error;
    if (!cli_read_figure_number(args, number, error)) return cli_usage_error(io, self, error);
    if (number && !from_drawings)
        return cli_usage_error(io, self, "--figure goes with --origin-drawing and --dest-drawing");

    PerEnd<EndGeometry> geometry;
    constexpr std::array<std::string_view, kLiftEndCount> kGeometryOptions = {"--origin", "--dest"};
    constexpr std::array<std::string_view, kLiftEndCount> kDrawingOptions = {"--origin-drawing", "--dest-drawing"};
    for (LiftEnd e : kLiftEnds) {
        const std::size_t i = std::size_t(e);
        if (explicit_geometry) {
            if (!args.has(kGeometryOptions[i]))
                return cli_usage_error(io, self, "--origin and --dest must both be given");
            const auto g = read_geometry(args.value(kGeometryOptions[i]));
            if (!g)
                return cli_usage_error(
                    io, self,
                    std::string(kGeometryOptions[i]) + " must be H,V,A: two lengths of 0 or more and an angle");
            geometry[e] = *g;
        } else {
            if (!args.has(kDrawingOptions[i]))
                return cli_usage_error(io, self, "--origin-drawing and --dest-drawing must both be given");
            if (const int code =
                    measure_drawing(io, std::string(args.value(kDrawingOptions[i])), number, task.units, geometry[e]))
                return code;
        }
        task.h[e] = float(geometry[e].h);
        task.v[e] = float(geometry[e].v);
        task.a[e] = float(geometry[e].a);
    }

    lift_task_refresh_multipliers(task);
    const LiftResult result = lift_evaluate(task);
    if (args.has("--json"))
        write_json(io.out, task, result);
    else
        write_text(io.out, task, result);
    return kExitOk;
}

}  // namespace

extern const CliCommand kCliLift;
const CliCommand kCliLift{
    "lift",
    "--load W --frequency F --hours H --coupling good|fair|poor [--units metric|us] "
    "(--origin H,V,A --dest H,V,A | --origin-drawing FILE --dest-drawing FILE [--figure N]) [--json]",
    "the recommended weight limit of a lift (revised NIOSH lifting equation)",
    "Works out the recommended weight limit (RWL) and the lifting index (LI =\n"
    "load / RWL) at the origin and the destination of a two-handed lift with the\n"
    "revised NIOSH lifting equation as published: every multiplier (HM, VM, DM, AM,\n"
    "FM, CM) is shown, and any that is 0 because a value lies beyond the\n"
    "equation's range is named. LI up to 1 is acceptable, up to 3 an increased\n"
    "risk, above 3 a high risk.\n"
    "\n"
    "The geometry is given with --origin and --dest (H the horizontal distance of\n"
    "the hands from the ankles, V their height above the floor, in cm, or in inches\n"
    "with --units us; A the asymmetry angle in degrees), or measured from a figure\n"
    "in each of two drawings as the NIOSH tool window's Initial and Final buttons\n"
    "measure it. Exit status 0 whenever the limit is computed, whatever the risk.",
    kOptions,
    0,
    run_lift,
};

}  // namespace fg
