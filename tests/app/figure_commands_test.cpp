// The add-figure button, the body dialogs and Modify Body, driven through
// headless dialog scripts over the generated data files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "figure/pieces.h"
#include "drawing/object_box.h"
#include "resources/dialogs/body_dialog_ids.h"
#include "resources/dialogs/posture_dialog_ids.h"
#include "figure_shell.h"

namespace fg {
namespace {

using Script = HeadlessDialogHost::Script;
using FigureCommands = test::FigureShell;

TEST_F(FigureCommands, AddFigureButtonPlacesAFigureAndEnablesTheFigureCommands) {
    EXPECT_FALSE(menu_is_enabled(app.menu, Command::ChangeBody));
    EXPECT_FALSE(menu_is_enabled(app.menu, Command::SelectFiguranto));
    std::map<int, std::string> info;
    script(ok());
    script([&](HeadlessDialog& d) {
        for (int id = kIdInfoPopulation; id <= kIdInfoMass; ++id) info[id] = d.text(id);
        d.click(kIdOk);
    });
    script(ok());  // Body Postures
    palette_click(app, PaletteButton::AddFigure);
    click_head_view();
    EXPECT_EQ(captions, (std::vector<std::string>{"Body Selection", "Body Information", "Body Postures"}));
    EXPECT_EQ(info[kIdInfoPopulation], "U.S.A.");
    EXPECT_EQ(info[kIdInfoSex], "MALE");
    EXPECT_EQ(info[kIdInfoAge], "ADULT");
    EXPECT_NE(info[kIdInfoStature].find(" inches"), std::string::npos);
    EXPECT_NE(info[kIdInfoMass].find(" lb"), std::string::npos);

    EXPECT_EQ(count_of_type(app.drawing, ObjectType::Figure), 1u);
    EXPECT_EQ(count_of_type(app.drawing, ObjectType::Segment), 46u);
    EXPECT_EQ(current().percentile, 50.0f);
    EXPECT_TRUE(menu_is_enabled(app.menu, Command::ChangeBody));
    EXPECT_TRUE(menu_is_enabled(app.menu, Command::SelectFiguranto));
    EXPECT_TRUE(menu_is_enabled(app.menu, Command::MoveHead));
    EXPECT_FALSE(palette_is_pressed(app.palette, PaletteButton::AddFigure));
    EXPECT_EQ(app.tool.current, kToolNone);
    // The figure went below the point clicked in the head view, onto the floor.
    View& head = *views_head(app.views);
    const ScreenPoint centre{surface_width(*head.surface) / 2, surface_height(*head.surface) / 2};
    const Vec3 clicked = screen_to_world(head, centre, app.views.settings.work_depth);
    EXPECT_NEAR(app.drawing.current_figure->ref_point.x, clicked.x, 1e-3);
    EXPECT_NEAR(app.drawing.current_figure->box_origin.y, 0.0, 1e-4) << "standing on the floor";
    EXPECT_TRUE(app.drawing.modified);
}

TEST_F(FigureCommands, CancelEndsTheSequenceWithNothingAdded) {
    // Cancel in Body Selection, Body Information or Body Postures.
    for (int cancelled_at = 0; cancelled_at < 3; ++cancelled_at) {
        SCOPED_TRACE(cancelled_at);
        for (int i = 0; i < cancelled_at; ++i) script(ok());
        script([](HeadlessDialog& d) { d.click(kIdCancel); });
        palette_click(app, PaletteButton::AddFigure);
        click_head_view();
        EXPECT_EQ(app.drawing.first, nullptr);
        EXPECT_FALSE(palette_is_pressed(app.palette, PaletteButton::AddFigure));
        EXPECT_EQ(app.tool.current, kToolNone);
    }
}

TEST_F(FigureCommands, NasaDisablesTheExtremePercentiles) {
    script([](HeadlessDialog& d) {
        d.click(171);
        d.click(191);
        EXPECT_TRUE(d.is_checked(170));
        EXPECT_FALSE(d.is_checked(171));
        EXPECT_FALSE(d.is_enabled(167));
        EXPECT_FALSE(d.is_enabled(171));
        d.click(182);
        EXPECT_TRUE(d.is_enabled(167));
        EXPECT_TRUE(d.is_enabled(171));
        d.click(191);
        d.click(kIdOk);
    });
    script(ok());
    script(ok());  // Body Postures
    palette_click(app, PaletteButton::AddFigure);
    click_head_view();
    ASSERT_NE(app.drawing.current_figure, nullptr);
    EXPECT_EQ(current().percentile, 95.0f);
    EXPECT_EQ(current().population, 13);
}

TEST_F(FigureCommands, ChildOnlyForAUsaMaleAndItsAgeChoosesThePopulation) {
    std::string age_text;
    script([](HeadlessDialog& d) {
        EXPECT_TRUE(d.is_enabled(kIdChild));
        d.click(kIdChild);
        d.click(kIdFemale);
        EXPECT_FALSE(d.is_enabled(kIdChild));
        EXPECT_TRUE(d.is_checked(kIdAdult));
        d.click(kIdMale);
        d.click(183);
        EXPECT_FALSE(d.is_enabled(kIdChild));
        d.click(181);
        EXPECT_TRUE(d.is_enabled(kIdChild));
        d.click(kIdChild);
        d.click(kIdOk);
    });
    script([](HeadlessDialog& d) {
        EXPECT_EQ(d.text(kIdAge), "7");
        d.click(kIdAgeDown);
        d.click(kIdAgeDown);
        d.click(kIdOk);
    });
    script([&](HeadlessDialog& d) {
        age_text = d.text(kIdInfoAge);
        d.click(kIdOk);
    });
    script(ok());  // Body Postures
    palette_click(app, PaletteButton::AddFigure);
    click_head_view();
    EXPECT_EQ(captions, (std::vector<std::string>{"Body Selection", "Child Age", "Body Information", "Body Postures"}));
    EXPECT_EQ(age_text, "5 yrs Child");
    ASSERT_NE(app.drawing.current_figure, nullptr);
    EXPECT_EQ(current().population, 35);
}

// Enter in Child Age presses OK (the focus starts on the age, not on +).
TEST_F(FigureCommands, EnterInChildAgeTakesTheAgeShown) {
    script([](HeadlessDialog& d) {
        d.click(kIdChild);
        d.click(kIdOk);
    });
    script([](HeadlessDialog& d) {
        EXPECT_EQ(d.focus(), kIdAge);
        EXPECT_TRUE(d.press_enter());
    });
    script(ok());  // Body Information
    script(ok());  // Body Postures
    palette_click(app, PaletteButton::AddFigure);
    click_head_view();
    EXPECT_EQ(captions, (std::vector<std::string>{"Body Selection", "Child Age", "Body Information", "Body Postures"}));
    ASSERT_NE(app.drawing.current_figure, nullptr);
    EXPECT_EQ(current().population, 37) << "7 years, the age shown when Enter was pressed";
}

TEST_F(FigureCommands, FemaleStylesNeedTheirMeshFiles) {
    const auto dir = std::filesystem::temp_directory_path() / "fg_figure_commands_styles";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const auto& entry : std::filesystem::directory_iterator(FIGURANTO_TEST_DATA_DIR))
        if (entry.path().filename() != "usa_f3.per")
            std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
    app.figures.data_dir = dir;
    script([](HeadlessDialog& d) {
        d.click(kIdStyleSkeleton);
        d.click(kIdFemale);
        EXPECT_FALSE(d.is_enabled(kIdStyleSkeleton));
        EXPECT_FALSE(d.is_checked(kIdStyleSkeleton));
        EXPECT_TRUE(d.is_checked(kIdStyleFirst));
        EXPECT_TRUE(d.is_enabled(kIdStyleHumanoid));  // usa_f4.per is there
        d.click(kIdMale);
        EXPECT_TRUE(d.is_enabled(kIdStyleSkeleton));
        d.click(kIdFemale);
        d.click(kIdOk);
    });
    script(ok());
    script(ok());  // Body Postures
    palette_click(app, PaletteButton::AddFigure);
    click_head_view();
    ASSERT_NE(app.drawing.current_figure, nullptr);
    EXPECT_EQ(current().body_kind, 0);  // the female human
    std::filesystem::remove_all(dir);
}

TEST_F(FigureCommands, AnAssistiveDeviceComesWithItsFigureAtTheClickOnTheFloor) {
    script(ok());  // Body Selection: the U.S.A. man
    script(ok());  // Body Information
    script([](HeadlessDialog& d) {
        d.click(kIdDeviceFirst);      // wheelchair
        d.click(kIdFacingFirst + 2);  // front
        d.click(kIdOk);
    });
    palette_click(app, PaletteButton::AddFigure);
    click_head_view();
    EXPECT_EQ(count_of_type(app.drawing, ObjectType::Figure), 1u);
    EXPECT_EQ(count_of_type(app.drawing, ObjectType::Segment), 46u);
    EXPECT_GT(count_of_type(app.drawing, ObjectType::Solid), 10u);
    ASSERT_NE(app.drawing.current_figure, nullptr);
    EXPECT_EQ(current().sex, Sex::Male);
    EXPECT_FALSE(palette_is_pressed(app.palette, PaletteButton::AddFigure));
    EXPECT_EQ(app.tool.current, kToolNone);
    EXPECT_TRUE(menu_is_enabled(app.menu, Command::Ungroup));
    EXPECT_TRUE(app.drawing.modified);

    // Facing front: the figure's left hip on +X.
    FigureSegments seg;
    ASSERT_TRUE(figure_segments(*app.drawing.current_figure, seg));
    EXPECT_GT(segment_mesh(*seg[kLeftLeg]).vertices[0].x, segment_mesh(*seg[kRightLeg]).vertices[0].x);
    // The middle of the merged records across the head view at the point
    // clicked; all of them standing on the floor.
    Vec3 lo, hi;
    ASSERT_TRUE(records_bounds(app.drawing.first, lo, hi));
    EXPECT_NEAR(lo.y, 0.0, 1e-3);
    View& head = *views_head(app.views);
    const ScreenPoint centre{surface_width(*head.surface) / 2, surface_height(*head.surface) / 2};
    const Vec3 clicked = screen_to_world(head, centre, app.views.settings.work_depth);
    EXPECT_NEAR((lo.x + hi.x) / 2, clicked.x, 1e-2);
}

TEST_F(FigureCommands, ADeviceDrawingThatCannotBeReadIsReportedAndNothingIsAdded) {
    script(ok());
    script(ok());
    script([](HeadlessDialog& d) {
        d.click(kIdDeviceFirst + 3);  // cane
        d.click(kIdOk);
    });
    palette_click(app, PaletteButton::AddFigure);
    app.figures.data_dir = "/nonexistent";
    click_head_view();
    EXPECT_EQ(app.drawing.first, nullptr);
    EXPECT_NE(last_message().find("canem.___"), std::string::npos) << last_message();
    EXPECT_FALSE(palette_is_pressed(app.palette, PaletteButton::AddFigure));
    EXPECT_EQ(app.tool.current, kToolNone);
}

TEST_F(FigureCommands, HeavyLargeManFromTheDialogs) {
    add_figure([](HeadlessDialog& d) {
        d.click(170);
        d.click(kIdHeavy);
        d.click(kIdOk);
    });
    ASSERT_NE(app.drawing.current_figure, nullptr);
    EXPECT_EQ(current().percentile, 95.0f);
    EXPECT_EQ(current().body_type, BodyType::Heavy);
}

TEST_F(FigureCommands, CustomSymmetricalTypingSetsBothSides) {
    const int larm_y = kIdDimensionFirst + 3 * kLeftArm + 1;
    const int rarm_y = kIdDimensionFirst + 3 * kRightArm + 1;
    script([](HeadlessDialog& d) {
        d.click(kIdSizeManual);
        d.click(kIdOk);
    });
    script([&](HeadlessDialog& d) {
        EXPECT_TRUE(d.is_checked(kIdSymmetrical));
        EXPECT_EQ(d.text(kIdPieceLabel), "Head");
        d.click(kIdPieceButtonFirst + kLeftArm);
        EXPECT_EQ(d.text(kIdPieceLabel), "Upper Arm");
        d.type_text(kIdPieceY, "30");
        EXPECT_EQ(d.text(larm_y), " 30.0");
        EXPECT_EQ(d.text(rarm_y), " 30.0");
        d.click(kIdSymmetrical);
        EXPECT_EQ(d.text(kIdPieceLabel), "Upper Arm L.");
        d.type_text(kIdPieceY, "20");
        EXPECT_EQ(d.text(larm_y), " 20.0");
        EXPECT_EQ(d.text(rarm_y), " 30.0");
        d.click(kIdOk);
    });
    script(ok());
    script(ok());  // Body Postures
    palette_click(app, PaletteButton::AddFigure);
    click_head_view();
    EXPECT_EQ(captions, (std::vector<std::string>{"Body Selection", "Customize", "Body Information", "Body Postures"}));
    ASSERT_NE(app.drawing.current_figure, nullptr);
    EXPECT_EQ(figure_size_mode(current()), SizeMode::Custom);
    const float left = current().population_scale[kLeftArm].y * base_piece_dimensions(Sex::Male, kLeftArm).y;
    const float right = current().population_scale[kRightArm].y * base_piece_dimensions(Sex::Male, kRightArm).y;
    EXPECT_NEAR(left, 20 * 2.54, 1e-3);
    EXPECT_NEAR(right, 30 * 2.54, 1e-3);
}

TEST_F(FigureCommands, AutomaticSizeAsksHeightAndWeightOnly) {
    script([](HeadlessDialog& d) {
        d.click(kIdFemale);
        d.click(kIdSizeAutomatic);
        d.click(kIdOk);
    });
    script([](HeadlessDialog& d) {
        EXPECT_EQ(d.text(kIdHeight), "68.8");
        EXPECT_EQ(d.text(kIdWeight), "171.6");
        EXPECT_EQ(d.text(kIdHeightUnit), "(inches)");
        d.click(kIdOk);
    });
    script(ok());  // Body Postures
    palette_click(app, PaletteButton::AddFigure);
    click_head_view();
    EXPECT_EQ(captions, (std::vector<std::string>{"Body Selection", "Height & Weight", "Body Postures"}));
    ASSERT_NE(app.drawing.current_figure, nullptr);
    EXPECT_EQ(current().sex, Sex::Male);
    EXPECT_EQ(figure_size_mode(current()), SizeMode::Automatic);
    EXPECT_NEAR(current().stature_cm, 68.8 * 2.54, 1e-3);
}

TEST_F(FigureCommands, ModifyBodyChangesThePartsOfTheSelectedFigure) {
    dispatch_command(app, Command::ChangeBody);  // nothing selected: a beep, no dialog
    EXPECT_TRUE(captions.empty());
    ASSERT_NE(add_figure(ok()), nullptr);
    dispatch_command(app, Command::SelectAll);
    captions.clear();
    script([](HeadlessDialog& d) {
        EXPECT_TRUE(d.is_checked(kIdMale));
        EXPECT_TRUE(d.is_checked(169));
        EXPECT_TRUE(d.is_checked(kIdPartFirst));
        d.click(196);  // Upper Arm
        d.click(171);
        d.click(kIdOk);
    });
    dispatch_command(app, Command::ChangeBody);
    EXPECT_EQ(captions, (std::vector<std::string>{"Modify Body"}));
    EXPECT_EQ(count_of_type(app.drawing, ObjectType::Figure), 1u);
    EXPECT_EQ(current().percentile, 50.0f);
    EXPECT_GT(current().custom_scale[kLeftArm].y, 1.0f);
    EXPECT_GT(current().custom_scale[kRightArm].y, 1.0f);
    EXPECT_EQ(current().custom_scale[kHead].y, 1.0f);

    std::string percentile;
    script([&](HeadlessDialog& d) {
        percentile = d.text(kIdSizeInfoPercentile);
        d.click(kIdCancel);
    });
    dispatch_command(app, Command::InfoSize);
    EXPECT_EQ(percentile, "50.0 %");
}

}  // namespace
}  // namespace fg

