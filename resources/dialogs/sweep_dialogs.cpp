#include "resources/dialogs/count_dialog_parts.h"
#include "resources/dialogs/program_dialogs.h"

namespace fg {

namespace {

// The "Planes" radios both sweep dialogs share: which ends get a cap.
void add_planes(DialogTemplate& d, int top) {
    using K = ControlKind;
    constexpr unsigned first = kControlTabStop | kControlGroupStart;
    d.controls.push_back(dialog_control(K::GroupBox, -1, "Planes", {8, top, 120, 36}));
    d.controls.push_back(dialog_control(K::RadioButton, 108, "None", {14, top + 10, 50, 10}, first));
    d.controls.push_back(dialog_control(K::RadioButton, 109, "Top", {70, top + 10, 50, 10}));
    d.controls.push_back(dialog_control(K::RadioButton, 110, "Bottom", {14, top + 22, 50, 10}));
    d.controls.push_back(dialog_control(K::RadioButton, 111, "Both", {70, top + 22, 50, 10}));
}

}  // namespace

// The extrude tool, after its two points: segments and end caps.
DialogTemplate dialog_extrudeseg() {
    DialogTemplate d;
    d.name = "EXTRUDESEG";
    d.caption = "Extrude";
    d.rect = {0, 0, 136, 94};
    spin_edit_add(d, "Segments (1..99):", 100, 101, 102, 8);
    add_planes(d, 28);
    ok_cancel_add(d, 72);
    return d;
}

// The lathe tool, after its axis: segments, angle and end caps.
DialogTemplate dialog_lathe() {
    DialogTemplate d;
    d.name = "LATHE";
    d.caption = "Lathe";
    d.rect = {0, 0, 136, 110};
    spin_edit_add(d, "Segments (3..99):", 100, 101, 102, 8);
    spin_edit_add(d, "Degree (1..360):", 103, -1, -1, 26);
    add_planes(d, 44);
    ok_cancel_add(d, 88);
    return d;
}

}  // namespace fg

namespace fg {

// Tools > Snap Distance and Select Box: a count of pixels (the caption is
// set by the command that opens it).
DialogTemplate dialog_snapdistance() {
    DialogTemplate d;
    d.name = "SNAPDISTANCE";
    d.caption = "Snap Distance";
    d.rect = {0, 0, 136, 56};
    spin_edit_add(d, "Pixels (1..50):", 100, 101, 102, 10);
    ok_cancel_add(d, 34);
    return d;
}

}  // namespace fg
