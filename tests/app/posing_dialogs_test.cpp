// Custom joint ranges while placing a figure, hiding body pieces, the joint
// centres dialog and the linked pair of limbs the Rotate tool starts with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <unistd.h>

#include "base/file_io.h"
#include "figure/joints.h"
#include "figure/pieces.h"
#include "figure_shell.h"
#include "resources/dialogs/body_dialog_ids.h"
#include "resources/dialogs/posing_dialog_ids.h"
#include "resources/menus/generic_menu.h"

namespace fg {
namespace {

using Posing = test::FigureShell;

std::string shown(const char* pattern, double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, pattern, value + 1e-6);
    return buffer;
}

int range_field(int piece, int half, int axis) { return kIdRangeFieldFirst + 6 * piece + 3 * half + axis; }

JointRooms limit_file() {
    JointRooms rooms{};
    EXPECT_TRUE(read_joint_limits(FIGURANTO_TEST_DATA_DIR, rooms));
    return rooms;
}

std::vector<std::string> selected_names(const Drawing& d) {
    std::vector<std::string> out;
    for (const ObjectRecord* r = d.first; r; r = r->next)
        if (object_is_selected(*r)) out.push_back(r->name);
    std::sort(out.begin(), out.end());
    return out;
}

// Whether the command can be chosen: neither it nor a popup above it is grey.
bool menu_reachable(const MenuState& menu, Command id) {
    MenuPath path;
    if (!menu_find(menu, id, path)) return false;
    for (std::size_t n = 1; n <= path.size(); ++n)
        if (menu_item_at(menu, MenuPath(path.begin(), path.begin() + std::ptrdiff_t(n)))->grayed) return false;
    return true;
}

TEST_F(Posing, RangeDialogShowsTheLimitFileAndEditsTheCustomTable) {
    const JointRooms file = limit_file();
    const float head_upper_y = file[kHead][1];
    script([](HeadlessDialog& d) {
        d.click(kIdRangeCustom);
        d.click(kIdOk);
    });
    script([&](HeadlessDialog& d) {
        for (int p = 0; p < kMajorPieceCount; ++p)
            for (int k = 0; k < 6; ++k)
                ASSERT_EQ(d.text(range_field(p, k / 3, k % 3)), shown("%6.1f", file[std::size_t(p)][std::size_t(k)]))
                    << "piece " << p << " value " << k;
        EXPECT_TRUE(d.is_checked(kIdRangeUpper));
        EXPECT_EQ(d.text(kIdRangePieceLabel), "Head");
        EXPECT_EQ(d.text(kIdRangeY), shown("%-.1f", head_upper_y));

        d.type_text(kIdRangeX, "12.34");
        EXPECT_EQ(d.text(range_field(kHead, 0, 0)), "  12.3");
        EXPECT_FLOAT_EQ(app.figures.custom_ranges[kHead][0], 12.34f);

        d.click(kIdPieceButtonFirst + kRightArm);
        d.click(kIdRangeLower);
        EXPECT_EQ(d.text(kIdRangePieceLabel), "Upper Arm R.");
        EXPECT_EQ(d.text(kIdRangeY), shown("%-.1f", file[kRightArm][4]));
        d.type_text(kIdRangeY, "-33");
        EXPECT_EQ(d.text(range_field(kRightArm, 1, 1)), " -33.0");

        // Text that is no number: a beep and a message when the field is
        // left, and the value stays.
        const int beeps = headless.messages.beeps;
        d.move_focus(kIdRangeZ);
        d.type_text(kIdRangeZ, "x5");
        EXPECT_EQ(headless.messages.beeps, beeps) << "not while typing";
        d.move_focus(kIdRangeX);
        EXPECT_EQ(headless.messages.beeps, beeps + 1);
        EXPECT_EQ(last_message(), "Invalid number !!");
        EXPECT_FLOAT_EQ(app.figures.custom_ranges[kRightArm][5], file[kRightArm][5]);
        EXPECT_EQ(d.text(range_field(kRightArm, 1, 2)), shown("%6.1f", file[kRightArm][5]));
        EXPECT_EQ(d.text(kIdRangeZ), shown("%-.1f", file[kRightArm][5]));

        // Going back to the upper half of the head shows the typed value, and
        // showing it does not round the table.
        d.click(kIdPieceButtonFirst + kHead);
        d.click(kIdRangeUpper);
        EXPECT_EQ(d.text(kIdRangeX), "12.3");
        EXPECT_FLOAT_EQ(app.figures.custom_ranges[kHead][0], 12.34f);
        EXPECT_EQ(app.figures.custom_ranges[kHead][1], head_upper_y);
        d.click(kIdOk);
    });
    script(ok());  // Body Information
    script(ok());  // Body Postures
    palette_click(app, PaletteButton::AddFigure);
    click_head_view();
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Body Selection", "Custom Joint Ranges", "Body Information", "Body Postures"}));
    ASSERT_NE(app.drawing.current_figure, nullptr);
    EXPECT_EQ(figure_range_mode(current()), RangeMode::Custom);
    EXPECT_FLOAT_EQ(current().joint_room[kHead][0], 12.34f);
    EXPECT_FLOAT_EQ(current().joint_room[kRightArm][4], -33.0f);
    EXPECT_EQ(current().joint_room[kLeftArm], file[kLeftArm]);
    EXPECT_EQ(current().joint_room[kFirstLeftPhalanx], file[kFirstLeftPhalanx]);
}

TEST_F(Posing, OnlyTheCustomRangeModeTakesTheTypedRanges) {
    const JointRooms file = limit_file();
    struct Case {
        int radio;
        RangeMode mode;
        float head_pos_x;
    };
    // In the custom mode the head's upper X is typed as 7.
    const Case cases[] = {{kIdRangeNormal, RangeMode::Normal, file[kHead][0]},
                          {kIdRangeCustom, RangeMode::Custom, 7.0f},
                          {kIdRangeFree, RangeMode::Free, file[kHead][0]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        script([&](HeadlessDialog& d) {
            d.click(c.radio);
            d.click(kIdOk);
        });
        if (c.mode == RangeMode::Custom)
            script([](HeadlessDialog& d) {
                d.type_text(kIdRangeX, "7");
                d.click(kIdOk);
            });
        script(ok());
        script(ok());  // Body Postures
        palette_click(app, PaletteButton::AddFigure);
        click_head_view();
        ASSERT_NE(app.drawing.current_figure, nullptr);
        EXPECT_EQ(figure_range_mode(current()), c.mode);
        EXPECT_FLOAT_EQ(current().joint_room[kHead][0], c.head_pos_x);
    }
    EXPECT_EQ(count_of_type(app.drawing, ObjectType::Figure), 3u);
}

TEST_F(Posing, CancelInTheRangeDialogEndsPlacingWithNothingAdded) {
    script([](HeadlessDialog& d) {
        d.click(kIdRangeCustom);
        d.click(kIdOk);
    });
    script([](HeadlessDialog& d) { d.click(kIdCancel); });
    palette_click(app, PaletteButton::AddFigure);
    click_head_view();
    EXPECT_EQ(captions, (std::vector<std::string>{"Body Selection", "Custom Joint Ranges"}));
    EXPECT_EQ(app.drawing.first, nullptr);
    EXPECT_FALSE(palette_is_pressed(app.palette, PaletteButton::AddFigure));
    EXPECT_EQ(app.tool.current, kToolNone);
}

// The hidden flags of the 46 pieces of the current figure.
std::vector<int> hidden_pieces(ObjectRecord& figure) {
    FigureSegments segs{};
    EXPECT_TRUE(figure_segments(figure, segs));
    std::vector<int> out;
    for (int i = 0; i < kPieceCount; ++i)
        if (object_is_hidden(*segs[std::size_t(i)])) out.push_back(i);
    return out;
}

std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
}

TEST_F(Posing, HideBodypartRefusesToHideEveryPiece) {
    ObjectRecord* figure = add_figure(ok());
    ASSERT_NE(figure, nullptr);
    app.drawing.modified = false;
    bool stayed_open = false;
    script([&](HeadlessDialog& d) {
        for (int i = 0; i < kMajorPieceCount; ++i) d.click(kIdHideFirst + i);
        d.click(kIdOk);
        stayed_open = !d.ended();
        d.click(kIdCancel);
    });
    dispatch_command(app, Command::HideBodypart);
    EXPECT_EQ(captions.back(), "Hide Bodypart");
    EXPECT_TRUE(stayed_open);
    ASSERT_FALSE(headless.messages.shown.empty());
    EXPECT_EQ(last_message(), "Can't Hide All Bodyparts");
    EXPECT_EQ(headless.messages.shown.back().icon, MessageIcon::Error);
    EXPECT_TRUE(hidden_pieces(*figure).empty());
    EXPECT_FALSE(app.drawing.modified);
}

TEST_F(Posing, HideBodypartSetsTheFlagsAndTheFingersFollowTheirPalm) {
    ObjectRecord* figure = add_figure(ok());
    ASSERT_NE(figure, nullptr);
    std::vector<int> both_hands = {kRightPalm, kLeftPalm};
    for (int i : range(kFirstLeftPhalanx, kPieceCount - 1)) both_hands.push_back(i);
    std::vector<int> left_hand_and_head = {kLeftPalm, kHead};
    for (int i : range(kFirstLeftPhalanx, kFirstRightPhalanx - 1)) left_hand_and_head.push_back(i);
    std::sort(left_hand_and_head.begin(), left_hand_and_head.end());
    struct Case {
        std::vector<int> clicks;  // boxes flipped, starting from the figure's present flags
        std::vector<int> hidden;  // afterwards
    };
    const Case cases[] = {
        {{kLeftPalm, kRightPalm}, both_hands},
        {{kRightPalm, kHead}, left_hand_and_head},  // the right hand shows again
        {{kLeftPalm, kHead}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.clicks));
        const std::vector<int> before = hidden_pieces(*figure);
        std::vector<int> ticked_on_open;
        script([&](HeadlessDialog& d) {
            for (int i = 0; i < kMajorPieceCount; ++i)
                if (d.is_checked(kIdHideFirst + i)) ticked_on_open.push_back(i);
            for (int piece : c.clicks) d.click(kIdHideFirst + piece);
            d.click(kIdOk);
        });
        app.drawing.modified = false;
        dispatch_command(app, Command::HideBodypart);
        std::vector<int> major_before;
        for (int i : before)
            if (i < kMajorPieceCount) major_before.push_back(i);
        EXPECT_EQ(ticked_on_open, major_before);
        EXPECT_EQ(hidden_pieces(*figure), c.hidden);
        EXPECT_TRUE(app.drawing.modified);
    }
    // Cancel changes nothing.
    script([](HeadlessDialog& d) {
        d.click(kIdHideFirst + kChest);
        d.click(kIdCancel);
    });
    app.drawing.modified = false;
    dispatch_command(app, Command::HideBodypart);
    EXPECT_TRUE(hidden_pieces(*figure).empty());
    EXPECT_FALSE(app.drawing.modified);
}

