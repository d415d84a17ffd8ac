#pragma once
// The sixteen joints of the load analysis: joint k is the proximal joint of
// major piece k. Their names, the names of the pieces as segments, the
// orders the dialogs list them in and the order the loads are summed in.

#include <array>
#include <string_view>

#include "base/piece_counts.h"

namespace fg {

// "Lower Back", "Neck", "L_Shoulder" ... by piece; empty outside 0-15.
std::string_view joint_name(int piece);
// "Trunk", "Neck", "Lt Upper Arm" ... by piece; empty outside 0-15.
std::string_view segment_name(int piece);
// The piece whose joint has this name; -1 when none has.
int joint_of_name(std::string_view name);
// The piece this segment name stands for; -1 when none.
int segment_of_name(std::string_view name);

// The joint force dialog's list, head to feet.
extern const std::array<int, kMajorPieceCount> kJointListOrder;
// The segment properties dialog's list.
extern const std::array<int, kMajorPieceCount> kSegmentListOrder;
// Every joint after all the joints that hang from it.
extern const std::array<int, kMajorPieceCount> kJointSumOrder;

}  // namespace fg
