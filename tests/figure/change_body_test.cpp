/*
 * Tests changing the body size, type or sex of the selected figure. Naming single pieces rescales
 * them in place and leaves the rest of the figure's record alone, while a whole-figure request or
 * a change of sex yields a figure with a new body. The tests select a figure first, since the
 * request itself names none, and after a rebuild they take the result from the drawing's
 * current_figure. A rebuild has to keep pose, place and lowest point, and a failed one must leave
 * the old figure in the list.
 */
#include "figure/change_body.h"

#include <algorithm>

#include "figure/body_size.h"
#include "figure_fixture.h"

namespace fg::test {
namespace {

using ChangeBody = FigureTest;

// The figure record and its segments follow one another in the drawing's list, so walking next
// from the figure marks all of them. The last step moves r past the figure, possibly to null, but
// the loop ends before it is read.
void select_figure(ObjectRecord& figure) {
    ObjectRecord* r = &figure;
    for (int i = 0; i < kRecordsPerFigure; ++i, r = r->next) r->flags |= kFlagSelected;
}

TEST_F(ChangeBody, UpperArmScalesBothArmsAboutTheirShouldersAndKeepsThePercentile) {
    ObjectRecord* f = build(Sex::Male, 1, 0, BodyType::Average);  // 2.5 %
    ASSERT_NE(f, nullptr);
    select_figure(*f);
    const Vec3 left_shoulder = vertex(*f, kLeftArm, 0);
    const Vec3 right_shoulder = vertex(*f, kRightArm, 0);
    // The arm's length is measured as the drop from its joint (vertex 0) to the elbow (vertex 1).
    const double left = vertex(*f, kLeftArm, 0).y - vertex(*f, kLeftArm, 1).y;
    // The thigh stands for the pieces that are not named in the request and so must keep their
    // population scale.
    const float thigh_y = figure_payload(*f).population_scale[kLeftLeg].y;

    std::array<Vec3, kMajorPieceCount> expected;
    // These factors are relative to the figure's present size, so they have to be computed before
    // the change. Afterwards the arms already have the new size and the same call would no longer
    // give the ratio to the old length.
    ASSERT_TRUE(relative_population_factors(ctx, Sex::Male, 1, 4, BodyType::Heavy, figure_payload(*f), expected));
    ASSERT_TRUE(figure_change_body(ctx, {Sex::Male, 1, 4, BodyType::Heavy, kLeftArm, kRightArm}));
    EXPECT_NEAR(vec3_distance(vertex(*f, kLeftArm, 0), left_shoulder), 0.0, 1e-4);
    EXPECT_NEAR(vec3_distance(vertex(*f, kRightArm, 0), right_shoulder), 0.0, 1e-4);
    EXPECT_NEAR(vertex(*f, kLeftArm, 0).y - vertex(*f, kLeftArm, 1).y, left * expected[kLeftArm].y, 1e-3);
    expect_joints_together(*f, "arms changed");
    const FigurePayload& p = figure_payload(*f);
    // Two arms do not make a new body: the figure still counts as 2.5 % and Average, and the arms'
    // new size is recorded in custom_scale instead.
    EXPECT_EQ(p.percentile, 2.5f);
    EXPECT_EQ(p.body_type, BodyType::Average);
    EXPECT_EQ(p.population_scale[kLeftLeg].y, thigh_y);
    EXPECT_FLOAT_EQ(p.custom_scale[kRightArm].y, expected[kRightArm].y);
    // The arms now have the 97.5 % heavy size: asking again changes nothing.
    EXPECT_FALSE(figure_change_body(ctx, {Sex::Male, 1, 4, BodyType::Heavy, kLeftArm, kRightArm}));
}

TEST_F(ChangeBody, WholeBodyRebuildsInTheSamePoseAndPlace) {
    ObjectRecord* other = build(Sex::Female, 1, 2, BodyType::Average);
    ObjectRecord* f = build(Sex::Male, 1, 2, BodyType::Average);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(f, nullptr);
    // Turned and moved away from the spot where it was built, so a rebuild that simply left the
    // new figure there would fail below.
    figure_rotate_whole(*f, 0, 90, 0);
    figure_move_by(*f, {40, 0, 3}, true);
    select_figure(*f);
    // Place, matrix and stature are copied now because f must not be used once the rebuild has
    // replaced the figure.
    const Vec3 place = f->ref_point;
    const Matrix4 placed = figure_payload(*f).figure_matrix;
    const float stature = figure_payload(*f).stature_cm;
    // A value that differs from a fresh figure's would show whether the overlays are carried
    // across.
    figure_payload(*f).overlays = 0x12;

    ASSERT_TRUE(figure_change_body(ctx, {Sex::Male, 3, 4, BodyType::Heavy, kWholeFigure, -1}));
    ObjectRecord* g = drawing.current_figure;
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(count_of_type(drawing, ObjectType::Figure), 2u);
    // Two figures of 46 segments each, so nothing of the replaced body is left behind.
    EXPECT_EQ(count_of_type(drawing, ObjectType::Segment), 92u);
    EXPECT_EQ(g->name, "FIGURANTO2");  // one above the figures that remain
    // The new segments directly follow their figure record, starting with the chest, which
    // select_figure and similar walks depend on.
    EXPECT_EQ(figure_segment(drawing, 2, kChest), g->next);
    EXPECT_TRUE(object_is_selected(*g));
    const FigurePayload& p = figure_payload(*g);
    EXPECT_EQ(p.population, 3);
    EXPECT_EQ(p.percentile, 97.5f);
    EXPECT_NE(p.stature_cm, stature);
    EXPECT_EQ(p.overlays, 0x12);
    // The same turn and the same place across the floor; only the height
    // may differ, so the new legs reach down as far as the old ones did.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (r != 3 || c != 1) {
                // Row 3 holds the translation, so the entry left out, m[3][1], is the height.
                EXPECT_NEAR(p.figure_matrix.m[r][c], placed.m[r][c], 1e-5);
            }
    // Still facing the same way at the same waist: its eyes lie off to the side.
    EXPECT_NEAR(g->ref_point.x, place.x, 0.5);
    EXPECT_NEAR(g->ref_point.z, place.z, 0.5);
    // Vertex 2 of the head is the eye point. The 90 degree turn puts it more than one unit from
    // the waist along x.
    EXPECT_GT(vertex(*g, kHead, 2).x, place.x + 1.0);
    expect_joints_together(*g, "rebuilt");
}

float lowest_height(ObjectRecord& figure) {
    FigureSegments s;
    EXPECT_TRUE(figure_segments(figure, s));
    // Starts far above any vertex so that the first one read replaces it.
    float lowest = 1e30f;
    for (ObjectRecord* seg : s)
        for (const Vec3& v : segment_mesh(*seg).vertices) lowest = std::min(lowest, v.y);
    return lowest;
}

// A figure standing on the floor stands on it after any change of body, and
// one lifted off it keeps the height of its lowest point, whatever the new
// legs' length and whether the floor lock is on.
TEST_F(ChangeBody, WholeBodyKeepsTheLowestPointWhereItWas) {
    struct Case {
        const char* what;
        Sex sex;
        // As the labels below show, size indexes 0 to 4 stand for 2.5, 5, 50, 95 and 97.5 %.
        int population, size_index;
        Sex new_sex;
        int new_population, new_size_index;
    };
    constexpr Sex M = Sex::Male, F = Sex::Female;
    const Case cases[] = {
        {"Japanese 5 % woman to U.S.A. 95 % man", F, 10, 1, M, 1, 3},
        {"U.S.A. 50 % man to 95 % man", M, 1, 2, M, 1, 3},
        {"U.S.A. 97.5 % man to Japanese 2.5 % woman", M, 1, 4, F, 10, 0},
        {"Indian 50 % woman to North Europe 97.5 % woman", F, 8, 2, F, 12, 4},
        {"NASA 50 % man to South China 5 % man", M, 13, 2, M, 11, 1},
    };
    // Two heights, two lock settings and five body changes make 20 runs. The lock is crossed with
    // the lifted height because it must not pull a raised figure down to the floor during the
    // change.
    for (const float height : {0.0f, 12.5f})
        for (const std::uint8_t floor_lock : {std::uint8_t(0), std::uint8_t(1)})
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message()
                             << c.what << ", standing at " << height << ", floor lock " << int(floor_lock));
                drawing_clear(drawing);
                // Set before the build so that the same setting holds for both the first build and
                // the rebuild.
                drawing.floor_lock = floor_lock;
                ObjectRecord* f = build(c.sex, c.population, c.size_index, BodyType::Average);
                ASSERT_NE(f, nullptr);
                figure_rotate_whole(*f, 0, 30, 0);
                // Moves by the difference, so it works wherever the build left the feet: with a
                // lowest point at 2 and a wanted height of 12.5 the figure rises by 10.5. It comes
                // after the turn, so the measured point is the final one.
                figure_move_by(*f, {15, height - lowest_height(*f), -4}, true);
                select_figure(*f);
                ASSERT_TRUE(figure_change_body(
                    ctx, {c.new_sex, c.new_population, c.new_size_index, BodyType::Average, kWholeFigure, -1}));
                ObjectRecord* g = drawing.current_figure;
                ASSERT_NE(g, nullptr);
                EXPECT_EQ(figure_payload(*g).population, c.new_population);
                EXPECT_NEAR(lowest_height(*g), height, 1e-3);
                // The box is stored apart from the vertices, so it could be left at the old height
                // even when the meshes are right.
                EXPECT_NEAR(g->box_origin.y, height, 1e-3);
                expect_joints_together(*g, "rebuilt");
            }
}

