#include "app/dialog_run.h"

#include <cstdio>

#include "app/app_context.h"
#include "platform/dialog_host.h"

namespace fg {

int dialog_run(AppContext& app, const char* name, DialogHandler& handler) {
    return open_dialog(app.platform.dialogs, app.platform.messages, name, handler);
}

std::string dialog_number_text(const char* pattern, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value + 1e-6);
    return buffer;
}

}  // namespace fg
