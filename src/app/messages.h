#pragma once
// Message boxes of the program: string-table texts with an optional name,
// the save question, and the note for commands that are not built yet.

#include <string>

#include "platform/message_box.h"
#include "resources/menus/command_ids.h"
#include "resources/strings/string_table.h"

namespace fg {

struct AppContext;

struct MessageStyle {
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    bool system_modal = false;
};

inline constexpr MessageStyle kErrorStyle{MessageButtons::Ok, MessageIcon::Error, true};
inline constexpr const char* kMsgCannotLoadString = "Cannot load string.";
inline constexpr std::size_t kMessageLimit = 200;

// Shows the fixed text followed by a blank and `extra` when the whole stays
// within 200 characters, captioned "FigurantoPRO".
MessageAnswer show_message(AppContext& app, FixedText text_id, const std::string& extra, MessageStyle style);
// The same for a text the caller has already made.
MessageAnswer show_text(AppContext& app, const std::string& text, MessageStyle style,
                        const std::string& caption = kProgramCaption);

// True to go on: the drawing is unchanged, or the user answered No, or Yes
// and the drawing was saved. Cancel (or a failed save) stops.
bool confirm_save(AppContext& app, const std::string& question);

// Says plainly that a command exists but is not built yet.
void feature_not_available(AppContext& app, Command command);

}  // namespace fg