TEST_F(ChangeBody, SexChangeKeepsTheSkeletonOnlyForMen) {
    struct Case {
        Sex sex;
        BodyStyle style;
        Sex new_sex;
        int kind_after;
    };
    // The male skeleton is kind 6 and stays 6 when the sex becomes female. The female skeleton and
    // humanoid, kinds 7 and 9, both turn into 3, the human male, and human 3 becomes human 0. This
    // agrees with the table for body_kind_other_sex.
    const Case cases[] = {{Sex::Male, BodyStyle::Skeleton, Sex::Female, 6},
                          {Sex::Female, BodyStyle::Skeleton, Sex::Male, 3},
                          {Sex::Male, BodyStyle::Human, Sex::Female, 0},
                          {Sex::Female, BodyStyle::Humanoid, Sex::Male, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind_after);
        drawing_clear(drawing);
        ObjectRecord* f = build(c.sex, 1, 2, BodyType::Average, c.style);
        ASSERT_NE(f, nullptr);
        select_figure(*f);
        // Only the head is named, yet the sex and body kind of the whole figure are expected to
        // change.
        ASSERT_TRUE(figure_change_body(ctx, {c.new_sex, 1, 2, BodyType::Average, kHead, -1}));
        ASSERT_NE(drawing.current_figure, nullptr);
        EXPECT_EQ(figure_payload(*drawing.current_figure).body_kind, c.kind_after);
        EXPECT_EQ(figure_payload(*drawing.current_figure).sex, c.new_sex);
        EXPECT_EQ(count_of_type(drawing, ObjectType::Figure), 1u);
        EXPECT_EQ(drawing.current_figure->name, "FIGURANTO1");
    }
}

TEST_F(ChangeBody, AFailedRebuildLeavesTheOldFigure) {
    ObjectRecord* f = build();
    ASSERT_NE(f, nullptr);
    select_figure(*f);
    const Vec3 eye = vertex(*f, kHead, 2);
    // No such population: the data cannot be read.
    EXPECT_FALSE(figure_change_body(ctx, {Sex::Male, 20, 2, BodyType::Average, kWholeFigure, -1}));
    EXPECT_EQ(messages.size(), 1u);
    // The same record is still first in the list and the count is one figure plus 46 segments, 47
    // in all. A partly built replacement would have raised it.
    EXPECT_EQ(drawing.first, f);
    EXPECT_EQ(count_of_type(drawing, ObjectType::Any), 47u);
    EXPECT_EQ(drawing.current_figure, f);
    EXPECT_NEAR(vec3_distance(vertex(*f, kHead, 2), eye), 0.0, 1e-4);
}

}  // namespace
}  // namespace fg::test
