#pragma once
// Control numbers of the posing dialogs (posing_dialogs.cpp), shared by the
// templates and the handlers in app/posing_dialogs.cpp.

namespace fg {

// RANGE: the first 16 pieces' rooms, read-only, at
// 100 + 6 * piece + 3 * half + axis (half 0 the upper, positive room; 1 the lower).
inline constexpr int kIdRangeFieldFirst = 100;
inline constexpr int kIdRangeUpper = 500, kIdRangeLower = 501;
inline constexpr int kIdRangePieceLabel = 200;
inline constexpr int kIdRangeX = 201, kIdRangeY = 202, kIdRangeZ = 203;
// The body drawing's buttons, 600 + piece, as in CUSTOM.

// HIDEBODYPART: one check box per piece, 200 + piece.
inline constexpr int kIdHideFirst = 200;

// BODYANGLEINFO: joint centre of piece i at 100 + 3i + axis; the figure
// description 201-204 as in BODYSIZEINFO.
inline constexpr int kIdJointFirst = 100;
inline constexpr int kIdJointPrint = 3, kIdJointSave = 4;

}  // namespace fg
