#pragma once
// View Picture: the head view painted over the whole screen until the user
// presses a key or a mouse button.

#include "app/app_context.h"

namespace fg {

// Paints the head view at the screen's size, at its own scale and render
// mode with its centre in the middle of the screen, and shows the picture
// full screen. The view itself is left as it was; without views nothing happens.
void view_picture_show(AppContext& app);

}  // namespace fg
