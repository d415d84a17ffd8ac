#pragma once
// The 46 body pieces in the program's piece order, and left/right mirroring.

#include <array>
#include <string>
#include <string_view>

#include "base/piece_counts.h"

namespace fg::datagen {

inline constexpr std::array<std::string_view, kPieceCount> piece_names = {
    "CHEST",   "NECK",    "LARM",    "RARM",    "ABDOMEN", "LLEG",    "RLEG",    "LFARM",   "RFARM",   "LLOWLEG",
    "RLOWLEG", "LFOOT",   "RPALM",   "LPALM",   "RFOOT",   "HEAD",    "LTHUMBA", "LTHUMBB", "LTHUMBC", "LINDEXA",
    "LINDEXB", "LINDEXC", "LMIDA",   "LMIDB",   "LMIDC",   "LRINGA",  "LRINGB",  "LRINGC",  "LLITTA",  "LLITTB",
    "LLITTC",  "RTHUMBA", "RTHUMBB", "RTHUMBC", "RINDEXA", "RINDEXB", "RINDEXC", "RMIDA",   "RMIDB",   "RMIDC",
    "RRINGA",  "RRINGB",  "RRINGC",  "RLITTA",  "RLITTB",  "RLITTC"};

// Index of a piece name, or -1.
int piece_index(std::string_view name);

// True for pieces of the figure's right side.
bool piece_is_right(int piece);

// The same piece on the other side (a midline piece is its own mirror).
int piece_mirror(int piece);

}  // namespace fg::datagen
