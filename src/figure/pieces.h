#pragma once
// The 46 body pieces of a figure: their fixed order (the order of the
// segment records after the figure record and of the pieces in a body data
// file), names, colours, skeleton and the sets of pieces that turn together.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/piece_counts.h"

namespace fg {

enum Piece : int {
    kChest = 0,
    kNeck = 1,
    kLeftArm = 2,
    kRightArm = 3,
    kAbdomen = 4,
    kLeftLeg = 5,
    kRightLeg = 6,
    kLeftForearm = 7,
    kRightForearm = 8,
    kLeftLowerLeg = 9,
    kRightLowerLeg = 10,
    kLeftFoot = 11,
    kRightPalm = 12,
    kLeftPalm = 13,
    kRightFoot = 14,
    kHead = 15,
    kFirstLeftPhalanx = 16,      // LTHUMBA; 16-30 hang on LPALM
    kFirstRightPhalanx = 31,     // RTHUMBA; 31-45 hang on RPALM
    kWholeFigure = kPieceCount,  // stands for the figure itself where a piece is expected
};

inline constexpr int kPhalangesPerHand = 15;

// The name stem of a piece ("CHEST", "RLITTC"); empty outside 0-45.
std::string_view piece_name(int piece);
// The piece as the menus and help pages call it ("Right Upper Arm", "Left
// Thumb (tip)"); empty outside 0-45.
std::string piece_display_name(int piece);
// The piece whose name is the stem, or kWholeFigure when none is.
int piece_of_name(std::string_view stem);
// The palette colour number of the piece.
int piece_color_index(int piece);
// The piece a piece hangs on; kWholeFigure for ABDOMEN and the thighs.
int piece_parent(int piece);
// The piece first, then the pieces that turn with it about its joint. A
// palm in the set also carries its 15 phalanges, which are not listed.
std::span<const int> piece_moving_set(int piece);
// The palm a palm or phalanx belongs to; -1 for any other piece.
int piece_hand_palm(int piece);
// The first of the 15 phalanges of a palm.
inline int palm_first_phalanx(int palm) { return palm == kLeftPalm ? kFirstLeftPhalanx : kFirstRightPhalanx; }

}  // namespace fg
