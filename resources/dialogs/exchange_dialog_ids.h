#pragma once
// Control numbers of the CAD exchange dialogs: SAVEDXF2DOPTIONS,
// SAVEDXF3DOPTIONS, SAVE3DSOPTIONS, DXFIMPORTOPTIONS and the progress
// window METERDLG.

namespace fg::exchange_ids {

// Inches, Feet, Millimeters, Centimeters, Meters: every options dialog.
inline constexpr int kUnitFirst = 101;
inline constexpr int kUnitLast = 105;
// SAVEDXF2DOPTIONS: the head view's name and the ASCII/binary pair.
inline constexpr int kViewName = 107;
inline constexpr int kFlatAscii = 109;
inline constexpr int kFlatBinary = 110;
// SAVEDXF3DOPTIONS: compatibility (Release 10; 11, 12, 13), the format pair,
// the separation (layers, blocks, none) and the axes.
inline constexpr int kRelease10 = 109;
inline constexpr int kRelease11 = 110;
inline constexpr int kAlign = 111;
inline constexpr int kSeparationFirst = 115;
inline constexpr int kSeparationLast = 117;
inline constexpr int kSolidAscii = 119;
inline constexpr int kSolidBinary = 120;
// DXFIMPORTOPTIONS: the axes (111 as above) and the combining.
inline constexpr int kCombine = 112;
// SAVE3DSOPTIONS: smoothing groups for body pieces and for solids.
inline constexpr int kSmoothFigures = 107;
inline constexpr int kSmoothSolids = 108;
// METERDLG: two text lines and the meter; Cancel is 2.
inline constexpr int kMeterText = 501;
inline constexpr int kMeterText2 = 502;
inline constexpr int kMeter = 100;

}  // namespace fg::exchange_ids
