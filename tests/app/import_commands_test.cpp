// File > Import: the dialog, the import tool's click in the head view, the
// placement of the merged records and the refusal of damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <unistd.h>

#include "test_dir.h"
#include "app/app_context.h"
#include "app/commands.h"
#include "app/file_commands.h"
#include "app/import_commands.h"
#include "app/shell.h"
#include "platform/headless/headless_dialog.h"
#include "data/bad/bad_drawings.h"
#include "drawing/names.h"
#include "platform/headless/headless_main_window.h"
#include "platform/headless/headless_platform.h"
#include "resources/dialogs/program_dialogs.h"
#include "resources/menus/generic_menu.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

// A figure block made by hand: each segment a small mesh about `at`.
ObjectRecord* add_figure(Drawing& d, std::uint32_t number, Vec3 at) {
    ObjectRecord* fig = object_alloc(d, ObjectType::Figure);
    figure_set_number(*fig, number);
    fig->name = "FIGURANTO";
    name_append_number(fig->name, number);
    for (int i = 0; i < kPieceCount; ++i) {
        ObjectRecord* s = object_alloc(d, ObjectType::Segment);
        s->name = "CHEST";
        name_append_number(s->name, number);
        std::get<MeshPayload>(s->payload).vertices = {{at.x + 0.1f * float(i), at.y + float(i), at.z},
                                                      {at.x, at.y, at.z + 2}};
    }
    return fig;
}

struct Box {
    Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec3 hi{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    void take(const ObjectRecord& figure) {
        const ObjectRecord* s = figure.next;
        for (int i = 0; i < kPieceCount; ++i, s = s->next)
            for (const Vec3& p : std::get<MeshPayload>(s->payload).vertices) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
    }
    Vec3 centre() const { return {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2}; }
};

struct Import : ::testing::Test {
    DialogTemplateRegistry templates;
    HeadlessPlatform headless{templates};
    HeadlessMainWindow window{800, 600};
    std::unique_ptr<AppContext> app;
    fs::path root;
    fs::path two_figures;  // figures 1 and 2, grouped box, written once
    Box file_box;          // of the two figures as the file holds them

    void SetUp() override {
        program_dialogs_add(templates);
        root = test::fresh_test_dir("fg_import_");
        fs::create_directories(root / "drawings");
        Drawing file;
        file_box.take(*add_figure(file, 1, {30, 12, -7}));
        file_box.take(*add_figure(file, 2, {45, 20, -9}));
        two_figures = root / "drawings" / "two.fgp";
        std::string error;
        ASSERT_TRUE(drawing_file_write(two_figures, drawing_file_encode(file, {}, DrawingWriteMode::Save), error));
        fresh_app();
    }
    // A started shell whose drawing holds figure 1, unchanged since opened.
    void fresh_app() {
        app.reset();
        app = std::make_unique<AppContext>(headless.platform(), window, templates, ShellOptions{0, {}});
        app->picture_source = [](const std::string&) { return bitmap_make(4, 4); };
        shell_start(*app, "");
        app->settings.drawing_dir = (root / "drawings").string();
        add_figure(app->drawing, 1, {0, 0, 0});
        app->drawing.modified = false;
    }
    void TearDown() override { fs::remove_all(root); }

    void choose(const fs::path& path, int filter = 0) { headless.files.answers.push_back({true, path, filter}); }
    std::string last_message() const {
        return headless.messages.shown.empty() ? std::string() : headless.messages.shown.back().text;
    }
    // A click in the head view; returns the world point it stands for.
    Vec3 click_head_view(ScreenPoint at) {
        View& head = *views_head(app->views);
        surface_send_mouse(*head.surface, MouseEvent{MouseAction::Down, at, MouseButton::Left, kMouseLeftHeld, {}});
        return screen_to_world(head, at, app->views.settings.work_depth);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const ObjectRecord* r = app->drawing.first; r; r = r->next) out.push_back(r->name);
        return out;
    }
};

TEST_F(Import, TheDialogOffersDrawingsAndDxfAndADrawingStartsTheImportTool) {
    choose(two_figures);
    dispatch_command(*app, Command::FileImport);
    const FileDialogRequest& asked = headless.files.requests.back();
    EXPECT_EQ(asked.caption, "File Import");
    ASSERT_EQ(asked.filters.size(), 2u);
    EXPECT_EQ(asked.filters[0].description, "FigurantoPRO Files (*.fgp)");
    EXPECT_EQ(asked.filters[0].patterns, std::vector<std::string>{"*.fgp"});
    EXPECT_EQ(asked.filters[1].description, "DXF Files (*.dxf)");
    EXPECT_EQ(asked.filters[1].patterns, std::vector<std::string>{"*.dxf"});
    EXPECT_EQ(asked.initial_name, "*.fgp");
    EXPECT_EQ(asked.directory, root / "drawings");
    EXPECT_EQ(app->tool.current, kToolImport);
    EXPECT_EQ(count_of_type(app->drawing, ObjectType::Any), 47u) << "nothing is merged before the click";
}

