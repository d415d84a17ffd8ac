// figuranto-cli text: a line of stroke-font text put into a drawing as the
// text tool puts it, through the same create_text.
#include <array>
#include <filesystem>
#include <string>

#include "base/number_text.h"
#include "cli/cli_drawing.h"
#include "cli/cli_units.h"
#include "cli/cli_view_plane.h"
#include "cli/json_writer.h"
#include "model/create_object.h"
#include "text/stroke_font.h"
#include "text/text_bytes.h"
#include "text/text_object.h"

namespace fg {

namespace {

// The index is cast to TextJustification, so the order must follow that enum.
constexpr std::array<std::string_view, 3> kJustifications = {"left", "centre", "right"};

constexpr CliOption kTextOptions[] = {
    {"--text", "TEXT", "the characters, 1 to 80 (the degree sign is drawn; other non-ASCII as ?)", true},
    {"--font", "NAME", "romans, romanc, romant, greeks, greekc, italicc, italict, scripts or scriptc (default romanc)"},
    {"--height", "H", "the cell's height: whole inches from 1 to 255 (default 5)"},
    {"--at", "X,Y,Z", "the insertion point in drawing axes (default 0,0,0)"},
    kCliViewPlaneOption,
    {"--justify", "J", "left, centre or right: where --at lies on the baseline (default left)"},
    kCliUnitsOption,
    {"--json", "", "write one JSON object instead of text"},
    {"--out", "FILE", "the drawing file to write (default: FILE itself)"},
};

constexpr int kDefaultFont = 1;       // Roman, as the settings start
constexpr double kDefaultHeight = 5;  // inches, as the settings start

int run_text(const CliCommand& self, const CliArgs& args, CliIo& io) {
    auto refuse = [&](const std::string& message) { return cli_usage_error(io, self, message); };
    Units units;
    std::string error;
    // Read first, because the height and the insertion point below are converted with these units.
    if (!cli_read_units(args, units, error)) return refuse(error);
    const std::string bytes = text_bytes_from_utf8(args.value("--text"));
    // The length is checked after the conversion, so the limit applies to the font's bytes and not
    // to the UTF-8 input, where a degree sign alone takes two bytes.
    if (bytes.empty() || bytes.size() > kTextMaxLength) return refuse("--text must hold 1 to 80 characters");
    int font = kDefaultFont;
    if (args.has("--font")) {
        // A negative index means that the name is unknown.
        font = font_index_by_name(args.value("--font"));
        if (font < 0) return refuse("no font is called '" + std::string(args.value("--font")) + "'");
    }
    // Already in inches, so the default is not converted when --units is given; only a typed
    // height is.
    double height = kDefaultHeight;
    if (args.has("--height")) {
        const auto h = cli_read_number(args.value("--height"));
        // A word that is not a number and a height that text_height_from rejects both end as an
        // empty value, so one message covers both. The conversion to inches comes first, so the
        // limits apply to inches whatever the units.
        const auto whole = h ? text_height_from(units_to_inches(units, *h)) : std::nullopt;
        if (!whole) return refuse("--height must give a height from 1 to 255 inches");
        height = *whole;
    }
    Vec3 at;
    if (args.has("--at")) {
        const auto p = cli_read_point(args.value("--at"));
        if (!p) return refuse("--at must be three numbers X,Y,Z");
        // From here on the point is in inches, as the drawing stores it.
        at = cli_point_to_inches(units, *p);
    }
    // Called even without --view, so the default plane comes from this function too.
    const std::optional<Matrix4> view_matrix = cli_read_view_plane(args);
    if (!view_matrix) return refuse("--view must be front, back, left, right, top or bottom");
    TextJustification justification = TextJustification::Left;
    if (args.has("--justify")) {
        const auto j = cli_read_choice(args.value("--justify"), kJustifications);
        if (!j) return refuse("--justify must be left, centre or right");
        justification = TextJustification(*j);
    }

    const std::filesystem::path in = args.positional[0];
    // Without --out the input file itself is replaced.
    const std::filesystem::path out = args.has("--out") ? std::filesystem::path(args.value("--out")) : in;
    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> views;
    // A file that does not exist yet is no failure here: the text then goes into a new drawing.
    if (!cli_drawing_read_or_new(io, in, drawing, views)) return kExitFailure;

    // Plain starting settings are enough, since font, height and justification travel in the
    // TextRequest.
    ModellingSettings settings;
    ModelContext ctx{drawing, settings, *view_matrix};
    // --at is given in drawing axes, but create_text expects a point in the axes of the view, as
    // the tool would supply it. The copy is transformed and at stays as it was; passing at
    // directly would misplace the text in any view whose matrix is not the identity.
    Vec3 view_point = at;
    point_transform(view_point, ctx.view_matrix);
    // The record is used again after the drawing is saved, so drawing has to stay alive until the
    // report is done.
    const ObjectRecord* r = create_text(ctx, view_point, TextRequest{bytes, font, height, justification});
    if (!r) return cli_fail(io, "The text could not be made.");
    if (!cli_drawing_write(io, out, drawing, views)) return kExitFailure;

    // std::get throws if the record holds another kind of payload, so this relies on create_text
    // returning a text record.
    const auto& t = std::get<TextPayload>(r->payload);
    const TextMeasure m = text_measure(t.bytes, *font_load(font));
    // The two stored points are the ends of the baseline. They are in inches and are converted
    // just for the report.
    const Vec3 p0 = cli_point_to_units(units, t.points[0]), p1 = cli_point_to_units(units, t.points[1]);
    // Measured between the stored ends in inches and then converted once. Ends 30 and 40 inches
    // apart along two axes give 50 inches before conversion.
    const double length = inches_to_units(units, vec3_distance(t.points[0], t.points[1]));
    if (args.has("--json")) {
        JsonWriter j(io.out);
        j.begin_object();
        j.key("file");
        j.string(out.string());
        j.key("text");
        j.string(text_bytes_to_utf8(t.bytes));
        j.key("font");
        j.string(font_short_name(font));
        j.key("height_inches");
        // The height is always whole inches, so the cast to long drops nothing. Unlike the points
        // and the length it is reported in inches whatever the units, as its key says.
        j.integer(long(height));
        j.key("units");
        j.string(cli_unit_word(units));
        j.key("insertion");
        j.point(p0);
        j.key("baseline_end");
        j.point(p1);
        j.key("baseline_length");
        j.number(length);
        j.key("segments");
        j.integer(m.segments);
        j.end_object();
        io.out << '\n';
        return kExitOk;
    }
    io.out << "TEXT \"" << text_bytes_to_utf8(t.bytes) << "\" in " << font_display_name(font) << ", " << m.segments
           << " segments, baseline " << number_text(length, 3) << ' ' << cli_unit_word(units) << " long\n";
    return kExitOk;
}

}  // namespace

// Makes the const definition below reachable from other source files.
extern const CliCommand kCliText;
// The single positional word is the drawing file, which run_text reads from args.positional[0]
// and, without --out, also writes.
const CliCommand kCliText{
    "text",
    "FILE --text TEXT [--font F] [--height H] [--at X,Y,Z] [--view V] [--justify J] [--units U] [--json] [--out F]",
    "put a line of stroke-font text into a drawing",
    "Puts a text into the drawing FILE as the text tool does (Drawing > Text with\n"
    "Tools > Fonts set to the same font, height and justification) and writes it\n"
    "back, or to --out; a FILE that does not exist yet is made. The text lies in\n"
    "the plane of the chosen view, upright and reading from left to right as seen\n"
    "there. Heights are whole inches from 1 to 255 (with --units, the height is\n"
    "converted to inches first).",
    kTextOptions,
    1,
    run_text,
};

}  // namespace fg
