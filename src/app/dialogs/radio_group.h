#pragma once
// Reading a radio group back: the one call every dialog uses on OK.

#include "platform/dialog.h"

namespace fg {

// The lowest number in first..last whose button is checked; 0 when none is
// (numbers the dialog has no control for are passed over).
int radio_checked(const Dialog& dialog, int first, int last);

}  // namespace fg
