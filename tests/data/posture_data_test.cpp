// The generated posture library: 37 postures that a figure in the reference
// pose takes without any angle being clamped by its limits.

#include "data_fixture.h"
#include "datafiles/posture_data.h"
#include "joint_booking.h"

namespace fg {
namespace {

TEST(PostureLibrary, ThirtySevenPosturesInsideTheLimits) {
    std::vector<LibraryPosture> postures;
    const DataResult r = posture_library_read(test::generated_dir() / "perpost.dat", postures);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(postures.size(), 37u);
    JointRoomTable limits;
    ASSERT_TRUE(joint_limits_read(test::generated_dir() / "limit.dat", limits).ok);
    for (std::size_t code = 1; code <= postures.size(); ++code) {
        SCOPED_TRACE(code);
        test::JointBooking figure(limits);
        for (int p = 0; p < 16; ++p) {
            const Vec3& a = postures[code - 1].angles[static_cast<std::size_t>(p)];
            // Applied X, then Y, then Z, as the library posture is.
            EXPECT_EQ(figure.turn(p, 0, a.x), a.x) << "piece " << p;
            EXPECT_EQ(figure.turn(p, 1, a.y), a.y) << "piece " << p;
            EXPECT_EQ(figure.turn(p, 2, a.z), a.z) << "piece " << p;
        }
    }
    // The default posture is a natural stand: legs and trunk straight,
    // forearms turned so the palms face the thighs, elbows slightly bent.
    const LibraryPosture& stand = postures[0];
    for (int p : {0, 4, 5, 6, 9, 10}) EXPECT_EQ(stand.angles[static_cast<std::size_t>(p)].x, 0.0f);
    EXPECT_LT(stand.angles[7].y, -45.0f);  // left forearm pronated
    EXPECT_GT(stand.angles[8].y, 45.0f);   // right forearm, mirrored
    EXPECT_LT(stand.angles[7].x, 0.0f);    // elbow bent
}

TEST(PostureLibrary, LiftingPosturesBendTheBodyDown) {
    std::vector<LibraryPosture> postures;
    ASSERT_TRUE(posture_library_read(test::generated_dir() / "perpost.dat", postures).ok);
    // Codes 9-21: stoops, squats and semi-squats bend the trunk forward or
    // the knees, and hang the arms forward of the trunk.
    for (std::size_t code = 9; code <= 21; ++code) {
        SCOPED_TRACE(code);
        const auto& a = postures[code - 1].angles;
        EXPECT_GT(a[4].x + a[0].x + a[9].x, 20.0f);
        EXPECT_LT(a[2].x, 0.0f);
    }
}

class PostureReaderRefuses : public test::ScratchDir {};

TEST_F(PostureReaderRefuses, BrokenRecords) {
    const std::string good = test::file_text(test::generated_dir() / "perpost.dat");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {{"partial record", good + "0 1 2 3\n"},
                 {"fraction", "0 1.5 0 0\n" + good.substr(good.find('\n') + 1)},
                 {"missing number", "0 1 0\n" + good.substr(good.find('\n') + 1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LibraryPosture> p;
        const DataResult r = posture_library_read(write("perpost.dat", c.text), p);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("perpost.dat"), std::string::npos);
        EXPECT_TRUE(p.empty());
    }
}

}  // namespace
}  // namespace fg
