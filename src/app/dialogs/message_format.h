#pragma once
// The message box for a text the caller composed: questions asked at the
// end of long operations (save changes, cancel an export, recordings).

#include <cstddef>

#include "platform/message_box.h"
#include "platform/platform.h"

namespace fg {

// The most characters a formatted message shows; a longer text is cut.
inline constexpr std::size_t kMessageFormatLimit = 255;

// Discards the keystrokes still pending in every window (so a key pressed
// during a long operation does not answer the box), cuts the request's text
// to 255 characters and shows it with its caption, buttons and icon;
// returns the answer. Callers compose the text themselves (concatenation or
// a constant format), so no format string ever comes from data.
MessageAnswer message_format(Platform& platform, MessageRequest request);

}  // namespace fg
