// External loads, the joint reports and the foot prediction in the running
// shell: a load added on the hand with the force tool (a non-number and a
// number no drawing can hold keep the dialog open), edited with Auto
// Balance and deleted; the summary's verdict and low-back line; the joint
// rotation dialog; Add Predict Feet Force with and without a figure; and a
// figure's loads going and coming back with it through Erase and Undo.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/load_commands.h"
#include "app/palette.h"
#include "app/status_line.h"
#include "biomech/balance.h"
#include "biomech/joint_angles.h"
#include "biomech/joint_names.h"
#include "biomech/load_entry.h"
#include "drawing/drawing_file.h"
#include "drawing/load_set.h"
#include "figure/joints.h"
#include "figure/pieces.h"
#include "figure_shell.h"
#include "platform/raster/raster_canvas.h"
#include "resources/dialogs/biomech_dialog_ids.h"
#include "resources/dialogs/body_dialog_ids.h"
#include "resources/menus/generic_menu.h"

namespace fg {
namespace {

struct Loads : test::FigureShell {
    ObjectRecord* man() {
        ObjectRecord* figure = add_figure([](HeadlessDialog& d) {
            d.click(kIdMale);
            d.click(kIdStyleFirst);
            d.click(kIdOk);
        });
        EXPECT_NE(figure, nullptr);
        app.units.unit = DisplayUnit::Centimetres;  // SI in the dialogs
        return figure;
    }
    BodyGeometry body_of(ObjectRecord& figure) {
        BodyGeometry body;
        EXPECT_EQ(body_geometry_read(figure, body), BiomechFailure::None);
        return body;
    }
    void press(ScreenPoint p) {
        WindowSurface& s = *views_head(app.views)->surface;
        surface_send_mouse(s, MouseEvent{MouseAction::Down, p, MouseButton::Left, kMouseLeftHeld, {}});
        surface_send_mouse(s, MouseEvent{MouseAction::Up, p, MouseButton::Left, 0, {}});
    }
    ScreenPoint pixel_of(const SiVector& p) { return world_to_screen(*views_head(app.views), si_to_inches(p)); }
    const LoadSetPayload* loads_of(const ObjectRecord& figure) {
        return figure_loads(app.drawing, figure_number_of(figure));
    }
};

TEST_F(Loads, AddingEditingAndDeletingALoadWithTheForceTools) {
    ObjectRecord* figure = man();
    const BodyGeometry body = body_of(*figure);
    palette_click(app, PaletteButton::AddForce);
    ASSERT_EQ(app.tool.current, kToolAddForce);
    EXPECT_TRUE(app.forces_shown) << "the force tools show the loads";

    // Off the body nothing happens.
    press({2, 2});
    EXPECT_EQ(loads_of(*figure), nullptr);

    const int beeps = headless.messages.beeps;
    script([&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Segmental External Force And Location");
        EXPECT_FALSE(d.is_enabled(kIdForceDelete));
        EXPECT_EQ(d.text(kIdForceUnit), "[N]");
        EXPECT_FALSE(d.text(kIdForceLocationX).empty());
        for (int a = 0; a < 3; ++a) d.type_text(kIdTorqueX + a, "0");
        d.type_text(kIdForceX, "0");
        d.type_text(kIdForceX + 1, "heavy");
        d.type_text(kIdForceX + 2, "0");
        d.click(kIdOk);
        EXPECT_FALSE(d.ended()) << "a word is not a force";
        d.type_text(kIdForceX + 1, "-99999999999");
        d.click(kIdOk);
        EXPECT_FALSE(d.ended()) << "no drawing could hold that force";
        d.type_text(kIdForceX + 1, "-98.1");
        d.click(kIdOk);
        EXPECT_TRUE(d.ended());
    });
    press(pixel_of(body.centre_of_mass[kRightPalm]));
    EXPECT_EQ(headless.messages.beeps, beeps + 2);
    const LoadSetPayload* loads = loads_of(*figure);
    ASSERT_NE(loads, nullptr);
    ASSERT_EQ(loads->entries.size(), 1u);
    const LoadEntry added = loads->entries[0];
    EXPECT_EQ(added.kind, LoadKind::User);
    EXPECT_NEAR(load_force_si(added).y, -98.1, 1e-3);
    EXPECT_TRUE(app.drawing.modified);
    // The point is on the surface facing the viewer, not behind the hand.
    Vec3 at = si_to_inches(load_world_location(added, body));
    Vec3 centre = si_to_inches(body.centre_of_mass[kRightPalm]);
    view_apply(*views_head(app.views), at);
    view_apply(*views_head(app.views), centre);
    EXPECT_GT(at.z, centre.z);

    // Editing: Auto Balance proposes the load that cancels the resultant
    // with this load taken out, and OK stores it in its place.
    palette_click(app, PaletteButton::EditForce);
    ASSERT_EQ(app.tool.current, kToolEditForce);
    script([&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Edit Force");
        EXPECT_TRUE(d.is_enabled(kIdForceDelete));
        EXPECT_EQ(d.text(kIdForceX + 1), "-98.100");
        d.click(kIdForceAutoBalance);
        d.click(kIdOk);
    });
    press(pixel_of(load_world_location(added, body)));
    ASSERT_EQ(loads_of(*figure)->entries.size(), 1u);
    Balance b;
    ASSERT_EQ(balance_compute(app.figures.data_dir, app.drawing, *figure, app.gravity, b), BiomechFailure::None);
    EXPECT_LT(si_length(b.resultant.force), 0.01);
    EXPECT_LT(si_length(b.resultant.moment), 0.05);

    // Delete takes the last load and the set with it.
    script([&](HeadlessDialog& d) { d.click(kIdForceDelete); });
    press(pixel_of(load_world_location(loads_of(*figure)->entries[0], body)));
    EXPECT_EQ(loads_of(*figure), nullptr);
    EXPECT_EQ(count_of_type(app.drawing, ObjectType::LoadSet), 0u);
}

TEST_F(Loads, SummaryShowsTheVerdictAndTheLowBackLine) {
    ObjectRecord* figure = man();
    const BodyGeometry body = body_of(*figure);
    JointLoadTable joints;
    ASSERT_EQ(compute_joint_loads(app.figures.data_dir, app.drawing, *figure, app.gravity, joints),
              BiomechFailure::None);
    // Nothing holds the body up yet: its weight is unbalanced.
    script([&](HeadlessDialog& d) {
        EXPECT_EQ(d.text(kIdSummaryVerdict), "Unbalanced");
        d.click(kIdCancel);
    });
    dispatch_command(app, Command::Summary);
    ASSERT_EQ(captions.size(), 4u);
    // With the floor's reactions under the feet it is balanced.
    dispatch_command(app, Command::PredictFeetForce);
    ASSERT_EQ(compute_joint_loads(app.figures.data_dir, app.drawing, *figure, app.gravity, joints),
              BiomechFailure::None);
    script([&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Summary of Joint Rotation, Force and Moment");
        EXPECT_EQ(d.text(kIdSummaryVerdict), "Balanced");
        // Row 9 is the back.
        char expected[32];
        std::snprintf(expected, sizeof expected, "%-.1f", si_length(joints[kChest].force) + 1e-6);
        EXPECT_EQ(d.text(kIdSummaryForceFirst + 8), expected);
        const std::string line = d.text(kIdSummaryLowBack);
        EXPECT_NE(line.find("L5/S1"), std::string::npos) << line;
        EXPECT_NE(line.find("below the NIOSH design limit of 3400 N"), std::string::npos) << line;
        d.click(kIdOk);
    });
    palette_click(app, PaletteButton::JointSummary);
    ASSERT_EQ(captions.size(), 5u);
    EXPECT_FALSE(palette_is_pressed(app.palette, PaletteButton::JointSummary));

    // 30 kg pulling on a hand held out unbalances it again.
    load_append(app.drawing, figure_number_of(*figure),
                load_entry_make(kRightPalm, LoadKind::User, body.centre_of_mass[kRightPalm] + SiVector{0, 0, 0.4}, body,
                                {0, -300, 0}, {}));
    script([&](HeadlessDialog& d) {
        EXPECT_EQ(d.text(kIdSummaryVerdict), "Unbalanced");
        d.click(kIdCancel);
    });
    dispatch_command(app, Command::Summary);
    EXPECT_EQ(captions.size(), 6u);
}

TEST_F(Loads, JointRotationShowsTheAnglesAndTheirWords) {
    ObjectRecord* figure = man();
    RotateJointOptions quiet;
    quiet.quiet = true;
    figure_rotate_joint(*figure, kRightForearm, {-30, 0, 0}, quiet);
    const BodyGeometry body = body_of(*figure);
    const JointRotation elbow = joint_rotation_angles(body, kRightForearm);
    script([&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Joint Rotation");
        EXPECT_EQ(d.items_count(kIdRotationJoint), 15);
        EXPECT_EQ(d.text(kIdRotationJoint), "Head");
        d.select_item(kIdRotationJoint, 6);  // R_Elbow
        EXPECT_EQ(d.text(kIdRotationJoint), "R_Elbow");
        EXPECT_EQ(d.text(kIdRotationAngleX), std::to_string(joint_angle_whole(elbow.x)));
        EXPECT_EQ(d.text(kIdRotationWordX), "Flexion");
        d.click(kIdOk);
    });
    dispatch_command(app, Command::JointRotation);
    EXPECT_EQ(captions.size(), 4u);
}

TEST_F(Loads, PredictFeetForceNeedsAFigureAndSaysWhenItIsDone) {
    dispatch_command(app, Command::PredictFeetForce);
    EXPECT_EQ(status_line_text(app.status, 0), "First select FG to predict feet force.");
    ObjectRecord* figure = man();
    palette_click(app, PaletteButton::PredictFeetForce);
    EXPECT_EQ(status_line_text(app.status, 0), "Reaction force at feet predicted.");
    const LoadSetPayload* loads = loads_of(*figure);
    ASSERT_NE(loads, nullptr);
    ASSERT_EQ(loads->entries.size(), 2u);
    EXPECT_EQ(loads->entries[0].kind, LoadKind::FootReaction);
    EXPECT_EQ(loads->entries[0].piece, kLeftFoot);
    EXPECT_EQ(loads->entries[1].piece, kRightFoot);
    dispatch_command(app, Command::PredictFeetForce);
    EXPECT_EQ(loads_of(*figure)->entries.size(), 2u) << "a second prediction replaces the first";
}

TEST_F(Loads, AFiguresLoadsGoAndComeBackWithIt) {
    ObjectRecord* figure = man();
    dispatch_command(app, Command::PredictFeetForce);
    ASSERT_NE(loads_of(*figure), nullptr);
    figure->flags |= kFlagSelected;
    dispatch_command(app, Command::Erase);
    EXPECT_EQ(count_of_type(app.drawing, ObjectType::Figure), 0u);
    EXPECT_EQ(count_of_type(app.drawing, ObjectType::LoadSet), 0u) << "no load set is left without its figure";
    dispatch_command(app, Command::Undo);
    ASSERT_EQ(count_of_type(app.drawing, ObjectType::Figure), 1u);
    EXPECT_NE(loads_of(*figure), nullptr);
}

TEST_F(Loads, UndoingAFigureLeavesNoLoadSetBehind) {
    ObjectRecord* first = man();
    first->flags |= kFlagSelected;
    dispatch_command(app, Command::Copy);
    first->flags &= std::uint8_t(~kFlagSelected);
    dispatch_command(app, Command::Paste);
    ASSERT_EQ(app.tool.current, kToolPaste);
    const View& head = *views_head(app.views);
    press({head.centre_px.x + 150, head.centre_px.y});
    ASSERT_EQ(count_of_type(app.drawing, ObjectType::Figure), 2u);
    ObjectRecord* pasted = figure_by_number(app.drawing, 2);
    ASSERT_NE(pasted, nullptr);
    // Loads put on the pasted figure are no step of the history.
    const BodyGeometry body = body_of(*pasted);
    load_append(app.drawing, 2,
                load_entry_make(kRightPalm, LoadKind::User, body.centre_of_mass[kRightPalm], body, {0, -10, 0}, {}));
    dispatch_command(app, Command::Undo);
    EXPECT_EQ(count_of_type(app.drawing, ObjectType::Figure), 1u);
    EXPECT_EQ(count_of_type(app.drawing, ObjectType::LoadSet), 0u) << "no set is left without its figure";
    // The drawing can still be saved and read back.
    DrawingFileContents back;
    std::string error;
    EXPECT_TRUE(drawing_file_decode(drawing_file_encode(app.drawing, {}, DrawingWriteMode::Save), back, error))
        << error;
}

// Red pixels of the load arrows a paint of the head view adds.
int arrow_pixels(AppContext& app) {
    const View& head = *views_head(app.views);
    RasterCanvas canvas(head.canvas.right - head.canvas.left, head.canvas.bottom - head.canvas.top);
    loads_paint(app, head, canvas);
    const Bitmap b = canvas.bitmap();
    return int(std::count(b.pixels.begin(), b.pixels.end(), rgb_pack(255, 0, 0)));
}

TEST_F(Loads, ShowTogglesTheLoadsAndItsCheckMark) {
    man();
    dispatch_command(app, Command::PredictFeetForce);
    EXPECT_EQ(arrow_pixels(app), 0) << "Show is off";
    EXPECT_FALSE(app.forces_shown);
    dispatch_command(app, Command::ShowLoads);
    EXPECT_TRUE(app.forces_shown);
    EXPECT_TRUE(menu_is_checked(app.menu, Command::ShowLoads));
    EXPECT_GT(arrow_pixels(app), 50) << "two arrows and the centre of gravity";
    dispatch_command(app, Command::ShowLoads);
    EXPECT_FALSE(app.forces_shown);
    EXPECT_FALSE(menu_is_checked(app.menu, Command::ShowLoads));
}

}  // namespace
}  // namespace fg