// Hiding a hand repaints where its fingers were too: what the view shows
// afterwards is what a full repaint shows, with no stale fingers left.
TEST_F(Posing, HidingAHandLeavesNoFingersBehind) {
    ASSERT_NE(add_figure(ok()), nullptr);
    for (int type : {kViewFront, kViewLeft}) {
        SCOPED_TRACE(type);
        View& head = *views_head(app.views);
        view_set_type(app.views, head, type, head.centre);
        WindowSurface& view = *head.surface;
        surface_invalidate_all(view);
        surface_flush_paint(view);
        script([](HeadlessDialog& d) {
            d.click(kIdHideFirst + kLeftPalm);
            d.click(kIdHideFirst + kRightPalm);
            d.click(kIdOk);
        });
        dispatch_command(app, Command::HideBodypart);
        surface_flush_paint(view);
        const Bitmap after_hide = surface_image(view);
        surface_invalidate_all(view);
        surface_flush_paint(view);
        EXPECT_EQ(after_hide, surface_image(view));
        script([](HeadlessDialog& d) {  // shown again for the next view
            d.click(kIdHideFirst + kLeftPalm);
            d.click(kIdHideFirst + kRightPalm);
            d.click(kIdOk);
        });
        dispatch_command(app, Command::HideBodypart);
    }
}

