#include "platform/dialog_rules.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace fg {
namespace {

int compare_no_case(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

bool dialog_send_command(Dialog& dialog, DialogHandler& handler, int id, Notify notify) {
    const bool handled = handler.on_command(dialog, id, notify);
    if (!handled && notify == Notify::Clicked && (id == kIdOk || id == kIdCancel)) dialog.end(id);
    return handled;
}

void dialog_radio_clicked(Dialog& dialog, int id) {
    for (int other : radio_group_of(dialog.dialog_template(), id)) dialog.set_checked(other, other == id);
}

int dialog_enter_button(const Dialog& dialog) {
    const DialogTemplate& t = dialog.dialog_template();
    int id = dialog_default_button(t);
    if (const ControlTemplate* focused = dialog_control(t, dialog.focus())) {
        if (control_is_button(focused->kind)) id = focused->id;
        // Enter starts a new line in a multi-line edit; it presses nothing.
        if (focused->kind == ControlKind::Edit && (focused->flags & kControlMultiLine)) return 0;
    }
    if (dialog.has_control(id) && (!dialog.is_enabled(id) || !dialog.is_visible(id))) return 0;
    return id;
}

int dialog_escape_button(const Dialog& dialog) {
    if (dialog.has_control(kIdCancel) && !dialog.is_enabled(kIdCancel)) return 0;
    return kIdCancel;
}

bool control_notifies_focus(ControlKind kind) {
    return kind == ControlKind::Edit || kind == ControlKind::ComboBox || kind == ControlKind::ListBox;
}

int items_sorted_position(const Dialog& dialog, int id, std::string_view text) {
    const int n = dialog.items_count(id);
    int i = 0;
    while (i < n && compare_no_case(dialog.item_text(id, i), text) <= 0) ++i;
    return i;
}

int items_find_prefix(const Dialog& dialog, int id, int start, std::string_view prefix) {
    const int n = dialog.items_count(id);
    if (n <= 0) return -1;
    const int first = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        const std::string item = dialog.item_text(id, i);
        if (item.size() >= prefix.size() &&
            compare_no_case(std::string_view(item).substr(0, prefix.size()), prefix) == 0)
            return i;
    }
    return -1;
}

int items_selection_after_delete(int selection, int index) {
    if (selection == index) return -1;
    return selection > index ? selection - 1 : selection;
}

}  // namespace fg
