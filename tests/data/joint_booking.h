#pragma once
// A test model of how the figure books joint turns against its room,
// trunk-hip coupling included: applying a posture to a figure in the
// reference pose must never clamp an angle of shipped data.

#include "datafiles/joint_limit_data.h"

namespace fg::test {

class JointBooking {
public:
    explicit JointBooking(const JointRoomTable& limits) : room_(limits) {}

    // Books a turn of a piece about one axis (0 X, 1 Y, 2 Z); returns the
    // angle after clamping to the room.
    double turn(int piece, int axis, double a);

private:
    JointRoomTable room_;
};

}  // namespace fg::test
