#pragma once
// The joint limit file ("limit.dat"): two records per piece for the 46
// pieces, the positive room (pos_x, pos_y, pos_z) then the negative room.

#include <array>
#include <filesystem>

#include "base/piece_counts.h"
#include "datafiles/data_text.h"

namespace fg {

struct JointRoom {
    float pos_x = 0, pos_y = 0, pos_z = 0;
    float neg_x = 0, neg_y = 0, neg_z = 0;
};

using JointRoomTable = std::array<JointRoom, kPieceCount>;

// Refuses the file unless it holds exactly 92 records of four numbers, one
// per line, with every positive room >= 0 and every negative room <= 0.
DataResult joint_limits_read(const std::filesystem::path& path, JointRoomTable& out);

}  // namespace fg
