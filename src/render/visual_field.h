#pragma once
// The HUMAN view's visual-field mask: a black disc for the whole field,
// the grey outline of what both eyes together can see, which then clips
// the objects, the white area of the central field and two dotted lines.

#include <vector>

#include "platform/canvas.h"
#include "view/view.h"

namespace fg {

inline constexpr Rgb kVisualFieldGrey = rgb_pack(220, 220, 220);

// The outer (84 points) and inner (78 points) outlines as (angle,
// eccentricity) pairs in degrees; angles run clockwise on the screen from
// the right.
struct FieldPoint {
    double angle;
    double eccentricity;
};
std::vector<FieldPoint> visual_field_outer();
std::vector<FieldPoint> visual_field_inner();

// Draws the mask and leaves the outer outline as the canvas's clip
// region; the caller clears the clip after drawing the objects.
void visual_field_mask(Canvas& canvas, const View& view);

}  // namespace fg
