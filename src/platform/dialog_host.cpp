#include "platform/dialog_host.h"

namespace fg {
namespace {

const DialogTemplate* find_or_report(DialogHost& host, MessageService& messages, std::string_view name) {
    const DialogTemplate* dialog = dialog_template_find(host.templates(), name);
    if (!dialog) {
        MessageRequest request;
        request.caption = kProgramCaption;
        request.text = std::string(kMsgCannotCreateDialog) + std::string(name);
        request.buttons = MessageButtons::Ok;
        request.icon = MessageIcon::Error;
        messages.message_show(request);
    }
    return dialog;
}

}  // namespace

int open_dialog(DialogHost& host, MessageService& messages, std::string_view name, DialogHandler& handler) {
    const DialogTemplate* dialog = find_or_report(host, messages, name);
    return dialog ? host.run_modal(*dialog, handler) : -1;
}

Dialog* open_modeless_dialog(DialogHost& host, MessageService& messages, std::string_view name,
                             DialogHandler& handler) {
    const DialogTemplate* dialog = find_or_report(host, messages, name);
    return dialog ? host.open_modeless(*dialog, handler) : nullptr;
}

}  // namespace fg
