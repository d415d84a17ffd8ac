// figuranto-cli loads: the segment masses and the static joint loads of a
// figure in a drawing file, as posed, under a chosen gravity.
#include <string>

#include <cmath>
#include <optional>
#include <vector>

#include "base/number_text.h"
#include "biomech/feet_force.h"
#include "biomech/joint_angles.h"
#include "biomech/joint_loads.h"
#include "biomech/joint_names.h"
#include "biomech/load_entry.h"
#include "biomech/low_back.h"
#include "figure/pieces.h"
#include "cli/cli_biomech.h"
#include "cli/cli_drawing.h"
#include "figure/figure.h"

namespace fg {

namespace {

constexpr CliOption kOptions[] = {
    {"--figure", "N", "the figure's number (default: the first figure of the drawing)"},
    {"--gravity", "GX,GY,GZ", "gravity in m/s2 on the drawing's axes, y up (default 0,-9.81,0)"},
    {"--local", "", "also give each joint's load in its own piece's axes, with what it does"},
    {"--load", "PIECE:FX,FY,FZ[@X,Y,Z]",
     "an external load on a piece (RPALM, CHEST...): force in N, point in m (default: the piece's centre of "
     "mass); repeatable, added to the drawing's own loads",
     false, true},
    {"--predict-feet", "", "predict the floor's reaction under each foot first and apply it as loads"},
    {"--out", "FILE", "also write the drawing with these loads kept in the figure's load set"},
    {"--json", "", "write one JSON object instead of text"},
};

constexpr std::array<std::string_view, kLoadComponentCount> kComponentKeys = {"fx", "fy", "fz", "mx", "my", "mz"};

struct LoadsReport {
    std::string file;
    const ObjectRecord* figure = nullptr;
    BodyGeometry body;
    GravityVector gravity;
    SegmentMassTable masses{};
    JointLoadTable global{};
    JointLoadTable local{};
    bool with_local = false;
    std::vector<LoadEntry> loads;  // every load applied, the drawing's and the command line's
    std::optional<FeetPrediction> feet;
    bool balanced = false;
    std::array<JointRotation, kMajorPieceCount> angles{};
    LowBackLoad low_back;
};

constexpr std::array<std::string_view, 3> kAngleKeys = {"x", "y", "z"};

std::string_view angle_word(int piece, const JointRotation& a, int axis) {
    const double v = axis == 0 ? a.x : axis == 1 ? a.y : a.z;
    return joint_rotation_word(piece, AngleAxis(axis), v);
}

std::string_view load_kind_text(LoadKind kind) { return kind == LoadKind::User ? "user" : "foot reaction"; }

std::string padded(std::string_view text, std::size_t width) {
    std::string s(text);
    if (s.size() < width) s.resize(width, ' ');
    return s;
}

void write_text(std::ostream& out, const LoadsReport& r) {
    out << "figure " << figure_number_of(*r.figure) << " (" << r.figure->name << "): stature "
        << number_text(r.body.stature_cm, 1) << " cm, mass " << number_text(r.body.body_mass_kg, 1) << " kg, gravity "
        << cli_si_vector_text(r.gravity.g, 3) << " m/s2\n\n";
    out << "segment       mass (kg)  volume (cm3)  centre of mass (x y z, m)  inertia (x y z, kg cm2)\n";
    for (int k : kSegmentListOrder) {
        const SegmentMassProperties& p = r.masses[std::size_t(k)];
        out << padded(segment_name(k), 14) << padded(number_text(p.mass_kg, 3), 11)
            << padded(number_text(p.volume_cm3, 1), 14)
            << padded(cli_si_vector_text(r.body.centre_of_mass[std::size_t(k)], 4), 27)
            << number_text(p.inertia_kg_cm2[0], 0) << ' ' << number_text(p.inertia_kg_cm2[1], 0) << ' '
            << number_text(p.inertia_kg_cm2[2], 0) << '\n';
    }
    out << "\njoint       centre (x y z, m)        force (x y z, N)            |F| (N)   moment (x y z, N m)   "
           "|M| (N m)\n";
    for (int k : kJointListOrder) {
        const JointLoad& l = r.global[std::size_t(k)];
        out << padded(joint_name(k), 12) << padded(cli_si_vector_text(r.body.joint[std::size_t(k)], 4), 25)
            << padded(cli_si_vector_text(l.force, 2), 28) << padded(number_text(si_length(l.force), 2), 10)
            << padded(cli_si_vector_text(l.moment, 3), 22) << number_text(si_length(l.moment), 3) << '\n';
    }
    if (!r.loads.empty()) {
        out << "\nexternal loads:\npiece     kind           point (x y z, m)          force (x y z, N)\n";
        for (const LoadEntry& e : r.loads)
            out << padded(piece_name(e.piece), 10) << padded(load_kind_text(e.kind), 15)
                << padded(cli_si_vector_text(load_world_location(e, r.body), 4), 26)
                << cli_si_vector_text(load_force_si(e), 2) << '\n';
    }
    if (r.feet && *r.feet == FeetPrediction::Unbalanced) out << "\nfeet force: Unbalanced Posture\n";
    out << "\njoint       angles (x y z, degrees)  directions\n";
    for (int k : kRotationJointOrder) {
        const JointRotation& a = r.angles[std::size_t(k)];
        out << padded(joint_name(k), 12)
            << padded(std::to_string(joint_angle_whole(a.x)) + " " + std::to_string(joint_angle_whole(a.y)) + " " +
                          std::to_string(joint_angle_whole(a.z)),
                      25)
            << angle_word(k, a, 0) << ", " << angle_word(k, a, 1) << ", " << angle_word(k, a, 2) << '\n';
    }
    out << '\n' << (r.balanced ? "Balanced" : "Unbalanced") << '\n';
    out << "low back (L5/S1): compression " << number_text(r.low_back.compression_n, 0) << " N ("
        << back_limit_text(r.low_back.band) << "), shear " << number_text(r.low_back.shear_n, 0) << " N, moment "
        << number_text(r.low_back.moment_nm, 1) << " N m\n";
    if (!r.with_local) return;
    out << "\nin each piece's own axes:\n";
    out << "joint       force (x y z, N)          moment (x y z, N m)     effects (Fx Fy Fz Mx My Mz)\n";
    for (int k : kJointListOrder) {
        const JointLoad& l = r.local[std::size_t(k)];
        out << padded(joint_name(k), 12) << padded(cli_si_vector_text(l.force, 2), 26)
            << padded(cli_si_vector_text(l.moment, 3), 24);
        for (int c = 0; c < kLoadComponentCount; ++c) {
            const LoadComponent component = LoadComponent(c);
            out << (c ? ", " : "") << joint_effect_word(k, component, load_component(l, component));
        }
        out << '\n';
    }
}

void write_json(std::ostream& out, const LoadsReport& r) {
    JsonWriter j(out);
    j.begin_object();
    j.key("file");
    j.string(r.file);
    j.key("figure");
    j.integer(figure_number_of(*r.figure));
    j.key("name");
    j.string(r.figure->name);
    j.key("stature_cm");
    j.number(r.body.stature_cm, 2);
    j.key("body_mass_kg");
    j.number(r.body.body_mass_kg, 3);
    j.key("gravity_m_s2");
    json_si_vector(j, r.gravity.g, 4);
    j.key("segments");
    j.begin_array();
    for (int k : kSegmentListOrder) {
        const SegmentMassProperties& p = r.masses[std::size_t(k)];
        j.begin_object();
        j.key("name");
        j.string(segment_name(k));
        j.key("mass_kg");
        j.number(p.mass_kg, 5);
        j.key("volume_cm3");
        j.number(p.volume_cm3, 2);
        j.key("centre_of_mass_m");
        json_si_vector(j, r.body.centre_of_mass[std::size_t(k)], 5);
        j.key("inertia_kg_cm2");
        j.begin_array();
        for (double i : p.inertia_kg_cm2) j.number(i, 3);
        j.end_array();
        j.end_object();
    }
    j.end_array();
    j.key("joints");
    j.begin_array();
    for (int k : kJointListOrder) {
        const JointLoad& l = r.global[std::size_t(k)];
        j.begin_object();
        j.key("name");
        j.string(joint_name(k));
        j.key("centre_m");
        json_si_vector(j, r.body.joint[std::size_t(k)], 5);
        j.key("force_n");
        json_si_vector(j, l.force, 4);
        j.key("force_magnitude_n");
        j.number(si_length(l.force), 4);
        j.key("moment_nm");
        json_si_vector(j, l.moment, 5);
        j.key("moment_magnitude_nm");
        j.number(si_length(l.moment), 5);
        if (k != kAbdomen) {
            const JointRotation& a = r.angles[std::size_t(k)];
            j.key("angles_deg");
            j.begin_object();
            const double values[3] = {a.x, a.y, a.z};
            for (int axis = 0; axis < 3; ++axis) {
                j.key(kAngleKeys[std::size_t(axis)]);
                j.number(values[axis], 2);
            }
            j.end_object();
            j.key("angle_words");
            j.begin_object();
            for (int axis = 0; axis < 3; ++axis) {
                j.key(kAngleKeys[std::size_t(axis)]);
                j.string(angle_word(k, a, axis));
            }
            j.end_object();
        }
        if (r.with_local) {
            const JointLoad& local = r.local[std::size_t(k)];
            j.key("local_force_n");
            json_si_vector(j, local.force, 4);
            j.key("local_moment_nm");
            json_si_vector(j, local.moment, 5);
            j.key("effects");
            j.begin_object();
            for (int c = 0; c < kLoadComponentCount; ++c) {
                const LoadComponent component = LoadComponent(c);
                j.key(kComponentKeys[std::size_t(c)]);
                j.string(joint_effect_word(k, component, load_component(local, component)));
            }
            j.end_object();
        }
        j.end_object();
    }
    j.end_array();
    j.key("loads");
    j.begin_array();
    for (const LoadEntry& e : r.loads) {
        j.begin_object();
        j.key("piece");
        j.string(piece_name(e.piece));
        j.key("kind");
        j.string(load_kind_text(e.kind));
        j.key("point_m");
        json_si_vector(j, load_world_location(e, r.body), 5);
        j.key("force_n");
        json_si_vector(j, load_force_si(e), 4);
        j.key("torque_nm");
        json_si_vector(j, load_torque_si(e), 5);
        j.end_object();
    }
    j.end_array();
    if (r.feet) {
        j.key("feet_prediction");
        j.string(*r.feet == FeetPrediction::Done ? "predicted" : "unbalanced");
    }
    j.key("summary");
    j.string(r.balanced ? "Balanced" : "Unbalanced");
    j.key("low_back");
    j.begin_object();
    j.key("compression_n");
    j.number(r.low_back.compression_n, 2);
    j.key("shear_n");
    j.number(r.low_back.shear_n, 2);
    j.key("moment_nm");
    j.number(r.low_back.moment_nm, 3);
    j.key("limit");
    j.string(back_limit_text(r.low_back.band));
    j.end_object();
    j.end_object();
    out << '\n';
}

int run_loads(const CliCommand& self, const CliArgs& args, CliIo& io) {
    LoadsReport r;
    if (args.has("--gravity")) {
        const auto g = cli_read_numbers(args.value("--gravity"), 3);
        if (!g) return cli_usage_error(io, self, "--gravity must be three numbers GX,GY,GZ");
        r.gravity.g = {(*g)[0], (*g)[1], (*g)[2]};
    }
    r.with_local = args.has("--local");
    r.file = args.positional[0];
    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> views;
    if (!cli_drawing_read(io, r.file, drawing, views)) return kExitFailure;
    int exit_code = kExitFailure;
    ObjectRecord* figure = cli_analysed_figure(self, args, io, drawing, r.file, exit_code);
    if (!figure) return exit_code;
    r.figure = figure;
    std::vector<CliLoad> extra;
    for (std::string_view text : args.values("--load")) {
        const auto load = cli_read_load(text);
        if (!load) return cli_usage_error(io, self, "--load must be PIECE:FX,FY,FZ or PIECE:FX,FY,FZ@X,Y,Z");
        extra.push_back(*load);
    }
    BiomechFailure failure = body_geometry_read(*figure, r.body);
    if (failure == BiomechFailure::None) {
        cli_loads_apply(drawing, *figure, r.body, extra);
        if (args.has("--predict-feet")) {
            const FeetPredictionResult feet = feet_force_add(io.data_dir, drawing, *figure, r.gravity);
            failure = feet.failure;
            if (feet.outcome != FeetPrediction::Failed) r.feet = feet.outcome;
        }
    }
    BiomechModel model;
    if (failure == BiomechFailure::None) failure = biomech_model_read(io.data_dir, drawing, *figure, model);
    if (failure != BiomechFailure::None) return cli_fail(io, std::string(biomech_failure_text(failure)));
    if (args.has("--out") && !cli_drawing_write(io, std::string(args.value("--out")), drawing, views))
        return kExitFailure;
    r.masses = model.masses;
    r.global = joint_loads_compute(model.masses, model.body, model.external, r.gravity);
    if (const LoadSetPayload* loads = figure_loads(drawing, figure_number_of(*figure))) r.loads = loads->entries;
    const SiVector cg = body_centre_of_gravity(model.masses, model.body);
    r.balanced =
        resultant_balanced(resultant_about_centre_of_gravity(model.masses, model.body, model.external, r.gravity, cg));
    for (int k = 0; k < kMajorPieceCount; ++k) r.angles[std::size_t(k)] = joint_rotation_angles(r.body, k);
    r.low_back = low_back_load(r.body, r.global[kChest]);
    r.local = joint_loads_local(r.global, r.body);
    if (args.has("--json"))
        write_json(io.out, r);
    else
        write_text(io.out, r);
    return kExitOk;
}

}  // namespace

extern const CliCommand kCliLoads;
const CliCommand kCliLoads{
    "loads",
    "FILE [--figure N] [--gravity GX,GY,GZ] [--local] [--load PIECE:FX,FY,FZ[@X,Y,Z]]... [--predict-feet] "
    "[--out FILE] [--json]",
    "segment masses and the static loads at the 16 joints of a figure",
    "For one human figure of a drawing file, as it is posed: each body\n"
    "segment's mass (kg), volume (cm3), centre of mass (m, drawing axes) and\n"
    "moments of inertia (kg cm2), and each of the 16 joints' centre (m), the\n"
    "force (N) and moment (N m) the body below it puts on it under gravity,\n"
    "with their magnitudes. --local adds each load in its own piece's axes\n"
    "with the word for what it does (Compress, Flexion ...). External loads\n"
    "are the drawing's own (Biomechanics > External Load) and those of --load;\n"
    "--predict-feet adds the floor's reaction under each foot as\n"
    "Biomechanics > Add Predict Feet Force does. Also each joint's rotation (degrees, with\n"
    "its direction), whether the body is balanced, and an estimate of the\n"
    "compression and shear at L5/S1 (an addition: a single-equivalent-muscle\n"
    "model against the NIOSH limits 3400 N and 6400 N). Human figures of both\n"
    "sexes; other styles are refused. --out keeps the loads in a drawing.",
    kOptions,
    1,
    run_loads,
};

}  // namespace fg
