#pragma once
// A small dialog for driving the helpers headless: one edit and a radio group.

#include "platform/dialog.h"
#include "platform/headless/headless_dialog.h"

namespace fg::test {

inline constexpr int kEdit = 10;
inline constexpr int kRadioFirst = 20;  // 20, 21, 22
inline constexpr int kRadioLast = 22;

inline ControlTemplate make_control(ControlKind kind, int id, DialogRect rect, unsigned flags = 0) {
    ControlTemplate c;
    c.kind = kind;
    c.id = id;
    c.rect = rect;
    c.flags = flags;
    return c;
}

inline DialogTemplate helper_test_template() {
    DialogTemplate t;
    t.name = "HELPERTEST";
    t.caption = "Helpers";
    t.rect = {0, 0, 120, 80};
    t.controls = {
        make_control(ControlKind::Edit, kEdit, {4, 4, 60, 12}, kControlTabStop),
        make_control(ControlKind::RadioButton, 20, {4, 20, 60, 10}, kControlGroupStart | kControlTabStop),
        make_control(ControlKind::RadioButton, 21, {4, 32, 60, 10}),
        make_control(ControlKind::RadioButton, 22, {4, 44, 60, 10}),
        make_control(ControlKind::DefaultPushButton, kIdOk, {70, 4, 40, 14}, kControlGroupStart),
    };
    return t;
}

// The template built headless with a handler that does nothing.
struct HelperDialog {
    DialogTemplate tmpl = helper_test_template();
    DialogHandler handler;
    HeadlessDialog dialog{tmpl, handler, {}};
    HelperDialog() { dialog.start(); }
};

}  // namespace fg::test
