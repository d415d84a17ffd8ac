#pragma once
// Range-of-motion grids: a dotted partial sphere about a shoulder or a hip
// whose radius is the reach of the arm or the length of the leg, showing
// where the hand or the foot can go. A figure keeps one overlay bit per
// grid; every paint draws the grids that are on.

#include <cstdint>

#include "drawing/drawing.h"
#include "render/output_device.h"
#include "view/view.h"

namespace fg {

enum class RangeLimb : int { LeftHand = 0, RightHand = 1, LeftFoot = 2, RightFoot = 3 };
inline constexpr int kRangeLimbCount = 4;

// The overlay bit of a limb's grid in the figure record (bits 0-3).
inline std::uint8_t range_overlay_bit(RangeLimb limb) { return std::uint8_t(1u << int(limb)); }

enum class ReachMode : std::int32_t { Calculated = 0, UserSpecified = 1 };

// How far the hand grids reach: the figure's own arm, or a length the user
// gave (inches). Program-wide, not stored with a figure.
struct RangeReach {
    ReachMode mode = ReachMode::Calculated;
    double user_reach = 40;
};

// The grid's radius in inches: for the hands the user's reach or the left
// arm's length (upper arm, forearm and hand), for the feet the leg's length
// (thigh, lower leg and foot). 0 when the figure is incomplete.
double range_grid_radius(const ObjectRecord& figure, RangeLimb limb, const RangeReach& reach);

// The grid as dotted polylines in world coordinates, each a list of points;
// none when the radius is 0.
std::vector<std::vector<Vec3>> range_grid_lines(const ObjectRecord& figure, RangeLimb limb, const RangeReach& reach);

// Draws one grid in the view, in the limb's colour.
void range_grid_draw(OutputDevice& device, const View& view, const ObjectRecord& figure, RangeLimb limb,
                     const RangeReach& reach);
// Every grid a figure has switched on.
void range_grids_draw(OutputDevice& device, const View& view, const ObjectRecord& figure, const RangeReach& reach);

}  // namespace fg
