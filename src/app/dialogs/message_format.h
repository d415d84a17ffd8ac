#pragma once
// The message box for a text the caller composed: questions asked at the
// end of long operations (save changes, cancel an export, recordings).

#include <cstddef>
#include <string_view>

#include "platform/message_box.h"
#include "platform/platform.h"

namespace fg {

// The most characters a formatted message shows; a longer text is cut.
inline constexpr std::size_t kMessageFormatLimit = 255;

struct MessageStyle {
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    bool system_modal = false;
};

// Discards the keystrokes still pending in every window (so a key pressed
// during a long operation does not answer the box), cuts text to 255
// characters and shows it with caption and style; returns the answer.
// Callers compose text themselves (std::string concatenation or a constant
// format), so no format string ever comes from data.
MessageAnswer message_format(Platform& platform, const MessageStyle& style, std::string_view caption,
                             std::string_view text);

}  // namespace fg
