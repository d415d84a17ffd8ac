#pragma once
// Template parts of the small count dialogs (sweeps, snap distance,
// modelling preferences, grid): a labelled spin edit and the OK and
// Cancel buttons, at the places all of them use.

#include "platform/dialog_template.h"

namespace fg {

// A label, an edit of three digits and, when `up` > 0, its up and down
// arrows, on the row at `y`.
void spin_edit_add(DialogTemplate& d, const char* label, int edit, int up, int down, int y);

// OK (the default) and Cancel side by side on the row at `y`.
void ok_cancel_add(DialogTemplate& d, int y);

}  // namespace fg