TEST_F(Import, ADxfFileOrACancelledDialogStartsNoTool) {
    choose(root / "drawings" / "plan.dxf", 1);
    headless.dialogs.push_script([](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "DXF Import Options");
        d.click(kIdCancel);
    });
    dispatch_command(*app, Command::FileImport);
    EXPECT_EQ(headless.dialogs.scripts_left(), 0u) << "a DXF file asks its options at once";
    EXPECT_EQ(app->tool.current, kToolNone);
    dispatch_command(*app, Command::FileImport);  // no answer: the user cancels
    EXPECT_EQ(app->tool.current, kToolNone);
    EXPECT_EQ(count_of_type(app->drawing, ObjectType::Any), 47u);
}

TEST_F(Import, AClickMergesTheFileCentredOnThePoint) {
    struct Case {
        const char* what;
        PaletteButton view_button;  // of the head view
        bool floor_lock;
        int depth_axis;  // the component the click does not give
    };
    const Case cases[] = {
        {"front view", PaletteButton::ViewFront, false, 2},
        {"front view, floor lock", PaletteButton::ViewFront, true, 2},
        {"top view", PaletteButton::ViewTop, false, 1},
        {"left view", PaletteButton::ViewLeft, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_app();
        palette_click(*app, c.view_button);
        if (c.floor_lock) palette_click(*app, PaletteButton::Floor);
        ASSERT_EQ(app->drawing.floor_lock, c.floor_lock ? 1 : 0);
        choose(two_figures);
        dispatch_command(*app, Command::FileImport);
        const Vec3 point = click_head_view({250, 180});

        // The incoming figures 1 and 2 become 2 and 3 after the drawing's figure 1.
        ASSERT_EQ(count_of_type(app->drawing, ObjectType::Figure), 3u);
        ObjectRecord* second = figure_by_number(app->drawing, 2);
        ObjectRecord* third = figure_by_number(app->drawing, 3);
        ASSERT_NE(second, nullptr);
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(second->next->name, "CHEST2");
        EXPECT_EQ(third->next->name, "CHEST3");
        EXPECT_EQ(app->drawing.current_figure, third);
        EXPECT_TRUE(app->drawing.modified);
        EXPECT_EQ(std::get<MeshPayload>(app->drawing.first->next->payload).vertices[0].x, 0.0f)
            << "the drawing's own figure stays";

        Box placed;
        placed.take(*second);
        placed.take(*third);
        const float at[3] = {point.x, point.y, point.z};
        const float kept[3] = {file_box.centre().x, file_box.centre().y, file_box.centre().z};
        const float got[3] = {placed.centre().x, placed.centre().y, placed.centre().z};
        for (int k = 0; k < 3; ++k) {
            if (k == 1 && c.floor_lock) continue;
            EXPECT_NEAR(got[k], k == c.depth_axis ? kept[k] : at[k], 1e-3) << "axis " << k;
        }
        if (c.floor_lock) {
            // Each figure stands on the floor by itself.
            for (ObjectRecord* f : {second, third}) {
                Box one;
                one.take(*f);
                EXPECT_NEAR(one.lo.y, 0.0f, 1e-4);
            }
        }
    }
}

TEST_F(Import, EachClickMergesAnotherCopy) {
    choose(two_figures);
    dispatch_command(*app, Command::FileImport);
    click_head_view({200, 200});
    click_head_view({500, 300});
    EXPECT_EQ(count_of_type(app->drawing, ObjectType::Figure), 5u);
    EXPECT_NE(figure_by_number(app->drawing, 5), nullptr);
}

TEST_F(Import, ADamagedFileIsReportedAsOpenReportsItAndAppendsNothing) {
    const fs::path bad = bad_drawings::folder() / "figure_missing_segments.fgp";
    choose(bad);
    dispatch_command(*app, Command::FileImport);
    const auto before = names();
    click_head_view({250, 180});
    EXPECT_EQ(last_message(),
              "Cannot open " + bad.string() + ": " + bad_drawings::expected().at("figure_missing_segments.fgp") + ".");
    EXPECT_EQ(names(), before);
    EXPECT_FALSE(app->drawing.modified);
}

// The whole corpus through the application's reader, in every way of reading.
TEST_F(Import, EveryDamagedFileLeavesTheDrawingAsItWas) {
    app->file_name = "/somewhere/mine.fgp";
    const std::string title = window.main_window_title();
    const auto before = names();
    for (const auto& name : bad_drawings::files()) {
        const auto expected = bad_drawings::expected().find(name);
        ASSERT_NE(expected, bad_drawings::expected().end()) << name << " has no expected message";
        for (ReadHow how : {ReadHow::Open, ReadHow::MergeAtStoredPosition, ReadHow::MergeAtPoint}) {
            SCOPED_TRACE(name + " read as " + std::to_string(int(how)));
            std::string error;
            EXPECT_FALSE(drawing_read(*app, bad_drawings::folder() / name, how, error));
            EXPECT_NE(error.find(expected->second), std::string::npos) << error;
            EXPECT_EQ(names(), before);
            EXPECT_FALSE(app->drawing.modified);
            EXPECT_EQ(app->file_name, "/somewhere/mine.fgp");
            EXPECT_EQ(window.main_window_title(), title);
        }
    }
}

}  // namespace
}  // namespace fg
