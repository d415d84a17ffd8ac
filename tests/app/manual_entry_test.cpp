// Keyboard entry for the drawing tools through the headless shell: F3 and
// a double click open the tool's dialog, the typed drawing coordinates (in
// the display unit) build the object where they say in any view, unreadable
// fields refuse, and the line and polygon tools take their vertices one by
// one. Then the modelling preferences: counts clamped and saved at once,
// the planes changed for the session only.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/headless_shell.h"
#include "app/view_commands.h"
#include "model/mesh_checks.h"
#include "platform/headless/headless_dialog.h"

namespace fg::test {
namespace {

// A typical test queues a script of typing and clicks for a modal dialog, dispatches the command
// that opens it, then inspects the records in app.drawing, the options and the beep count. The
// script has to be queued first, because the dialog runs to its end inside the dispatch.
// ManualEntry wraps that order in type_into for a newly chosen tool, while answer followed by
// Command::ManualEntry goes on with the tool already current. Preferences adds a temporary state
// directory, so that saved settings can be read back from disk.
constexpr int kFirstField = 101;

using DialogStep = std::function<void(HeadlessDialog&)>;

struct ManualEntry : HeadlessShell {
    void SetUp() override { start_shell(); }

    View& head() { return *views_head(app.views); }

    // Types the texts into the edits from 101 on, runs `extra`, presses OK.
    void answer(std::vector<std::string> texts, DialogStep extra = {}) {
        // The script runs after answer has returned, so it holds its own copies of the texts and
        // of the extra step; references would dangle. Six texts fill the fields 101 to 106, and an
        // empty list leaves the fields to the extra step.
        headless.dialogs.push_script([texts, extra](HeadlessDialog& d) {
            for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_TRUE(d.type_text(kFirstField + int(i), texts[i]));
            if (extra) extra(d);
            d.click(kIdOk);
        });
    }
    // The tool, then F3 answered with the texts.
    void type_into(Command tool, std::vector<std::string> texts, DialogStep extra = {}) {
        // The tool must be current before F3 is sent, since F3 opens the dialog of the current
        // tool. The answer may be queued between the two because choosing these tools opens no
        // dialog.
        dispatch_command(app, tool);
        answer(std::move(texts), std::move(extra));
        dispatch_command(app, Command::ManualEntry);
    }
    // Walks the linked list from the first record, so an empty drawing gives 0.
    std::size_t records() const {
        std::size_t n = 0;
        for (const ObjectRecord* r = app.drawing.first; r; r = r->next) ++n;
        return n;
    }
    std::vector<Vec3> points_of_last() {
        // Needs a record in the drawing, so callers check records() first. The points are copied
        // out, which lets a test keep them while it goes on changing the drawing.
        const auto pts = object_points(*app.drawing.last);
        return {pts.begin(), pts.end()};
    }
    void mouse(MouseAction action, ScreenPoint at) {
        MouseEvent e;
        e.action = action;
        e.point = at;
        e.button = MouseButton::Left;
        // On release the button is named as the one that changed but no longer counts as held, so
        // the held mask is 0.
        e.buttons = action == MouseAction::Up ? 0 : kMouseLeftHeld;
        surface_send_mouse(*head().surface, e);
    }
};

double distance(const Vec3& a, const Vec3& b) {
    return std::sqrt(double(a.x - b.x) * (a.x - b.x) + double(a.y - b.y) * (a.y - b.y) +
                     double(a.z - b.z) * (a.z - b.z));
}
bool near(const Vec3& a, const Vec3& b) { return distance(a, b) < 1e-3; }
// Looks for the point anywhere in the list, because the order of the vertices is not part of what
// these tests promise.
bool has_point(const std::vector<Vec3>& pts, const Vec3& p) {
    return std::any_of(pts.begin(), pts.end(), [&](const Vec3& q) { return near(p, q); });
}

// What a typed solid or shape must be, whatever view it was typed in.
struct TypedCase {
    const char* label;
    Command tool;
    std::vector<std::string> texts;
    DialogStep extra;
    const char* name;
    std::function<void(const std::vector<Vec3>&)> check;
};

TEST_F(ManualEntry, TypedPointsBuildWhereTheySayInEveryView) {
    const Vec3 origin{0, 0, 0};
    const TypedCase cases[] = {
        {"box from a corner and its sizes",
         Command::Box,
         {"1", "2", "3", "4", "5", "6"},
         {},
         "BOX",
         [](const std::vector<Vec3>& p) {
             // A failed ASSERT leaves just this lambda, not the whole test; the loop then goes on
             // to the next case.
             ASSERT_EQ(p.size(), 8u);
             EXPECT_TRUE(has_point(p, {1, 2, 3}));
             // The bounds start far outside the box in the wrong direction, so the first vertex
             // replaces them all.
             float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
             for (const Vec3& v : p) {
                 const float c[3] = {v.x, v.y, v.z};
                 for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
             }
             // The sizes are sorted so that the check does not depend on which axis takes which of
             // them: the same 4, 5 and 6 must come out in each view.
             std::vector<float> sizes{hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
             std::sort(sizes.begin(), sizes.end());
             EXPECT_NEAR(sizes[0], 4, 1e-4);
             EXPECT_NEAR(sizes[1], 5, 1e-4);
             EXPECT_NEAR(sizes[2], 6, 1e-4);
         }},
        {"sphere about its centre",
         Command::SpherePart,
         {"10", "20", "30", "5"},
         {},
         "SPHERE",
         [](const std::vector<Vec3>& p) {
             for (const Vec3& v : p) EXPECT_NEAR(distance(v, {10, 20, 30}), 5, 1e-3);
         }},
        {"cone between two radii",
         Command::Cone,
         {"0", "0", "0", "0", "10", "0", "3", "1"},
         {},
         "CONE",
         [](const std::vector<Vec3>& p) {
             for (const Vec3& v : p) {
                 // The axis runs along y from 0 to 10, so the distance from it is taken in x and
                 // z: 3 at the y = 0 end and 1 at the other. Vertices on the axis itself, at
                 // distance 0, are accepted too.
                 const double radial = std::hypot(v.x, v.z);
                 const double expected = std::abs(v.y) < 1e-3 ? 3 : 1;
                 EXPECT_TRUE(std::abs(radial - expected) < 1e-3 || radial < 1e-3) << v.x << " " << v.y << " " << v.z;
             }
         }},
        {"cylinder solid even when hollow is chosen",
         Command::CylinderHollow,
         {"0", "0", "0", "0", "0", "8", "2"},
         {},
         "CYLINDR",
         [](const std::vector<Vec3>& p) {
             for (const Vec3& v : p) {
                 // The axis runs along z here. Each vertex must lie at radius 2 or on the axis, so
                 // an inner wall at some other radius would fail.
                 const double radial = std::hypot(v.x, v.y);
                 EXPECT_TRUE(std::abs(radial - 2) < 1e-3 || radial < 1e-3);
             }
         }},
        {"torus about its centre",
         Command::Torus,
         {"0", "0", "0", "10", "2"},
         {},
         "TOROID",
         [](const std::vector<Vec3>& p) {
             for (const Vec3& v : p) {
                 // With a ring radius of 10 and a tube radius of 2, distances from the centre run
                 // from 10 - 2 = 8 to 10 + 2 = 12, whichever way the ring faces.
                 const double d = distance(v, {0, 0, 0});
                 EXPECT_GE(d, 8 - 1e-3);
                 EXPECT_LE(d, 12 + 1e-3);
             }
         }},
        {"curve from its start to its end",
         Command::Curve,
         {"0", "0", "0", "10", "0", "0", "0", "5", "0", "10", "5", "0"},
         {},
         "CURVE",
         [](const std::vector<Vec3>& p) {
             EXPECT_TRUE(near(p.front(), {0, 0, 0}));
             EXPECT_TRUE(near(p.back(), {10, 0, 0}));
             // The end is typed second and the two control points last, both with y = 5. Halfway
             // along, each control point weighs 3/8, so y is 3/8 * 5 + 3/8 * 5 = 3.75.
             EXPECT_NEAR(p[p.size() / 2].y, 3.75, 1e-3);  // the middle of the cubic
         }},
        {"circle whatever the ellipse mode",
         Command::EllipseThreePoints,
         {"1", "1", "1", "3"},
         {},
         "ELLIPSE",
         [](const std::vector<Vec3>& p) {
             EXPECT_EQ(p.size(), 20u);
             for (const Vec3& v : p) EXPECT_NEAR(distance(v, {1, 1, 1}), 3, 1e-3);
         }},
        {"regular polygon of the typed sides",
         Command::RegularPolygon,
         {"0", "0", "0", "4", "6"},
         {},
         "POLYGON",
         [](const std::vector<Vec3>& p) {
             EXPECT_EQ(p.size(), 6u);
             for (const Vec3& v : p) EXPECT_NEAR(distance(v, {0, 0, 0}), 4, 1e-3);
         }},
        {"surface of the typed densities",
         Command::Surface,
         {"0", "0", "0", "6", "0", "0", "6", "4", "0", "0", "4", "0", "3", "2"},
         {},
         "SURFACE",
         [origin](const std::vector<Vec3>& p) {
             // The densities count divisions, so a side has one more vertex than its density: 2
             // and 3 give 3 * 4 = 12.
             EXPECT_EQ(p.size(), 3u * 4);
             EXPECT_TRUE(has_point(p, origin));
             EXPECT_TRUE(has_point(p, {6, 4, 0}));
         }},
    };
    // The whole table is repeated in three views, which shows that typed solids and shapes go by
    // drawing coordinates and not by the plane of the view.
    for (PaletteButton view : {PaletteButton::ViewFront, PaletteButton::ViewLeft, PaletteButton::ViewTop}) {
        palette_click(app, view);
        for (const TypedCase& c : cases) {
            SCOPED_TRACE(std::string(c.label) + " in " + view_name(head()));
            // Clearing before each case lets the count of 1 below prove that this case built one
            // record, and makes the last record its own.
            drawing_clear(app.drawing);
            type_into(c.tool, c.texts, c.extra);
            ASSERT_EQ(records(), 1u);
            EXPECT_EQ(app.drawing.last->name, c.name);
            c.check(points_of_last());
        }
    }
    // The options keep the values typed in the last round. The first density typed, 3, is stored
    // as density 2 and the second, 2, as density 1.
    EXPECT_EQ(app.settings.options[kOptPolygonSides], 6) << "the typed sides are kept";
    EXPECT_EQ(app.settings.options[kOptSurfaceDensity1], 2);
    EXPECT_EQ(app.settings.options[kOptSurfaceDensity2], 3);
    EXPECT_EQ(headless.messages.beeps, 0);
}

// Flat shapes lie in the view's plane: these are typed in the front view's.
TEST_F(ManualEntry, RectangleArcAndWedgeInTheFrontView) {
    type_into(Command::Rectangle, {"0", "0", "0", "4", "3", "0"});
    ASSERT_EQ(records(), 1u);
    const auto corners = points_of_last();
    EXPECT_TRUE(has_point(corners, {0, 0, 0}));
    EXPECT_TRUE(has_point(corners, {4, 3, 0}));

    // Through start, middle and end whatever the arc mode.
    type_into(Command::ArcCentreStartEnd, {"0", "0", "0", "5", "5", "0", "10", "0", "0"});
    ASSERT_EQ(records(), 2u);
    const auto arc = points_of_last();
    // The arc may be stored from either end, so both ends are looked up without regard to order.
    EXPECT_TRUE(has_point({arc.front(), arc.back()}, {0, 0, 0}));
    EXPECT_TRUE(has_point({arc.front(), arc.back()}, {10, 0, 0}));
    EXPECT_TRUE(has_point(arc, {5, 5, 0}));
    // The circle through (0,0,0), (5,5,0) and (10,0,0) has its centre at (5,0,0) and radius 5. A
    // tool that took the first typed point as the centre would fail here.
    for (const Vec3& v : arc) EXPECT_NEAR(distance(v, {5, 0, 0}), 5, 1e-3);
    drawing_clear(app.drawing);

    // A wedge: a quarter of a cylinder of radius 5, 2 high.
    type_into(Command::Wedge, {"0", "0", "0", "5", "0", "90", "2"});
    ASSERT_EQ(records(), 1u);
    const auto& m = std::get<MeshPayload>(app.drawing.last->payload);
    EXPECT_TRUE(mesh_is_closed(m));
    // The exact volume is about 39.27. Flat facets stand in for the curved side, hence the 2
    // percent allowance, and the absolute value ignores which way the faces wind.
    const double quarter = 3.14159265 * 25 / 4 * 2;
    EXPECT_NEAR(std::abs(mesh_signed_volume(m)), quarter, quarter * 0.02);
}

TEST_F(ManualEntry, TypedLengthsAreInTheDisplayUnit) {
    dispatch_command(app, Command::SphereFull);
    // The unit is changed after the tool is chosen but before its dialog opens, so the dialog has
    // to read the unit in force at that time. The drawing keeps inches: 2.54 becomes x = 1 and
    // 5.08 becomes a radius of 2.
    app.units.unit = DisplayUnit::Centimetres;
    answer({"2.54", "0", "0", "5.08"});
    dispatch_command(app, Command::ManualEntry);
    ASSERT_EQ(records(), 1u);
    for (const Vec3& v : points_of_last()) EXPECT_NEAR(distance(v, {1, 0, 0}), 2, 1e-3);
}

TEST_F(ManualEntry, ConePlanesChangeAtOnceAndCancelPutsThemBack) {
    app.tool_options.closed_ends = CapChoice::Both;
    dispatch_command(app, Command::Cone);
    headless.dialogs.push_script([this](HeadlessDialog& d) {
        EXPECT_TRUE(d.is_checked(109));  // Both, as set
        d.click(112);                    // None
        // This has to be checked inside the script, while the dialog is still open, because Cancel
        // restores the old choice.
        EXPECT_EQ(app.tool_options.closed_ends, CapChoice::None);
        d.click(kIdCancel);
    });
    dispatch_command(app, Command::ManualEntry);
    EXPECT_EQ(app.tool_options.closed_ends, CapChoice::Both);
    EXPECT_EQ(records(), 0u);

    // The cone tool is still current after the Cancel, so F3 alone opens its dialog again. The
    // extra step picks None after the texts are typed and before OK is pressed.
    answer({"0", "0", "0", "0", "10", "0", "3", "1"}, [](HeadlessDialog& d) { d.click(112); });
    dispatch_command(app, Command::ManualEntry);
    ASSERT_EQ(records(), 1u);
    EXPECT_FALSE(mesh_is_closed(std::get<MeshPayload>(app.drawing.last->payload))) << "no planes";
}

TEST_F(ManualEntry, TorusCutAnglesHoldForOneTorus) {
    type_into(Command::Torus, {"0", "0", "0", "10", "2"});
    // The vertex count of the uncut torus is kept to show below that the second torus has a
    // different mesh.
    const std::size_t full = points_of_last().size();
    // No texts are passed because answer would type them before the extra step, while the angle
    // fields are still disabled. The step ticks Cut first and then fills all seven fields itself;
    // answer still presses OK.
    answer({}, [](HeadlessDialog& d) {
        EXPECT_FALSE(d.is_enabled(106)) << "the angles wait for Cut";
        d.click(108);
        EXPECT_TRUE(d.is_enabled(106));
        for (auto [id, text] :
             {std::pair{101, "0"}, {102, "0"}, {103, "0"}, {104, "10"}, {105, "2"}, {106, "0"}, {107, "180"}})
            d.type_text(id, text);
    });
    dispatch_command(app, Command::ManualEntry);
    ASSERT_EQ(records(), 2u);
    EXPECT_NE(points_of_last().size(), full);
    // Half a turn: the torus spans its whole width one way, half the other.
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (const Vec3& v : points_of_last()) {
        lo[0] = std::min(lo[0], v.x), hi[0] = std::max(hi[0], v.x);
        lo[1] = std::min(lo[1], v.y), hi[1] = std::max(hi[1], v.y);
    }
    // The outer radius is 10 + 2 = 12, so the full width is 24 and the halved one 12. Sorting
    // leaves open which axis was halved, and the 0.1 allows for the facets.
    std::vector<float> spans{hi[0] - lo[0], hi[1] - lo[1]};
    std::sort(spans.begin(), spans.end());
    EXPECT_NEAR(spans[0], 12, 0.1);
    EXPECT_NEAR(spans[1], 24, 0.1);
    // The typed 0 and 180 must not reach the settings, or the next torus would start out cut.
    EXPECT_EQ(app.settings.torus_start, 0);
    EXPECT_EQ(app.settings.torus_end, 360);
}

TEST_F(ManualEntry, UnreadableFieldsBeepAndBuildNothing) {
    // One unreadable field among six is enough to refuse the whole box. Typing the "x" itself
    // succeeds; the refusal comes with OK.
    type_into(Command::Box, {"1", "2", "x", "4", "5", "6"});
    EXPECT_EQ(records(), 0u);
    EXPECT_EQ(headless.messages.beeps, 1);

    // The point of a line stays open to be typed again.
    dispatch_command(app, Command::Line);
    headless.dialogs.push_script([](HeadlessDialog& d) {
        d.type_text(101, "1-");
        d.click(kIdOk);
        EXPECT_FALSE(d.ended());
        d.type_text(101, "1");
        d.click(kIdOk);
    });
    dispatch_command(app, Command::ManualEntry);
    // The count runs on from the box above, so the refused "1-" adds just one beep and the
    // corrected "1" none.
    EXPECT_EQ(headless.messages.beeps, 2);
    EXPECT_EQ(records(), 1u);
}

TEST_F(ManualEntry, LineTakesTypedVerticesOneByOne) {
    dispatch_command(app, Command::Line);
    // Each F3 takes a single vertex, so the dialog is answered and opened again for each point.
    // All of them go into one record.
    for (const char* x : {"0", "10"}) {
        answer({x, "0", "0"});
        dispatch_command(app, Command::ManualEntry);
    }
    answer({"10", "10", "0"});
    dispatch_command(app, Command::ManualEntry);
    ASSERT_EQ(records(), 1u);
    const std::vector<Vec3> typed{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    auto pts = points_of_last();
    ASSERT_EQ(pts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(near(pts[i], typed[i])) << i;

    // A click adds a vertex; a double click there opens the point dialog,
    // whose OK moves that vertex and whose Cancel takes it away.
    const ScreenPoint at{head().centre_px.x + 40, head().centre_px.y + 40};
    mouse(MouseAction::Down, at);
    mouse(MouseAction::Up, at);
    ASSERT_EQ(points_of_last().size(), 4u);
    // The answer must be waiting before the double click, which opens the dialog at once. The
    // count stays at 4 afterwards because the vertex is moved, not added.
    answer({"20", "20", "0"});
    mouse(MouseAction::DoubleClick, at);
    mouse(MouseAction::Up, at);
    pts = points_of_last();
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_TRUE(near(pts.back(), {20, 20, 0}));

    mouse(MouseAction::Down, at);
    mouse(MouseAction::Up, at);
    ASSERT_EQ(points_of_last().size(), 5u);
    headless.dialogs.push_script([](HeadlessDialog& d) { d.click(kIdCancel); });
    mouse(MouseAction::DoubleClick, at);
    EXPECT_EQ(points_of_last().size(), 4u);

    // Escape ends the line but keeps what was drawn; with nothing pending, later input cannot
    // extend this record.
    dispatch_command(app, Command::Escape);
    EXPECT_EQ(app.draw.pending, nullptr);
    EXPECT_EQ(points_of_last().size(), 4u);
}

TEST_F(ManualEntry, PolygonBegunFromTheKeyboardCloses) {
    dispatch_command(app, Command::IrregularPolygon);
    headless.dialogs.push_script([](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "POLYGON");
        // The first point fills in x alone and relies on the dialog's own contents for y and z
        // being readable.
        d.type_text(101, "0");
        d.click(kIdOk);
    });
    dispatch_command(app, Command::ManualEntry);
    for (auto [x, y] : {std::pair{"6", "0"}, {"6", "6"}}) {
        answer({x, y, "0"});
        dispatch_command(app, Command::ManualEntry);
    }
    dispatch_command(app, Command::Escape);
    ASSERT_EQ(records(), 1u);
    const auto& shape = std::get<FlatShapePayload>(app.drawing.last->payload);
    // The polygon is closed by its flag, not by repeating the first vertex, so three typed points
    // stay three.
    EXPECT_EQ(shape.vertices.size(), 3u);
    EXPECT_EQ(shape.closed, 1);
}

TEST_F(ManualEntry, ExtrudeTakesItsDistanceThenSegmentsAndPlanes) {
    type_into(Command::Rectangle, {"0", "0", "0", "4", "3", "0"});
    // The rectangle is selected by setting its flag directly, which gives Extrude something to
    // work on without a click.
    app.drawing.first->flags |= kFlagSelected;
    dispatch_command(app, Command::Extrude);
    // One F3 opens two dialogs in turn, and the scripts are used in the order they were queued:
    // the distance first, then the planes.
    answer({"10"});
    headless.dialogs.push_script([](HeadlessDialog& d) {
        d.click(111);  // both ends
        d.click(kIdOk);
    });
    dispatch_command(app, Command::ManualEntry);
    // The solid takes the place of the rectangle, so there is still one record, now holding a mesh
    // of volume 4 * 3 * 10 = 120.
    ASSERT_EQ(records(), 1u);
    const auto& m = std::get<MeshPayload>(app.drawing.first->payload);
    EXPECT_TRUE(mesh_is_closed(m));
    EXPECT_NEAR(std::abs(mesh_signed_volume(m)), 4 * 3 * 10, 1e-2);
}

TEST_F(ManualEntry, ToolsWithoutADialogIgnoreF3) {
    for (Command tool : {Command::Lathe, Command::Light}) {
        dispatch_command(app, tool);
        dispatch_command(app, Command::ManualEntry);
    }
    // No script is queued, so the count of dialogs run is what shows that F3 did nothing.
    EXPECT_EQ(headless.dialogs.modal_runs(), 0);
    EXPECT_EQ(records(), 0u);
}

// --- the modelling preferences --------------------------------------------

struct Preferences : ManualEntry {
    void SetUp() override {
        // The process id in the name keeps test processes running side by side out of each other's
        // settings.
        state = std::filesystem::temp_directory_path() / ("fg_prefs_" + std::to_string(::getpid()));
        std::filesystem::create_directories(state);
        // This override hides the base version, so the shell has to be started from here before
        // app can be given its state directory.
        ManualEntry::SetUp();
        app.state_dir = state;
    }
    void TearDown() override { std::filesystem::remove_all(state); }
    std::filesystem::path state;
};

TEST_F(Preferences, CountsAreClampedSteppedAndSavedAtOnce) {
    struct Case {
        Command command;
        DrawingOption option;
        const char* typed;
        int stored;
    };
    // These counts run from 3 to 80: 2 is raised to 3, 81 and 999 are lowered to 80, and values
    // within the range are kept.
    const Case cases[] = {
        {Command::FacetsForCurves, kOptCurveFacets, "2", 3},   {Command::FacetsForCurves, kOptCurveFacets, "81", 80},
        {Command::FacetsForCurves, kOptCurveFacets, "36", 36}, {Command::RegularPolySides, kOptPolygonSides, "8", 8},
        {Command::ConeSides, kOptConeSides, "999", 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(command_number(c.command)) + " " + c.typed);
        headless.dialogs.push_script([&c](HeadlessDialog& d) {
            d.type_text(100, c.typed);
            d.click(kIdOk);
        });
        dispatch_command(app, c.command);
        EXPECT_EQ(app.settings.options[c.option], c.stored);
        // A fresh object is loaded from disk after each dialog, so a count that changed only in
        // memory would fail.
        Settings saved;
        ASSERT_TRUE(settings_load(state, saved));
        EXPECT_EQ(saved.options[c.option], c.stored);
    }

    // The arrows stop at the ends of the range; a text that is no number
    // beeps and keeps the dialog open.
    headless.dialogs.push_script([](HeadlessDialog& d) {
        d.type_text(100, "80");
        // Button 101 steps up and 102 steps down. Each is tried at its own limit, then 101 once
        // more from 3 to show that it does move.
        d.click(101);
        EXPECT_EQ(d.text(100), "80");
        d.type_text(100, "3");
        d.click(102);
        EXPECT_EQ(d.text(100), "3");
        d.click(101);
        EXPECT_EQ(d.text(100), "4");
        d.type_text(100, "");
        d.click(kIdOk);
        EXPECT_FALSE(d.ended());
        d.click(kIdCancel);
    });
    dispatch_command(app, Command::ConeSides);
    // The 80 comes from the clamped 999 in the last case above. The single beep belongs to the
    // empty text, so clamping is silent.
    EXPECT_EQ(app.settings.options[kOptConeSides], 80) << "Cancel keeps the old count";
    EXPECT_EQ(headless.messages.beeps, 1);
}

TEST_F(Preferences, SurfaceDensitiesAreBothSaved) {
    headless.dialogs.push_script([](HeadlessDialog& d) {
        d.type_text(100, "4");
        // The arrow works on the text just typed, so 4 becomes 5. Densities may go down to 1,
        // unlike the counts above, which stop at 3.
        d.click(101);
        d.type_text(104, "0");  // below the least: 1
        d.click(kIdOk);
    });
    dispatch_command(app, Command::SurfaceDensity);
    EXPECT_EQ(app.settings.options[kOptSurfaceDensity1], 5);
    EXPECT_EQ(app.settings.options[kOptSurfaceDensity2], 1);
}

TEST_F(Preferences, PlanesChangeTheSessionNotTheSavedSetting) {
    const auto saved_caps = app.settings.options[kOptClosedEnds];
    headless.dialogs.push_script([this](HeadlessDialog& d) {
        // The radio buttons follow the order of CapChoice from 101 on, so the one that should be
        // checked is worked out from the session's value.
        EXPECT_TRUE(d.is_checked(101 + int(app.tool_options.closed_ends)));
        d.click(103);  // Bottom
        EXPECT_EQ(app.tool_options.closed_ends, CapChoice::SecondOnly);
        d.click(kIdCancel);
    });
    // Read after the script is queued but before it runs, so this is still the value from before
    // the dialog.
    const CapChoice before = app.tool_options.closed_ends;
    dispatch_command(app, Command::Planes);
    EXPECT_EQ(app.tool_options.closed_ends, before);

    headless.dialogs.push_script([](HeadlessDialog& d) {
        d.click(104);  // None
        d.click(kIdOk);
    });
    dispatch_command(app, Command::Planes);
    EXPECT_EQ(app.tool_options.closed_ends, CapChoice::None);
    EXPECT_EQ(app.settings.options[kOptClosedEnds], saved_caps);
    // Another preference leaves the session's planes alone.
    headless.dialogs.push_script([](HeadlessDialog& d) { d.click(kIdOk); });
    dispatch_command(app, Command::FacetsForCurves);
    EXPECT_EQ(app.tool_options.closed_ends, CapChoice::None);
}

}  // namespace
}  // namespace fg::test
