// figuranto-cli dimension: a horizontal, vertical, aligned or angled
// dimension put into a drawing as the dimension tool puts it, with the
// label the tool offers, through the same create_dimension.
#include <array>
#include <filesystem>
#include <string>

#include "base/number_text.h"
#include "cli/cli_drawing.h"
#include "cli/cli_units.h"
#include "cli/cli_view_plane.h"
#include "cli/json_writer.h"
#include "model/create_object.h"
#include "text/dimension.h"
#include "text/stroke_font.h"
#include "text/text_bytes.h"
#include "text/text_object.h"

namespace fg {

namespace {

// In DimensionKind order.
constexpr std::array<std::string_view, 4> kKinds = {"horizontal", "vertical", "aligned", "angled"};
// In UnitFormat order.
constexpr std::array<std::string_view, 3> kFormats = {"architectural", "engineering", "decimal"};

constexpr CliOption kDimensionOptions[] = {
    {"--kind", "K", "horizontal, vertical, aligned or angled", true},
    {"--a", "X,Y,Z", "the first measured point; for an angle its vertex", true},
    {"--b", "X,Y,Z", "the second measured point; for an angle a point on the first leg", true},
    {"--c", "X,Y,Z", "for an angle, a point on the second leg (counter-clockwise from the first)"},
    {"--label-at", "X,Y,Z", "the middle of the label", true},
    {"--label", "TEXT", "the label, 1 to 80 characters (default: the measured value)"},
    {"--height", "H", "the label's height: whole inches from 1 to 255 (default 5)"},
    kCliViewPlaneOption,
    kCliUnitsOption,
    {"--format", "F", "architectural, engineering or decimal: how inches and feet are written (default decimal)"},
    {"--json", "", "write one JSON object instead of text"},
    {"--out", "FILE", "the drawing file to write (default: FILE itself)"},
};

constexpr double kDefaultHeight = 5;  // inches, as the settings start

struct Point {
    const char* option;
    Vec3 value;
};

int run_dimension(const CliCommand& self, const CliArgs& args, CliIo& io) {
    auto refuse = [&](const std::string& message) { return cli_usage_error(io, self, message); };
    Units units;
    std::string error;
    if (!cli_read_units(args, units, error)) return refuse(error);
    if (args.has("--format")) {
        const auto f = cli_read_choice(args.value("--format"), kFormats);
        if (!f) return refuse("--format must be architectural, engineering or decimal");
        units = units_make(int(units.unit), *f);
    }
    const auto kind_choice = cli_read_choice(args.value("--kind"), kKinds);
    if (!kind_choice) return refuse("--kind must be horizontal, vertical, aligned or angled");
    const auto kind = DimensionKind(*kind_choice);
    if (kind == DimensionKind::Angled && !args.has("--c")) return refuse("an angled dimension needs --c");

    std::array<Point, 4> points = {{{"--a", {}}, {"--b", {}}, {"--c", {}}, {"--label-at", {}}}};
    for (Point& p : points) {
        if (!args.has(p.option)) continue;
        const auto read = cli_read_point(args.value(p.option));
        if (!read) return refuse(std::string(p.option) + " must be three numbers X,Y,Z");
        p.value = cli_point_to_inches(units, *read);
    }
    double height = kDefaultHeight;
    if (args.has("--height")) {
        const auto h = cli_read_number(args.value("--height"));
        const auto whole = h ? text_height_from(units_to_inches(units, *h)) : std::nullopt;
        if (!whole) return refuse("--height must give a height from 1 to 255 inches");
        height = *whole;
    }
    const std::optional<Matrix4> view_matrix = cli_read_view_plane(args);
    if (!view_matrix) return refuse("--view must be front, back, left, right, top or bottom");

    // The tool works in the coordinates of the view the points are placed in.
    std::array<Vec3, 4> in_view;
    for (std::size_t i = 0; i < points.size(); ++i) {
        in_view[i] = points[i].value;
        point_transform(in_view[i], *view_matrix);
    }
    const Vec3 &a = in_view[0], &b = in_view[1], &label_at = in_view[3];
    const Vec3 c = kind == DimensionKind::Angled ? in_view[2] : label_at;
    const std::string measured = dimension_measure_text(
        kind, a, b, kind == DimensionKind::Angled ? c : b,
        [&](double inches) { return unit_suffix(units, format_length(units, inches)); });
    const std::string label = args.has("--label") ? text_bytes_from_utf8(args.value("--label")) : measured;
    if (label.empty() || label.size() > kTextMaxLength) return refuse("--label must hold 1 to 80 characters");

    const std::filesystem::path in = args.positional[0];
    const std::filesystem::path out = args.has("--out") ? std::filesystem::path(args.value("--out")) : in;
    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> views;
    if (!cli_drawing_read_or_new(io, in, drawing, views)) return kExitFailure;

    ModellingSettings settings;
    ModelContext ctx{drawing, settings, *view_matrix};
    const ObjectRecord* r = create_dimension(ctx, DimensionRequest{kind, a, b, c, label_at, label, height});
    if (!r) return cli_fail(io, "The dimension could not be made.");
    if (!cli_drawing_write(io, out, drawing, views)) return kExitFailure;

    std::vector<Vec3> ends;
    const int segments = text_lines_append(*r, ends);
    if (args.has("--json")) {
        JsonWriter j(io.out);
        j.begin_object();
        j.key("file");
        j.string(out.string());
        j.key("kind");
        j.string(kKinds[std::size_t(kind)]);
        j.key("measured");
        j.string(text_bytes_to_utf8(measured));
        j.key("label");
        j.string(text_bytes_to_utf8(label));
        j.key("units");
        j.string(cli_unit_word(units));
        j.key("height_inches");
        j.integer(long(height));
        j.key("segments");
        j.integer(segments);
        j.end_object();
        io.out << '\n';
        return kExitOk;
    }
    io.out << "DIMENSN " << kKinds[std::size_t(kind)] << " \"" << text_bytes_to_utf8(label) << "\" (measured "
           << text_bytes_to_utf8(measured) << "), " << segments << " segments\n";
    return kExitOk;
}

}  // namespace

extern const CliCommand kCliDimension;
const CliCommand kCliDimension{
    "dimension",
    "FILE --kind K --a X,Y,Z --b X,Y,Z [--c X,Y,Z] --label-at X,Y,Z [--label TEXT] [--height H] [--view V] "
    "[--units U] [--format F] [--json] [--out F]",
    "put a dimension into a drawing",
    "Puts a dimension into the drawing FILE as the dimension tool does and writes\n"
    "it back, or to --out; a FILE that does not exist yet is made. A horizontal or\n"
    "vertical dimension measures along the chosen view's own axes, an aligned one\n"
    "the straight distance from --a to --b, an angled one the angle at --a from\n"
    "the leg through --b counter-clockwise to the leg through --c. The label is\n"
    "the measured value in --units and --format unless --label is given; it is\n"
    "drawn in Roman Light, centred on --label-at, in the plane of the view.",
    kDimensionOptions,
    1,
    run_dimension,
};

}  // namespace fg
