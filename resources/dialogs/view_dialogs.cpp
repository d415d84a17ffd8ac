#include "resources/dialogs/program_dialogs.h"

#include <vector>

namespace fg {

namespace {

// Controls of these dialogs take the tab stop unless they say otherwise.
ControlTemplate control(ControlKind kind, int id, std::string text, DialogRect r, unsigned flags = kControlTabStop) {
    return dialog_control(kind, id, std::move(text), r, flags);
}

}  // namespace

// View > Zoom Factor: the factor the zoom tool zooms in by.
DialogTemplate dialog_zoomfactor() {
    using K = ControlKind;
    DialogTemplate d;
    d.name = "ZOOMFACTOR";
    d.caption = "Zoom In";
    d.rect = {0, 0, 120, 62};
    ControlTemplate edit = control(K::Edit, 111, "", {10, 20, 50, 12});
    edit.text_limit = 10;
    d.controls = {
        control(K::Static, -1, "Factor:", {10, 8, 50, 8}, 0),
        edit,
        control(K::DefaultPushButton, 1, "OK", {72, 8, 40, 14}, kControlTabStop | kControlGroupStart),
        control(K::PushButton, 2, "Cancel", {72, 28, 40, 14}),
    };
    return d;
}

// View > Set User View: the three angles of the user view.
DialogTemplate dialog_anglview() {
    using K = ControlKind;
    DialogTemplate d;
    d.name = "ANGLVIEW";
    d.caption = "Angle View";
    d.rect = {0, 0, 150, 70};
    auto edit = [&](int id, int y) {
        ControlTemplate t = control(K::Edit, id, "", {54, y, 40, 12});
        t.text_limit = 10;
        return t;
    };
    d.controls = {
        control(K::Static, -1, "Horizontal", {8, 10, 44, 8}, 0),
        edit(104, 8),
        control(K::Static, -1, "Vertical", {8, 28, 44, 8}, 0),
        edit(105, 26),
        control(K::Static, -1, "Twist", {8, 46, 44, 8}, 0),
        edit(106, 44),
        control(K::DefaultPushButton, 1, "OK", {104, 8, 40, 14}, kControlTabStop | kControlGroupStart),
        control(K::PushButton, 2, "Cancel", {104, 28, 40, 14}),
    };
    return d;
}

}  // namespace fg

namespace fg {

namespace {

// The radio buttons both layout dialogs share: the letter written into the
// viewport box clicked next.
std::vector<ControlTemplate> view_letter_radios() {
    using K = ControlKind;
    const char* names[] = {"&Front", "&Back", "&Left", "&Right", "&Top", "botto&M", "&User", "&None"};
    std::vector<ControlTemplate> out{control(K::GroupBox, -1, "View", {6, 4, 60, 112}, 0)};
    for (int i = 0; i < 8; ++i)
        out.push_back(control(K::RadioButton, 101 + i, names[i], {12, 16 + 12 * i, 50, 10},
                              i == 0 ? kControlTabStop | kControlGroupStart : kControlTabStop));
    return out;
}

}  // namespace

// View > Two View: which views the two viewports show.
DialogTemplate dialog_twoview() {
    using K = ControlKind;
    DialogTemplate d;
    d.name = "TWOVIEW";
    d.caption = "Two View";
    d.rect = {0, 0, 200, 124};
    d.controls = view_letter_radios();
    for (ControlTemplate c :
         {control(K::PushButton, 111, "", {74, 8, 54, 80}, kControlTabStop | kControlGroupStart),
          control(K::PushButton, 112, "", {134, 8, 54, 80}), control(K::Static, 113, "", {96, 44, 10, 8}, 0),
          control(K::Static, 114, "", {156, 44, 10, 8}, 0),
          control(K::DefaultPushButton, 1, "OK", {88, 100, 40, 14}, kControlTabStop | kControlGroupStart),
          control(K::PushButton, 2, "Cancel", {140, 100, 40, 14})})
        d.controls.push_back(c);
    return d;
}

// View > Four View: which views the four viewports show.
DialogTemplate dialog_fourview() {
    using K = ControlKind;
    DialogTemplate d;
    d.name = "FOURVIEW";
    d.caption = "Four View";
    d.rect = {0, 0, 200, 124};
    d.controls = view_letter_radios();
    for (ControlTemplate c :
         {control(K::PushButton, 113, "", {74, 8, 36, 24}, kControlTabStop | kControlGroupStart),
          control(K::PushButton, 114, "", {74, 36, 36, 24}), control(K::PushButton, 115, "", {74, 64, 36, 24}),
          control(K::PushButton, 116, "", {114, 8, 76, 80}), control(K::Static, 117, "", {88, 16, 10, 8}, 0),
          control(K::Static, 118, "", {88, 44, 10, 8}, 0), control(K::Static, 119, "", {88, 72, 10, 8}, 0),
          control(K::Static, 120, "", {148, 44, 10, 8}, 0),
          control(K::DefaultPushButton, 1, "OK", {88, 100, 40, 14}, kControlTabStop | kControlGroupStart),
          control(K::PushButton, 2, "Cancel", {140, 100, 40, 14})})
        d.controls.push_back(c);
    return d;
}

}  // namespace fg

