/*
 * Tests building a figure from the data files: its number and names, the tables of body kinds and
 * pieces, the errors for bad files, and the geometry of the result. A build takes the next free
 * number, loads the meshes, reads the population scales and ends with one figure record followed
 * by 46 segments. When a step fails, the build returns null, reports one message and leaves the
 * drawing's records as they were. Numbering tests use bare figure records, while the loading tests
 * work on a private copy of the data directory that they can damage.
 */
#include <fstream>
#include <set>

#include "drawing/object_box.h"
#include "drawing/palette.h"
#include "figure/body_kind.h"
#include "figure/body_size.h"
#include "figure_fixture.h"

namespace fg::test {
namespace {

// A figure record without segments is enough for tests that depend only on which numbers are
// taken, and costs no file reading.
ObjectRecord* add_figure_record(Drawing& d, std::uint32_t number) {
    ObjectRecord* r = object_alloc(d, ObjectType::Figure);
    figure_set_number(*r, number);
    return r;
}

using FigureNumbers = FigureTest;

TEST_F(FigureNumbers, FirstFigureIsOneAndNamesItsPieces) {
    ObjectRecord* f = build();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->name, "FIGURANTO1");
    EXPECT_EQ(figure_number_of(*f), 1u);
    EXPECT_TRUE(object_is_hidden(*f));
    EXPECT_EQ(drawing.current_figure, f);
    EXPECT_EQ(count_of_type(drawing, ObjectType::Figure), 1u);
    EXPECT_EQ(count_of_type(drawing, ObjectType::Segment), 46u);
    EXPECT_EQ(figure_segment(drawing, 1, kChest), f->next);
    ASSERT_NE(figure_segment(drawing, 1, 45), nullptr);
    // A segment's name is its piece name followed by the figure's number, here RLITTC for piece 45
    // and figure 1.
    EXPECT_EQ(figure_segment(drawing, 1, 45)->name, "RLITTC1");
    EXPECT_EQ(figure_segment(drawing, 1, kHead)->color, palette_color(1));
    EXPECT_EQ(figure_segment(drawing, 1, kRightPalm)->color, palette_color(9));
    EXPECT_EQ(figure_segment(drawing, 1, kLeftPalm)->color, palette_color(9));
    // Phalanges 16 to 30 belong to the left hand and 31 to 45 to the right. Piece 30, the last on
    // the left, has to match the palms.
    EXPECT_EQ(figure_segment(drawing, 1, 30)->color, palette_color(9));
    EXPECT_EQ(figure_segment(drawing, 1, kChest)->color, palette_color(3));
}

TEST_F(FigureNumbers, NextNumberIsAboveTheLargest) {
    EXPECT_EQ(figure_next_number(drawing), 1);
    add_figure_record(drawing, 1);
    ObjectRecord* three = add_figure_record(drawing, 3);
    // The gap at 2 is not filled: the next number is the largest plus one.
    EXPECT_EQ(figure_next_number(drawing), 4);
    object_delete(drawing, three);
    // Deleting figure 3 leaves 1 as the largest, so the result comes from the records present and
    // not from a running counter.
    EXPECT_EQ(figure_next_number(drawing), 2);
}

TEST_F(FigureNumbers, LongNumbersKeepTheBareFigureNameButNameEverySegment) {
    struct Case {
        std::uint32_t existing;
        const char* figure_name;
        const char* last_segment;
    };
    // A figure's name takes at most two digits, so 99 gives FIGURANTO99 but 100 gives plain
    // FIGURANTO. Segment names carry the number in full, and only they tell such figures apart.
    const Case cases[] = {
        {98, "FIGURANTO99", "RLITTC99"}, {99, "FIGURANTO", "RLITTC100"}, {9998, "FIGURANTO", "RLITTC9999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existing);
        drawing_clear(drawing);
        // One record with the number below is enough, since the build takes the largest number
        // plus one: 98 makes it figure 99.
        add_figure_record(drawing, c.existing);
        ObjectRecord* f = build();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->name, c.figure_name);
        EXPECT_EQ(figure_segment(drawing, int(c.existing) + 1, 45)->name, c.last_segment);
        EXPECT_EQ(figure_segment(drawing, int(c.existing) + 1, kLeftLowerLeg)->name,
                  "LLOWLEG" + std::to_string(c.existing + 1));
    }
}

TEST_F(FigureNumbers, NoFigureAboveNineThousandNineHundredNinetyNine) {
    // 9999 is the last number allowed, so the next build would need 10000 and has to refuse before
    // adding any record.
    add_figure_record(drawing, 9999);
    EXPECT_EQ(build(), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], kMsgNoMoreFigures);
    EXPECT_EQ(count_of_type(drawing, ObjectType::Any), 1u);
}

