// figuranto-cli balance: whether a figure in a drawing file can stand as
// posed: centre of gravity, the resultant about it, the centre of pressure
// on the floor and the outlines of both feet.
#include <string>

#include "biomech/balance.h"
#include "base/number_text.h"
#include "cli/cli_biomech.h"
#include "cli/cli_drawing.h"
#include "figure/figure.h"

namespace fg {

namespace {

constexpr CliOption kOptions[] = {
    {"--figure", "N", "the figure's number (default: the first figure of the drawing)"},
    {"--json", "", "write one JSON object instead of text"},
};

void write_outline(std::ostream& out, std::string_view name, const FootOutline& outline) {
    out << name << " footprint (x y z, m):\n";
    for (const SiVector& p : outline) out << "  " << cli_si_vector_text(p, 4) << '\n';
}

void write_text(std::ostream& out, const ObjectRecord& figure, const Balance& b) {
    out << "figure " << figure_number_of(figure) << " (" << figure.name << ")\n";
    out << "body mass (kg)                 " << number_text(b.body_mass_kg, 3) << '\n';
    out << "centre of gravity (m)          " << cli_si_vector_text(b.centre_of_gravity, 4) << '\n';
    out << "total force (N)                " << cli_si_vector_text(b.resultant.force, 3) << '\n';
    out << "moment about the centre (N m)  " << cli_si_vector_text(b.resultant.moment, 4) << '\n';
    out << "centre of pressure (m)         "
        << (b.centre_of_pressure ? cli_si_vector_text(*b.centre_of_pressure, 4) : std::string("none")) << '\n';
    out << "supported                      " << (b.supported ? "yes" : "no") << '\n';
    write_outline(out, "left", b.footprints.left);
    write_outline(out, "right", b.footprints.right);
}

void write_json(std::ostream& out, const std::string& file, const ObjectRecord& figure, const Balance& b) {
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
    if (args.has("--json"))
        write_json(io.out, file, *figure, b);
    else
        write_text(io.out, *figure, b);
    return kExitOk;
}

}  // namespace

extern const CliCommand kCliBalance;
const CliCommand kCliBalance{
    "balance",
    "FILE [--figure N] [--json]",
    "centre of gravity, centre of pressure and footprints of a figure",
    "For one human figure of a drawing file, as it is posed and under standard\n"
    "gravity: its body mass, centre of gravity (m, drawing axes, y up), the\n"
    "total force (N) and the moment about the centre of gravity (N m), the\n"
    "point on the floor the resultant passes through (the centre of pressure;\n"
    "none when nothing presses down), whether that point lies within the\n"
    "support area of both feet, and the outlines of both footprints.",
    kOptions,
    1,
    run_balance,
};

}  // namespace fg
