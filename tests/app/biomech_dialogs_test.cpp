// The biomechanics dialogs in the running shell: the joint force dialog's
// fields, words and picture for the human figures of both sexes, the
// segment properties, the gravity dialog's refusal of a non-number, and the
// refusal of other body styles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "biomech/joint_loads.h"
#include "biomech/joint_names.h"
#include "figure/joints.h"
#include "figure/pieces.h"
#include "figure_shell.h"
#include "platform/raster/raster_canvas.h"
#include "resources/dialogs/biomech_dialog_ids.h"
#include "resources/dialogs/body_dialog_ids.h"

namespace fg {
namespace {

using Biomech = test::FigureShell;

// The added 1e-6 settles ties and tiny negatives in one direction: 0.25 alone prints as "0.2" with
// one decimal, but 0.250001 prints as "0.3", and -0.0000003 prints as "0.0" instead of "-0.0". An
// expected text must go through here, or it can differ from the dialog in the last digit.
std::string shown(const char* pattern, double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, pattern, value + 1e-6);
    return buffer;
}

// Returns a script for the new-figure dialog. The ids are captured by value because the script
// runs later, when the dialog opens and this call has returned.
test::FigureShell::Script choose(int sex_button, int style_button = kIdStyleFirst) {
    return [=](HeadlessDialog& d) {
        d.click(sex_button);
        d.click(style_button);
        d.click(kIdOk);
    };
}

// The row a piece has in a list box filled in the given order. A piece missing from the order
// gives kMajorPieceCount, one past the last row, so callers must pass a piece that the order
// holds.
int list_index(const std::array<int, kMajorPieceCount>& order, int piece) {
    return int(std::find(order.begin(), order.end(), piece) - order.begin());
}

// Counts exact matches only; a pixel blended with its neighbour does not count.
int count_colour(const Bitmap& b, Rgb colour) { return int(std::count(b.pixels.begin(), b.pixels.end(), colour)); }

TEST_F(Biomech, JointForceDialogShowsTheLoadsOfBothHumanFigures) {
    for (int sex : {kIdMale, kIdFemale}) {
        SCOPED_TRACE(sex == kIdMale ? "male" : "female");
        ObjectRecord* figure = add_figure(choose(sex));
        ASSERT_NE(figure, nullptr);
        app.units.unit = DisplayUnit::Centimetres;  // SI display
        // The expected loads are computed directly with the default gravity, so the test checks
        // what the dialog selects and formats, not the mechanics. They must be filled in before
        // the command runs, because the script reads them by reference.
        JointLoadTable loads;
        ASSERT_EQ(compute_joint_loads(FIGURANTO_TEST_DATA_DIR, app.drawing, *figure, GravityVector{}, loads),
                  BiomechFailure::None);
        // The expectations in the script run only if the dialog opens. Without this flag a command
        // that opened nothing would pass.
        bool seen = false;
        script([&](HeadlessDialog& d) {
            seen = true;
            EXPECT_EQ(d.item_text(kIdLoadsJoint, 0), "Head");
            EXPECT_EQ(d.text(kIdLoadsForceUnit), "[N]");
            EXPECT_EQ(d.text(kIdLoadsMomentUnit), "[N-M]");
            EXPECT_TRUE(d.is_checked(kIdLoadsGlobal));
            // The field ids are consecutive, so First + 1 is the y force of the joint selected on
            // opening, the head.
            EXPECT_EQ(d.text(kIdLoadsFieldFirst + 1), shown("%-.1f", loads[kHead].force.y));
            // The pelvis: its numbers, and no words in either axes.
            const int painted = d.paint_count(kIdLoadsPicture);
            // The paint count was taken just before, so a rise shows that choosing a joint redraws
            // the picture.
            d.select_item(kIdLoadsJoint, list_index(kJointListOrder, kAbdomen));
            EXPECT_GT(d.paint_count(kIdLoadsPicture), painted);
            EXPECT_EQ(d.text(kIdLoadsForceMagnitude), shown("%-.1f", si_length(loads[kAbdomen].force)));
            for (int c = 0; c < kLoadComponentCount; ++c) EXPECT_EQ(d.text(kIdLoadsEffectFirst + c), "N/A");
            d.click(kIdLoadsLocal);
            for (int c = 0; c < kLoadComponentCount; ++c) EXPECT_EQ(d.text(kIdLoadsEffectFirst + c), "N/A");
            // Nothing holds the foot from below in this model: it hangs from
            // the ankle and pulls the joint apart.
            d.select_item(kIdLoadsJoint, list_index(kJointListOrder, kLeftFoot));
            EXPECT_EQ(d.text(kIdLoadsEffectFirst + 1), "Extend");
            EXPECT_EQ(d.text(kIdLoadsEffectFirst + 0), "None");
            // The words belong to the joint's own axes, so going back to the global axes must
            // replace "Extend" with "N/A" for the same joint.
            d.click(kIdLoadsGlobal);
            EXPECT_EQ(d.text(kIdLoadsEffectFirst + 1), "N/A");
            // The picture: the figure and its axes. The front view looks
            // along z, so the blue z axis is a point.
            auto* canvas = dynamic_cast<RasterCanvas*>(d.frame_canvas(kIdLoadsPicture));
            // A failed ASSERT leaves only this lambda, not the test, so the click on OK at its end
            // would be skipped.
            ASSERT_NE(canvas, nullptr);
            d.settle();
            EXPECT_GT(count_colour(canvas->bitmap(), rgb_pack(255, 0, 0)), 5);
            EXPECT_GT(count_colour(canvas->bitmap(), rgb_pack(0, 160, 0)), 5);
            const Bitmap& b = canvas->bitmap();
            // All pixels less the white ones. The limits are low on purpose: they prove that
            // something was drawn without fixing its exact shape.
            EXPECT_GT(int(b.pixels.size()) - count_colour(b, kRgbWhite), 500);
            d.click(kIdOk);
        });
        dispatch_command(app, Command::JointForceMoment);
        EXPECT_TRUE(seen);
        EXPECT_EQ(last_message(), "");
    }
}

TEST_F(Biomech, EnglishUnitsShowPoundsAndPoundInches) {
    ObjectRecord* figure = add_figure(ok());
    ASSERT_NE(figure, nullptr);
    RotateJointOptions quiet;
    quiet.quiet = true;
    // Turned by 90 degrees, the forearm lies level and its weight has a lever arm about the elbow.
    // The turn must come before the loads are computed, since they depend on the pose.
    figure_rotate_joint(*figure, kRightForearm, {-90, 0, 0}, quiet);
    app.units.unit = DisplayUnit::Inches;
    JointLoadTable loads;
    ASSERT_EQ(compute_joint_loads(FIGURANTO_TEST_DATA_DIR, app.drawing, *figure, GravityVector{}, loads),
              BiomechFailure::None);
    script([&](HeadlessDialog& d) {
        EXPECT_EQ(d.text(kIdLoadsForceUnit), "[lb]");
        d.select_item(kIdLoadsJoint, list_index(kJointListOrder, kRightForearm));
        // Newton metres to pound inches: dividing by 9.81 and multiplying by 2.2046 turns newtons
        // into pounds, and 100 / 2.54 turns metres into inches. A moment of 1 N-M comes to about
        // 8.85.
        EXPECT_EQ(d.text(kIdLoadsMomentMagnitude),
                  shown("%-.1f", si_length(loads[kRightForearm].moment) * 2.2046 / 9.81 / 2.54 * 100));
        d.click(kIdLoadsLocal);
        // The horizontal forearm's weight opens the elbow.
        EXPECT_EQ(d.text(kIdLoadsEffectFirst + 3), "Extension");
        d.click(kIdOk);
    });
    dispatch_command(app, Command::JointForceMoment);
}

TEST_F(Biomech, SegmentPropertiesOfTheCurrentFigure) {
    ObjectRecord* figure = add_figure(choose(kIdFemale));
    ASSERT_NE(figure, nullptr);
    app.units.unit = DisplayUnit::Centimetres;
    // The expected stature and mass are read from the figure's own payload, so the test does not
    // depend on the default body size.
    const FigurePayload& p = figure_payload(*figure);
    script([&](HeadlessDialog& d) {
        EXPECT_EQ(d.text(kIdPropsStature), shown("%-.1f", p.stature_cm));
        EXPECT_EQ(d.text(kIdPropsUnitFirst + 5), "(kg.cm2)");
        EXPECT_EQ(d.text(kIdPropsSegment), "Head");
        d.select_item(kIdPropsSegment, list_index(kSegmentListOrder, kLeftLeg));
        // De Leva's female thigh: 14.78 % of the body mass.
        EXPECT_EQ(d.text(kIdPropsMass), shown("%-.2f", 0.1478 * p.body_mass_kg));
        // Print has to come before OK, which ends the dialog. The document is looked at once the
        // command has returned.
        d.click(kIdPropsPrint);
        d.click(kIdOk);
    });
    dispatch_command(app, Command::InfoProperties);
    // Print put the window's picture on the default printer.
    ASSERT_EQ(headless.printing.documents.size(), 1u);
    EXPECT_EQ(headless.printing.documents[0].name, "ZERUV DIALOG BOX");
    EXPECT_EQ(headless.printing.documents[0].pages.size(), 1u);
}

TEST_F(Biomech, OtherStylesAreRefusedAndNoFigureDoesNothing) {
    // This runs while the drawing has no figure, so it must come before add_figure. No script is
    // queued, because neither call should open a dialog.
    dispatch_command(app, Command::JointForceMoment);
    EXPECT_EQ(last_message(), "");
    ASSERT_NE(add_figure(choose(kIdMale, kIdStyleFirst + 1)), nullptr);  // robot
    dispatch_command(app, Command::JointForceMoment);
    EXPECT_EQ(last_message(), "This feature is available only for a Figuranto with Human figure.");
}

TEST_F(Biomech, GravityDialogKeepsItselfOpenOnANonNumber) {
    script([](HeadlessDialog& d) {
        EXPECT_EQ(d.text(kIdGravityX + 1), "-9.810");
        // This value is typed before the refused OK and not again, so finding 1.5 at the end shows
        // that the refusal keeps the other fields.
        d.type_text(kIdGravityX, "1.5");
        d.type_text(kIdGravityX + 2, "down");
        d.click(kIdOk);
        EXPECT_FALSE(d.ended());
        d.type_text(kIdGravityX + 2, "-0.25");
        d.click(kIdOk);
        EXPECT_TRUE(d.ended());
    });
    // Counted as a difference, so earlier beeps do not matter: one refused OK must give exactly
    // one beep.
    const int beeps = headless.messages.beeps;
    dispatch_command(app, Command::SetGravity);
    EXPECT_EQ(headless.messages.beeps, beeps + 1);
    EXPECT_EQ(app.gravity.g.x, 1.5);
    // -9.81 has no exact binary form, so exact equality needs a y that is left alone or read back
    // from "-9.810" in double precision.
    EXPECT_EQ(app.gravity.g.y, -9.81);
    EXPECT_EQ(app.gravity.g.z, -0.25);

    // The second opening checks Cancel: the typed 0 is dropped and x stays at 1.5.
    script([](HeadlessDialog& d) {
        d.type_text(kIdGravityX, "0");
        d.click(kIdCancel);
    });
    dispatch_command(app, Command::SetGravity);
    EXPECT_EQ(app.gravity.g.x, 1.5);
}

}  // namespace
}  // namespace fg
