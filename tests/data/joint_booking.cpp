#include "joint_booking.h"

#include <algorithm>

namespace fg::test {

double JointBooking::turn(int piece, int axis, double a) {
    if (a == 0) return 0;
    JointRoom& r = room_[static_cast<std::size_t>(piece)];
    float& pos = axis == 0 ? r.pos_x : axis == 1 ? r.pos_y : r.pos_z;
    float& neg = axis == 0 ? r.neg_x : axis == 1 ? r.neg_y : r.neg_z;
    if (a > 0) {
        if (a > pos) {
            a = pos;
            neg -= pos;
            pos = 0;
        } else {
            pos -= static_cast<float>(a);
            neg -= static_cast<float>(a);
        }
    } else {
        if (a < neg) {
            a = neg;
            pos -= neg;
            neg = 0;
        } else {
            neg -= static_cast<float>(a);
            pos -= static_cast<float>(a);
        }
    }
    if (axis != 0 || a == 0) return a;
    JointRoom& abd = room_[4];
    JointRoom& left = room_[5];
    JointRoom& right = room_[6];
    if (piece == 4) {
        const double t = -abd.neg_x - 23.0;
        const double d = t > 0 ? 122.0 - t : 122.0;
        left.neg_x = static_cast<float>(left.pos_x - 30.0 - d);
        right.neg_x = static_cast<float>(right.pos_x - 30.0 - d);
    } else if (piece == 5 || piece == 6) {
        const double m = std::max(left.pos_x, right.pos_x);
        double e = 62.0;
        if (m - 30.0 > 0) {
            const double f = m - 30.0 + (piece == 5 ? 58.0 : 68.0);
            if (f >= 122.0) e = 180.0 - f;
        }
        abd.pos_x = static_cast<float>(e - (-abd.neg_x - 23.0));
    }
    return a;
}

}  // namespace fg::test
