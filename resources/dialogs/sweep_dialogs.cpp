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

void add_spin(DialogTemplate& d, const char* label, int edit, int up, int down, int y) {
    using K = ControlKind;
    constexpr unsigned tab = kControlTabStop;
    constexpr unsigned first = kControlTabStop | kControlGroupStart;
    d.controls.push_back(dialog_control(K::Static, -1, label, {8, y + 1, 72, 10}));
    d.controls.push_back(dialog_control(K::Edit, edit, "", {82, y, 24, 12}, first | kControlNumberOnly, 3));
    if (up > 0) {
        d.controls.push_back(dialog_control(K::BitmapButton, up, "UP", {107, y - 1, 10, 7}, tab));
        d.controls.push_back(dialog_control(K::BitmapButton, down, "DOWN", {107, y + 6, 10, 7}, tab));
    }
}

void add_buttons(DialogTemplate& d, int y) {
    using K = ControlKind;
    constexpr unsigned tab = kControlTabStop;
    constexpr unsigned first = kControlTabStop | kControlGroupStart;
    d.controls.push_back(dialog_control(K::DefaultPushButton, 1, "OK", {16, y, 44, 14}, first));
    d.controls.push_back(dialog_control(K::PushButton, 2, "Cancel", {76, y, 44, 14}, tab));
}

}  // namespace

// The extrude tool, after its two points: segments and end caps.
DialogTemplate dialog_extrudeseg() {
    DialogTemplate d;
    d.name = "EXTRUDESEG";
    d.caption = "Extrude";
    d.rect = {0, 0, 136, 94};
    add_spin(d, "Segments (1..99):", 100, 101, 102, 8);
    add_planes(d, 28);
    add_buttons(d, 72);
    return d;
}

// The lathe tool, after its axis: segments, angle and end caps.
DialogTemplate dialog_lathe() {
    DialogTemplate d;
    d.name = "LATHE";
    d.caption = "Lathe";
    d.rect = {0, 0, 136, 110};
    add_spin(d, "Segments (3..99):", 100, 101, 102, 8);
    add_spin(d, "Degree (1..360):", 103, -1, -1, 26);
    add_planes(d, 44);
    add_buttons(d, 88);
    return d;
}

}  // namespace fg

namespace fg {

// Tools > Snap Distance and Select Box: a count of pixels (the caption is
// set by the command that opens it).
DialogTemplate dialog_snapdistance() {
    using K = ControlKind;
    constexpr unsigned tab = kControlTabStop;
    constexpr unsigned first = kControlTabStop | kControlGroupStart;
    DialogTemplate d;
    d.name = "SNAPDISTANCE";
    d.caption = "Snap Distance";
    d.rect = {0, 0, 136, 56};
    d.controls = {
        dialog_control(K::Static, -1, "Pixels (1..50):", {8, 11, 72, 10}),
        dialog_control(K::Edit, 100, "", {82, 10, 24, 12}, first | kControlNumberOnly, 3),
        dialog_control(K::BitmapButton, 101, "UP", {107, 9, 10, 7}, tab),
        dialog_control(K::BitmapButton, 102, "DOWN", {107, 16, 10, 7}, tab),
        dialog_control(K::DefaultPushButton, 1, "OK", {16, 34, 44, 14}, first),
        dialog_control(K::PushButton, 2, "Cancel", {76, 34, 44, 14}, tab),
    };
    return d;
}

}  // namespace fg
