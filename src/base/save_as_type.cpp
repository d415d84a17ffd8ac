#include "base/save_as_type.h"

#include <array>

namespace fg {

namespace {

constexpr std::array<SaveAsTypeRow, 14> kExportTypes = {{
    {SaveAsType::Studio3ds, "*.3ds", "*.3ds", "3ds"},
    {SaveAsType::Bmp, "*.bmp", "*.bmp", "bmp"},
    {SaveAsType::Drw, "*.drw", "*.drw", "drw"},
    {SaveAsType::Dxf2d, "*.dxf -2D", "*.dxf", "dxf2d"},
    {SaveAsType::Dxf3d, "*.dxf -3D", "*.dxf", "dxf3d"},
    {SaveAsType::Gif, "*.gif", "*.gif", "gif"},
    {SaveAsType::Pcx, "*.pcx", "*.pcx", "pcx"},
    {SaveAsType::Plt, "*.plt", "*.plt", "plt"},
    {SaveAsType::Rdi, "*.rdi", "*.rdi", "rdi"},
    {SaveAsType::Wmf, "*.wmf", "*.wmf", "wmf"},
    {SaveAsType::Glb, "*.glb", "*.glb", "glb"},
    {SaveAsType::Png, "*.png", "*.png", "png"},
    {SaveAsType::Svg, "*.svg", "*.svg", "svg"},
    {SaveAsType::Pdf, "*.pdf", "*.pdf", "pdf"},
}};

}  // namespace

std::span<const SaveAsTypeRow> save_as_export_types() { return kExportTypes; }

const SaveAsTypeRow* save_as_type_find(std::string_view cli_name) {
    for (const SaveAsTypeRow& row : kExportTypes)
        if (row.cli_name == cli_name) return &row;
    return nullptr;
}

}  // namespace fg