TEST_F(Posing, HiddenPiecesAreNotDrawnButMoveWithTheFigure) {
    ObjectRecord* figure = add_figure(ok());
    ASSERT_NE(figure, nullptr);
    WindowSurface& view = *views_head(app.views)->surface;
    auto picture = [&] {
        surface_flush_paint(view);
        return surface_image(view);
    };
    auto hide = [&](std::vector<int> pieces) {
        script([pieces](HeadlessDialog& d) {
            for (int piece : pieces) d.click(kIdHideFirst + piece);
            d.click(kIdOk);
        });
        dispatch_command(app, Command::HideBodypart);
    };
    const Bitmap shown_whole = picture();
    hide({kHead, kLeftArm, kRightArm});
    EXPECT_TRUE(surface_paint_pending(view)) << "the hidden pieces' places are repainted";
    const Bitmap partly_hidden = picture();
    EXPECT_NE(partly_hidden, shown_whole);
    const Rgb background = bitmap_get(shown_whole, 1, surface_height(view) - 2);
    auto drawn = [&](const Bitmap& b) {
        return std::count_if(b.pixels.begin(), b.pixels.end(), [&](Rgb p) { return p != background; });
    };
    EXPECT_LT(drawn(partly_hidden), drawn(shown_whole));
    hide({kHead, kLeftArm, kRightArm});  // shown again
    EXPECT_EQ(picture(), shown_whole);

    // Turning the chest and the whole figure carries a hidden head along.
    hide({kHead});
    FigureSegments segs{};
    ASSERT_TRUE(figure_segments(*figure, segs));
    struct Turn {
        int piece;
        JointAngles angles;
    };
    for (const Turn& t : {Turn{kChest, {0, 20, 0}}, Turn{kWholeFigure, {0, 90, 0}}}) {
        SCOPED_TRACE(t.piece);
        const std::vector<Vec3> before = segment_mesh(*segs[kHead]).vertices;
        const JointAngles applied = figure_rotate_joint(*figure, t.piece, t.angles);
        ASSERT_NE(applied[1], 0.0);
        const std::vector<Vec3>& after = segment_mesh(*segs[kHead]).vertices;
        float furthest = 0;
        for (std::size_t i = 0; i < before.size(); ++i)
            furthest = std::max(furthest, std::abs(after[i].x - before[i].x) + std::abs(after[i].z - before[i].z));
        EXPECT_GT(furthest, 0.5f);
    }
}

