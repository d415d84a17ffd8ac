#include "platform/headless/message_box.h"

namespace fg {

MessageAnswer HeadlessMessageService::message_show(const MessageRequest& request) {
    shown.push_back(request);
    if (!answers.empty()) {
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    const bool has_yes = request.buttons == MessageButtons::YesNo || request.buttons == MessageButtons::YesNoCancel;
    return has_yes ? MessageAnswer::Yes : MessageAnswer::Ok;
}

}  // namespace fg
