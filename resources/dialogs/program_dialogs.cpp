#include "resources/dialogs/program_dialogs.h"

namespace fg {

bool program_dialogs_add(DialogTemplateRegistry& registry) {
    (void)registry;
    // The templates arrive with the features that open them: add each one
    // here as `ok = registry.add(dialog_NAME()) && ok;`.
    bool ok = true;
    return ok;
}

}  // namespace fg
