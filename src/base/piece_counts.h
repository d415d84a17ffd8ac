#pragma once
// How many pieces a human figure is made of. Every file that holds a figure
// (drawing files, body data files, the joint limit, population, posture and
// mass files) is laid out by these counts, so every layer shares them.

namespace fg {

// The pieces of a figure, in piece order: trunk, limbs and head, then the
// fifteen phalanges of each hand.
inline constexpr int kPieceCount = 46;
// Pieces 0-15, the trunk, limbs and head: they carry the population scale
// factors, the posture angles and the marks of a selected figure.
inline constexpr int kMajorPieceCount = 16;

}  // namespace fg
