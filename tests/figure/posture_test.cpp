#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <unistd.h>

#include "figure/joints.h"
#include "figure/posture.h"
#include "figure_fixture.h"

namespace fg {
namespace {

using namespace fg::test;

class PostureTest : public FigureTest {
protected:
    ObjectRecord* build_posed(int code, RangeMode mode = RangeMode::Normal, Facing facing = Facing::Front) {
        ctx.selection.posture = code;
        ctx.selection.facing = facing;
        ctx.selection.range_mode = mode;
        return build();
    }
};

// Largest distance between the same vertex of two figures' segments.
double largest_vertex_gap(ObjectRecord& a, ObjectRecord& b) {
    FigureSegments sa{}, sb{};
    EXPECT_TRUE(figure_segments(a, sa));
    EXPECT_TRUE(figure_segments(b, sb));
    double gap = 0;
    for (int i = 0; i < kPieceCount; ++i) {
        const auto& va = segment_mesh(*sa[std::size_t(i)]).vertices;
        const auto& vb = segment_mesh(*sb[std::size_t(i)]).vertices;
        EXPECT_EQ(va.size(), vb.size());
        for (std::size_t k = 0; k < std::min(va.size(), vb.size()); ++k)
            gap = std::max(gap, vec3_distance(va[k], vb[k]));
    }
    return gap;
}

TEST_F(PostureTest, EveryLibraryPostureLiesWithinTheJointLimits) {
    // Were any angle clamped, the figure built under the limits would differ
    // from the one built free of them.
    for (int code = kPostureLibraryFirst; code <= kPostureLibraryLast; ++code) {
        SCOPED_TRACE("posture " + std::to_string(code));
        ObjectRecord* limited = build_posed(code, RangeMode::Normal);
        ObjectRecord* free = build_posed(code, RangeMode::Free);
        ASSERT_NE(limited, nullptr);
        ASSERT_NE(free, nullptr);
        EXPECT_LT(largest_vertex_gap(*limited, *free), 1e-5);
        // Booking leaves room on both sides of every joint; the abdomen's
        // extension room is tied to the hips' flexion and may be used up.
        const auto& rooms = figure_payload(*limited).joint_room;
        for (int piece = 0; piece < kPieceCount; ++piece)
            for (int axis = 0; axis < 3; ++axis) {
                if (piece == kAbdomen && axis == 0) continue;
                EXPECT_GE(rooms[std::size_t(piece)][std::size_t(axis)], 0.0f) << piece_name(piece);
                EXPECT_LE(rooms[std::size_t(piece)][std::size_t(axis + 3)], 0.0f) << piece_name(piece);
            }
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(PostureTest, LibraryPosturesSurviveExtractionAndReapplying) {
    for (int code = kPostureLibraryFirst; code <= kPostureLibraryLast; ++code) {
        SCOPED_TRACE("posture " + std::to_string(code));
        ObjectRecord* posed = build_posed(code);
        ObjectRecord* copy = build_posed(kPostureReference);
        ASSERT_NE(posed, nullptr);
        ASSERT_NE(copy, nullptr);
        PostureFile saved;
        ASSERT_TRUE(posture_extract(*posed, saved));
        posture_apply(*copy, saved, Facing::Front);
        EXPECT_LT(largest_vertex_gap(*posed, *copy), 1e-4);
        EXPECT_EQ(figure_payload(*copy).joint_room, figure_payload(*posed).joint_room);
    }
}

TEST_F(PostureTest, TheReferencePoseExtractsAsZeros) {
    ObjectRecord* figure = build_posed(kPostureReference);
    ASSERT_NE(figure, nullptr);
    figure_move_by(*figure, Vec3{30, 0, -12}, true);  // a place is no posture
    PostureFile saved;
    ASSERT_TRUE(posture_extract(*figure, saved));
    for (const Vec3& a : saved.angles) {
        EXPECT_EQ(a.x, 0.0f);
        EXPECT_EQ(a.y, 0.0f);
        EXPECT_EQ(a.z, 0.0f);
    }
}

TEST_F(PostureTest, AQuarterTurnAboutZStillExtractsAndReapplies) {
    // cos(beta) is 0 here, the one case the first estimates cannot divide by.
    ObjectRecord* posed = build_posed(kPostureReference, RangeMode::Free);
    ObjectRecord* copy = build_posed(kPostureReference, RangeMode::Free);
    ASSERT_NE(posed, nullptr);
    figure_rotate_joint(*posed, kLeftArm, {0, 0, 90});
    figure_rotate_joint(*posed, kRightForearm, {0, 0, -90});
    PostureFile saved;
    ASSERT_TRUE(posture_extract(*posed, saved));
    posture_apply(*copy, saved, Facing::Front);
    EXPECT_LT(largest_vertex_gap(*posed, *copy), 1e-4);
    // A further turn about X at the quarter turn still gives finite angles.
    figure_rotate_joint(*posed, kRightForearm, {30, 0, 0});
    ASSERT_TRUE(posture_extract(*posed, saved));
    for (const Vec3& a : saved.angles) EXPECT_TRUE(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z));
}

TEST_F(PostureTest, FacingTurnsTheWholeFigureAboutTheVertical) {
    struct Case {
        Facing facing;
        Vec3 toes;  // the way the left foot points
    };
    const Case cases[] = {
        {Facing::Front, {0, 0, 1}}, {Facing::Left, {-1, 0, 0}}, {Facing::Right, {1, 0, 0}}, {Facing::Back, {0, 0, -1}}};
    for (const Case& c : cases) {
        for (int code : {kPostureReference, kPostureLibraryFirst}) {
            SCOPED_TRACE("facing " + std::to_string(int(c.facing)) + " posture " + std::to_string(code));
            ObjectRecord* figure = build_posed(code, RangeMode::Normal, c.facing);
            ASSERT_NE(figure, nullptr);
            Vec3 toes;
            vec3_sub(vertex(*figure, kLeftFoot, 2), vertex(*figure, kLeftFoot, 3), toes);
            toes.y = 0;
            ASSERT_TRUE(vec3_normalize(toes));
            EXPECT_NEAR(toes.x, c.toes.x, 1e-3);
            EXPECT_NEAR(toes.z, c.toes.z, 1e-3);
        }
    }
}

TEST_F(PostureTest, AMissingLibraryPostureFailsTheBuildAndLeavesNothing) {
    EXPECT_EQ(build_posed(kPostureLibraryLast + 1), nullptr);
    EXPECT_EQ(drawing.first, nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("perpost.dat"), std::string::npos);
}

TEST_F(PostureTest, APostureFileBringsItsRangeModeOnlyWhenFree) {
    ObjectRecord* source = build_posed(3, RangeMode::Free);
    ASSERT_NE(source, nullptr);
    PostureFile saved;
    ASSERT_TRUE(posture_extract(*source, saved));
    EXPECT_EQ(saved.range_mode, RangeMode::Free);
    ObjectRecord* custom = build_posed(kPostureReference, RangeMode::Custom);
    posture_apply(*custom, saved, Facing::Front);
    EXPECT_EQ(figure_range_mode(figure_payload(*custom)), RangeMode::Free);

    saved.range_mode = RangeMode::Normal;
    ObjectRecord* other = build_posed(kPostureReference, RangeMode::Custom);
    posture_apply(*other, saved, Facing::Front);
    EXPECT_EQ(figure_range_mode(figure_payload(*other)), RangeMode::Custom);
    // The file's room replaces the figure's, whatever the limits said.
    EXPECT_EQ(figure_payload(*other).joint_room, saved.joint_room);
}

PostureFile sample_posture() {
    PostureFile p;
    p.range_mode = RangeMode::Custom;
    for (int i = 0; i < kPieceCount; ++i) {
        p.angles[std::size_t(i)] = Vec3{float(i), -float(i) / 2, 180.0f - float(i)};
        for (int k = 0; k < 6; ++k) p.joint_room[std::size_t(i)][std::size_t(k)] = float(k < 3 ? i + k : -i - k);
    }
    return p;
}

TEST(PostureFile, EncodesToTheFixedLayoutAndReadsBack) {
    const PostureFile p = sample_posture();
    const std::vector<std::uint8_t> bytes = posture_file_encode(p);
    ASSERT_EQ(bytes.size(), kPostureFileSize);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 7), "POSTURE");
    float version = 0;
    std::memcpy(&version, &bytes[7], 4);
    EXPECT_EQ(version, 3.0f);
    EXPECT_EQ(bytes[11], 1);  // the range mode
    float room_value = 0;     // piece 45's neg_z, the last four bytes
    std::memcpy(&room_value, &bytes[kPostureFileSize - 4], 4);
    EXPECT_EQ(room_value, -45.0f - 5);
    for (std::size_t i = 567; i < 579; ++i) EXPECT_EQ(bytes[i], 0) << "the whole figure's entry is zeros";

