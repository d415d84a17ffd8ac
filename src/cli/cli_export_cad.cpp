// The CAD rows of figuranto-cli export. The "head view" of a flat export is
// the front view fitted to the drawing, as a new window shows it.
#include "cli/cli_export_cad.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "cli/cli_drawing.h"
#include "exchange/dxf_write.h"
#include "exchange/gltf_write.h"
#include "exchange/studio3ds_write.h"
#include "platform/raster/raster_canvas.h"
#include "render/paint_view.h"
#include "view/view_layout.h"
#include "view/zoom.h"

namespace fg {

namespace {

constexpr std::array<std::string_view, 5> kUnits = {"in", "ft", "mm", "cm", "m"};
constexpr std::array<std::string_view, 3> kSeparations = {"layers", "blocks", "none"};
constexpr std::array<std::string_view, 2> kReleases = {"10", "11"};
constexpr std::array<std::string_view, 2> kOnOff = {"on", "off"};
// The picture a hidden-line paint finds the visible edges in.
constexpr int kPaintWidth = 1024;
constexpr int kPaintHeight = 768;

struct CadHead {
    Views views;
    View* head = nullptr;
};

// The front view of the drawing, fitted to its objects; painted in
// hidden-line mode when asked, which keeps the visible edges in the view.
bool cad_head_make(CliIo& io, Drawing& drawing, bool hidden, CadHead& out) {
    out.views.drawing = &drawing;
    bool failed = false;
    out.views.show_error = [&io, &failed](std::string_view message) {
        cli_fail(io, message);
        failed = true;
    };
    ViewMetrics& m = out.views.metrics;
    m.full_client_width = kPaintWidth + m.palette_width + m.vscroll_width;
    m.full_client_height = kPaintHeight + 2 * m.dialog_base_height + m.hscroll_height + m.menu_height + 2;
    const int types[] = {kViewFront};
    views_layout(out.views, 1, types, hidden ? kRenderHidden : kRenderFrame, kNewDrawingCentre, kNewDrawingExtent,
                 {0, 0, kPaintWidth + m.vscroll_width, kPaintHeight + m.hscroll_height});
    out.head = views_head(out.views);
    if (!out.head || failed) return false;
    Vec3 centre;
    float extent = 0;
    if (zoom_extents(out.views, drawing, false, centre, extent) && !zoom_to(out.views, extent, centre)) return false;
    if (!hidden) return !failed;
    PaintContext context{out.views, drawing, {}, nullptr, {}};
    context.show_error = [&io, &failed](std::string_view message) {
        cli_fail(io, message);
        failed = true;
    };
    RasterCanvas canvas(out.head->canvas.right, out.head->canvas.bottom, kRgbWhite);
    if (paint_view(context, *out.head, canvas, out.head->canvas) != PaintResult::Done) {
        if (!failed) cli_fail(io, "The hidden-line rendering failed.");
        return false;
    }
    return !failed;
}

// Options of the other formats are refused by name.
int refuse_other_options(const CliCommand& self, const CliArgs& args, CliIo& io, std::span<const std::string_view> known) {
    for (const auto& [name, value] : args.options)
        if (std::find(known.begin(), known.end(), name) == known.end())
            return cli_usage_error(io, self, name + " does not go with --format " + std::string(args.value("--format")));
    return 0;
}

// Reads the options every DXF export shares; 0 when all is well, else the
// exit code of the usage error already told.
int read_dxf_options(const CliCommand& self, const CliArgs& args, CliIo& io, bool solid, DxfExportOptions& o) {
    const std::string_view known[] = {"--format",
                                      "--out",
                                      kCliExportBinary.name,
                                      kCliExportHidden.name,
                                      kCliExportUnit.name,
                                      kCliExportSeparation.name,
                                      kCliExportRelease.name,
                                      kCliExportAlign.name};
    if (const int usage = refuse_other_options(self, args, io, known)) return usage;
    if (args.has(kCliExportUnit.name)) {
        const auto unit = cli_read_choice(args.value(kCliExportUnit.name), kUnits);
        if (!unit) return cli_usage_error(io, self, "--units must be in, ft, mm, cm or m");
        o.unit = DisplayUnit(*unit);
    }
    if (args.has(kCliExportBinary.name)) o.encoding = DxfEncoding::Binary;
    const std::string_view solid_only[] = {kCliExportSeparation.name, kCliExportRelease.name, kCliExportAlign.name};
    for (std::string_view name : solid_only)
        if (!solid && args.has(name)) return cli_usage_error(io, self, std::string(name) + " goes with --format dxf3d");
    if (args.has(kCliExportSeparation.name)) {
        const auto s = cli_read_choice(args.value(kCliExportSeparation.name), kSeparations);
        if (!s) return cli_usage_error(io, self, "--separation must be layers, blocks or none");
        o.separation = DxfSeparation(*s);
    }
    if (args.has(kCliExportRelease.name)) {
        const auto r = cli_read_choice(args.value(kCliExportRelease.name), kReleases);
        if (!r) return cli_usage_error(io, self, "--release must be 10 or 11");
        o.compatibility = DxfCompatibility(*r);
    }
    if (args.has(kCliExportAlign.name)) {
        const auto a = cli_read_choice(args.value(kCliExportAlign.name), kOnOff);
        if (!a) return cli_usage_error(io, self, "--align must be on or off");
        o.align = *a == 0;
    }
    return 0;
}

int export_dxf(const CliCommand& self, const CliArgs& args, CliIo& io, DxfDimensions dims) {
    DxfExportOptions options;
    if (const int usage = read_dxf_options(self, args, io, dims == DxfDimensions::Solid, options)) return usage;
    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> stored;
    if (!cli_drawing_read(io, args.positional[0], drawing, stored)) return kExitFailure;
    CadHead head;
    if (!cad_head_make(io, drawing, args.has(kCliExportHidden.name), head)) return kExitFailure;
    if (drawing_has_unexportable_figures(drawing))
        io.err << kCliName << ": skeleton and humanoid figures are left out of the file\n";
    const std::filesystem::path out = std::string(args.value("--out"));
    const ExchangeResult r = dxf_export(out, drawing, *head.head, dims, options, {});
    if (r.status != ExchangeStatus::Done) return cli_fail(io, r.message);
    return kExitOk;
}

}  // namespace

int cli_export_3ds(const CliCommand& self, const CliArgs& args, CliIo& io, const SaveAsTypeRow&) {
    const std::string_view known[] = {"--format", "--out", kCliExportUnit.name, kCliExportSmooth.name};
    if (const int usage = refuse_other_options(self, args, io, known)) return usage;
    Studio3dsOptions options;
    if (args.has(kCliExportUnit.name)) {
        const auto unit = cli_read_choice(args.value(kCliExportUnit.name), kUnits);
        if (!unit) return cli_usage_error(io, self, "--units must be in, ft, mm, cm or m");
        options.unit = DisplayUnit(*unit);
    }
    if (args.has(kCliExportSmooth.name)) {
        constexpr std::array<std::string_view, 4> kSmooth = {"figures", "solids", "both", "none"};
        const auto s = cli_read_choice(args.value(kCliExportSmooth.name), kSmooth);
        if (!s) return cli_usage_error(io, self, "--smooth must be figures, solids, both or none");
        options.smooth_figures = *s == 0 || *s == 2;
        options.smooth_solids = *s == 1 || *s == 2;
    }
    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> stored;
    if (!cli_drawing_read(io, args.positional[0], drawing, stored)) return kExitFailure;
    const ExchangeResult r = studio3ds_export(std::string(args.value("--out")), drawing, options, {});
    return r.status == ExchangeStatus::Done ? kExitOk : cli_fail(io, r.message);
}

int cli_export_glb(const CliCommand& self, const CliArgs& args, CliIo& io, const SaveAsTypeRow&) {
    const std::string_view known[] = {"--format", "--out"};
    if (const int usage = refuse_other_options(self, args, io, known)) return usage;
    Drawing drawing;
    cli_report_errors_to(drawing, io);
    std::vector<StoredView> stored;
    if (!cli_drawing_read(io, args.positional[0], drawing, stored)) return kExitFailure;
    const ExchangeResult r = gltf_export(std::string(args.value("--out")), drawing, {});
    return r.status == ExchangeStatus::Done ? kExitOk : cli_fail(io, r.message);
}

int cli_export_dxf_flat(const CliCommand& self, const CliArgs& args, CliIo& io, const SaveAsTypeRow&) {
    return export_dxf(self, args, io, DxfDimensions::Flat);
}

int cli_export_dxf_solid(const CliCommand& self, const CliArgs& args, CliIo& io, const SaveAsTypeRow&) {
    return export_dxf(self, args, io, DxfDimensions::Solid);
}

}  // namespace fg
