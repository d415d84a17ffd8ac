// The generated gait frames and footprint outlines.

#include <cmath>

#include "data_fixture.h"
#include "datafiles/footprint_data.h"
#include "datafiles/gait_data.h"
#include "joint_booking.h"

namespace fg {
namespace {

float component(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

TEST(Gait, CycleClosesAndStaysInsideTheLimits) {
    std::array<GaitFrame, kGaitFrameCount> frames;
    const DataResult r = gait_read(test::generated_dir() / "walk.dat", frames);
    ASSERT_TRUE(r.ok) << r.message;
    JointRoomTable limits;
    ASSERT_TRUE(joint_limits_read(test::generated_dir() / "limit.dat", limits).ok);

    // Frames 1-6 add up to nothing, so the walk repeats.
    for (std::size_t p = 0; p < 16; ++p)
        for (int axis = 0; axis < 3; ++axis) {
            double sum = 0;
            for (std::size_t f = 1; f < kGaitFrameCount; ++f) sum += component(frames[f].turn[p], axis);
            EXPECT_NEAR(sum, 0.0, 1e-4) << "piece " << p << " axis " << axis;
        }

    // Walking from the reference pose through two cycles (0, 1..6, 1..6)
    // never runs into a limit.
    test::JointBooking figure(limits);
    std::vector<std::size_t> order = {0};
    for (int cycle = 0; cycle < 2; ++cycle)
        for (std::size_t f = 1; f < kGaitFrameCount; ++f) order.push_back(f);
    for (std::size_t f : order)
        for (int p = 0; p < 16; ++p)
            for (int axis = 0; axis < 3; ++axis) {
                const double a = component(frames[f].turn[static_cast<std::size_t>(p)], axis);
                EXPECT_EQ(figure.turn(p, axis, a), a) << "frame " << f << " piece " << p;
            }

    // The legs move and swing in anti-phase: the left thigh's turns are the
    // right thigh's three frames later.
    for (std::size_t f = 1; f < kGaitFrameCount; ++f)
        EXPECT_NEAR(frames[f].turn[5].x, frames[(f + 2) % 6 + 1].turn[6].x, 0.11) << f;
    EXPECT_NE(frames[1].turn[6].x, 0.0f);

    // Shifts: frames 2 and 5 move less than the counted frames; none vertical.
    for (std::size_t f = 0; f < kGaitFrameCount; ++f) {
        EXPECT_EQ(frames[f].shift.y, 0.0f);
        EXPECT_GT(frames[f].shift.z, 0.0f);
        if (f == 2 || f == 5) {
            EXPECT_LT(frames[f].shift.z, frames[1].shift.z);
        }
    }
}

TEST(Footprints, OutlinesFollowAnsurFootProportionsAndMirror) {
    FootprintTemplates t;
    const DataResult r = footprints_read(test::generated_dir() / "footprn2.dat", t);
    ASSERT_TRUE(r.ok) << r.message;
    // Heel at point 0, toe tip at point 14 straight ahead along +Z.
    const float length = t.right[14].z - t.right[0].z;
    EXPECT_GT(length, 0.0f);
    EXPECT_EQ(t.right[14].x, t.right[0].x);
    float min_x = 0, max_x = 0, heel_min = 0, heel_max = 0;
    for (std::size_t i = 0; i < kFootprintPoints; ++i) {
        const Vec3& p = t.right[i];
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_EQ(t.left[i].x, -p.x);
        EXPECT_EQ(t.left[i].z, p.z);
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        if (p.z < 0.2f * length) {
            heel_min = std::min(heel_min, p.x);
            heel_max = std::max(heel_max, p.x);
        }
    }
    // ANSUR 1988 ratios: breadth 0.373 and heel breadth 0.260 of the length
    // (the heel is read off the sampled points of its first fifth).
    EXPECT_NEAR((max_x - min_x) / length, 0.373, 0.01);
    EXPECT_NEAR((heel_max - heel_min) / length, 0.260, 0.015);
    // Lateral side of the right foot is toward -X (the figure's right).
    EXPECT_LT(t.right[7].x, 0.0f);
    EXPECT_GT(t.right[20].x, 0.0f);
}

class MotionReadersRefuse : public test::ScratchDir {};

TEST_F(MotionReadersRefuse, ShortAndDamagedFiles) {
    const std::string walk = test::file_text(test::generated_dir() / "walk.dat");
    std::array<GaitFrame, kGaitFrameCount> frames{};
    for (const std::string& text : {walk.substr(0, walk.size() / 2), "0 " + walk, walk + "1 0 0 0\n"}) {
        const DataResult r = gait_read(write("walk.dat", text), frames);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("walk.dat"), std::string::npos);
    }
    const std::string prints = test::file_text(test::generated_dir() / "footprn2.dat");
    std::string same_points = prints;
    same_points.replace(14 * 12, 12, prints.substr(0, 12));
    FootprintTemplates t;
    for (const std::string& text : {prints.substr(0, 600), same_points}) {
        const DataResult r = footprints_read(write("footprn2.dat", text), t);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("footprn2.dat"), std::string::npos);
    }
}

}  // namespace
}  // namespace fg
