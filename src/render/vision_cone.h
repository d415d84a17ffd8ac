#pragma once
// Vision cones: the optimum (15 degrees about the line of sight) and the
// maximum field (two sides, 70 degrees across and 56.5 up and down, turned
// 25 degrees outwards) of a figure, drawn dotted from the eyes to a base
// 144 inches ahead.

#include "drawing/drawing.h"
#include "render/output_device.h"
#include "view/view.h"

namespace fg {

enum class VisionKind { Optimum, Maximum };

inline constexpr Rgb kOptimumConeColour = rgb_pack(255, 0, 255);
inline constexpr Rgb kMaximumConeColours[2] = {rgb_pack(64, 128, 0), rgb_pack(64, 0, 128)};

// One cone (side 0 or 1 of the maximum field; the optimum has one side).
void vision_cone(OutputDevice& device, const View& view, const ObjectRecord& figure, VisionKind kind, int side);
// Every cone a figure has switched on.
void vision_cones_draw(OutputDevice& device, const View& view, const ObjectRecord& figure);

// Switches a kind of cone on or off for every selected figure (a selected
// segment stands for its figure). Cones switched on are drawn at once in
// the head view. Returns whether any figure changed.
bool vision_toggle(Views& views, Drawing& drawing, VisionKind kind, bool on);

}  // namespace fg
