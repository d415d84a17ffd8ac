#pragma once
// Control numbers of TEXTENTER, TEXTREFERENCE and DIMENSION.

namespace fg::text_ids {

// TEXTENTER: the text, its label, and the font and height lines an edit shows.
inline constexpr int kText = 101;
inline constexpr int kTextLabel = 102;
inline constexpr int kFontLine = 103;
inline constexpr int kHeightLine = 104;
inline constexpr int kTextLimit = 80;

// TEXTREFERENCE: the nine fonts in their stored order, the justifications,
// the height.
inline constexpr int kFontFirst = 101;  // Roman Light ... Script
inline constexpr int kFontLast = 109;
inline constexpr int kJustifyFirst = 111;  // Left, Center, Right
inline constexpr int kJustifyLast = 113;
inline constexpr int kHeight = 115;

// DIMENSION: the kinds in their stored order (horizontal, vertical,
// aligned, angled).
inline constexpr int kDimensionKindFirst = 101;
inline constexpr int kDimensionKindLast = 104;

}  // namespace fg::text_ids