namespace fg {
namespace {

std::vector<std::string> selected_names(const Drawing& d) {
    std::vector<std::string> out;
    for (const ObjectRecord* r = d.first; r; r = r->next)
        if (object_is_selected(*r)) out.push_back(r->name);
    return out;
}

TEST_F(FigureCommands, MoveCommandsSelectThePiecesAndStartTheRotateTool) {
    ASSERT_NE(add_figure(ok()), nullptr);
    struct Case {
        Command command;
        std::vector<std::string> selected;
        bool same, opposite;
        std::string status;  // the pieces as the menus name them
    };
    const Case cases[] = {
        {Command::MoveUpperArmLeft, {"LARM1"}, false, false, "Left Upper Arm of FIGURANTO1 selected."},
        {Command::MoveUpperArmsOpposite,
         {"RARM1", "LARM1"},
         false,
         true,
         "Left Upper Arm and Right Upper Arm of FIGURANTO1 selected."},
        {Command::MoveThighsSame,
         {"RLEG1", "LLEG1"},
         true,
         false,
         "Left Thigh and Right Thigh of FIGURANTO1 selected."},
        {Command::MoveHead, {"HEAD1"}, false, false, "Head of FIGURANTO1 selected."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(command_number(c.command));
        dispatch_command(app, c.command);
        std::vector<std::string> expected = c.selected;
        std::vector<std::string> got = selected_names(app.drawing);
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected);
        EXPECT_EQ(palette_is_pressed(app.palette, PaletteButton::LimbsSame), c.same);
        EXPECT_EQ(palette_is_pressed(app.palette, PaletteButton::LimbsOpposite), c.opposite);
        EXPECT_EQ(app.tool.rotate_opposite, c.opposite);
        EXPECT_EQ(app.tool.current, kToolTransform);
        EXPECT_TRUE(palette_is_pressed(app.palette, PaletteButton::Rotate));
        EXPECT_EQ(status_line_text(app.status, 0).rfind(c.status, 0), 0u) << status_line_text(app.status, 0);
    }
    // A new drawing does not keep the old one's pieces in the status line.
    app.drawing.modified = false;
    dispatch_command(app, Command::FileNew);
    EXPECT_EQ(status_line_text(app.status, 0), "");
}

}  // namespace
}  // namespace fg