TEST_F(Posing, JointsInformationShowsTheJointCentresOfTheCurrentFigure) {
    EXPECT_FALSE(menu_reachable(app.menu, Command::InfoJoints)) << "no figure yet";
    dispatch_command(app, Command::InfoJoints);
    EXPECT_TRUE(captions.empty());

    ObjectRecord* figure = add_figure([](HeadlessDialog& d) {
        d.click(170);
        d.click(kIdOk);
    });
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(menu_reachable(app.menu, Command::InfoJoints));
    figure_rotate_joint(*figure, kWholeFigure, {0, 40, 0});
    figure_rotate_joint(*figure, kLeftArm, {0, 0, 60});
    FigureSegments segs{};
    ASSERT_TRUE(figure_segments(*figure, segs));
    std::map<int, std::string> fields;
    const std::filesystem::path saved =
        std::filesystem::temp_directory_path() / ("fg_joints_" + std::to_string(::getpid()) + ".bmp");
    headless.files.answers.push_back({true, saved, 0});
    script([&](HeadlessDialog& d) {
        for (int id = kIdJointFirst; id < kIdJointFirst + 48; ++id) fields[id] = d.text(id);
        for (int id = kIdSizeInfoSex; id <= kIdSizeInfoAge; ++id) fields[id] = d.text(id);
        d.click(kIdJointPrint);
        d.click(kIdJointSave);
        d.click(kIdCancel);
    });
    dispatch_command(app, Command::InfoJoints);
    EXPECT_EQ(captions.back(), "Body Joints Information");
    for (int i = 0; i < kMajorPieceCount; ++i) {
        const Vec3 j = segment_mesh(*segs[std::size_t(i)]).vertices[0];
        EXPECT_EQ(fields[kIdJointFirst + 3 * i], shown("%5.0f", j.x)) << i;
        EXPECT_EQ(fields[kIdJointFirst + 3 * i + 1], shown("%5.0f", j.y)) << i;
        EXPECT_EQ(fields[kIdJointFirst + 3 * i + 2], shown("%5.0f", j.z)) << i;
    }
    EXPECT_EQ(fields[kIdSizeInfoSex], "MALE");
    EXPECT_EQ(fields[kIdSizeInfoPopulation], "U.S.A.");
    EXPECT_EQ(fields[kIdSizeInfoPercentile], "95.0 %");
    EXPECT_EQ(fields[kIdSizeInfoAge], "ADULT");
    // Print puts a picture of the window on the default printer; Save writes
    // it as the bitmap file the user names.
    ASSERT_EQ(headless.printing.documents.size(), 1u);
    EXPECT_EQ(headless.printing.documents[0].name, "ZERUV DIALOG BOX");
    EXPECT_TRUE(headless.printing.documents[0].completed);
    ASSERT_EQ(headless.printing.documents[0].pages.size(), 1u);
    const Bitmap& page = headless.printing.documents[0].pages[0];
    EXPECT_NE(bitmap_get(page, 30, 30), kRgbWhite) << "the picture starts 20 mm from the edges";
    EXPECT_EQ(bitmap_get(page, 10, 10), kRgbWhite);
    ASSERT_TRUE(std::filesystem::exists(saved));
    std::vector<std::uint8_t> bmp;
    ASSERT_TRUE(file_read_all(saved, 1 << 24, bmp).ok);
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(bmp.size(), bmp[2] | bmp[3] << 8 | bmp[4] << 16);
    std::filesystem::remove(saved);
}

