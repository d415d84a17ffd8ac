#include "resources/dialogs/program_dialogs.h"

namespace fg {

namespace {

ControlTemplate control(ControlKind kind, int id, std::string text, DialogRect r, unsigned flags = kControlTabStop) {
    ControlTemplate t;
    t.kind = kind;
    t.id = id;
    t.text = std::move(text);
    t.rect = r;
    t.flags = flags;
    return t;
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
