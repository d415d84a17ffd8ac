// figuranto-cli balance: whether a figure in a drawing file can stand as
// posed: centre of gravity, the resultant about it, the centre of pressure
// on the floor and the outlines of both feet.
#include <string>

#include <optional>

#include "biomech/balance.h"
#include "biomech/load_entry.h"
#include "base/number_text.h"
#include "cli/cli_biomech.h"
#include "cli/cli_drawing.h"
#include "figure/figure.h"

namespace fg {

namespace {

constexpr CliOption kOptions[] = {
    {"--figure", "N", "the figure's number (default: the first figure of the drawing)"},
    {"--auto", "", "also propose the load that would cancel the resultant (Auto Balance)"},
    {"--at", "X,Y,Z", "where that load acts, in m (default: the centre of gravity)"},
    {"--json", "", "write one JSON object instead of text"},
};

struct AutoBalance {
    SiVector at;
    LoadProposal load;
};

void write_outline(std::ostream& out, std::string_view name, const FootOutline& outline) {
    out << name << " footprint (x y z, m):\n";
    for (const SiVector& p : outline) out << "  " << cli_si_vector_text(p, 4) << '\n';
}

void write_text(std::ostream& out, const ObjectRecord& figure, const Balance& b,
                const std::optional<AutoBalance>& proposal) {
    out << "figure " << figure_number_of(figure) << " (" << figure.name << ")\n";
    out << "body mass (kg)                 " << number_text(b.body_mass_kg, 3) << '\n';
    out << "centre of gravity (m)          " << cli_si_vector_text(b.centre_of_gravity, 4) << '\n';
    out << "total force (N)                " << cli_si_vector_text(b.resultant.force, 3) << '\n';
    out << "moment about the centre (N m)  " << cli_si_vector_text(b.resultant.moment, 4) << '\n';
    out << "centre of pressure (m)         "
        << (b.centre_of_pressure ? cli_si_vector_text(*b.centre_of_pressure, 4) : std::string("none")) << '\n';
    out << "supported                      " << (b.supported ? "yes" : "no") << '\n';
    out << "summary                        " << (resultant_balanced(b.resultant) ? "Balanced" : "Unbalanced") << '\n';
    if (proposal) {
        out << "auto balance at (m)            " << cli_si_vector_text(proposal->at, 4) << '\n';
        out << "  force (N)                    " << cli_si_vector_text(proposal->load.force, 3) << '\n';
        out << "  torque (N m)                 " << cli_si_vector_text(proposal->load.torque, 4) << '\n';
    }
    write_outline(out, "left", b.footprints.left);
    write_outline(out, "right", b.footprints.right);
}

void write_json(std::ostream& out, const std::string& file, const ObjectRecord& figure, const Balance& b,
                const std::optional<AutoBalance>& proposal) {
    JsonWriter j(out);
    j.begin_object();
    j.key("file");
    j.string(file);
    j.key("figure");
    j.integer(figure_number_of(figure));
    j.key("name");
    j.string(figure.name);
    j.key("body_mass_kg");
    j.number(b.body_mass_kg, 4);
    j.key("centre_of_gravity_m");
    json_si_vector(j, b.centre_of_gravity, 5);
    j.key("total_force_n");
    json_si_vector(j, b.resultant.force, 4);
    j.key("moment_about_cg_nm");
    json_si_vector(j, b.resultant.moment, 5);
    j.key("centre_of_pressure_m");
    if (b.centre_of_pressure)
        json_si_vector(j, *b.centre_of_pressure, 5);
    else
        j.null();
    j.key("supported");
    j.boolean(b.supported);
    j.key("summary");
    j.string(resultant_balanced(b.resultant) ? "Balanced" : "Unbalanced");
    if (proposal) {
        j.key("auto_balance");
        j.begin_object();
        j.key("at_m");
        json_si_vector(j, proposal->at, 5);
        j.key("force_n");
        json_si_vector(j, proposal->load.force, 4);
        j.key("torque_nm");
        json_si_vector(j, proposal->load.torque, 5);
        j.end_object();
    }
    j.key("footprints");
    j.begin_object();
    for (const auto& [name, outline] : {std::pair{"left", &b.footprints.left}, {"right", &b.footprints.right}}) {
        j.key(name);
        j.begin_array();
        for (const SiVector& p : *outline) json_si_vector(j, p, 5);
        j.end_array();
    }
    j.end_object();
    j.end_object();
    out << '\n';
}

int run_balance(const CliCommand& self, const CliArgs& args, CliIo& io) {
    const std::string file = args.positional[0];
    std::optional<Vec3> at;
    if (args.has("--at")) {
        if (!args.has("--auto")) return cli_usage_error(io, self, "--at goes with --auto");
        at = cli_read_point(args.value("--at"));
        if (!at) return cli_usage_error(io, self, "--at must be three numbers X,Y,Z");
    }
    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> views;
    if (!cli_drawing_read(io, file, drawing, views)) return kExitFailure;
    int exit_code = kExitFailure;
    ObjectRecord* figure = cli_analysed_figure(self, args, io, drawing, file, exit_code);
    if (!figure) return exit_code;
    Balance b;
    const BiomechFailure failure = balance_compute(io.data_dir, drawing, *figure, GravityVector{}, b);
    if (failure != BiomechFailure::None) return cli_fail(io, std::string(biomech_failure_text(failure)));
    std::optional<AutoBalance> proposal;
    if (args.has("--auto")) {
        const SiVector point = at ? si_of(*at) : b.centre_of_gravity;
        proposal = AutoBalance{
            point, auto_balance_proposal(b.resultant.force, b.resultant.moment, b.centre_of_gravity, point)};
    }
    if (args.has("--json"))
        write_json(io.out, file, *figure, b, proposal);
    else
        write_text(io.out, *figure, b, proposal);
    return kExitOk;
}

}  // namespace

extern const CliCommand kCliBalance;
const CliCommand kCliBalance{
    "balance",
    "FILE [--figure N] [--auto [--at X,Y,Z]] [--json]",
    "centre of gravity, centre of pressure and footprints of a figure",
    "For one human figure of a drawing file, as it is posed and under standard\n"
    "gravity: its body mass, centre of gravity (m, drawing axes, y up), the\n"
    "total force (N) and the moment about the centre of gravity (N m), the\n"
    "point on the floor the resultant passes through (the centre of pressure;\n"
    "none when nothing presses down), whether that point lies within the\n"
    "support area of both feet, whether the body is balanced (resultant force\n"
    "and moment each below 1), and the outlines of both footprints. The\n"
    "drawing's external loads count. --auto adds the load that would cancel\n"
    "the resultant if it acted at --at (default: the centre of gravity).",
    kOptions,
    1,
    run_balance,
};

}  // namespace fg
