// figuranto-cli export: writes a drawing as one of the types Save As offers,
// through the same writers. Formats whose writer is not built yet are
// refused plainly.
#include "cli/cli_export.h"
#include "cli/cli_export_cad.h"
#include "cli/cli_export_picture.h"

#include <array>
#include <string>

namespace fg {

namespace {

struct CliExportFormat {
    SaveAsType type;
    CliExportRun run;  // null: not in this version yet
};

constexpr std::array<CliExportFormat, 14> kFormats = {{
    {SaveAsType::Studio3ds, cli_export_3ds},
    {SaveAsType::Bmp, cli_export_picture},
    {SaveAsType::Drw, cli_export_picture},
    {SaveAsType::Dxf2d, cli_export_dxf_flat},
    {SaveAsType::Dxf3d, cli_export_dxf_solid},
    {SaveAsType::Gif, cli_export_picture},
    {SaveAsType::Pcx, cli_export_picture},
    {SaveAsType::Plt, cli_export_picture},
    {SaveAsType::Rdi, cli_export_picture},
    {SaveAsType::Wmf, cli_export_picture},
    {SaveAsType::Glb, cli_export_glb},
    {SaveAsType::Png, cli_export_picture},
    {SaveAsType::Svg, cli_export_picture},
    {SaveAsType::Pdf, cli_export_picture},
}};

// The options of every format; each runner refuses the ones that do not
// apply to it.
constexpr CliOption kOptions[] = {
    {"--format", "TYPE", "3ds, bmp, drw, dxf2d, dxf3d, gif, pcx, plt, rdi, wmf, glb, png, svg or pdf", true},
    {"--out", "FILE", "the file to write", true},
    kCliExportBinary,
    kCliExportHidden,
    kCliExportUnit,
    kCliExportSeparation,
    kCliExportRelease,
    kCliExportAlign,
    kCliExportSmooth,
    {"--view", "VIEW", "pictures: front, back, left, right, top, bottom, user or user:H,V,T (default front)"},
    {"--mode", "frame|quick|silhouette|best|hidden", "pictures: how faces are drawn (default frame)"},
    {"--size", "WxH", "pictures: size in pixels (default 640x480; not for wmf and plt)"},
};

int run_export(const CliCommand& self, const CliArgs& args, CliIo& io) {
    const std::string_view name = args.value("--format");
    const SaveAsTypeRow* type = save_as_type_find(name);
    if (!type) return cli_usage_error(io, self, "--format must be one of: " + std::string(kOptions[0].help));
    for (const CliExportFormat& f : kFormats)
        if (f.type == type->type) {
            if (!f.run) break;
            return f.run(self, args, io, *type);
        }
    return cli_fail(io, "exporting as \"" + std::string(type->filter) + "\" is not in this version yet");
}

}  // namespace

extern const CliCommand kCliExport;
const CliCommand kCliExport{
    "export",
    "DRAWING --format TYPE [options] --out FILE",
    "write a drawing as a picture, a CAD exchange file or a plot",
    "Writes the drawing as Save As does for the chosen type, through the same writers.",
    kOptions,
    1,
    run_export,
};

}  // namespace fg
