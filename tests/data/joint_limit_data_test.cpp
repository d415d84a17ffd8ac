// The generated joint limits: the coupling values, left/right mirroring and
// the strict reader.

#include "data_fixture.h"
#include "datafiles/joint_limit_data.h"

namespace fg {
namespace {

TEST(JointLimits, CouplingValuesAndMirroredSides) {
    JointRoomTable t;
    const DataResult r = joint_limits_read(test::generated_dir() / "limit.dat", t);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(t[4].pos_x, 62.0f);  // ABDOMEN
    EXPECT_EQ(t[4].neg_x, -23.0f);
    for (int leg : {5, 6}) {
        EXPECT_EQ(t[static_cast<std::size_t>(leg)].pos_x, 30.0f);
        EXPECT_EQ(t[static_cast<std::size_t>(leg)].neg_x, -122.0f);
    }
    // Left/right pairs: X equal, Y and Z mirrored.
    const std::pair<int, int> pairs[] = {{2, 3}, {5, 6}, {7, 8}, {9, 10}, {11, 14}, {13, 12}};
    std::vector<std::pair<int, int>> all(std::begin(pairs), std::end(pairs));
    for (int i = 0; i < 15; ++i) all.emplace_back(16 + i, 31 + i);
    for (auto [l, rr] : all) {
        SCOPED_TRACE(l);
        const JointRoom& a = t[static_cast<std::size_t>(l)];
        const JointRoom& b = t[static_cast<std::size_t>(rr)];
        EXPECT_EQ(a.pos_x, b.pos_x);
        EXPECT_EQ(a.neg_x, b.neg_x);
        EXPECT_EQ(a.pos_y, -b.neg_y);
        EXPECT_EQ(a.pos_z, -b.neg_z);
    }
    // Flexion directions: shoulder, elbow and hip flex negative, knee positive.
    EXPECT_LE(t[2].neg_x, -170.0f);
    EXPECT_LE(t[7].neg_x, -140.0f);
    EXPECT_GE(t[9].pos_x, 130.0f);
}

class JointLimitReaderRefuses : public test::ScratchDir {};

TEST_F(JointLimitReaderRefuses, DamagedFiles) {
    const std::string good = test::file_text(test::generated_dir() / "limit.dat");
    std::string positive_negative = good;
    const auto second = positive_negative.find('\n') + 1;  // the CHEST negative record
    positive_negative.replace(second, positive_negative.find('\n', second) - second, "0 5.0 -20.0 -15.0");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {{"short", good.substr(0, good.size() / 2)},
                 {"negative room above zero", positive_negative},
                 {"three numbers", "0 1 2\n" + good.substr(good.find('\n') + 1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JointRoomTable t{};
        const DataResult r = joint_limits_read(write("limit.dat", c.text), t);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("limit.dat"), std::string::npos) << r.message;
    }
}

}  // namespace
}  // namespace fg
