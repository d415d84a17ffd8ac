// The text tool, Tools > Fonts, editing a picked text with F3, the axis
// symbol and the child-age spin edit, driven through the headless shell.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

#include "app/axis_symbol.h"
#include "app/body_dialogs.h"
#include "app/headless_shell.h"
#include "app/view_commands.h"
#include "drawing/undo_history.h"
#include "figure/body_selection.h"
#include "platform/headless/headless_dialog.h"
#include "resources/dialogs/text_dialog_ids.h"
#include "text/text_bytes.h"
#include "text/text_object.h"

namespace fg::test {
namespace {

using namespace text_ids;

struct TextShell : HeadlessShell {
    void SetUp() override {
        state = std::filesystem::temp_directory_path() / ("fg_text_" + std::to_string(::getpid()));
        std::filesystem::create_directories(state);
        start_shell();
        app.state_dir = state;
    }
    void TearDown() override { std::filesystem::remove_all(state); }
    View& head() { return *views_head(app.views); }
    void send(MouseAction action, ScreenPoint at) {
        MouseEvent e;
        e.action = action;
        e.point = at;
        e.button = action == MouseAction::Move ? MouseButton::None : MouseButton::Left;
        e.buttons = action == MouseAction::Up ? 0u : kMouseLeftHeld;
        surface_send_mouse(*head().surface, e);
    }
    void click(ScreenPoint at) {
        send(MouseAction::Down, at);
        send(MouseAction::Up, at);
    }
    // The text tool placed at a pixel, the dialog answered by the script.
    void place_text(ScreenPoint at, std::function<void(HeadlessDialog&)> script) {
        dispatch_command(app, Command::Text);
        headless.dialogs.push_script(std::move(script));
        click(at);
    }
    std::vector<ObjectRecord*> texts() {
        std::vector<ObjectRecord*> out;
        for (ObjectRecord* r = app.drawing.first; r; r = r->next)
            if (r->type == ObjectType::Text) out.push_back(r);
        return out;
    }
    std::filesystem::path state;
};

TEST_F(TextShell, TheTextToolPutsTheTypedTextAtTheClick) {
    app.settings.options[kOptFont] = 0;
    app.settings.text_height = 7.6f;  // whole units: 7
    const ScreenPoint at{head().centre_px.x - 40, head().centre_px.y + 30};
    const Vec3 world = screen_to_world(head(), at, app.views.settings.work_depth);
    place_text(at, [](HeadlessDialog& d) {
        EXPECT_FALSE(d.is_visible(kFontLine));  // only an edit shows them
        d.type_text(kText, "90\xC2\xB0");
        d.click(kIdOk);
    });
    ASSERT_EQ(texts().size(), 1u);
    const ObjectRecord& r = *texts()[0];
    const auto& t = std::get<TextPayload>(r.payload);
    EXPECT_EQ(r.name, "TEXT");
    EXPECT_EQ(t.bytes, std::string("90\x80"));  // the degree sign is byte 128
    EXPECT_EQ(t.font, 0);
    EXPECT_NEAR(t.points[0].x, world.x, 1e-3);
    EXPECT_NEAR(t.points[0].y, world.y, 1e-3);
    EXPECT_NEAR(t.points[2].y - t.points[0].y, 7, 1e-4);  // upright in the front view
    EXPECT_GT(t.points[1].x, t.points[0].x);              // reading to the right
    EXPECT_EQ(app.tool.current, kToolText);               // the tool starts again
}

TEST_F(TextShell, AnEmptyTextBeepsAndCancelMakesNothing) {
    place_text(head().centre_px, [this](HeadlessDialog& d) {
        d.click(kIdOk);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(headless.messages.beeps, 1);
        d.click(kIdCancel);
    });
    EXPECT_TRUE(texts().empty());
    EXPECT_FALSE(app.drawing.modified);
}

TEST_F(TextShell, FontsDialogSetsFontJustificationAndHeight) {
    headless.dialogs.push_script([this](HeadlessDialog& d) {
        d.click(kFontFirst + 7);     // Script Light
        d.click(kJustifyFirst + 2);  // Right
        for (const char* refused : {"tall", "0.5", "256"}) {
            d.type_text(kHeight, refused);
            d.click(kIdOk);
            EXPECT_FALSE(d.ended()) << refused;
        }
        EXPECT_EQ(headless.messages.beeps, 3);
        d.type_text(kHeight, "12");
        d.click(kIdOk);
    });
    dispatch_command(app, Command::Fonts);
    EXPECT_EQ(app.settings.options[kOptFont], 7);
    EXPECT_EQ(app.settings.options[kOptTextJustification], 2);
    EXPECT_FLOAT_EQ(app.settings.text_height, 12);
    Settings saved;
    ASSERT_TRUE(settings_load(state, saved));
    EXPECT_FLOAT_EQ(saved.text_height, 12);
    EXPECT_EQ(saved.options[kOptFont], 7);

    // A right-justified text ends at the click.
    const ScreenPoint at = head().centre_px;
    place_text(at, [](HeadlessDialog& d) {
        d.type_text(kText, "End");
        d.click(kIdOk);
    });
    ASSERT_EQ(texts().size(), 1u);
    Matrix4 frame;
    const auto& t = std::get<TextPayload>(texts()[0]->payload);
    ASSERT_TRUE(text_frame(t, frame));
    EXPECT_NEAR(frame.m[3][0] + (t.points[1].x - t.points[0].x), t.points[0].x, 1e-3);
}

TEST_F(TextShell, F3OnAPickedTextEditsItInPlaceAndUndoTakesItBack) {
    app.settings.text_height = 20;
    place_text(head().centre_px, [](HeadlessDialog& d) {
        d.type_text(kText, "II");
        d.click(kIdOk);
    });
    ASSERT_EQ(texts().size(), 1u);
    ObjectRecord* r = texts()[0];
    const TextPayload before = std::get<TextPayload>(r->payload);

    // Pick it with the select tool on one of its strokes.
    std::vector<Vec3> ends;
    text_strokes(before, ends);
    palette_click(app, PaletteButton::Select);
    click(world_to_screen(head(), ends[0]));
    ASSERT_TRUE(object_is_selected(*r));

    headless.dialogs.push_script([](HeadlessDialog& d) {
        EXPECT_EQ(d.text(kText), "II");
        EXPECT_EQ(d.text(kHeightLine), "Height: 20");
        EXPECT_EQ(d.text(kFontLine), "Font    : Roman");
        d.type_text(kText, "IIII");
        d.click(kIdOk);
    });
    dispatch_command(app, Command::ManualEntry);
    const auto& after = std::get<TextPayload>(r->payload);
    EXPECT_EQ(after.bytes, "IIII");
    EXPECT_FLOAT_EQ(after.points[0].x, before.points[0].x);
    EXPECT_NEAR(after.points[1].x - after.points[0].x, 2 * (before.points[1].x - before.points[0].x), 1e-3);

    dispatch_command(app, Command::Undo);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(std::get<TextPayload>(texts()[0]->payload).bytes, "II");
}

TEST_F(TextShell, TheTextButtonStartsTheTool) {
    palette_click(app, PaletteButton::Text);
    EXPECT_EQ(app.tool.current, kToolText);
    EXPECT_TRUE(headless.messages.shown.empty());
}

// The canvas of the head view as pixels, to compare before and after.
std::vector<Rgb> pixels_of(View& v) {
    Canvas& c = surface_canvas(*v.surface);
    std::vector<Rgb> out;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) out.push_back(c.get_pixel({x, y}));
    return out;
}

TEST_F(TextShell, AxisCommandDrawsTheSymbolOnceAndAgainRemovesIt) {
    View& v = head();
    surface_invalidate_all(*v.surface);
    surface_flush_paint(*v.surface);
    const auto plain = pixels_of(v);
    dispatch_command(app, Command::Axis);
    EXPECT_TRUE(app.axis_shown);
    const auto with = pixels_of(v);
    EXPECT_NE(with, plain);
    const auto points = axis_symbol_points(v, app.views.settings.work_depth);
    ASSERT_TRUE(points);
    const ScreenPoint centre = world_to_screen(v, (*points)[0]);
    // The symbol stands in the lower left corner of the window's client
    // area (the canvas runs on behind the scroll bars).
    EXPECT_LT(centre.x, 40);
    EXPECT_GT(centre.y, surface_height(*v.surface) - 40);
    EXPECT_LT(centre.y, surface_height(*v.surface));
    // A paint draws it again; the transform tool takes it off.
    surface_invalidate_all(*v.surface);
    surface_flush_paint(*v.surface);
    EXPECT_EQ(pixels_of(v), with);
    dispatch_command(app, Command::Axis);
    EXPECT_FALSE(app.axis_shown);
    EXPECT_EQ(pixels_of(v), plain);
}

TEST_F(TextShell, ChildAgeTakesATypedAgeClampedIntoItsRange) {
    struct Case {
        const char* typed;
        int age;
    };
    for (const Case c : {Case{"9", 9}, Case{"2", 3}, Case{"40", 12}}) {
        SCOPED_TRACE(c.typed);
        headless.dialogs.push_script([&](HeadlessDialog& d) {
            EXPECT_EQ(d.text(100), "7");
            d.type_text(100, c.typed);
            d.click(kIdOk);
        });
        ASSERT_TRUE(child_age_dialog(app));
        EXPECT_EQ(app.figures.selection.population, kChildCodeBase + c.age);
    }
}

}  // namespace
}  // namespace fg::test
