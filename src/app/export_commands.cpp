#include "app/export_commands.h"

#include <array>
#include <string>

#include "app/app_context.h"
#include "app/exchange_commands.h"
#include "app/messages.h"
#include "app/picture_commands.h"

namespace fg {

namespace {

using ExportRun = bool (*)(AppContext& app, const SaveAsTypeRow& type, const std::filesystem::path& path);

struct ExportEntry {
    SaveAsType type;
    ExportRun run;  // null: not in this version yet
};

constexpr std::array<ExportEntry, 14> kExports = {{
    {SaveAsType::Studio3ds, export_3ds},
    {SaveAsType::Bmp, picture_export_command},
    {SaveAsType::Drw, picture_export_command},
    {SaveAsType::Dxf2d, export_dxf_flat},
    {SaveAsType::Dxf3d, export_dxf_solid},
    {SaveAsType::Gif, picture_export_command},
    {SaveAsType::Pcx, picture_export_command},
    {SaveAsType::Plt, picture_export_command},
    {SaveAsType::Rdi, picture_export_command},
    {SaveAsType::Wmf, picture_export_command},
    {SaveAsType::Glb, export_glb},
    {SaveAsType::Png, picture_export_command},
    {SaveAsType::Svg, picture_export_command},
    {SaveAsType::Pdf, picture_export_command},
}};

}  // namespace

bool export_run(AppContext& app, const SaveAsTypeRow& type, const std::filesystem::path& path) {
    for (const ExportEntry& e : kExports)
        if (e.type == type.type && e.run) return e.run(app, type, path);
    show_text(app, "Saving as \"" + std::string(type.filter) + "\" is not available yet in FigurantoPRO for Linux.",
              MessageStyle{MessageButtons::Ok, MessageIcon::Information, false});
    return false;
}

}  // namespace fg
