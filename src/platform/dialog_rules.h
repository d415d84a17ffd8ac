#pragma once
// The Windows dialog rules that every backend applies the same way (see
// dialog.h). Backends call these instead of repeating the logic, so the Qt
// dialog and the headless one cannot drift apart.

#include <string_view>

#include "platform/dialog.h"

namespace fg {

// Passes a command to the handler; an OK or Cancel the handler leaves
// unhandled ends the dialog with its number. Returns whether it was handled.
bool dialog_send_command(Dialog& dialog, DialogHandler& handler, int id, Notify notify);
// The user clicked a radio button: it is checked, the rest of its group unchecked.
void dialog_radio_clicked(Dialog& dialog, int id);
// The button Enter presses (focused push button, else the default button),
// 0 when it is disabled or a multi-line edit has the focus.
int dialog_enter_button(const Dialog& dialog);
// The command Escape gives: Cancel, 0 when a Cancel button is disabled.
int dialog_escape_button(const Dialog& dialog);
// Whether the control's kind reports focus changes (edits, combos, lists).
bool control_notifies_focus(ControlKind kind);

// Where a sorted combo or list puts text: before the first item that
// compares greater, letter case ignored.
int items_sorted_position(const Dialog& dialog, int id, std::string_view text);
// The search of Dialog::items_find, over the dialog's items.
int items_find_prefix(const Dialog& dialog, int id, int start, std::string_view prefix);
// The selection after deleting item index: cleared when it was the selected
// one, one lower when it lay above the selection.
int items_selection_after_delete(int selection, int index);

}  // namespace fg
