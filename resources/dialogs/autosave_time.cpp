#include "resources/dialogs/program_dialogs.h"

namespace fg {

// Tools > Options > Auto Save: how often the drawing is saved to the autosave file.
DialogTemplate dialog_autosavetime() {
    using K = ControlKind;
    constexpr unsigned tab = kControlTabStop;
    constexpr unsigned first = kControlTabStop | kControlGroupStart;
    DialogTemplate d;
    d.name = "AUTOSAVETIME";
    d.caption = "Automatic Save";
    d.rect = {0, 0, 168, 64};
    d.controls = {
        dialog_control(K::CheckBox, 103, "Automatic Save Every:", {8, 10, 88, 10}, first),
        dialog_control(K::Edit, 100, "", {98, 9, 22, 12}, first | kControlNumberOnly, 3),
        dialog_control(K::BitmapButton, 101, "UP", {121, 8, 10, 7}, tab),
        dialog_control(K::BitmapButton, 102, "DOWN", {121, 15, 10, 7}, tab),
        dialog_control(K::Static, -1, "Minutes", {134, 10, 30, 10}),
        dialog_control(K::DefaultPushButton, 1, "OK", {34, 40, 44, 14}, first),
        dialog_control(K::PushButton, 2, "Cancel", {90, 40, 44, 14}, tab),
    };
    return d;
}

}  // namespace fg
