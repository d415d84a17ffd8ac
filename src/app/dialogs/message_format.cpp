#include "app/dialogs/message_format.h"

#include <string>

namespace fg {
namespace {

// Cuts text to at most limit bytes without splitting a UTF-8 character.
std::string_view cut_text(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) --end;
    return text.substr(0, end);
}

}  // namespace

MessageAnswer message_format(Platform& platform, const MessageStyle& style, std::string_view caption,
                             std::string_view text) {
    platform.input.discard_key_messages();
    MessageRequest request;
    request.caption = std::string(caption);
    request.text = std::string(cut_text(text, kMessageFormatLimit));
    request.buttons = style.buttons;
    request.icon = style.icon;
    request.system_modal = style.system_modal;
    return platform.messages.message_show(request);
}

}  // namespace fg
