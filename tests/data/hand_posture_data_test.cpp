// The generated hand postures: nine grips per hand, inside the limits, the
// left hand the mirror of the right.

#include "data_fixture.h"
#include "datafiles/posture_data.h"
#include "joint_booking.h"

namespace fg {
namespace {

TEST(HandPostures, NineGripsInsideTheLimitsAndMirrored) {
    std::vector<HandPosture> right, left;
    DataResult r = hand_postures_read(test::generated_dir() / "rhand.dat", right);
    ASSERT_TRUE(r.ok) << r.message;
    r = hand_postures_read(test::generated_dir() / "lhand.dat", left);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(right.size(), kHandPostureMax);
    ASSERT_EQ(left.size(), kHandPostureMax);
    JointRoomTable limits;
    ASSERT_TRUE(joint_limits_read(test::generated_dir() / "limit.dat", limits).ok);

    for (std::size_t g = 0; g < kHandPostureMax; ++g) {
        SCOPED_TRACE(g + 1);
        for (int side = 0; side < 2; ++side) {
            const HandPosture& h = side == 0 ? right[g] : left[g];
            const int palm = side == 0 ? 12 : 13;
            const int first = side == 0 ? 31 : 16;
            test::JointBooking figure(limits);
            // The palm turns X, Y, Z; each phalanx Z, X, Y.
            const Vec3& p = h.angles[15];
            EXPECT_EQ(figure.turn(palm, 0, p.x), p.x);
            EXPECT_EQ(figure.turn(palm, 1, p.y), p.y);
            EXPECT_EQ(figure.turn(palm, 2, p.z), p.z);
            for (int e = 0; e < 15; ++e) {
                const Vec3& a = h.angles[static_cast<std::size_t>(e)];
                EXPECT_EQ(figure.turn(first + e, 2, a.z), a.z) << "entry " << e;
                EXPECT_EQ(figure.turn(first + e, 0, a.x), a.x) << "entry " << e;
                EXPECT_EQ(figure.turn(first + e, 1, a.y), a.y) << "entry " << e;
            }
        }
        for (std::size_t e = 0; e < 16; ++e) {
            EXPECT_EQ(left[g].angles[e].x, right[g].angles[e].x);
            EXPECT_EQ(left[g].angles[e].y, -right[g].angles[e].y);
            EXPECT_EQ(left[g].angles[e].z, -right[g].angles[e].z);
        }
    }
    // Grip 6 is the flat hand; grip 9 the fist curls every finger joint.
    for (const Vec3& a : right[5].angles) EXPECT_EQ(a.x, 0.0f);
    for (std::size_t e = 3; e < 15; ++e) EXPECT_LT(right[8].angles[e].x, -60.0f);
    // The handle grip wraps the fingers more than the ball grip does.
    EXPECT_LT(right[1].angles[3].x, right[6].angles[3].x);
}

class HandReaderRefuses : public test::ScratchDir {};

TEST_F(HandReaderRefuses, PartialAndOverlongFiles) {
    const std::string good = test::file_text(test::generated_dir() / "rhand.dat");
    std::string no_number = good;
    no_number.erase(0, 2);  // the first line loses its posture number
    const std::string one = good.substr(0, [&] {
        std::size_t pos = 0;
        for (int i = 0; i < 17; ++i) pos = good.find('\n', pos) + 1;
        return pos;
    }());
    for (const std::string& text : {good + one, good.substr(0, good.size() - 20), no_number}) {
        std::vector<HandPosture> h;
        const DataResult r = hand_postures_read(write("rhand.dat", text), h);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("rhand.dat"), std::string::npos);
    }
    // A file with fewer postures is allowed.
    std::vector<HandPosture> h;
    EXPECT_TRUE(hand_postures_read(write("rhand.dat", one), h).ok);
    EXPECT_EQ(h.size(), 1u);
}

}  // namespace
}  // namespace fg
