#pragma once
// The complete Qt platform for the program's main window.

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/dialog_template.h"
#include "platform/platform.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_print.h"
#include "platform/qt/qt_services.h"

class QWidget;

namespace fg {

struct QtPlatform {
    // owner: the main window (dialogs and boxes centre on it); view_area:
    // the widget whose cursor the tools set; help_dir: the help pages.
    // pictures: the program's pictures by name, for bitmap buttons in dialogs.
    QtPlatform(const DialogTemplateRegistry& templates, QWidget* owner, QWidget* view_area,
               std::filesystem::path help_dir, std::function<std::optional<Bitmap>(std::string_view)> pictures);

    QtMessageService messages;
    QtDialogHost dialogs;
    QtFileDialogs files;
    QtColorDialog colors;
    QtTimers timers;
    QtCursors cursors;
    QtInputPoll input;
    QtScreen screen;
    QtHelp help;
    QtPrintService printing;
    QtClipboard clipboard;

    Platform platform() {
        return Platform{messages, dialogs, files, colors, timers, cursors, input, screen, help, printing, clipboard};
    }
};

}  // namespace fg
