// figuranto-cli import: a DXF file's objects appended to a drawing, as File
// > Import does with the DXF Import Options.
#include <algorithm>
#include <array>
#include <string>

#include "cli/cli_drawing.h"
#include "exchange/dxf_read.h"
#include "model/modelling_settings.h"

namespace fg {

namespace {

constexpr std::array<std::string_view, 5> kUnits = {"in", "ft", "mm", "cm", "m"};

constexpr CliOption kOptions[] = {
    {"--units", "in|ft|mm|cm|m", "the unit of the file's numbers (default in)"},
    {"--align", "", "the file's z axis is up (AutoCAD's axes): it becomes the drawing's y"},
    {"--combine", "", "objects of one layer, type and colour become one"},
    {"--facets", "N", "segments of a full circle (3-255, default 20)"},
    {"--into", "FILE", "add the objects to this drawing instead of a new one"},
    {"--out", "FILE", "the drawing to write", true},
};

int run_import(const CliCommand& self, const CliArgs& args, CliIo& io) {
    DxfImportOptions options;
    if (args.has("--units")) {
        const auto unit = cli_read_choice(args.value("--units"), kUnits);
        if (!unit) return cli_usage_error(io, self, "--units must be in, ft, mm, cm or m");
        options.unit = DisplayUnit(*unit);
    }
    options.align = args.has("--align");
    options.combine = args.has("--combine");
    if (args.has("--facets")) {
        const auto n = cli_read_int(args.value("--facets"));
        if (!n || *n < kFacetsMin || *n > kFacetsMax) return cli_usage_error(io, self, "--facets must be 3 to 255");
        options.facets = *n;
    }
    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> views{cli_new_drawing_view()};
    if (args.has("--into") && !cli_drawing_read(io, std::string(args.value("--into")), drawing, views))
        return kExitFailure;
    if (views.empty()) views.push_back(cli_new_drawing_view());
    std::size_t added = 0;
    const std::filesystem::path in = args.positional[0];
    const ExchangeResult r = dxf_import(in, drawing, options, {}, added);
    if (r.status != ExchangeStatus::Done) return cli_fail(io, in.string() + ": " + r.message);
    if (!cli_drawing_write(io, std::string(args.value("--out")), drawing, views)) return kExitFailure;
    io.out << added << (added == 1 ? " object" : " objects") << " imported\n";
    return kExitOk;
}

}  // namespace

extern const CliCommand kCliImport;
const CliCommand kCliImport{
    "import",
    "FILE.dxf [--units U] [--align] [--combine] [--facets N] [--into DRAWING] --out DRAWING",
    "append the objects of a DXF file to a drawing",
    "Reads a DXF file (ASCII or binary, any release) as File > Import does and\n"
    "appends its lines, arcs, circles, solids, faces, polylines and meshes, and\n"
    "the blocks it inserts, to the drawing: flat shapes and solids named after\n"
    "their layers. A damaged file is refused with its line and nothing is written.",
    kOptions,
    1,
    run_import,
};

}  // namespace fg
