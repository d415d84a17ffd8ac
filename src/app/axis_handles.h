#pragma once
// Three arrowed axis handles from a centre, each with its stroke letter
// (X, Y, Z) in a label square beside its end, drawn in XOR so a second
// drawing removes them: the transform tool's handles and the axis symbol
// in the corner of the head view.

#include <array>

#include "platform/canvas.h"
#include "view/view.h"

namespace fg {

struct HandleLabels {
    std::array<ScreenPoint, 3> offsets;  // from each handle's end to its label square's top-left
    int size = 18;                       // the label square's side in pixels
};

// points: the centre, then the ends of the X, Y and Z handles (world).
void axis_handles_draw(Canvas& canvas, const View& view, const std::array<Vec3, 4>& points, const HandleLabels& labels,
                       Rgb colour);

}  // namespace fg
