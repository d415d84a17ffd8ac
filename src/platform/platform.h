#pragma once
// Every system service the program uses, in one record handed to the
// application context. The Qt and headless backends each own one full set.

#include "platform/clipboard_service.h"
#include "platform/color_dialog.h"
#include "platform/cursor_service.h"
#include "platform/dialog_host.h"
#include "platform/file_dialog.h"
#include "platform/help_service.h"
#include "platform/input_poll.h"
#include "platform/message_box.h"
#include "platform/print_service.h"
#include "platform/screen_metrics.h"
#include "platform/timer_service.h"

namespace fg {

struct Platform {
    MessageService& messages;
    DialogHost& dialogs;
    FileDialogService& files;
    ColorDialogService& colors;
    TimerService& timers;
    CursorService& cursors;
    InputPoll& input;
    ScreenService& screen;
    HelpService& help;
    PrintService& printing;
    ClipboardService& clipboard;
};

}  // namespace fg
