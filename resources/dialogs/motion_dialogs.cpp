#include "resources/dialogs/program_dialogs.h"

namespace fg {

// Animation > Walk: on the spot or along a drawn path, optionally recorded.
DialogTemplate dialog_walking() {
    using K = ControlKind;
    constexpr unsigned tab = kControlTabStop;
    constexpr unsigned first = kControlTabStop | kControlGroupStart;
    DialogTemplate d;
    d.name = "WALKING";
    d.caption = "Walking";
    d.rect = {0, 0, 150, 76};
    d.controls = {
        dialog_control(K::GroupBox, -1, "Walk", {8, 6, 84, 42}),
        dialog_control(K::RadioButton, 101, "Walking", {16, 18, 70, 10}, first),
        dialog_control(K::RadioButton, 102, "Walk on Path", {16, 32, 70, 10}, tab),
        dialog_control(K::CheckBox, 104, "Record", {16, 56, 70, 12}, first),
        dialog_control(K::DefaultPushButton, 1, "OK", {102, 10, 40, 14}, first),
        dialog_control(K::PushButton, 2, "Cancel", {102, 30, 40, 14}, tab),
    };
    return d;
}

}  // namespace fg
