#pragma once
// Opening dialogs by template name: the host that builds and runs them
// (Qt or headless), and open_dialog, which every dialog of the program goes
// through so that a missing template is reported the same way everywhere.

#include <string>
#include <string_view>

#include "platform/dialog.h"
#include "platform/message_box.h"

namespace fg {

class DialogHost {
public:
    virtual ~DialogHost() = default;
    virtual const DialogTemplateRegistry& templates() const = 0;
    // Builds the dialog, calls on_init, runs it until the handler ends it
    // and returns the result given to end().
    virtual int run_modal(const DialogTemplate& dialog, DialogHandler& handler) = 0;
    // Builds and shows the dialog after on_init and returns at once. The
    // dialog stays valid until its on_close has run; the handler must
    // outlive it. None when on_init closed it again.
    virtual Dialog* open_modeless(const DialogTemplate& dialog, DialogHandler& handler) = 0;
};

// The text shown when a template cannot be found (the fixed message 8001).
inline constexpr std::string_view kMsgCannotCreateDialog = "Cannot create dialog box ";

// Runs the modal dialog named name; when no template has that name, shows
// "Cannot create dialog box NAME" in an error box and returns -1.
int open_dialog(DialogHost& host, MessageService& messages, std::string_view name, DialogHandler& handler);
// The modeless counterpart; none after the same message when the name is unknown.
Dialog* open_modeless_dialog(DialogHost& host, MessageService& messages, std::string_view name, DialogHandler& handler);

}  // namespace fg
