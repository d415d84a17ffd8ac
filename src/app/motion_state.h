#pragma once
// What Walk on Path keeps while the user draws the path.

#include "drawing/drawing.h"

namespace fg {

struct WalkPath {
    ObjectRecord* line = nullptr;  // the path drawn so far; none when no path is being drawn
    ObjectRecord* figure = nullptr;
    int first_view_type = 0;  // the first view's type before it turned to the plan view
    bool record = false;
};

}  // namespace fg