    PostureFile back;
    std::string error;
    ASSERT_TRUE(posture_file_decode(bytes, back, error)) << error;
    EXPECT_EQ(back.range_mode, p.range_mode);
    EXPECT_EQ(back.joint_room, p.joint_room);
    for (int i = 0; i < kPieceCount; ++i)
        EXPECT_TRUE(vec3_equal(back.angles[std::size_t(i)], p.angles[std::size_t(i)]));
}

TEST(PostureFile, RefusesWhatIsNotAWholePostureFile) {
    const std::vector<std::uint8_t> good = posture_file_encode(sample_posture());
    auto with = [&](std::size_t offset, float value) {
        std::vector<std::uint8_t> b = good;
        std::memcpy(&b[offset], &value, 4);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    std::vector<std::uint8_t> wrong_mark = good;
    wrong_mark[0] = 'p';
    std::vector<std::uint8_t> bad_mode = good;
    bad_mode[11] = 3;
    const Case cases[] = {
        {"empty", {}, "not a posture file"},
        {"the mark alone", std::vector<std::uint8_t>(good.begin(), good.begin() + 7), "holds 7 bytes"},
        {"one byte short", std::vector<std::uint8_t>(good.begin(), good.end() - 1), "holds 1682 bytes"},
        {"one byte long",
         [&] {
             auto b = good;
             b.push_back(0);
             return b;
         }(),
         "holds 1684 bytes"},
        {"another mark", wrong_mark, "not a posture file"},
        {"another version", with(7, 2.0f), "version"},
        {"range mode 3", bad_mode, "range mode 3"},
        {"an angle that is not a number", with(15 + 12 * 5 + 4, std::nanf("")), "piece 5"},
        {"an angle beyond a turn", with(15, 1e9f), "piece 0"},
        {"an endless room", with(579 + 24 * 45, INFINITY), "joint room of piece 45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PostureFile out;
        out.range_mode = RangeMode::Free;
        std::string error;
        EXPECT_FALSE(posture_file_decode(c.bytes, out, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(out.range_mode, RangeMode::Free) << "a refused file changes nothing";
    }
}

TEST(PostureFile, WritesAtomicallyAndNamesTheFileWhenRefusing) {
    const auto dir = std::filesystem::temp_directory_path() / ("fg_posture_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "reach.pos";
    std::string message;
    ASSERT_TRUE(posture_file_write(path, sample_posture(), message)) << message;
    EXPECT_EQ(std::filesystem::file_size(path), kPostureFileSize);
    PostureFile back;
    ASSERT_TRUE(posture_file_read(path, back, message)) << message;
    EXPECT_EQ(back.joint_room, sample_posture().joint_room);

    std::filesystem::resize_file(path, 100);
    EXPECT_FALSE(posture_file_read(path, back, message));
    EXPECT_NE(message.find("reach.pos"), std::string::npos);
    EXPECT_NE(message.find("holds 100 bytes"), std::string::npos);
    EXPECT_FALSE(posture_file_read(dir / "missing.pos", back, message));
    EXPECT_NE(message.find("missing.pos"), std::string::npos);
    // A directory in the way of the name is refused, not written into.
    EXPECT_FALSE(posture_file_write(dir, sample_posture(), message));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fg
