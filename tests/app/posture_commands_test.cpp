// The posture, hand, range and style commands of the People menu in the
// headless shell: Pose > Whole with its paging dialogs, Save Posture, hand
// postures, finger moves, the range-of-motion grids and their buttons, and
// Body Style.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/hand_commands.h"
#include "figure/hand_posture.h"
#include "figure/pieces.h"
#include "figure/posture.h"
#include "figure/posture_file.h"
#include "figure_shell.h"
#include "resources/dialogs/file_open_ids.h"
#include "resources/dialogs/posture_dialog_ids.h"
#include "view/figure_fields.h"

namespace fg {
namespace {

class PostureCommands : public test::FigureShell {
protected:
    ObjectRecord* placed() {
        ObjectRecord* figure = add_figure(ok());
        EXPECT_NE(figure, nullptr);
        if (figure) figure->flags |= kFlagSelected;
        captions.clear();
        return figure;
    }
    Vec3 joint(ObjectRecord& figure, int piece) {
        FigureSegments s{};
        EXPECT_TRUE(figure_segments(figure, s));
        return segment_mesh(*s[std::size_t(piece)]).vertices.front();
    }
};

TEST_F(PostureCommands, ANewFigureStandsInTheNaturalStand) {
    ObjectRecord* figure = placed();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(app.figures.selection.posture, kPostureLibraryFirst);
    // The elbows are slightly bent: the wrist is in front of the shoulder's plane.
    EXPECT_GT(joint(*figure, kLeftPalm).z, joint(*figure, kLeftArm).z + 0.5f);
}

TEST_F(PostureCommands, PoseWholePagesToTheLiftingPosturesAndTurnsTheFigure) {
    ObjectRecord* figure = placed();
    ASSERT_NE(figure, nullptr);
    const Vec3 place = figure->ref_point;
    script([](HeadlessDialog& d) {
        EXPECT_TRUE(d.is_checked(kIdPostureFirst));  // the current posture, 1
        EXPECT_TRUE(d.is_checked(kIdFacingFirst + int(Facing::Front)));
        d.click(kIdFacingFirst + int(Facing::Left));
        d.click(kIdPostureMore);
    });
    script([](HeadlessDialog& d) {
        d.click(kIdLiftFirst + 5);  // LIFT6: posture 14, the full squat
        d.click(kIdLiftPrevious);
    });
    script([](HeadlessDialog& d) {
        for (int id = kIdPostureFirst; id < kIdPostureFirst + 8; ++id) EXPECT_FALSE(d.is_checked(id));
        d.click(kIdPostureMore);
    });
    script([](HeadlessDialog& d) {
        EXPECT_TRUE(d.is_checked(kIdLiftFirst + 5));
        d.click(kIdOk);
    });
    dispatch_command(app, Command::PoseWhole);
    EXPECT_EQ(captions, (std::vector<std::string>{"Body Postures", "Body Postures", "Body Postures", "Body Postures"}));
    EXPECT_EQ(app.figures.selection.posture, 14);
    EXPECT_EQ(app.figures.selection.facing, Facing::Left);
    // Squatting: the knees come up towards the hips; facing left, the toes point along -X.
    EXPECT_LT(joint(*figure, kLeftLeg).y - joint(*figure, kLeftLowerLeg).y, 10.0f);
    FigureSegments s{};
    ASSERT_TRUE(figure_segments(*figure, s));
    const auto& foot = segment_mesh(*s[kLeftFoot]).vertices;
    EXPECT_LT(foot[2].x - foot[3].x, -5.0f);
    EXPECT_NEAR(figure->ref_point.x, place.x, 1e-3) << "it is posed where it stood";
    EXPECT_TRUE(app.drawing.modified);
}

TEST_F(PostureCommands, CancelInPoseWholeChangesNothing) {
    ObjectRecord* figure = placed();
    ASSERT_NE(figure, nullptr);
    const Vec3 hand = joint(*figure, kRightPalm);
    script([](HeadlessDialog& d) {
        d.click(kIdPostureFirst + 3);
        d.click(kIdCancel);
    });
    dispatch_command(app, Command::PoseWhole);
    EXPECT_TRUE(vec3_equal(joint(*figure, kRightPalm), hand));
}

TEST_F(PostureCommands, SavePostureNeedsASelectedFigureAndWritesThePosture) {
    ObjectRecord* figure = placed();
    ASSERT_NE(figure, nullptr);
    figure->flags &= std::uint8_t(~kFlagSelected);
    dispatch_command(app, Command::SavePosture);
    ASSERT_FALSE(headless.messages.shown.empty());
    EXPECT_EQ(headless.messages.shown.back().text, "Please select figuranto first.");
    EXPECT_TRUE(headless.files.requests.empty());

    figure->flags |= kFlagSelected;
    const auto file =
        std::filesystem::temp_directory_path() / ("fg_save_posture_" + std::to_string(::getpid()) + ".pos");
    headless.files.answers.push_back(FileDialogResult{true, file, 0});
    dispatch_command(app, Command::SavePosture);
    ASSERT_EQ(headless.files.requests.size(), 1u);
    EXPECT_TRUE(headless.files.requests[0].save);
    EXPECT_EQ(headless.files.requests[0].initial_name, "*.pos");
    PostureFile saved;
    std::string message;
    ASSERT_TRUE(posture_file_read(file, saved, message)) << message;
    // The natural stand bends the elbows.
    EXPECT_NE(saved.angles[kLeftForearm].x, 0.0f);
    std::filesystem::remove(file);
}

TEST_F(PostureCommands, ThePostureFileDialogPreviewsTheSelectedFile) {
    // A folder with a posture file saved from a squatting figure, and a
    // damaged one.
    const auto dir = std::filesystem::temp_directory_path() / ("fg_posture_preview_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ObjectRecord* figure = placed();
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(figure_apply_posture(app.figures, *figure, 15, {}, Facing::Front));
    PostureFile squat;
    ASSERT_TRUE(posture_extract(*figure, squat));
    std::string message;
    ASSERT_TRUE(posture_file_write(dir / "a_squat.pos", squat, message)) << message;
    std::ofstream(dir / "b_damaged.pos", std::ios::binary) << "POSTURE";
    app.settings.drawing_dir = dir.string();

    auto ink = [](Canvas& c) {
        int n = 0;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) n += c.get_pixel({x, y}) != kRgbWhite;
        return n;
    };
    int squat_ink = -1, damaged_ink = -1;
    script([](HeadlessDialog& d) { d.click(kIdPostureCustom); });  // Body Postures: the posture file
    script([&](HeadlessDialog& d) {
        ASSERT_TRUE(d.select_item(kFileOpenFiles, 0));
        d.settle();
        ASSERT_NE(d.frame_canvas(kFileOpenPreviewFrame), nullptr);
        squat_ink = ink(*d.frame_canvas(kFileOpenPreviewFrame));
        ASSERT_TRUE(d.select_item(kFileOpenFiles, 1));
        d.settle();
        damaged_ink = ink(*d.frame_canvas(kFileOpenPreviewFrame));
        d.click(kIdCancel);
    });
    dispatch_command(app, Command::PoseWhole);
    EXPECT_EQ(captions, (std::vector<std::string>{"Body Postures", "User Defined Posture"}));
    EXPECT_GT(squat_ink, 200);
    EXPECT_EQ(damaged_ink, 0);
    std::filesystem::remove_all(dir);
}

TEST_F(PostureCommands, HandPosturesBendBothHandsRightFirst) {
    ObjectRecord* figure = placed();
    ASSERT_NE(figure, nullptr);
    const int left_tip = palm_first_phalanx(kLeftPalm) + 5, right_tip = palm_first_phalanx(kRightPalm) + 5;
    const Vec3 left = joint(*figure, left_tip), right = joint(*figure, right_tip);
    script([](HeadlessDialog& d) {
        EXPECT_TRUE(d.is_checked(kIdHandPostureFirst));
        d.click(kIdHandPostureFirst + 8);  // the fist
        d.click(kIdOk);
    });
    dispatch_command(app, Command::PoseHandsBoth);
    EXPECT_EQ(captions, (std::vector<std::string>{"Hand Postures"}));
    EXPECT_GT(vec3_distance(joint(*figure, left_tip), left), 0.5);
    EXPECT_GT(vec3_distance(joint(*figure, right_tip), right), 0.5);
    // The tenth choice keeps the hands.
    const Vec3 fist = joint(*figure, left_tip);
    script([](HeadlessDialog& d) {
        d.click(kIdHandPostureFirst + 9);
        d.click(kIdOk);
    });
    dispatch_command(app, Command::PoseHandLeft);
    EXPECT_TRUE(vec3_equal(joint(*figure, left_tip), fist));
}

TEST_F(PostureCommands, FingerMovesSelectTheChosenPhalanx) {
    ObjectRecord* figure = placed();
    ASSERT_NE(figure, nullptr);
    script([](HeadlessDialog& d) {
        d.click(kIdFingerWholeHand + 2);  // Index
        d.click(kIdOk);
    });
    std::string caption;
    script([&](HeadlessDialog& d) {
        caption = d.caption();
        d.click(kIdPhalanxFirst + 2);  // Third
        d.click(kIdOk);
    });
    dispatch_command(app, Command::MoveHandLeft);
    EXPECT_EQ(caption, "--Index--");
    FigureSegments s{};
    ASSERT_TRUE(figure_segments(*figure, s));
    const int piece = palm_first_phalanx(kLeftPalm) + 3 + 2;
    for (int i = 0; i < kPieceCount; ++i) EXPECT_EQ(object_is_selected(*s[std::size_t(i)]), i == piece) << i;
    // The Rotate tool takes the phalanx: the mouse turns it from here.
    EXPECT_EQ(app.tool.current, kToolTransform);
    EXPECT_EQ(app.tool.transform_kind, kTransformRotate);
    EXPECT_NE(app.status.lines[0].find("selected."), std::string::npos);
}

TEST_F(PostureCommands, RangeGridsFollowTheButtonsAndTheReachSetting) {
    ObjectRecord* figure = placed();
    ASSERT_NE(figure, nullptr);
    script([](HeadlessDialog& d) {
        EXPECT_TRUE(d.is_checked(kIdReachCalculated));
        EXPECT_FALSE(d.is_enabled(kIdReachValue));
        d.click(kIdReachUser);
        EXPECT_TRUE(d.is_enabled(kIdReachValue));
        d.type_text(kIdReachValue, "-3");
        d.click(kIdOk);  // refused: the dialog stays
        EXPECT_FALSE(d.ended());
        d.type_text(kIdReachValue, "30.5");
        d.click(kIdOk);
    });
    dispatch_command(app, Command::RangeLeftHand);
    EXPECT_EQ(captions, (std::vector<std::string>{"Functional Reach"}));
    EXPECT_TRUE(palette_is_pressed(app.palette, PaletteButton::RangeLeftHand));
    EXPECT_EQ(figure_overlays(*figure) & 0x0F, 0x01);
    EXPECT_EQ(app.range_reach.mode, ReachMode::UserSpecified);
    EXPECT_DOUBLE_EQ(app.range_reach.user_reach, 30.5);
    EXPECT_DOUBLE_EQ(range_grid_radius(*figure, RangeLimb::LeftHand, app.range_reach), 30.5);

    // Turning it off still asks; a mode chosen before Cancel stays.
    script([](HeadlessDialog& d) {
        d.click(kIdReachCalculated);
        d.click(kIdCancel);
    });
    dispatch_command(app, Command::RangeLeftHand);
    EXPECT_EQ(figure_overlays(*figure) & 0x0F, 0);
    EXPECT_EQ(app.range_reach.mode, ReachMode::Calculated);

    // The foot grids ask nothing; the buttons follow the current figure.
    dispatch_command(app, Command::RangeRightFoot);
    EXPECT_EQ(figure_overlays(*figure) & 0x0F, 0x08);
    palette_show_pressed(app, PaletteButton::RangeRightFoot, false);
    EXPECT_TRUE(overlay_buttons_sync(app));
    EXPECT_TRUE(palette_is_pressed(app.palette, PaletteButton::RangeRightFoot));
    EXPECT_FALSE(palette_is_pressed(app.palette, PaletteButton::RangeLeftHand));
}

TEST_F(PostureCommands, BodyStyleSwapsTheMeshesOfSelectedFigures) {
    ObjectRecord* figure = placed();
    ASSERT_NE(figure, nullptr);
    const Vec3 elbow = joint(*figure, kLeftForearm);
    dispatch_command(app, Command::StyleRobot);
    EXPECT_EQ(figure_payload(*figure).body_kind, 4);
    EXPECT_LT(vec3_distance(joint(*figure, kLeftForearm), elbow), 2e-3);
    dispatch_command(app, Command::StyleHuman);
    EXPECT_EQ(figure_payload(*figure).body_kind, 3);
    // Only selected figure records count, not their segments.
    figure->flags &= std::uint8_t(~kFlagSelected);
    figure->next->flags |= kFlagSelected;
    dispatch_command(app, Command::StyleSkeleton);
    EXPECT_EQ(figure_payload(*figure).body_kind, 3);
}

}  // namespace
}  // namespace fg
