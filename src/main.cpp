// FigurantoPRO: the program's entry. Builds the Qt platform and the main
// window, hands them to the application shell and runs the event loop.
#include <QApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/app_context.h"
#include "base/data_dir.h"
#include "app/commands.h"
#include "app/shell.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_image.h"
#include "platform/qt/qt_platform.h"
#include "resources/pictures/pictures.h"
#include "app/posture_pictures.h"
#include "resources/dialogs/program_dialogs.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("FigurantoPRO");
    // Ties the window to the installed desktop entry (its icon, its name in the dock).
    QApplication::setDesktopFileName("io.github.figurantopro.FigurantoPRO");

    const std::filesystem::path program_dir = QCoreApplication::applicationDirPath().toStdString();
    fg::ShellOptions options;
    options.data_dir = fg::data_dir_find(program_dir);
    if (const char* ms = std::getenv("FIGURANTO_PICTURE_MS")) options.picture_ms = std::atoi(ms);

    fg::DialogTemplateRegistry templates;
    if (!fg::program_dialogs_add(templates)) std::fprintf(stderr, "figuranto: a dialog template is faulty\n");

    // Declared in the order they depend on each other, so they go in reverse:
    // the context takes its child windows off the main window as it goes,
    // then the platform and the main window follow.
    fg::QtMainWindow window;
    // The posture dialogs' pictures are drawn from the posture library.
    const auto pictures = [data_dir = options.data_dir](std::string_view name) {
        if (auto posture = fg::posture_picture(data_dir, name)) return posture;
        return fg::picture_find(name);
    };
    fg::QtPlatform platform(templates, &window, window.client_area(), options.data_dir, pictures);
    for (std::string_view name : fg::cursor_picture_names()) {
        if (const auto cursor = fg::cursor_picture_find(name))
            platform.cursors.cursor_register(
                std::string(name), fg::qt_cursor_from(cursor->bitmap, cursor->hot_spot, fg::kPictureTransparentKey));
    }
    fg::AppContext app(platform.platform(), window, templates, options);
    app.state_dir = fg::settings_state_dir();
    app.start_dir = std::filesystem::current_path().string();
    window.attach_menu(app.menu, app.accelerators);

    window.events.command = [&app](int id) { fg::dispatch_command(app, fg::Command{id}); };
    window.events.menu_hover = [&app](int id) { fg::shell_menu_hover(app, id); };
    window.events.close_request = [&app] { return fg::shell_close(app); };
    window.events.resized = [&app](int w, int h) { fg::shell_layout(app, w, h); };
    window.events.files_dropped = [&app](const std::vector<std::filesystem::path>& files, fg::ScreenPoint at,
                                         bool in_client) { fg::shell_files_dropped(app, files, at, in_client); };

    const QStringList args = QCoreApplication::arguments();
    fg::shell_start(app, args.size() > 1 ? args[1].toStdString() : std::string());
    window.showMaximized();
    const int status = QApplication::exec();
    // Nothing the window still sends may reach the context once it is gone.
    window.events = {};
    return status;
}
