#pragma once
// Small helpers every program dialog handler uses.

#include <string>

#include "platform/dialog.h"

namespace fg {

struct AppContext;

// Shows the named dialog template modally with the handler; the button that ended it.
int dialog_run(AppContext& app, const char* name, DialogHandler& handler);

// A number for a dialog field in one of the program's fixed formats
// ("%5.1f", "%-.1f", ...), nudged by 1e-6 first so that 2.45 shows as 2.5.
// The pattern is always one of the program's constants.
std::string dialog_number_text(const char* pattern, double value);

}  // namespace fg
