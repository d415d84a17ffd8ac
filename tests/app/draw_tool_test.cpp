// The drawing tools driven through the headless shell as the mouse drives
// them: a table of press, drag and release sequences, each with the record
// it must build; snaps to end points, midpoints and the grid; the shapes
// extended point by point and finished by Escape; the camera and the light
// dragged from eye to target.

#include <gtest/gtest.h>

#include <cmath>

#include "app/draw_tool.h"
#include "app/headless_shell.h"
#include "app/view_commands.h"
#include "platform/headless/headless_dialog.h"
#include "model/mesh_checks.h"

namespace fg::test {
namespace {

enum class Act { Down, Move, Up };

// One mouse event in a table row. Positive dy is downwards, so a shape drawn upwards has negative
// values.
struct MouseStep {
    Act act;
    int dx, dy;  // pixels from the head view's centre
    bool shift = false;
};

// A press, a drag to a point and a release there.
std::vector<MouseStep> drag(int x0, int y0, int x1, int y1, bool shift = false) {
    // Two moves come between press and release: drag(0, 0, 60, 40) passes through (30, 20), then
    // reaches (60, 40) and is released there. The tool thus sees a point on the way, and its last
    // move agrees with the release.
    return {{Act::Down, x0, y0, shift},
            {Act::Move, (x0 + x1) / 2, (y0 + y1) / 2, shift},
            {Act::Move, x1, y1, shift},
            {Act::Up, x1, y1, shift}};
}
// There is no move between the two, which is how the tests tell a tool that nothing was dragged.
std::vector<MouseStep> click(int x, int y) { return {{Act::Down, x, y}, {Act::Up, x, y}}; }
// The first list is taken by value and extended, so calls can be nested to chain three or more
// gestures.
std::vector<MouseStep> then(std::vector<MouseStep> a, const std::vector<MouseStep>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct DrawTools : HeadlessShell {
    void SetUp() override { start_shell(); }

    View& head() { return *views_head(app.views); }
    ScreenPoint at(int dx, int dy) { return {head().centre_px.x + dx, head().centre_px.y + dy}; }

    // Sends the steps to the head view's surface as real mouse events, so they take the same path
    // as the user's mouse. The view is looked up for each step, so a test may change the head view
    // between calls.
    void play(const std::vector<MouseStep>& steps) {
        for (const MouseStep& s : steps) {
            MouseEvent e;
            e.point = at(s.dx, s.dy);
            e.modifiers.shift = s.shift;
            switch (s.act) {
                case Act::Down:
                    e.action = MouseAction::Down;
                    e.button = MouseButton::Left;
                    e.buttons = kMouseLeftHeld;
                    break;
                case Act::Move:
                    // A move changes no button, so only the held mask is set. Each Move step
                    // therefore counts as a drag with the left button down, even when no Down step
                    // came before it.
                    e.action = MouseAction::Move;
                    e.buttons = kMouseLeftHeld;
                    break;
                case Act::Up:
                    // The held mask stays empty here, because the button is up once the release
                    // arrives.
                    e.action = MouseAction::Up;
                    e.button = MouseButton::Left;
                    break;
            }
            surface_send_mouse(*head().surface, e);
        }
    }
    std::size_t records() const {
        std::size_t n = 0;
        for (const ObjectRecord* r = app.drawing.first; r; r = r->next) ++n;
        return n;
    }
    // The world point a pixel offset stands for at the work depth.
    Vec3 world(int dx, int dy) { return screen_to_world(head(), at(dx, dy), app.views.settings.work_depth); }
};

// One row of the table below. When name is nullptr, the type and the point count are not looked
// at.
struct ToolCase {
    const char* label;
    Command start;
    std::vector<MouseStep> steps;
    const char* name;  // nullptr: nothing is built
    ObjectType type;
    std::size_t points;
    bool closed_solid = false;
};

TEST_F(DrawTools, EachToolsPressesAndReleasesBuildItsRecord) {
    // The point counts hold for the settings the shell starts with: the sphere has 20 * 9 + 2 =
    // 182 points and the dome 8 * 16 + 2 = 130. The surface is an open sheet of four points, so it
    // is the one solid built here without the closed check.
    const ToolCase cases[] = {
        {"box front face then depth", Command::Box, then(drag(0, 0, 60, 40), drag(60, 40, 100, 40)), "BOX",
         ObjectType::Solid, 8, true},
        {"box click without a drag", Command::Box, click(0, 0), nullptr, ObjectType::Solid, 0},
        {"sphere", Command::SphereFull, drag(0, 0, 40, 0), "SPHERE", ObjectType::Solid, 20 * 9 + 2, true},
        {"dome", Command::SpherePart, drag(0, 0, 40, 0), "DOME", ObjectType::Solid, 8 * 16 + 2, true},
        {"sphere click", Command::SphereFull, click(0, 0), nullptr, ObjectType::Solid, 0},
        {"cone", Command::Cone, then(drag(0, 0, 0, -80), drag(30, 0, 10, -80)), "CONE", ObjectType::Solid, 42, true},
        {"solid cylinder", Command::CylinderSolid, then(drag(0, 0, 0, -80), click(30, 0)), "CYLINDR", ObjectType::Solid,
         42, true},
        {"hollow cylinder", Command::CylinderHollow, then(drag(0, 0, 0, -80), drag(30, 0, 50, 0)), "CYLINDR",
         ObjectType::Solid, 80, true},
        {"surface", Command::Surface, then(drag(0, 0, 80, 0), drag(80, -60, 0, -60)), "SURFACE", ObjectType::Solid, 4},
        {"torus", Command::Torus, then(drag(0, 0, 60, 0), drag(60, 0, 72, 0)), "TOROID", ObjectType::Solid, 400, true},
        {"wedge", Command::Wedge, then(then(drag(0, 0, 50, 0), drag(0, -50, 0, -50)), drag(0, 0, 20, 0)), "WEDGE",
         ObjectType::Solid, 44, true},
        {"arc through three points", Command::ArcStartMiddleEnd, then(drag(0, 0, 40, -40), click(80, 0)), "ARC",
         ObjectType::FlatShape, 21},
        {"arc from its centre", Command::ArcCentreStartEnd, then(drag(0, 0, 40, 0), click(0, -40)), "ARC",
         ObjectType::FlatShape, 21},
        {"two-point ellipse", Command::EllipseTwoPoints, drag(0, 0, 80, 40), "ELLIPSE", ObjectType::FlatShape, 20},
        {"three-point ellipse", Command::EllipseThreePoints, then(drag(0, 0, 80, 0), click(40, 20)), "ELLIPSE",
         ObjectType::FlatShape, 20},
        {"rectangle", Command::Rectangle, drag(0, 0, 80, 40), "RECTANGL", ObjectType::FlatShape, 4},
        {"regular polygon", Command::RegularPolygon, drag(0, 0, 40, 0), "POLYGON", ObjectType::FlatShape, 3},
        {"curve of one span", Command::Curve, then(drag(0, 0, 0, -40), drag(80, 0, 80, -40)), "CURVE",
         ObjectType::FlatShape, 21},
    };
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The rows share one shell, so the drawing is emptied first; otherwise the count of one
        // record would fail from the second built shape on.
        drawing_clear(app.drawing);
        dispatch_command(app, c.start);
        ASSERT_TRUE(draw_tool_handles(app.tool.current));
        play(c.steps);
        // Sent in every row, so the table needs no mark for the tools that go on taking points.
        // Tools that have already finished must not be disturbed by it.
        dispatch_command(app, Command::Escape);  // finishes a shape being extended
        if (!c.name) {
            EXPECT_EQ(app.drawing.first, nullptr);
            EXPECT_EQ(app.tool.step, 0);
            continue;
        }
        ASSERT_EQ(records(), 1u);
        const ObjectRecord& r = *app.drawing.first;
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.type, c.type);
        EXPECT_EQ(object_points(r).size(), c.points);
        if (c.closed_solid) {
            const auto& m = std::get<MeshPayload>(r.payload);
            EXPECT_TRUE(mesh_is_closed(m));
            // A mesh can be closed and still be inside out. Reversing its faces flips the sign of
            // the volume, so a positive value checks their direction as well.
            EXPECT_GT(mesh_signed_volume(m), 0);
        }
        EXPECT_EQ(app.tool.step, 0);
        // Nothing of the tool is left on the screen.
        EXPECT_TRUE(app.draw.band_shown.empty());
        EXPECT_TRUE(app.draw.markers.empty());
    }
}

TEST_F(DrawTools, BoxWithShiftIsACubeTowardsTheViewer) {
    dispatch_command(app, Command::Box);
    // Dragged right and further down: the side is the larger of the two.
    play(drag(0, 0, 30, 50, true));
    ASSERT_EQ(records(), 1u);
    const ObjectRecord& box = *app.drawing.first;
    // Both corners start at the first vertex, so the box needs no artificial limits to begin from.
    Vec3 lo = object_points(box)[0], hi = lo;
    for (const Vec3& p : object_points(box))
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    // The drag goes 30 pixels right and 50 down. The larger is 50, so the expected side is the
    // world length of 50 pixels at the work depth.
    const Vec3 a = world(0, 0), b = world(0, 50);
    const double side = vec3_distance(a, b);
    EXPECT_NEAR(hi.x - lo.x, side, 1e-3);
    EXPECT_NEAR(hi.y - lo.y, side, 1e-3);
    EXPECT_NEAR(hi.z - lo.z, side, 1e-3);
    EXPECT_GT(mesh_signed_volume(std::get<MeshPayload>(box.payload)), 0);
}

TEST_F(DrawTools, LineGrowsOnEveryReleaseUntilEscape) {
    dispatch_command(app, Command::Line);
    play(drag(0, 0, 50, 0));
    ASSERT_EQ(records(), 1u);
    // The record is in the drawing from the first release on, and pending points at that same
    // record while it is being extended.
    EXPECT_EQ(app.draw.pending, app.drawing.first);
    play(click(50, -30));  // no drag: still a vertex
    play(drag(20, -30, 0, -60));
    // Two points come from the first drag, one from the click and one from the last drag. That
    // drag's press at (20, -30) adds nothing; only its release does.
    EXPECT_EQ(object_points(*app.drawing.first).size(), 4u);
    dispatch_command(app, Command::Escape);
    // If Escape left this set, the next drag would lengthen the old line instead of starting a
    // second one.
    EXPECT_EQ(app.draw.pending, nullptr);
    // A new line now, the old one stays.
    play(drag(0, 20, 50, 20));
    EXPECT_EQ(records(), 2u);
}

TEST_F(DrawTools, PolygonOfTwoPointsIsDroppedOfThreeIsClosed) {
    // Two points enclose no area, so Escape has to take the unfinished record out of the drawing
    // again.
    dispatch_command(app, Command::IrregularPolygon);
    play(drag(0, 0, 50, 0));
    EXPECT_EQ(records(), 1u);
    dispatch_command(app, Command::Escape);
    EXPECT_EQ(records(), 0u);

    // The command is not sent again: Escape ends the polygon but leaves the tool chosen.
    play(drag(0, 0, 50, 0));
    play(click(50, -40));
    dispatch_command(app, Command::Escape);
    ASSERT_EQ(records(), 1u);
    const auto& shape = std::get<FlatShapePayload>(app.drawing.first->payload);
    // The first drag gives two corners and the click the third. Closing sets a flag and does not
    // repeat the first corner.
    EXPECT_EQ(shape.vertices.size(), 3u);
    EXPECT_EQ(shape.closed, 1);
}

TEST_F(DrawTools, SecondCurveSpanJoinsSmoothly) {
    dispatch_command(app, Command::Curve);
    // The first span needs two drags, one for each end. After that a single drag adds another
    // span.
    play(then(drag(0, 0, 0, -40), drag(80, 0, 80, -40)));
    play(drag(160, 0, 160, 40));
    dispatch_command(app, Command::Escape);
    ASSERT_EQ(records(), 1u);
    const auto points = object_points(*app.drawing.first);
    // Each span has 21 points, so two spans give 42, and the joint is stored twice, at index 20
    // and at index 21.
    ASSERT_EQ(points.size(), 42u);
    // The joint: the last point of the first span and the first of the
    // second coincide, and the curve leaves the joint the way it came.
    const Vec3 in = points[19], joint = points[20], again = points[21], out = points[22];
    EXPECT_TRUE(vec3_equal(joint, again));
    // The cross product, in x and y, of the last step into the joint and the first step out of it.
    // It is zero when the two are parallel; the tolerance is there because short chords only
    // approximate the curve's direction.
    const double cross =
        (double(joint.x) - in.x) * (double(out.y) - joint.y) - (double(joint.y) - in.y) * (double(out.x) - joint.x);
    EXPECT_NEAR(cross, 0, 0.05);
}

TEST_F(DrawTools, SnapsToEndPointMidpointAndGrid) {
    // A line from the shell's own tool, then snaps onto it.
    dispatch_command(app, Command::Line);
    play(drag(-100, 0, 0, 0));
    dispatch_command(app, Command::Escape);
    const auto line = object_points(*app.drawing.first);
    // Point 0 is the press at (-100, 0) and point 1 the release at (0, 0). Both are copied here,
    // before more lines are added.
    const Vec3 end = line[1], start = line[0];

    palette_set(app.palette, PaletteButton::SnapToEnd, true);
    dispatch_command(app, Command::Line);
    // The press is 3 pixels right of the end and 2 below it. The snapped point must be the end
    // point itself, so it is compared for equality and not within a tolerance.
    play(drag(3, 2, 40, 40));  // pressed beside the end point
    dispatch_command(app, Command::Escape);
    EXPECT_TRUE(vec3_equal(object_points(*app.drawing.last)[0], end));

    // One snap is switched off before the next goes on, so each result can come from one kind
    // only.
    palette_set(app.palette, PaletteButton::SnapToEnd, false);
    palette_set(app.palette, PaletteButton::SnapToMiddle, true);
    dispatch_command(app, Command::Line);
    // The midpoint is at (-50, 0), 30 pixels from this press, while the line's end is only 20
    // away. Pressing anywhere near the line must find the middle, not the nearest end.
    play(drag(-20, 2, 40, 40));
    dispatch_command(app, Command::Escape);
    Vec3 middle;
    vec3_midpoint(start, end, middle);
    EXPECT_NEAR(object_points(*app.drawing.last)[0].x, middle.x, 1e-3);
    EXPECT_NEAR(object_points(*app.drawing.last)[0].y, middle.y, 1e-3);

    palette_set(app.palette, PaletteButton::SnapToMiddle, false);
    palette_set(app.palette, PaletteButton::SnapToGrid, true);
    dispatch_command(app, Command::Line);
    play(drag(13, 27, 57, -31));
    dispatch_command(app, Command::Escape);
    for (const Vec3& p : object_points(*app.drawing.last)) {
        // Grid points lie on whole world units. The loop covers both ends, so the press and the
        // release must each snap.
        EXPECT_FLOAT_EQ(p.x, std::round(p.x));
        EXPECT_FLOAT_EQ(p.y, std::round(p.y));
    }
}

TEST_F(DrawTools, ExtrudeAsksSegmentsAndPlanesThenSweepsTheSelectedRectangle) {
    dispatch_command(app, Command::Rectangle);
    play(drag(0, 0, 80, 40));
    ASSERT_EQ(records(), 1u);
    // The tool sweeps what is selected. The flag is set directly, which spares the test a change
    // to the selecting tool and back.
    app.drawing.first->flags |= kFlagSelected;
    dispatch_command(app, Command::Extrude);
    // Cancel builds nothing.
    headless.dialogs.push_script([](HeadlessDialog& d) { d.click(kIdCancel); });
    play(drag(0, 0, 0, -60));
    ASSERT_EQ(records(), 1u);
    // The count is one whether the rectangle was kept or replaced by a solid, so the name has to
    // tell the two apart.
    EXPECT_EQ(app.drawing.first->name, "RECTANGL");

    headless.dialogs.push_script([](HeadlessDialog& d) {
        EXPECT_TRUE(d.is_checked(108));  // the planes start at None
        d.type_text(100, "3");
        d.click(111);  // both ends
        d.click(kIdOk);
    });
    play(drag(0, 0, 0, -60));
    // Still one record: the solid takes the rectangle's place.
    ASSERT_EQ(records(), 1u);
    const ObjectRecord& solid = *app.drawing.first;
    EXPECT_EQ(solid.name, "EXTRUDE");
    const auto& m = std::get<MeshPayload>(solid.payload);
    // Three segments need four layers of four corners, 16 vertices. The sides have 3 * 4 = 12
    // faces and each end plane adds 2, which makes 16 faces as well.
    EXPECT_EQ(m.vertices.size(), 4u * 4);
    EXPECT_EQ(m.faces.size(), 3u * 4 + 2 + 2);
    EXPECT_TRUE(mesh_is_closed(m));
    // The number typed is kept in the settings, and not just used for this one solid.
    EXPECT_EQ(app.settings.extrusion_segments, 3);
}

TEST_F(DrawTools, LatheTurnsTheSelectedShapeAboutTheDraggedAxis) {
    dispatch_command(app, Command::Rectangle);
    // The rectangle starts 20 pixels right of the centre, so it stays clear of the axis dragged
    // straight up through it.
    play(drag(20, 0, 60, -40));
    app.drawing.first->flags |= kFlagSelected;
    dispatch_command(app, Command::Lathe);
    headless.dialogs.push_script([](HeadlessDialog& d) {
        d.type_text(100, "2");  // below the least: taken as 3
        // A half turn leaves two open ends, so the check for a closed mesh below passes only if
        // they are filled.
        d.type_text(103, "180");
        d.click(111);
        d.click(kIdOk);
    });
    play(drag(0, 0, 0, -40));
    ASSERT_EQ(records(), 1u);
    const auto& m = std::get<MeshPayload>(app.drawing.first->payload);
    // A half turn does not come back to its start, so the last layer is stored separately: 4
    // layers of 4 corners, 16 vertices.
    EXPECT_EQ(m.vertices.size(), 4u * 4);  // three steps of 60 degrees: four layers
    EXPECT_TRUE(mesh_is_closed(m));
    EXPECT_GT(mesh_signed_volume(m), 0);
}

TEST_F(DrawTools, SphereButtonStartsTheSphereTool) {
    // The press goes to the middle of the button as the layout places it, through the palette's
    // own surface, so finding the button is tested too.
    const ScreenRect r = palette_button_rect(app.palette_layout, PaletteButton::Sphere);
    surface_send_mouse(app.palette_surface, MouseEvent{MouseAction::Down,
                                                       {(r.left + r.right) / 2, (r.top + r.bottom) / 2},
                                                       MouseButton::Left,
                                                       kMouseLeftHeld,
                                                       {}});
    EXPECT_EQ(app.tool.current, kToolSphere);
    EXPECT_TRUE(headless.messages.shown.empty());
    play(drag(0, 0, 30, 0));
    ASSERT_EQ(records(), 1u);
    EXPECT_EQ(app.drawing.first->name, "SPHERE");
}

TEST_F(DrawTools, SnapDistanceDialogSetsHowFarEndPointsAreFound) {
    // One opening covers both cases: text that is no number keeps the dialog open with a beep,
    // while a number that is too large is accepted and cut to 50.
    headless.dialogs.push_script([](HeadlessDialog& d) {
        d.type_text(100, "x");  // not a number: a beep, still open
        d.click(kIdOk);
        EXPECT_FALSE(d.ended());
        d.type_text(100, "75");  // taken as the most, 50
        d.click(kIdOk);
    });
    dispatch_command(app, Command::SnapDistance);
    EXPECT_EQ(app.settings.options[kOptSnapDistance], 50);
    EXPECT_EQ(headless.messages.beeps, 1);

    // A line, then an end-point snap from 30 pixels away.
    dispatch_command(app, Command::Line);
    play(drag(-100, 0, 0, 0));
    dispatch_command(app, Command::Escape);
    const Vec3 end = object_points(*app.drawing.first)[1];
    palette_set(app.palette, PaletteButton::SnapToEnd, true);
    dispatch_command(app, Command::Line);
    // The press is 30 pixels from the line's end, inside the new distance of 50, so the new line
    // must start exactly at that end.
    play(drag(30, 0, 40, 40));
    dispatch_command(app, Command::Escape);
    EXPECT_TRUE(vec3_equal(object_points(*app.drawing.last)[0], end));
}

TEST_F(DrawTools, RightButtonStartsANewObject) {
    dispatch_command(app, Command::Cone);
    play(drag(0, 0, 0, -80));
    // The first drag fixes the cone's axis and leaves the tool waiting for more, so there is
    // something unfinished to drop.
    EXPECT_EQ(app.tool.step, 2);
    // A release of the right button alone is enough; no press is sent before it.
    surface_send_mouse(*head().surface, MouseEvent{MouseAction::Up, at(0, 0), MouseButton::Right, 0, {}});
    EXPECT_EQ(app.tool.step, 0);
    EXPECT_TRUE(app.draw.markers.empty());
    // The cone had not reached the drawing yet, so starting again leaves no record to remove.
    EXPECT_EQ(app.drawing.first, nullptr);
}

// --- placing the camera and the light ----------------------------------------

struct Placement {
    // The eye and the target for the camera, the lamp's position and its target for the light.
    Vec3 from, to;
};

// What differs between placing the camera and placing the light. The two functions are plain
// pointers, so the table can use only lambdas that capture nothing.
struct PlaceCase {
    const char* label;
    Command start;
    int tool;
    bool lens_dialog;
    const char* cursor;
    void (*aim_at)(AppContext&, const Vec3&);
    Placement (*placed)(const AppContext&);
};

const PlaceCase kPlaceCases[] = {
    {"camera", Command::Camera, kToolCamera, true, "CAMERACUR",
     [](AppContext& a, const Vec3& t) { a.views.settings.camera_target = t; },
     [](const AppContext& a) {
         return Placement{a.views.settings.camera_eye, a.views.settings.camera_target};
     }},
    {"light", Command::Light, kToolLight, false, "LIGHTCUR", [](AppContext& a, const Vec3& t) { a.light.target = t; },
     [](const AppContext& a) {
         return Placement{a.light.position, a.light.target};
     }},
};

// Compares each axis within 1e-3, since the points have gone from pixels to world coordinates in
// single precision.
void expect_near(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.z, want.z, 1e-3);
}

