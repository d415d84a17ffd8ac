#pragma once
// The visible pieces of edges a hidden-line paint found, kept with the view
// that painted them so that a hidden-line drawing can be exported without
// painting again.

#include "platform/types.h"

namespace fg {

struct VisibleEdge {
    Rgb colour = 0;  // the object's colour
    // Ends in view coordinates (inches); in a look-at view in the converted
    // coordinates whose parallel projection gives the perspective picture.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    friend bool operator==(const VisibleEdge&, const VisibleEdge&) = default;
};

}  // namespace fg
