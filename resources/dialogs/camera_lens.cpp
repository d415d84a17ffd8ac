#include "resources/dialogs/program_dialogs.h"

namespace fg {

// Tools > Camera: the focal length of the camera before it is placed.
DialogTemplate dialog_cameraln() {
    using K = ControlKind;
    constexpr unsigned tab = kControlTabStop;
    constexpr unsigned first = kControlTabStop | kControlGroupStart;
    DialogTemplate d;
    d.name = "CAMERALN";
    d.caption = "Camera Lens";
    d.rect = {0, 0, 132, 112};
    d.controls = {
        dialog_control(K::GroupBox, -1, "Lens", {8, 6, 70, 98}),
        dialog_control(K::RadioButton, 101, "15 mm", {16, 20, 54, 10}, first),
        dialog_control(K::RadioButton, 102, "28 mm", {16, 34, 54, 10}, tab),
        dialog_control(K::RadioButton, 103, "35 mm", {16, 48, 54, 10}, tab),
        dialog_control(K::RadioButton, 104, "50 mm", {16, 62, 54, 10}, tab),
        dialog_control(K::RadioButton, 105, "85 mm", {16, 76, 54, 10}, tab),
        dialog_control(K::RadioButton, 106, "200 mm", {16, 90, 54, 10}, tab),
        dialog_control(K::DefaultPushButton, 1, "OK", {86, 10, 40, 14}, first),
        dialog_control(K::PushButton, 2, "Cancel", {86, 30, 40, 14}, tab),
    };
    return d;
}

}  // namespace fg
