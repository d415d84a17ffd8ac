#include "resources/dialogs/program_dialogs.h"

namespace fg {

// Tools > Camera: the focal length of the camera before it is placed.
DialogTemplate dialog_cameraln() {
    using K = ControlKind;
    auto c = [](K kind, int id, std::string text, DialogRect r, unsigned flags = kControlTabStop) {
        ControlTemplate t;
        t.kind = kind;
        t.id = id;
        t.text = std::move(text);
        t.rect = r;
        t.flags = flags;
        return t;
    };
    DialogTemplate d;
    d.name = "CAMERALN";
    d.caption = "Camera Lens";
    d.rect = {0, 0, 132, 112};
    d.controls = {
        c(K::GroupBox, -1, "Lens", {8, 6, 70, 98}, 0),
        c(K::RadioButton, 101, "15 mm", {16, 20, 54, 10}, kControlTabStop | kControlGroupStart),
        c(K::RadioButton, 102, "28 mm", {16, 34, 54, 10}),
        c(K::RadioButton, 103, "35 mm", {16, 48, 54, 10}),
        c(K::RadioButton, 104, "50 mm", {16, 62, 54, 10}),
        c(K::RadioButton, 105, "85 mm", {16, 76, 54, 10}),
        c(K::RadioButton, 106, "200 mm", {16, 90, 54, 10}),
        c(K::DefaultPushButton, 1, "OK", {86, 10, 40, 14}, kControlTabStop | kControlGroupStart),
        c(K::PushButton, 2, "Cancel", {86, 30, 40, 14}),
    };
    return d;
}

}  // namespace fg
