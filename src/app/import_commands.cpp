#include "app/import_commands.h"

#include "app/app_context.h"
#include "app/commands.h"
#include "app/exchange_commands.h"
#include "app/file_commands.h"
#include "app/messages.h"

namespace fg {

namespace {

const FileFilter kImportDrawingFilter{"FigurantoPRO Files (*.fgp)", {"*.fgp"}};
const FileFilter kImportDxfFilter{"DXF Files (*.dxf)", {"*.dxf"}};
constexpr int kDxfFilterIndex = 1;

}  // namespace

void file_import(AppContext& app) {
    FileDialogRequest request;
    request.caption = "File Import";
    request.filters = {kImportDrawingFilter, kImportDxfFilter};
    request.directory = app.settings.drawing_dir;
    request.initial_name = "*.fgp";
    const FileDialogResult chosen = app.platform.files.file_dialog_run(request);
    if (chosen.accepted) {
        if (chosen.filter_index == kDxfFilterIndex) {
            import_dxf(app, chosen.path);
        } else {
            app.import_path = chosen.path;
            tool_start(app, kToolImport);
        }
    }
    menu_states_update(app);
}

bool import_click(AppContext& app, const Vec3& point) {
    app.last_click = point;
    std::string error;
    if (!drawing_read(app, app.import_path, ReadHow::MergeAtPoint, error)) {
        drawing_report_unreadable(app, app.import_path, error);
        return false;
    }
    return true;
}

}  // namespace fg
