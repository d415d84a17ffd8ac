#include "app/dialogs/message_format.h"

#include <string_view>
#include <utility>

namespace fg {
namespace {

// The length of text cut to at most limit bytes without splitting a UTF-8
// character.
std::size_t cut_length(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) --end;
    return end;
}

}  // namespace

MessageAnswer message_format(Platform& platform, MessageRequest request) {
    platform.input.discard_key_messages();
    request.text.resize(cut_length(request.text, kMessageFormatLimit));
    return platform.messages.message_show(request);
}

}  // namespace fg