TEST_F(DrawTools, CameraAndLightAreDraggedFromTheEyeToTheTargetAndLeaveNoTrace) {
    for (const PlaceCase& c : kPlaceCases) {
        SCOPED_TRACE(c.label);
        // The press moves the work depth to the old target's depth, so the second round would
        // otherwise begin with the depth the first one left.
        app.views.settings.work_depth = 0;
        // The old target lies behind the work plane: the new one is taken at its depth.
        const Vec3 old_target{10, 40, -30};
        c.aim_at(app, old_target);
        // Only the camera asks a question on its way, so only its row queues an answer.
        if (c.lens_dialog) headless.dialogs.push_script([](HeadlessDialog& d) { d.click(kIdOk); });
        dispatch_command(app, c.start);
        ASSERT_EQ(app.tool.current, c.tool);
        WindowSurface& surface = *head().surface;
        std::vector<ScreenPoint> pointer_moves;
        // The hook records where the tool sends the pointer. It refers to a vector local to this
        // round, so it is taken off again before the round ends.
        surface_set_host(surface, SurfaceHost{{}, {}, {}, [&](ScreenPoint p) { pointer_moves.push_back(p); }});
        // Painting is finished first, so that a later difference from this image can come only
        // from the tool.
        surface_flush_paint(surface);
        const Bitmap before = surface_image(surface);
        // Worked out before the press, because world() uses the work depth and the press is about
        // to change it.
        const Vec3 eye = world(-80, -40);

        play({{Act::Down, -80, -40}});
        // The pointer jumps onto the old target, where the drag goes on.
        ASSERT_EQ(pointer_moves.size(), 1u);
        EXPECT_EQ(pointer_moves[0], world_to_screen(head(), old_target));
        // view_apply changes the point in place, so it works on a copy and the world target stays
        // available for the later checks.
        Vec3 old_in_view = old_target;
        view_apply(head(), old_in_view);
        EXPECT_FLOAT_EQ(app.views.settings.work_depth, old_in_view.z);
        // The depth started at 0, so this makes sure that the comparison above really shows a
        // change.
        EXPECT_NE(old_in_view.z, 0.0f);
        // The band runs to where it aimed before; the picture marks the eye.
        EXPECT_EQ(app.draw.point_px[1], world_to_screen(head(), old_target));
        EXPECT_NE(surface_image(surface), before);

        play({{Act::Move, 0, 10}, {Act::Move, 20, 30}});
        // Checked before the release, while the drag is still going on.
        EXPECT_EQ(headless.cursors.current, c.cursor);
        play({{Act::Up, 20, 30}});
        const Placement p = c.placed(app);
        expect_near(p.from, eye);
        // Called after the press, world() now uses the depth of the old target, which is where the
        // new target has to lie.
        expect_near(p.to, world(20, 30));
        EXPECT_NEAR(p.to.z, old_target.z, 1e-3);  // the front view looks along z
        // Band, marker and picture are gone; a framed view needs no repaint.
        EXPECT_EQ(surface_image(surface), before);
        EXPECT_FALSE(surface_paint_pending(surface));
        EXPECT_EQ(app.tool.current, c.tool);
        EXPECT_EQ(app.tool.step, 0);
        surface_set_host(surface, SurfaceHost{});
    }
    EXPECT_EQ(app.light.placement, LightPlacement::Placed);
}

