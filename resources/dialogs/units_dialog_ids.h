#pragma once
// Control numbers of SETUNITS, SETGRID and SETSTAGE.

namespace fg::units_ids {

// SETUNITS: the units in their stored order, then the formats.
inline constexpr int kUnitFirst = 101;  // Inches, Feet, Millimeters, Centimeters, Meters
inline constexpr int kUnitLast = 105;
inline constexpr int kFormatFirst = 107;  // Architectural, Engineering, Decimal
inline constexpr int kFormatLast = 109;

// SETGRID: a spin edit.
inline constexpr int kDivisions = 100;
inline constexpr int kDivisionsUp = 101;
inline constexpr int kDivisionsDown = 102;

// SETSTAGE.
inline constexpr int kStageHeight = 104;
inline constexpr int kStageWidth = 105;
inline constexpr int kStageDepth = 106;

}  // namespace fg::units_ids