TEST_F(FigureNumbers, PieceOfSegmentFindsThePieceAndMakesItsFigureCurrent) {
    ObjectRecord* one = add_figure_record(drawing, 1);
    ObjectRecord* seven = add_figure_record(drawing, 7);
    ObjectRecord* f257 = add_figure_record(drawing, 257);
    struct Case {
        const char* name;
        int piece;
        ObjectRecord* current;
    };
    // The letters select the piece and the digits the figure, each on its own. BOX1 gives 46, one
    // past the last piece, yet still makes figure 1 current. LARM12 is a valid piece 2, but no
    // figure 12 exists, so current_figure stays null.
    const Case cases[] = {
        {"LTHUMBB7", 17, seven}, {"CHEST1", 0, one}, {"RLITTC257", 45, f257},  // 257 is not figure 1
        {"HEAD7", 15, seven},    {"BOX1", 46, one},  {"LARM12", 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that a figure made current by the previous one cannot pass for
        // this result.
        drawing.current_figure = nullptr;
        EXPECT_EQ(piece_of_segment(drawing, c.name), c.piece);
        EXPECT_EQ(drawing.current_figure, c.current);
    }
}

TEST(BodyKinds, CodesFilesSexesAndStyles) {
    EXPECT_EQ(body_mesh_file(0), "usa_f.per");
    EXPECT_EQ(body_mesh_file(7), "usa_f3.per");
    // Kinds run from 0 to 9, so 10 is the first without a file and gives an empty name.
    EXPECT_EQ(body_mesh_file(10), "");
    EXPECT_FALSE(body_mesh_file_name("d", -1).has_value());
    // Indexed by the number of the style. The female codes are not a fixed offset from the male
    // ones: style 3 pairs 6 with 7, style 4 pairs 8 with 9.
    const int male[] = {3, 4, 5, 6, 8}, female[] = {0, 1, 2, 7, 9};
    for (int style = 0; style < 5; ++style) {
        EXPECT_EQ(body_kind_for(Sex::Male, BodyStyle(style)), male[style]);
        EXPECT_EQ(body_kind_for(Sex::Female, BodyStyle(style)), female[style]);
        EXPECT_TRUE(body_kind_is_male(male[style]));
        EXPECT_FALSE(body_kind_is_male(female[style]));
    }
    // A style number outside 0 to 4 comes back unchanged as the kind.
    EXPECT_EQ(body_kind_for(Sex::Male, BodyStyle(7)), 7);
    EXPECT_TRUE(body_kind_is_human(0) && body_kind_is_human(3) && !body_kind_is_human(8));
    // Indexed by kind. The mapping is not its own inverse: 7 goes to 3 and 3 goes to 0, while 6
    // and 8 stay as they are.
    const int other[] = {3, 4, 5, 0, 1, 2, 6, 3, 8, 3};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(body_kind_other_sex(k), other[k]) << k;
}

TEST(BodyPieces, NamesParentsAndMovingSets) {
    EXPECT_EQ(piece_of_name("RLITTC"), 45);
    EXPECT_EQ(piece_of_name("LTHUMBB"), 17);
    // A name must match in full. Anything else gives 46, the same not-a-piece value that
    // piece_of_segment returns.
    EXPECT_EQ(piece_of_name("CHES"), 46);
    EXPECT_EQ(piece_parent(kHead), kNeck);
    // The abdomen is the root of the tree, so its parent is the whole figure.
    EXPECT_EQ(piece_parent(kAbdomen), kWholeFigure);
    // Each finger is three pieces in a row. The first hangs on the palm (16, 34) and the others on
    // the piece before them (33 on 32).
    EXPECT_EQ(piece_parent(16), kLeftPalm);
    EXPECT_EQ(piece_parent(33), 32);
    EXPECT_EQ(piece_parent(34), kRightPalm);
    EXPECT_EQ(piece_moving_set(kAbdomen).size(), 10u);
    EXPECT_EQ(piece_moving_set(kLeftLeg).size(), 3u);
    // A moving set holds the piece and what hangs beyond it, so a finger's base moves three pieces
    // and its middle, 44, moves two.
    EXPECT_EQ(std::vector<int>(piece_moving_set(19).begin(), piece_moving_set(19).end()),
              (std::vector<int>{19, 20, 21}));
    EXPECT_EQ(std::vector<int>(piece_moving_set(44).begin(), piece_moving_set(44).end()), (std::vector<int>{44, 45}));
    EXPECT_EQ(piece_moving_set(kHead).size(), 1u);
}

// Gives each test its own data directory holding the population and limit files but no body mesh,
// which the test supplies or leaves out. It also lets files be damaged without touching the shared
// data.
class MeshLoading : public FigureTest {
protected:
    void SetUp() override {
        // Named after the running test, so tests running at the same time do not share a
        // directory.
        dir_ = std::filesystem::temp_directory_path() /
               ("fg_figure_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An aborted earlier run may have left files here, and copy_file fails when its target
        // exists.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        for (const char* f : {"usa2.dat", "limit.dat"}) std::filesystem::copy_file(data_dir() / f, dir_ / f);
        // The base constructor pointed the context at the shared data, so it is redirected before
        // a test builds anything.
        ctx.data_dir = dir_;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(MeshLoading, MissingOrDamagedBodyFileAddsNothing) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"missing", [](const std::filesystem::path&) {}},
        {"cut short",
         [](const std::filesystem::path& p) {
             std::filesystem::copy_file(data_dir() / "usa_m.per", p);
             std::filesystem::resize_file(p, std::filesystem::file_size(p) - 9);
         }},
        {"one byte too many",
         [](const std::filesystem::path& p) {
             std::filesystem::copy_file(data_dir() / "usa_m.per", p);
             // Append mode matters here: a plain output stream would empty the file instead of
             // making it one byte longer.
             std::ofstream(p, std::ios::binary | std::ios::app).put('\0');
         }},
    };
    // This record was there before the failed builds, so the count of one below means that they
    // neither added nor removed anything.
    add_figure_record(drawing, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        // Removes the previous case's copy, which would make copy_file fail and would spoil the
        // missing case.
        std::filesystem::remove(dir_ / "usa_m.per");
        c.make(dir_ / "usa_m.per");
        EXPECT_EQ(build(), nullptr);
        ASSERT_EQ(messages.size(), 1u);
        // rfind with position 0 tests for a prefix, so the message may go on after the fixed text.
        EXPECT_EQ(messages[0].rfind(kMsgNoHumanData, 0), 0u) << messages[0];
        EXPECT_EQ(count_of_type(drawing, ObjectType::Any), 1u);
    }
}

TEST_F(MeshLoading, MissingPopulationFileRemovesTheMeshesAgain) {
    std::filesystem::copy_file(data_dir() / "usa_m.per", dir_ / "usa_m.per");
    // With the mesh file in place the meshes load, and the build fails only at the population
    // scales. It then has to take out the segments it already added.
    std::filesystem::remove(dir_ / "usa2.dat");
    EXPECT_EQ(build(), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], kMsgNoScaleData);
    EXPECT_EQ(drawing.first, nullptr);
    EXPECT_EQ(drawing.current_figure, nullptr);
}

