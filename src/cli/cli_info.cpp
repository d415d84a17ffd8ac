// figuranto-cli info: what a drawing file holds, as text or as JSON.
#include <algorithm>
#include <array>
#include <string>

#include "cli/cli_drawing.h"
#include "base/number_text.h"
#include "cli/cli_units.h"
#include "cli/json_writer.h"
#include "figure/body_kind.h"
#include "figure/body_selection.h"
#include "figure/figure.h"
#include "figure/pieces.h"

namespace fg {

namespace {

constexpr CliOption kOptions[] = {
    {"--json", "", "write one JSON object instead of text"},
    kCliUnitsOption,
};

constexpr std::array<std::string_view, 8> kTypeNames = {"flat shape", "solid",  "text",    "dimension",
                                                        "line set",   "figure", "segment", "load set"};
constexpr std::array<std::string_view, 3> kBodyTypeNames = {"heavy", "average", "thin"};
constexpr std::array<std::string_view, kBodyStyleCount> kStyleNames = {"human", "robot", "stick", "skeleton",
                                                                       "humanoid"};

std::string_view type_name(ObjectType type) {
    const auto i = std::size_t(type);
    return i < kTypeNames.size() ? kTypeNames[i] : "unknown";
}

struct Counts {
    std::size_t vertices = 0, faces = 0;
};

Counts counts_of(const ObjectRecord& r) {
    if (const auto* mesh = std::get_if<MeshPayload>(&r.payload)) return {mesh->vertices.size(), mesh->faces.size()};
    return {object_points(r).size(), 0};
}

// The stored box is an origin and the ends of its three edges; the corners
// it spans give the smallest and largest world coordinates.
struct Bounds {
    Vec3 lo, hi;
};

Bounds bounds_of(const ObjectRecord& r) {
    Vec3 ex, ey, ez;
    vec3_sub(r.box_x, r.box_origin, ex);
    vec3_sub(r.box_y, r.box_origin, ey);
    vec3_sub(r.box_z, r.box_origin, ez);
    Bounds b{r.box_origin, r.box_origin};
    for (int corner = 1; corner < 8; ++corner) {
        const double p[3] = {
            double(r.box_origin.x) + (corner & 1 ? ex.x : 0) + (corner & 2 ? ey.x : 0) + (corner & 4 ? ez.x : 0),
            double(r.box_origin.y) + (corner & 1 ? ex.y : 0) + (corner & 2 ? ey.y : 0) + (corner & 4 ? ez.y : 0),
            double(r.box_origin.z) + (corner & 1 ? ex.z : 0) + (corner & 2 ? ey.z : 0) + (corner & 4 ? ez.z : 0)};
        b.lo = {std::min(b.lo.x, float(p[0])), std::min(b.lo.y, float(p[1])), std::min(b.lo.z, float(p[2]))};
        b.hi = {std::max(b.hi.x, float(p[0])), std::max(b.hi.y, float(p[1])), std::max(b.hi.z, float(p[2]))};
    }
    return b;
}

template <std::size_t N>
std::string_view name_in(const std::array<std::string_view, N>& names, int index) {
    return index >= 0 && std::size_t(index) < N ? names[std::size_t(index)] : "unknown";
}

struct FigureFacts {
    const ObjectRecord* record;
    const FigurePayload* payload;
    std::array<Vec3, kMajorPieceCount> joints{};
    bool complete = false;
};

FigureFacts facts_of(ObjectRecord& figure) {
    FigureFacts f{&figure, &figure_payload(figure)};
    FigureSegments segments;
    f.complete = figure_segments(figure, segments);
    if (f.complete)
        for (int i = 0; i < kMajorPieceCount; ++i)
            f.joints[std::size_t(i)] = segment_mesh(*segments[std::size_t(i)]).vertices[0];
    return f;
}

int style_of(int body_kind) {
    const Sex sex = body_kind_is_male(body_kind) ? Sex::Male : Sex::Female;
    for (int style = 0; style < kBodyStyleCount; ++style)
        if (body_kind_for(sex, BodyStyle(style)) == body_kind) return style;
    return -1;
}

std::string point_text(const Vec3& p) {
    return number_text(p.x, 2) + " " + number_text(p.y, 2) + " " + number_text(p.z, 2);
}

void write_text(std::ostream& out, const Drawing& drawing, const std::vector<FigureFacts>& figures,
                const Units& units) {
    std::size_t count = 0;
    for (const ObjectRecord* r = drawing.first; r; r = r->next) ++count;
    out << count << " records\n";
    out << "type        name         group  vertices  faces  box min (x y z) .. max (x y z), " << cli_unit_word(units)
        << '\n';
    for (const ObjectRecord* r = drawing.first; r; r = r->next) {
        std::string type(type_name(r->type)), name = r->name;
        type.resize(std::max<std::size_t>(type.size(), 11), ' ');
        name.resize(std::max<std::size_t>(name.size(), 12), ' ');
        const Counts c = counts_of(*r);
        const Bounds b = bounds_of(*r);
        std::string group = std::to_string(r->group), vertices = std::to_string(c.vertices);
        group.resize(std::max<std::size_t>(group.size(), 6), ' ');
        vertices.resize(std::max<std::size_t>(vertices.size(), 9), ' ');
        std::string faces = std::to_string(c.faces);
        faces.resize(std::max<std::size_t>(faces.size(), 6), ' ');
        out << type << ' ' << name << ' ' << group << ' ' << vertices << ' ' << faces << ' '
            << point_text(cli_point_to_units(units, b.lo)) << " .. " << point_text(cli_point_to_units(units, b.hi))
            << '\n';
    }
    for (const FigureFacts& f : figures) {
        const FigurePayload& p = *f.payload;
        out << "\nfigure " << figure_number_of(*f.record) << " (" << f.record->name
            << "): " << (sex_is_male(p.sex) ? "male" : "female") << ", " << population_name(p.population) << " (code "
            << int(p.population) << ")";
        if (population_is_child(p.population)) out << ", " << population_age_text(p.population);
        out << ", percentile " << number_text(p.percentile, 1) << ", " << name_in(kBodyTypeNames, int(p.body_type))
            << ", stature " << number_text(p.stature_cm, 1) << " cm, mass " << number_text(p.body_mass_kg, 1)
            << " kg, body " << p.body_kind << " (" << name_in(kStyleNames, style_of(p.body_kind)) << ", "
            << body_mesh_file(p.body_kind) << ")\n";
        if (!f.complete) {
            out << "  its segments are incomplete\n";
            continue;
        }
        out << "  joint centres (x y z, " << cli_unit_word(units) << "):\n";
        for (int i = 0; i < kMajorPieceCount; ++i) {
            std::string piece(piece_name(i));
            piece.resize(8, ' ');
            out << "  " << piece << point_text(cli_point_to_units(units, f.joints[std::size_t(i)])) << '\n';
        }
    }
}

void write_json(std::ostream& out, const std::filesystem::path& file, const Drawing& drawing,
                const std::vector<FigureFacts>& figures, const Units& units, bool units_given) {
    JsonWriter j(out);
    j.begin_object();
    j.key("file");
    j.string(file.string());
    if (units_given) {
        // Lengths below are in this unit; without --units they are inches.
        j.key("units");
        j.string(cli_unit_word(units));
    }
    j.key("records");
    j.begin_array();
    for (const ObjectRecord* r = drawing.first; r; r = r->next) {
        const Counts c = counts_of(*r);
        const Bounds b = bounds_of(*r);
        j.begin_object();
        j.key("type");
        j.string(type_name(r->type));
        j.key("name");
        j.string(r->name);
        j.key("group");
        j.integer(r->group);
        j.key("vertices");
        j.integer(static_cast<long long>(c.vertices));
        j.key("faces");
        j.integer(static_cast<long long>(c.faces));
        j.key("box");
        j.begin_object();
        j.key("min");
        j.point(cli_point_to_units(units, b.lo));
        j.key("max");
        j.point(cli_point_to_units(units, b.hi));
        j.end_object();
        j.end_object();
    }
    j.end_array();
    j.key("figures");
    j.begin_array();
    for (const FigureFacts& f : figures) {
        const FigurePayload& p = *f.payload;
        j.begin_object();
        j.key("number");
        j.integer(figure_number_of(*f.record));
        j.key("name");
        j.string(f.record->name);
        j.key("sex");
        j.string(sex_is_male(p.sex) ? "male" : "female");
        j.key("population");
        j.integer(p.population);
        j.key("population_name");
        j.string(population_name(p.population));
        if (population_is_child(p.population)) {
            j.key("age_years");
            j.integer(p.population - kChildCodeBase);
        }
        j.key("percentile");
        j.number(p.percentile, 2);
        j.key("body_type");
        j.string(name_in(kBodyTypeNames, int(p.body_type)));
        j.key("stature_cm");
        j.number(p.stature_cm, 4);
        j.key("mass_kg");
        j.number(p.body_mass_kg, 4);
        j.key("body_kind");
        j.integer(p.body_kind);
        j.key("body_style");
        j.string(name_in(kStyleNames, style_of(p.body_kind)));
        j.key("body_file");
        j.string(body_mesh_file(p.body_kind));
        j.key("joint_centres");
        j.begin_array();
        for (int i = 0; f.complete && i < kMajorPieceCount; ++i) {
            j.begin_object();
            j.key("piece");
            j.string(piece_name(i));
            j.key("at");
            j.point(cli_point_to_units(units, f.joints[std::size_t(i)]));
            j.end_object();
        }
        j.end_array();
        j.end_object();
    }
    j.end_array();
    j.end_object();
    out << '\n';
}

int run_info(const CliCommand& self, const CliArgs& args, CliIo& io) {
    const std::filesystem::path in = args.positional[0];
    Units units;
    std::string error;
    if (!cli_read_units(args, units, error)) return cli_usage_error(io, self, error);
    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> views;
    if (!cli_drawing_read(io, in, drawing, views)) return kExitFailure;
    std::vector<FigureFacts> figures;
    for (ObjectRecord* r = drawing.first; r; r = r->next)
        if (r->type == ObjectType::Figure) figures.push_back(facts_of(*r));
    if (args.has("--json"))
        write_json(io.out, in, drawing, figures, units, args.has(kCliUnitsOption.name));
    else
        write_text(io.out, drawing, figures, units);
    return kExitOk;
}

}  // namespace

extern const CliCommand kCliInfo;
const CliCommand kCliInfo{
    "info",
    "FILE [--json] [--units in|ft|mm|cm|m]",
    "list the records and figures of a drawing file",
    "Lists every record of a drawing file (type, name, group, vertex and face\n"
    "counts, box in inches) and, for each figure, its sex, population,\n"
    "percentile, body type, stature, mass, body kind and the centres of the\n"
    "joints of its 16 main pieces in world inches (or in the unit of --units).\n"
    "With --json the same facts come as one JSON object: {\"file\", \"records\":\n"
    "[...], \"figures\": [...]}, with \"units\" naming the unit when --units is given.",
    kOptions,
    1,
    run_info,
};

}  // namespace fg
