// Tools > Set Units, Set Grid and Set Stage.

#include "resources/dialogs/count_dialog_parts.h"
#include "resources/dialogs/program_dialogs.h"
#include "resources/dialogs/units_dialog_ids.h"

namespace fg {

namespace {

using K = ControlKind;
using namespace units_ids;
// For a control that Tab reaches but that stays in the group opened before it.
constexpr unsigned kTab = kControlTabStop;
constexpr unsigned kFirstInGroup = kControlTabStop | kControlGroupStart;

// Takes a left edge as well as a top, and sets the pair 12 units apart: with x 32, OK spans 32-76
// and Cancel starts at 88. Controls 1 and 2 are the usual OK and Cancel numbers.
void add_buttons(DialogTemplate& d, int x, int y) {
    d.controls.push_back(dialog_control(K::DefaultPushButton, 1, "OK", {x, y, 44, 14}, kFirstInGroup));
    d.controls.push_back(dialog_control(K::PushButton, 2, "Cancel", {x + 56, y, 44, 14}, kTab));
}

}  // namespace

// Two independent choices. The radio numbers are offsets into the stored order of units and
// formats.
DialogTemplate dialog_setunits() {
    DialogTemplate d;
    d.name = "SETUNITS";
    d.caption = "Set Units";
    d.rect = {0, 0, 176, 104};
    d.controls.push_back(dialog_control(K::GroupBox, -1, "Units", {6, 4, 76, 74}));
    const char* units[] = {"Inches", "Feet", "Millimeters", "Centimeters", "Meters"};
    // Meters, k 4, is 105 at y 64. Only 106 is free before the formats start at 107, so there is
    // room for one more unit without renumbering.
    for (int k = 0; k < 5; ++k)
        d.controls.push_back(dialog_control(K::RadioButton, kUnitFirst + k, units[k], {12, 16 + 12 * k, 66, 10},
                                            k == 0 ? kFirstInGroup : 0u));
    d.controls.push_back(dialog_control(K::GroupBox, -1, "Format", {90, 4, 80, 50}));
    const char* formats[] = {"Architectural", "Engineering", "Decimal"};
    // Architectural opens a new group; without that flag, picking a format would clear the chosen
    // unit.
    for (int k = 0; k < 3; ++k)
        d.controls.push_back(dialog_control(K::RadioButton, kFormatFirst + k, formats[k], {96, 16 + 12 * k, 70, 10},
                                            k == 0 ? kFirstInGroup : 0u));
    add_buttons(d, 32, 84);
    return d;
}

DialogTemplate dialog_setgrid() {
    DialogTemplate d;
    d.name = "SETGRID";
    d.caption = "Set Grid";
    d.rect = {0, 0, 136, 56};
    spin_edit_add(d, "Divisions per unit:", kDivisions, kDivisionsUp, kDivisionsDown, 10);
    ok_cancel_add(d, 34);
    return d;
}

// Control numbers 104-106 also occur in SETUNITS, so they are valid only within this dialog.
DialogTemplate dialog_setstage() {
    DialogTemplate d;
    d.name = "SETSTAGE";
    d.caption = "Set Stage Size";
    d.rect = {0, 0, 150, 86};
    const char* labels[] = {"Height", "Width", "Depth"};
    // Label order must follow the numbers: height, width, depth. Depth, k 2, is edit 106 at y 40,
    // with its label at 42; the edit starts 2 units higher because it is 2 units taller, so both
    // end at 52.
    for (int k = 0; k < 3; ++k) {
        d.controls.push_back(dialog_control(K::Static, -1, labels[k], {8, 10 + 16 * k, 50, 10}));
        d.controls.push_back(
            dialog_control(K::Edit, kStageHeight + k, "", {60, 8 + 16 * k, 80, 12}, kFirstInGroup, 20));
    }
    add_buttons(d, 24, 62);
    return d;
}

}  // namespace fg
