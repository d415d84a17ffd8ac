#include "app/dialogs/radio_group.h"

namespace fg {

int radio_checked(const Dialog& dialog, int first, int last) {
    for (int id = first; id <= last; ++id)
        if (dialog.has_control(id) && dialog.is_checked(id)) return id;
    return 0;
}

}  // namespace fg
