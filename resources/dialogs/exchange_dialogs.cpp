// The options of the CAD exchange formats and the progress window the long
// exchanges show.

#include "resources/dialogs/count_dialog_parts.h"
#include "resources/dialogs/exchange_dialog_ids.h"
#include "resources/dialogs/program_dialogs.h"

namespace fg {

namespace {

using K = ControlKind;
using namespace exchange_ids;
constexpr unsigned kTab = kControlTabStop;
constexpr unsigned kFirstInGroup = kControlTabStop | kControlGroupStart;

void add_units(DialogTemplate& d, int x, int y) {
    d.controls.push_back(dialog_control(K::GroupBox, -1, "Unit:", {x, y, 70, 74}));
    const char* units[] = {"Inches", "Feet", "Millimeters", "Centimeters", "Meters"};
    for (int k = 0; k < 5; ++k)
        d.controls.push_back(dialog_control(K::RadioButton, kUnitFirst + k, units[k], {x + 6, y + 12 + 12 * k, 60, 10},
                                            k == 0 ? kFirstInGroup : 0u));
}

void add_pair(DialogTemplate& d, const char* title, int first, const char* a, const char* b, DialogRect r) {
    d.controls.push_back(dialog_control(K::GroupBox, -1, title, r));
    d.controls.push_back(dialog_control(K::RadioButton, first, a, {r.x + 6, r.y + 12, r.width - 12, 10}, kFirstInGroup));
    d.controls.push_back(dialog_control(K::RadioButton, first + 1, b, {r.x + 6, r.y + 24, r.width - 12, 10}));
}

}  // namespace

DialogTemplate dialog_savedxf2doptions() {
    DialogTemplate d;
    d.name = "SAVEDXF2DOPTIONS";
    d.caption = "DXF 2D Options";
    d.rect = {0, 0, 170, 126};
    d.controls.push_back(dialog_control(K::Static, -1, "View:", {6, 6, 24, 10}));
    d.controls.push_back(dialog_control(K::Static, kViewName, "", {32, 6, 130, 10}));
    add_units(d, 6, 20);
    add_pair(d, "Format:", kFlatAscii, "ASCII", "Binary", {84, 20, 80, 40});
    ok_cancel_add(d, 104);
    return d;
}

DialogTemplate dialog_savedxf3doptions() {
    DialogTemplate d;
    d.name = "SAVEDXF3DOPTIONS";
    d.caption = "DXF 3D Options";
    d.rect = {0, 0, 246, 150};
    add_units(d, 6, 6);
    add_pair(d, "Compatibility:", kRelease10, "AutoCAD Release 10", "Release 11, 12, 13", {84, 6, 156, 40});
    add_pair(d, "Format:", kSolidAscii, "ASCII", "Binary", {84, 50, 70, 40});
    d.controls.push_back(dialog_control(K::GroupBox, -1, "Object Separation:", {160, 50, 80, 52}));
    const char* kinds[] = {"Layers", "Blocks", "None"};
    for (int k = 0; k < 3; ++k)
        d.controls.push_back(dialog_control(K::RadioButton, kSeparationFirst + k, kinds[k],
                                            {166, 62 + 12 * k, 70, 10}, k == 0 ? kFirstInGroup : 0u));
    d.controls.push_back(dialog_control(K::CheckBox, kAlign, "Align with AutoCAD axes", {6, 108, 140, 10}, kTab));
    ok_cancel_add(d, 128);
    return d;
}

DialogTemplate dialog_save3dsoptions() {
    DialogTemplate d;
    d.name = "SAVE3DSOPTIONS";
    d.caption = "3DS Options";
    d.rect = {0, 0, 170, 110};
    add_units(d, 6, 6);
    d.controls.push_back(dialog_control(K::GroupBox, -1, "Smoothing Groups:", {84, 6, 80, 40}));
    d.controls.push_back(dialog_control(K::CheckBox, kSmoothFigures, "Figuranto", {90, 18, 70, 10}, kFirstInGroup));
    d.controls.push_back(dialog_control(K::CheckBox, kSmoothSolids, "3D Objects", {90, 30, 70, 10}, kTab));
    ok_cancel_add(d, 88);
    return d;
}

DialogTemplate dialog_dxfimportoptions() {
    DialogTemplate d;
    d.name = "DXFIMPORTOPTIONS";
    d.caption = "DXF Import Options";
    d.rect = {0, 0, 230, 110};
    add_units(d, 6, 6);
    d.controls.push_back(dialog_control(K::CheckBox, kAlign, "Align with AutoCAD axes", {84, 12, 140, 10}, kFirstInGroup));
    d.controls.push_back(
        dialog_control(K::CheckBox, kCombine, "Combine objects with same properties", {84, 26, 140, 10}, kTab));
    ok_cancel_add(d, 88);
    return d;
}

DialogTemplate dialog_meterdlg() {
    DialogTemplate d;
    d.name = "METERDLG";
    d.caption = "";
    d.rect = {0, 0, 180, 76};
    d.controls.push_back(dialog_control(K::Static, kMeterText, "", {8, 6, 164, 10}));
    d.controls.push_back(dialog_control(K::Static, kMeterText2, "", {8, 18, 164, 10}));
    d.controls.push_back(dialog_control(K::Meter, kMeter, "", {8, 32, 164, 12}));
    d.controls.push_back(dialog_control(K::DefaultPushButton, 2, "&Cancel", {68, 54, 44, 14}, kFirstInGroup));
    return d;
}

}  // namespace fg