TEST_F(FigureTest, BuiltFigureIsConnectedBoxedAndDescribed) {
    ObjectRecord* f = build(Sex::Male, 1, 3, BodyType::Average);
    ASSERT_NE(f, nullptr);
    expect_joints_together(*f, "built");
    const FigurePayload& p = figure_payload(*f);
    EXPECT_EQ(p.body_kind, 3);
    EXPECT_EQ(p.percentile, 95.0f);
    EXPECT_EQ(p.sex, Sex::Male);
    EXPECT_GT(p.stature_cm, 170.0f);
    EXPECT_EQ(p.eye_a.x, vertex(*f, kHead, 2).x);
    // The abdomen turns about the midpoint of the hips.
    Vec3 hips;
    vec3_midpoint(figure_segment(drawing, 1, kLeftLeg)->ref_point, figure_segment(drawing, 1, kRightLeg)->ref_point,
                  hips);
    EXPECT_NEAR(vec3_distance(figure_segment(drawing, 1, kAbdomen)->ref_point, hips), 0.0, 1e-4);
    // The figure's box holds every vertex.
    FigureSegments s;
    ASSERT_TRUE(figure_segments(*f, s));
    for (ObjectRecord* seg : s)
        for (const Vec3& v : segment_mesh(*seg).vertices) {
            // box_origin is the low corner, while box_x and box_y are positions at the far ends of
            // the box's edges, not lengths.
            EXPECT_GE(v.y, f->box_origin.y);
            EXPECT_LE(v.y, f->box_y.y);
            EXPECT_LE(v.x, f->box_x.x);
        }
    // Built height matches the stature in inches within the mesh's own proportions.
    EXPECT_NEAR((f->box_y.y - f->box_origin.y) * 2.54, p.stature_cm, p.stature_cm * 0.08);
}

