// The posing dialogs: the custom joint ranges typed before a figure is
// placed (RANGE), hiding body pieces (HIDEBODYPART) and the joint centres of
// a figure (BODYANGLEINFO).

#include <array>

#include "resources/dialogs/body_dialog_ids.h"
#include "resources/dialogs/body_dialog_parts.h"
#include "resources/dialogs/posing_dialog_ids.h"
#include "platform/dialog.h"
#include "resources/dialogs/program_dialogs.h"

namespace fg {

namespace {

using K = ControlKind;

ControlTemplate label(std::string text, DialogRect r, int id = -1) {
    return dialog_control(K::Static, id, std::move(text), r);
}

ControlTemplate read_only(int id, DialogRect r) { return dialog_control(K::Edit, id, "", r, kControlReadOnly); }

ControlTemplate button(int id, std::string text, DialogRect r, bool is_default = false) {
    return dialog_control(is_default ? K::DefaultPushButton : K::PushButton, id, std::move(text), r,
                          kControlTabStop | (is_default ? unsigned(kControlGroupStart) : 0u));
}

// The sixteen pieces' row labels down the left, one row every 12 units.
void piece_rows(std::vector<ControlTemplate>& out, int x, int y) {
    for (int i = 0; i < 16; ++i) out.push_back(label(body_piece_button_text(i), {x, y + 2 + 12 * i, 58, 8}));
}

}  // namespace

DialogTemplate dialog_range() {
    DialogTemplate d;
    d.name = "RANGE";
    d.caption = "Custom Joint Ranges";
    d.rect = {10, 10, 410, 236};
    auto& c = d.controls;
    c.push_back(label("Upper", {66, 4, 94, 8}));
    c.push_back(label("Lower", {162, 4, 94, 8}));
    for (int k = 0; k < 6; ++k) c.push_back(label(k % 3 == 0 ? "X" : k % 3 == 1 ? "Y" : "Z", {78 + 32 * k, 14, 10, 8}));
    piece_rows(c, 6, 24);
    for (int piece = 0; piece < 16; ++piece)
        for (int k = 0; k < 6; ++k)
            c.push_back(read_only(kIdRangeFieldFirst + 6 * piece + k, {66 + 32 * k, 24 + 12 * piece, 30, 11}));
    body_piece_buttons_add(c, 266, 14);
    c.push_back(label("", {266, 134, 136, 8}, kIdRangePieceLabel));
    c.push_back(dialog_control(K::RadioButton, kIdRangeUpper, "Upper", {266, 148, 50, 10},
                               kControlGroupStart | kControlTabStop));
    c.push_back(dialog_control(K::RadioButton, kIdRangeLower, "Lower", {320, 148, 50, 10}));
    const char* axes[] = {"X", "Y", "Z"};
    for (int a = 0; a < 3; ++a) {
        c.push_back(label(axes[a], {266, 166 + 14 * a, 16, 8}));
        c.push_back(dialog_control(K::Edit, kIdRangeX + a, "", {284, 164 + 14 * a, 44, 11},
                                   a == 0 ? kControlTabStop | kControlGroupStart : unsigned(kControlTabStop)));
    }
    c.push_back(button(kIdOk, "OK", {290, 214, 44, 14}, true));
    c.push_back(button(kIdCancel, "Cancel", {350, 214, 44, 14}));
    return d;
}

DialogTemplate dialog_hidebodypart() {
    DialogTemplate d;
    d.name = "HIDEBODYPART";
    d.caption = "Hide Bodypart";
    d.rect = {40, 40, 200, 148};
    auto& c = d.controls;
    c.push_back(label("Left", {70, 4, 30, 8}));
    c.push_back(label("Right", {104, 4, 30, 8}));
    struct Row {
        const char* name;
        int left, right;
    };
    constexpr std::array<Row, 6> rows = {{{"Upper arm", 2, 3},
                                          {"Lower arm", 7, 8},
                                          {"Hand", 13, 12},
                                          {"Thigh", 5, 6},
                                          {"Lower leg", 9, 10},
                                          {"Foot", 11, 14}}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int y = 16 + 12 * int(i);
        c.push_back(label(rows[i].name, {6, y + 1, 56, 8}));
        c.push_back(dialog_control(K::CheckBox, kIdHideFirst + rows[i].left, "", {74, y, 12, 10},
                                   kControlTabStop | (i == 0 ? unsigned(kControlGroupStart) : 0u)));
        c.push_back(dialog_control(K::CheckBox, kIdHideFirst + rows[i].right, "", {108, y, 12, 10}, kControlTabStop));
    }
    constexpr std::array<std::pair<int, const char*>, 4> singles = {
        {{15, "Head"}, {1, "Neck"}, {0, "Chest"}, {4, "Abdomen"}}};
    for (std::size_t i = 0; i < singles.size(); ++i)
        c.push_back(dialog_control(K::CheckBox, kIdHideFirst + singles[i].first, singles[i].second,
                                   {6, 92 + 12 * int(i), 60, 10}, kControlTabStop));
    c.push_back(button(kIdOk, "OK", {146, 16, 44, 14}, true));
    c.push_back(button(kIdCancel, "Cancel", {146, 34, 44, 14}));
    return d;
}

DialogTemplate dialog_bodyangleinfo() {
    DialogTemplate d;
    d.name = "BODYANGLEINFO";
    d.caption = "Body Joints Information";
    d.rect = {10, 10, 300, 236};
    auto& c = d.controls;
    c.push_back(label("Joint centres (inch)", {6, 4, 100, 8}));
    const char* axes[] = {"X", "Y", "Z"};
    for (int a = 0; a < 3; ++a) c.push_back(label(axes[a], {76 + 34 * a, 14, 10, 8}));
    piece_rows(c, 6, 24);
    for (int i = 0; i < 16; ++i)
        for (int a = 0; a < 3; ++a)
            c.push_back(read_only(kIdJointFirst + 3 * i + a, {66 + 34 * a, 24 + 12 * i, 32, 11}));
    figure_description_add(c, 182, 14);
    c.push_back(button(kIdJointPrint, "Print", {136, 216, 44, 14}));
    c.push_back(button(kIdJointSave, "Save", {190, 216, 44, 14}));
    c.push_back(button(kIdCancel, "Cancel", {246, 216, 44, 14}, true));
    return d;
}

}  // namespace fg
