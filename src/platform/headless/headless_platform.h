#pragma once
// A complete scripted platform: tests and the command-line tool construct
// one, reach into its parts to script answers, and hand platform() to the
// program code.

#include "platform/dialog_template.h"
#include "platform/headless/headless_dialog_host.h"
#include "platform/headless/headless_print.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/message_box.h"
#include "platform/platform.h"

namespace fg {

struct HeadlessPlatform {
    explicit HeadlessPlatform(const DialogTemplateRegistry& templates);

    HeadlessMessageService messages;
    HeadlessDialogHost dialogs;
    HeadlessFileDialogs files;
    HeadlessColorDialog colors;
    HeadlessTimers timers;
    HeadlessCursors cursors;
    HeadlessInputPoll input;
    HeadlessScreen screen;
    HeadlessHelp help;
    HeadlessPrintService printing;
    HeadlessClipboard clipboard;

    Platform platform() {
        return Platform{messages, dialogs, files, colors, timers, cursors, input, screen, help, printing, clipboard};
    }
};

}  // namespace fg
