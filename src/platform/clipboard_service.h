#pragma once
// The system clipboard, for pictures the program puts there (View Picture).

#include "platform/bitmap.h"

namespace fg {

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // Puts a copy of the picture on the clipboard; false when the system refuses.
    virtual bool clipboard_set_picture(const Bitmap& picture) = 0;
};

}  // namespace fg