TEST_F(Posing, LinkButtonsTurnTheLastSelectedLimbIntoItsPair) {
    ASSERT_NE(add_figure(ok()), nullptr);
    struct Case {
        Command move_command;       // selects one piece and starts the Rotate tool
        PaletteButton link_button;  // then pressed; None for none
        std::vector<std::string> selected;
        bool opposite;
    };
    const Case cases[] = {
        {Command::MoveUpperArmRight, PaletteButton::LimbsSame, {"LARM1", "RARM1"}, false},
        {Command::MoveFootLeft, PaletteButton::LimbsOpposite, {"LFOOT1", "RFOOT1"}, true},
        {Command::MoveLowerArmRight, PaletteButton::LimbsOpposite, {"LFARM1", "RFARM1"}, true},
        {Command::MoveHead, PaletteButton::LimbsSame, {"HEAD1"}, false},        // no limb: left alone
        {Command::MoveLowerLegLeft, PaletteButton::None, {"LLOWLEG1"}, false},  // no link button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(command_number(c.move_command));
        dispatch_command(app, c.move_command);
        if (c.link_button != PaletteButton::None) palette_click(app, c.link_button);
        EXPECT_EQ(selected_names(app.drawing), c.selected);
        EXPECT_EQ(app.tool.rotate_opposite, c.opposite);
        EXPECT_EQ(app.tool.current, kToolTransform);
        EXPECT_TRUE(palette_is_pressed(app.palette, PaletteButton::Rotate));
    }
    // With another tool running a link button changes nothing; the pair
    // forms when the Rotate tool starts.
    dispatch_command(app, Command::MoveThighLeft);  // LLEG
    palette_click(app, PaletteButton::Zoom);
    ASSERT_FALSE(palette_is_pressed(app.palette, PaletteButton::Rotate));
    palette_click(app, PaletteButton::LimbsSame);
    EXPECT_EQ(selected_names(app.drawing), (std::vector<std::string>{"LLEG1"}));
    rotate_tool_start(app);  // as People > Move starts it (the button itself refuses)
    EXPECT_EQ(selected_names(app.drawing), (std::vector<std::string>{"LLEG1", "RLEG1"}));
    EXPECT_FALSE(app.tool.rotate_opposite);
}

}  // namespace
}  // namespace fg
