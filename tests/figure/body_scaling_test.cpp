/*
 * Checks how a figure gets its body size, from the population tables to the scaling of single
 * pieces. The tests share the fixture's drawing and its context ctx. The custom_from functions
 * fill ctx.custom_template, which can be read back as dimensions, and build() turns the current
 * selection into a figure, so a template and its size mode must be set before it. Later tests
 * scale the built figure, then measure its vertices and check that the joints still meet. Stored
 * factors are checked apart from the meshes, because a reset clears them and keeps the shape.
 */
#include <cmath>

#include "datafiles/population_data.h"
#include "figure/body_scaling.h"
#include "figure/body_size.h"
#include "figure_fixture.h"

namespace fg::test {
namespace {

// Vertices 0 and 1 of a piece serve as its two joints, so their distance is the length along the
// limb.
double piece_length(ObjectRecord& f, int piece) { return vec3_distance(vertex(f, piece, 0), vertex(f, piece, 1)); }

using BodyScaling = FigureTest;

TEST(BodySelectionTables, PercentilesAndFactors) {
    EXPECT_EQ(percentile_index_of(50), 2);
    // A percentile that is not in the table gives index 0, and an index past its end gives 0.0
    // below; neither is reported as an error.
    EXPECT_EQ(percentile_index_of(42), 0);
    EXPECT_EQ(percentile_index_of(97.5f), 4);
    EXPECT_EQ(percentile_of_index(1), 5.0f);
    EXPECT_EQ(percentile_of_index(5), 0.0f);
    EXPECT_EQ(population_file_name(Sex::Male, 12), "neurope2.dat");
    EXPECT_EQ(population_file_name(Sex::Female, 13), "nasa3.dat");
    EXPECT_EQ(population_file_name(Sex::Male, 37), "mch65_75.dat");
    // Population 37 has a file for males only, and the missing one is shown by an empty name.
    EXPECT_EQ(population_file_name(Sex::Female, 37), "");
    EXPECT_EQ(population_name(37), "U.S.A.");
    EXPECT_EQ(population_age_text(37), "7 yrs");
    EXPECT_EQ(body_type_factor(Sex::Male, BodyType::Heavy), 1.16f);
    EXPECT_EQ(body_type_factor(Sex::Female, BodyType::Thin), 0.86f);
    EXPECT_EQ(base_piece_dimensions(Sex::Female, kRightForearm).z, 8.89f);
    // Left and right differ by 0.01 in the base data, so one side can't stand in for the other.
    EXPECT_EQ(base_piece_dimensions(Sex::Female, kLeftForearm).z, 8.9f);
}

TEST_F(BodyScaling, HeavyAndThinWidenOnlyXZAndMass) {
    std::array<PopulationData, 5> file{};
    // The file is read separately to have the unscaled values at hand; the 3 passed below selects
    // file[3].
    ASSERT_TRUE(population_file_read(data_dir() / "usa2.dat", file).ok);
    for (BodyType body_type : {BodyType::Heavy, BodyType::Thin}) {
        SCOPED_TRACE(int(body_type));
        FigurePayload p;
        ASSERT_TRUE(
            figure_fill_description(ctx, p, Sex::Male, 1, 3, body_type, RangeMode::Normal, SizeMode::Population));
        const float k = body_type == BodyType::Heavy ? 1.16f : 0.85f;
        EXPECT_FLOAT_EQ(p.body_mass_kg, file[3].body_mass_kg * k);
        EXPECT_EQ(p.stature_cm, file[3].stature_cm);
        for (std::size_t i = 0; i < 16; ++i) {
            EXPECT_FLOAT_EQ(p.population_scale[i].x, file[3].scale[i].x * k);
            // Heights are compared exactly because the body type must not touch them, while x and
            // z carry the factor and may differ by rounding.
            EXPECT_EQ(p.population_scale[i].y, file[3].scale[i].y);
            EXPECT_FLOAT_EQ(p.population_scale[i].z, file[3].scale[i].z * k);
            EXPECT_EQ(p.custom_scale[i].x, 1.0f);
        }
        EXPECT_EQ(p.body_modes, 0);
    }
}

TEST_F(BodyScaling, AutomaticRuleAtTheReferenceManLeavesTheMeshes) {
    custom_from_height_weight(ctx, 174.8f, 78.0f, false);
    for (const Vec3& s : ctx.custom_template.population_scale) {
        EXPECT_NEAR(s.x, 1.0, 1e-6);
        EXPECT_NEAR(s.y, 1.0, 1e-6);
        EXPECT_NEAR(s.z, 1.0, 1e-6);
    }
    // Imperial input is the same man.
    custom_from_height_weight(ctx, 174.8f / 2.54f, 78.0f * 2.2046f, true);
    EXPECT_NEAR(ctx.custom_template.population_scale[kHead].y, 1.0, 1e-6);
    EXPECT_NEAR(ctx.custom_template.stature_cm, 174.8, 1e-4);

    ctx.selection.size_mode = SizeMode::Automatic;
    ObjectRecord* f = build();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(figure_size_mode(figure_payload(*f)), SizeMode::Automatic);
    // Every piece kept its file length.
    Drawing other;
    // A second context with its own drawing loads the plain meshes, so the built figure is
    // compared with lengths no scaling has touched.
    FigureContext raw(other, data_dir());
    ObjectRecord* mesh = figure_load_meshes(raw, 3, nullptr);
    ASSERT_NE(mesh, nullptr);
    for (int piece : {kLeftArm, kLeftLeg, kHead})
        EXPECT_NEAR(piece_length(*f, piece), piece_length(*mesh, piece), 1e-4) << piece;
}

TEST_F(BodyScaling, TypedDimensionsComeBackAsTheSameDimensions) {
    ASSERT_TRUE(custom_from_selection(ctx, ctx.selection));
    BodyDimensions dims = body_piece_dimensions(ctx.custom_template, true);
    // Each piece has three consecutive numbers, x, y and z, so this replaces the arm's length
    // alone.
    dims[3 * kLeftArm + 1] = 13.0f;
    custom_from_dimensions(ctx, dims, 170.0f, true);
    const BodyDimensions back = body_piece_dimensions(ctx.custom_template, true);
    for (std::size_t i = 0; i < back.size(); ++i) EXPECT_NEAR(back[i], dims[i], 1e-4) << i;
    EXPECT_NEAR(ctx.custom_template.body_mass_kg, 170.0 / 2.2046, 1e-3);
    // The stature is not kept from before but follows the typed lengths, so the new arm entry must
    // agree with what body_height_of adds up.
    EXPECT_NEAR(ctx.custom_template.stature_cm, body_height_of(dims) * 2.54, 1e-3);
}

TEST_F(BodyScaling, FactorsWithinAMillionthOfOneDoNothing) {
    ObjectRecord* f = build();
    ASSERT_NE(f, nullptr);
    const Vec3 before = vertex(*f, kLeftForearm, 1);
    EXPECT_FALSE(figure_scale_piece(*f, kLeftForearm, {1, 1, 1.0000005f}, ScaleMode::User));
    // The function for single pieces also refuses the whole figure, whatever the factors;
    // figure_scale_all_pieces does that job.
    EXPECT_FALSE(figure_scale_piece(*f, kWholeFigure, {2, 2, 2}, ScaleMode::User));
    EXPECT_NEAR(vec3_distance(vertex(*f, kLeftForearm, 1), before), 0.0, 1e-4);
    EXPECT_EQ(figure_payload(*f).custom_scale[kLeftForearm].z, 1.0f);
}

TEST_F(BodyScaling, UserScalingOfAnyPieceKeepsEveryJointTogether) {
    for (int piece = 0; piece < 16; ++piece) {
        SCOPED_TRACE(piece_name(piece));
        // Each piece starts from a fresh figure, so factors from the turn before can't add up.
        drawing_clear(drawing);
        ObjectRecord* f = build();
        ASSERT_NE(f, nullptr);
        // Away from the reference pose and place, so the piece's own axes matter.
        figure_rotate_whole(*f, 0, 40, 0);
        figure_move_by(*f, {30, 0, -12}, true);
        // Turned about Y only, so heights along a limb scale by the Y factor.
        const double rise = vertex(*f, piece, 1).y - vertex(*f, piece, 0).y;
        const Vec3 factors{1.1f, 1.3f, 0.9f};
        ASSERT_TRUE(figure_scale_piece(*f, piece, factors, ScaleMode::User));
        expect_joints_together(*f, "after scaling");
        EXPECT_FLOAT_EQ(figure_payload(*f).custom_scale[std::size_t(piece)].y, 1.3f);
        // Only pieces that run along a limb, and the neck, must grow in height by exactly the y
        // factor. The others are checked just for their joints and stored factor.
        const bool limb = piece == kNeck || (piece >= kLeftArm && piece <= kRightLowerLeg && piece != kAbdomen);
        if (limb) {
            EXPECT_NEAR(vertex(*f, piece, 1).y - vertex(*f, piece, 0).y, rise * 1.3, 1e-3);
        }
    }
}

TEST_F(BodyScaling, ScalingAPalmCarriesItsFingers) {
    ObjectRecord* f = build();
    ASSERT_NE(f, nullptr);
    const Vec3 wrist = vertex(*f, kRightPalm, 0);
    const double reach = vec3_distance(wrist, vertex(*f, 45, 0));
    // Any piece of the hand stands for all of it: the factor is stored under the palm, the wrist
    // stays in place, and piece 45 moves 1.5 times as far away.
    ASSERT_TRUE(figure_scale_piece(*f, 40, {1.5f, 1.5f, 1.5f}, ScaleMode::User));  // a ring phalanx scales the hand
    EXPECT_NEAR(vec3_distance(vertex(*f, kRightPalm, 0), wrist), 0.0, 1e-4);
    EXPECT_NEAR(vec3_distance(wrist, vertex(*f, 45, 0)), reach * 1.5, 1e-3);
    EXPECT_FLOAT_EQ(figure_payload(*f).custom_scale[kRightPalm].x, 1.5f);
    // The segment's record keeps its own reference point, which has to move along with the mesh.
    EXPECT_NEAR(vec3_distance(figure_segment(drawing, 1, 45)->ref_point, vertex(*f, 45, 0)), 0.0, 1e-4);
}

TEST_F(BodyScaling, ScalingTheWholeFigureKeepsItConnected) {
    ObjectRecord* f = build(Sex::Female, 2, 1, BodyType::Thin);
    ASSERT_NE(f, nullptr);
    figure_scale_all_pieces(*f, {1.2f, 1.2f, 1.2f});
    expect_joints_together(*f, "all pieces");
    for (const Vec3& c : figure_payload(*f).custom_scale) EXPECT_FLOAT_EQ(c.x, 1.2f);
}

TEST_F(BodyScaling, ResetShapeKeepsUserScalingAndPlace) {
    ObjectRecord* f = build();
    ASSERT_NE(f, nullptr);
    const double forearm = piece_length(*f, kLeftForearm);
    figure_move_by(*f, {5, 0, 7}, true);
    figure_rotate_whole(*f, 0, 0, 25);
    ASSERT_TRUE(figure_scale_piece(*f, kLeftForearm, {1.2f, 1.2f, 1.2f}, ScaleMode::User));
    const Vec3 place = f->ref_point;
    ASSERT_TRUE(figure_reset_shape(ctx, *f));
    // The reset keeps the scaled length in the mesh, yet the stored factor goes back to 1. The
    // scaled shape becomes the new starting point.
    EXPECT_NEAR(piece_length(*f, kLeftForearm), forearm * 1.2, 1e-3);
    EXPECT_NEAR(vec3_distance(f->ref_point, place), 0.0, 1e-4);
    EXPECT_FLOAT_EQ(figure_payload(*f).custom_scale[kLeftForearm].x, 1.0f);
    // Upright again: the head is straight above the waist.
    EXPECT_NEAR(vertex(*f, kNeck, 0).x, vertex(*f, kNeck, 1).x, 1e-3);
    expect_joints_together(*f, "reset");
}

}  // namespace
}  // namespace fg::test

namespace fg::test {
namespace {

// A figure read from a foreign drawing may lack joint vertices; the figure
// operations refuse it rather than read past its meshes.
TEST_F(BodyScaling, AFigureWithoutItsJointVerticesIsLeftAlone) {
    ObjectRecord* f = build();
    ASSERT_NE(f, nullptr);
    // Only the chest is cut short, yet scaling the abdomen is refused too: the check covers the
    // whole figure, because moving one piece also moves those joined to it.
    segment_mesh(*figure_segment(drawing, 1, kChest)).vertices.resize(2);
    FigureSegments s;
    EXPECT_FALSE(figure_segments(*f, s));
    EXPECT_FALSE(figure_scale_piece(*f, kAbdomen, {1.2f, 1.2f, 1.2f}, ScaleMode::User));
    EXPECT_FALSE(figure_reset_shape(ctx, *f));
}

}  // namespace
}  // namespace fg::test