TEST_F(FigureTest, PlacingMovesTheWaistToThePointAndDropsAFloorLockedFigure) {
    const Vec3 point{10, 20, -5};
    ObjectRecord* f = figure_place(ctx, point, true);
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(vec3_distance(f->ref_point, point), 0.0, 1e-4);
    EXPECT_FLOAT_EQ(figure_payload(*f).figure_matrix.m[3][0], 10.0f);
    // The lock is switched on only for the second figure, so the same point gives both results:
    // waist at height 20 without it, lowest point at 0 with it.
    drawing.floor_lock = 1;
    ObjectRecord* g = figure_place(ctx, point, true);
    ASSERT_NE(g, nullptr);
    EXPECT_NEAR(g->box_origin.y, 0.0, 1e-4);
    EXPECT_EQ(g->name, "FIGURANTO2");
}

TEST_F(FigureTest, WholeFigureRotationTurnsAboutTheWaist) {
    ObjectRecord* f = build();
    ASSERT_NE(f, nullptr);
    const Vec3 waist = f->ref_point;
    const Vec3 eye = vertex(*f, kHead, 2);
    figure_rotate_whole(*f, 0, 90, 0);
    EXPECT_NEAR(vec3_distance(f->ref_point, waist), 0.0, 1e-4);
    const Vec3 turned = vertex(*f, kHead, 2);
    // A turn about the vertical axis through the waist keeps the eye's distance from the waist
    // and, as the next check shows, its height.
    EXPECT_NEAR(vec3_distance(turned, waist), vec3_distance(eye, waist), 1e-3);
    EXPECT_NEAR(turned.y, eye.y, 1e-4);
    // The head matrix followed, so the eye point through it is the turned eye.
    Vec3 through = figure_payload(*f).eye_a;
    point_transform(through, figure_payload(*f).head_matrix);
    EXPECT_NEAR(vec3_distance(through, turned), 0.0, 1e-3);
    expect_joints_together(*f, "turned");
}

// Messages name pieces as the menus do; no two pieces share a name.
TEST(PieceNames, EveryPieceHasItsOwnDisplayName) {
    std::set<std::string> names;
    for (int piece = 0; piece < kPieceCount; ++piece) {
        const std::string name = piece_display_name(piece);
        EXPECT_FALSE(name.empty()) << piece;
        // insert reports false in second when the name is already in the set, which is how a
        // repeated name is caught.
        EXPECT_TRUE(names.insert(name).second) << name;
    }
    EXPECT_EQ(piece_display_name(kRightArm), "Right Upper Arm");
    EXPECT_EQ(piece_display_name(kLeftLowerLeg), "Left Lower Leg");
    EXPECT_EQ(piece_display_name(kFirstLeftPhalanx), "Left Thumb (base)");
    EXPECT_EQ(piece_display_name(kPieceCount - 1), "Right Little Finger (tip)");
    // Values that are not a piece, such as the whole figure or -1, have an empty display name.
    EXPECT_TRUE(piece_display_name(kWholeFigure).empty());
    EXPECT_TRUE(piece_display_name(-1).empty());
}

}  // namespace
}  // namespace fg::test
