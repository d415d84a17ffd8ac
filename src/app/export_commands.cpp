#include "app/export_commands.h"

#include <array>
#include <string>

#include "app/app_context.h"
#include "app/exchange_commands.h"
#include "app/messages.h"

namespace fg {

namespace {

using ExportRun = bool (*)(AppContext& app, const SaveAsTypeRow& type, const std::filesystem::path& path);

struct ExportEntry {
    SaveAsType type;
    ExportRun run;  // null: not in this version yet
};

constexpr std::array<ExportEntry, 14> kExports = {{
    {SaveAsType::Studio3ds, export_3ds},
    {SaveAsType::Bmp, nullptr},
    {SaveAsType::Drw, nullptr},
    {SaveAsType::Dxf2d, export_dxf_flat},
    {SaveAsType::Dxf3d, export_dxf_solid},
    {SaveAsType::Gif, nullptr},
    {SaveAsType::Pcx, nullptr},
    {SaveAsType::Plt, nullptr},
    {SaveAsType::Rdi, nullptr},
    {SaveAsType::Wmf, nullptr},
    {SaveAsType::Glb, export_glb},
    {SaveAsType::Png, nullptr},
    {SaveAsType::Svg, nullptr},
    {SaveAsType::Pdf, nullptr},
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
