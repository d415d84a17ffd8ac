#pragma once
// Control numbers of CONVERTPAINT, CONVERTDRAW, PAGESETUP and PrintDlgBox.

namespace fg::picture_ids {

// Both conversion dialogs.
inline constexpr int kFormatColour = 101;  // Color, B && W, Grayscale (CONVERTPAINT only)
inline constexpr int kFormatBlackWhite = 102;
inline constexpr int kFormatGrey = 103;
inline constexpr int kInversionGroup = 104;
inline constexpr int kInversionNormal = 105;  // Normal, Invert, Reverse B && W
inline constexpr int kInversionLast = 107;

// CONVERTPAINT: the sizes, CGA first, then EGA .. 2400 x 1800 (codes 0-4).
inline constexpr int kSizeCga = 111;
inline constexpr int kSizeEga = 112;
inline constexpr int kSizeLast = 116;
inline constexpr int kPaintNormal = 118;
inline constexpr int kPaintOutline = 119;

// CONVERTDRAW: the units in their stored order, then the output types.
inline constexpr int kUnitFirst = 111;  // Inches, Feet, Millimeters, Centimeters, Meters
inline constexpr int kUnitLast = 115;
inline constexpr int kOutputGroup = 118;
inline constexpr int kDrawNormal = 119;
inline constexpr int kDrawOutline = 120;

// PAGESETUP.
inline constexpr int kPageColour = 105;  // Color, B && W, Grayscale
inline constexpr int kPageGrey = 107;
inline constexpr int kFitStage = 109;
inline constexpr int kFitExtents = 110;
inline constexpr int kFitUser = 111;
inline constexpr int kScaleEdit = 112;

// PrintDlgBox: a line of text and Cancel (2).
inline constexpr int kPrintingText = 100;

}  // namespace fg::picture_ids
