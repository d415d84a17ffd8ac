/*
 * Builds the texts of message boxes and passes them to the platform's message service, which
 * returns the user's answer. Both fixed texts and texts made by the caller go out through
 * show_text. The save question also acts on its answer: it runs the save command and then judges
 * the result by the drawing's modified flag.
 */
#include "app/messages.h"

#include "app/app_context.h"
#include "app/commands.h"
#include "resources/menus/generic_menu.h"
#include "resources/strings/string_table.h"

namespace fg {

namespace {

MessageRequest request(const std::string& caption, const std::string& text, MessageStyle style) {
    return MessageRequest{caption, text, style.buttons, style.icon, style.system_modal};
}

// A menu text as the user reads it: no mnemonic marks, no shortcut label.
std::string plain_menu_text(const std::string& text) {
    // "&Save As...\tF12" becomes "Save As", and "Cut && Paste" becomes "Cut & Paste".
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\t') break;
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += text[i];
    }
    while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
    return out;
}

}  // namespace

MessageAnswer show_text(AppContext& app, const std::string& text, MessageStyle style, const std::string& caption) {
    return app.platform.messages.message_show(request(caption, text, style));
}

MessageAnswer show_message(AppContext& app, FixedText text_id, const std::string& extra, MessageStyle style) {
    const auto s = string_table_find(text_id);
    if (!s) return show_text(app, kMsgCannotLoadString, kErrorStyle);
    std::string text(*s);
    // An extra that does not fit is dropped whole, not cut. A text of 20 characters takes an extra
    // of 179 (20 + 1 + 179 = 200) but not one of 180.
    if (!extra.empty() && text.size() + 1 + extra.size() <= kMessageLimit) {
        // The fixed texts end in a blank already ("Cannot load bitmap ").
        if (!text.empty() && text.back() != ' ') text += ' ';
        text += extra;
    }
    return show_text(app, text, style);
}

bool confirm_save(AppContext& app, const std::string& question) {
    if (!app.drawing.modified) return true;
    const MessageAnswer a =
        show_text(app, question, MessageStyle{MessageButtons::YesNoCancel, MessageIcon::Question, true});
    if (a == MessageAnswer::Cancel) return false;
    if (a == MessageAnswer::No) return true;
    // Yes: save, and go on only when the drawing was saved.
    dispatch_command(app, Command::FileSave);
    // A flag that is still set means that the save did not go through, so the caller must stop.
    return !app.drawing.modified;
}

void feature_not_available(AppContext& app, Command command) {
    MenuPath path;
    std::string what;
    if (menu_find(app.menu, command, path)) what = plain_menu_text(menu_item_at(app.menu, path)->text);
    const std::string text = what.empty() ? "This command is not available yet in FigurantoPRO for Linux."
                                          : "\"" + what + "\" is not available yet in FigurantoPRO for Linux.";
    show_text(app, text, MessageStyle{MessageButtons::Ok, MessageIcon::Information, false});
}

}  // namespace fg