namespace fg {

// View > Rotate User View (modeless): the user view's angles, zoom ratio and
// the step the arrows turn it by.
DialogTemplate dialog_videoview() {
    using K = ControlKind;
    DialogTemplate d;
    d.name = "VIDEOVIEW";
    d.caption = "User View";
    d.rect = {0, 0, 196, 120};
    const char* names[] = {"Horizontal", "Vertical", "Twist", "Zoom", "Step"};
    for (int i = 0; i < 5; ++i) {
        const int y = 8 + 18 * i;
        // Field 104 + i goes with bar 110 + i; the zoom ratio is field 107 and the step 108.
        const int field = i == 3 ? 107 : i == 4 ? 108 : 104 + i;
        const int bar = field + 6;
        ControlTemplate edit = control(K::Edit, field, "", {58, y, 36, 12}, kControlTabStop | kControlReadOnly);
        d.controls.push_back(control(K::Static, -1, names[i], {6, y + 2, 50, 8}, 0));
        d.controls.push_back(edit);
        d.controls.push_back(control(K::HScrollBar, bar, "", {100, y, 40, 12}));
    }
    d.controls.push_back(
        control(K::DefaultPushButton, 1, "OK", {150, 8, 40, 14}, kControlTabStop | kControlGroupStart));
    d.controls.push_back(control(K::PushButton, 2, "Cancel", {150, 28, 40, 14}));
    return d;
}

}  // namespace fg

namespace fg {

// The transform tool's typed angle or scale factor (F3).
DialogTemplate dialog_number() {
    using K = ControlKind;
    DialogTemplate d;
    d.name = "NUMBER";
    d.caption = "Input Value";
    d.rect = {0, 0, 120, 48};
    ControlTemplate edit = control(K::Edit, 111, "", {10, 16, 50, 12});
    edit.text_limit = 12;
    d.controls = {
        control(K::Static, -1, "Value:", {10, 6, 50, 8}, 0),
        edit,
        control(K::DefaultPushButton, 1, "OK", {72, 6, 40, 14}, kControlTabStop | kControlGroupStart),
        control(K::PushButton, 2, "Cancel", {72, 26, 40, 14}),
    };
    return d;
}

// The reposition tool's typed displacement in inches (F3).
DialogTemplate dialog_moverelative() {
    using K = ControlKind;
    DialogTemplate d;
    d.name = "MOVERELATIVE";
    d.caption = "Move Relative";
    d.rect = {0, 0, 130, 70};
    auto edit = [&](int id, int y) {
        ControlTemplate t = control(K::Edit, id, "", {24, y, 46, 12});
        t.text_limit = 12;
        return t;
    };
    d.controls = {
        control(K::Static, -1, "X:", {8, 10, 14, 8}, 0),
        edit(103, 8),
        control(K::Static, -1, "Y:", {8, 28, 14, 8}, 0),
        edit(104, 26),
        control(K::Static, -1, "Z:", {8, 46, 14, 8}, 0),
        edit(105, 44),
        control(K::DefaultPushButton, 1, "OK", {82, 8, 40, 14}, kControlTabStop | kControlGroupStart),
        control(K::PushButton, 2, "Cancel", {82, 28, 40, 14}),
    };
    return d;
}

}  // namespace fg