TEST_F(DrawTools, PlacingTheLightShadesAQuickShadeHeadViewAnew) {
    dispatch_command(app, Command::Box);
    play(then(drag(-40, -40, 40, 40), drag(40, 40, 80, 40)));
    ASSERT_EQ(records(), 1u);
    dispatch_command(app, Command::ShadeQuick);
    ASSERT_EQ(view_render_mode(head()), kRenderQuick);
    // The tool is chosen and the paint flushed before the image is taken, so the difference found
    // later comes from moving the light.
    dispatch_command(app, Command::Light);
    WindowSurface& surface = *head().surface;
    surface_flush_paint(surface);
    const Bitmap before = surface_image(surface);
    // A lamp level with the box, off to its right, lights its front edge-on.
    play(drag(250, 0, 0, 0));
    // The shading depends on the light, so a quick-shaded view has to ask for a repaint, where the
    // framed view of the previous test must not.
    ASSERT_TRUE(surface_paint_pending(surface));
    surface_flush_paint(surface);
    EXPECT_NE(surface_image(surface), before);
}

TEST_F(DrawTools, PlacingTheCameraMovesTheCameraView) {
    headless.dialogs.push_script([](HeadlessDialog& d) { d.click(kIdOk); });
    dispatch_command(app, Command::Camera);
    play(drag(-200, -20, 0, 0));
    // The distance from eye to target stands for the whole placement here, because the camera view
    // keeps it as its eye distance.
    const double first = vec3_distance(app.views.settings.camera_eye, app.views.settings.camera_target);
    ASSERT_GT(first, 1.0);

    // The head view becomes the camera's view, so its eye distance must match the placement made
    // from the ordinary view.
    view_palette_choose(app, PaletteButton::ViewCamera);
    ASSERT_TRUE(view_is_look_at(head()));
    EXPECT_NEAR(head().eye_distance, first, 1e-3);
    headless.dialogs.push_script([](HeadlessDialog& d) { d.click(kIdOk); });
    dispatch_command(app, Command::Camera);
    // Flushed now, so the paint found pending at the end must come from the new placement and not
    // from the change of view.
    surface_flush_paint(*head().surface);
    // The camera is placed from its own view too.
    play({{Act::Down, -100, 0}, {Act::Move, 30, 10}});
    EXPECT_EQ(headless.cursors.current, "CAMERACUR");
    play({{Act::Up, 30, 10}});
    const double second = vec3_distance(app.views.settings.camera_eye, app.views.settings.camera_target);
    // The change must be well above rounding, or the next check could pass with the old distance
    // still in the view.
    EXPECT_GT(std::abs(second - first), 1e-2);
    // The tolerance grows with the distance: an eye 200 units away may be off by 0.2.
    EXPECT_NEAR(head().eye_distance, second, 1e-3 * second);
    EXPECT_TRUE(surface_paint_pending(*head().surface));

    // The light cannot be placed through a look-at view's eye: the arrow.
    dispatch_command(app, Command::Light);
    play({{Act::Move, 10, 10}});
    EXPECT_EQ(headless.cursors.current, "Arrow");
}

}  // namespace
}  // namespace fg::test
