#include "resources/dialogs/count_dialog_parts.h"

namespace fg {

namespace {

using K = ControlKind;
constexpr unsigned kTab = kControlTabStop;
constexpr unsigned kFirstInGroup = kControlTabStop | kControlGroupStart;
constexpr int kSpinDigits = 3;

}  // namespace

void spin_edit_add(DialogTemplate& d, const char* label, int edit, int up, int down, int y) {
    d.controls.push_back(dialog_control(K::Static, -1, label, {8, y + 1, 72, 10}));
    d.controls.push_back(
        dialog_control(K::Edit, edit, "", {82, y, 24, 12}, kFirstInGroup | kControlNumberOnly, kSpinDigits));
    if (up > 0) {
        d.controls.push_back(dialog_control(K::BitmapButton, up, "UP", {107, y - 1, 10, 7}, kTab));
        d.controls.push_back(dialog_control(K::BitmapButton, down, "DOWN", {107, y + 6, 10, 7}, kTab));
    }
}

void ok_cancel_add(DialogTemplate& d, int y) {
    d.controls.push_back(dialog_control(K::DefaultPushButton, 1, "OK", {16, y, 44, 14}, kFirstInGroup));
    d.controls.push_back(dialog_control(K::PushButton, 2, "Cancel", {76, y, 44, 14}, kTab));
}

}  // namespace fg
