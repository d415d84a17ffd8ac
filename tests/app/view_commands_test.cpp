// The view windows in the running shell: the palette's view buttons, the
// Shade menu, zoom commands and the zoom tool, clicks that swap views, the
// figure's own view and the vision cones.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "app/dialogs/number_field.h"
#include "drawing/object_box.h"
#include "headless_shell.h"
#include "resources/menus/generic_menu.h"
#include "view/figure_fields.h"
#include "view/view_layout.h"

namespace fg {
namespace {

// Starts the shell for the view tests. head() looks up the first view of the list at each call, so
// it stays right after a change of layout.
struct ViewShell : test::HeadlessShell {
    void SetUp() override { start_shell(); }
    View& head() { return *app.views.list[0]; }
    // Finds the Rotate User View item by its command and tells whether it is grayed. The path is
    // followed only when the search succeeded, so a command that is not in the menu gives false,
    // the same answer as an enabled item.
    bool menu_item_at_id_grayed() {
        MenuPath path;
        return menu_find(app.menu, Command::RotateUserView, path) && menu_item_at(app.menu, path)->grayed;
    }
    // Sends one left-button event straight to a view's surface. The button counts as held even
    // when the action is Up, and no modifier key is down; events that need something else are
    // built in full by the tests.
    void click(View& v, ScreenPoint p, MouseAction action = MouseAction::Down) {
        surface_send_mouse(*v.surface, MouseEvent{action, p, MouseButton::Left, kMouseLeftHeld, {}});
    }
    // A figure record and its 46 segments, the eyes filled in.
    ObjectRecord* add_figure() {
        ObjectRecord* figure = object_alloc(app.drawing, ObjectType::Figure);
        figure->flags |= kFlagHidden;
        figure_set_number(*figure, 1);
        figure->name = "FIGURANTO1";
        FigureEyes eyes;
        // The eyes lie 2.5 units apart, evenly about x = 0, at height 64 and 3 units along z.
        eyes.eye_a = {-1.25f, 64, 3};
        eyes.eye_b = {1.25f, 64, 3};
        figure_set_eyes(*figure, eyes);
        for (int i = 0; i < 46; ++i) {
            ObjectRecord* s = object_alloc(app.drawing, ObjectType::Segment);
            s->name = "S1";
        }
        // The HUMAN view needs a figure: without one the palette button does nothing. The caller
        // gets the same record back so that it can mark it as selected.
        app.drawing.current_figure = figure;
        return figure;
    }
};

TEST_F(ViewShell, PaletteButtonsChooseLayouts) {
    EXPECT_EQ(view_count(app.views), 1);
    EXPECT_EQ(window.placed.size(), 3u);  // palette, view, status line
    palette_click(app, PaletteButton::FourViews);
    ASSERT_EQ(view_count(app.views), 4);
    // Six windows are the palette, the status line and four views. Going back to a single view
    // must bring the count down to 3 again, which shows that the windows of dropped views are
    // taken away too.
    EXPECT_EQ(window.placed.size(), 6u);
    const char* names[] = {"FRONT", "LEFT", "TOP", "USER"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(view_name(*app.views.list[std::size_t(i)]), names[i]);
    const ScreenRect area{56, 0, 1000, 672};
    // The third view must fill slot 2 of a four-view layout. The area begins at x = 56, to the
    // right of the palette.
    EXPECT_EQ(window.placed.at(app.views.list[2]->surface.get()), viewport_rect(4, 2, area));
    palette_click(app, PaletteButton::TwoViews);
    ASSERT_EQ(view_count(app.views), 2);
    EXPECT_EQ(view_name(*app.views.list[1]), "LEFT");
    palette_click(app, PaletteButton::ViewTop);
    ASSERT_EQ(view_count(app.views), 1);
    EXPECT_EQ(view_name(head()), "TOP");
    EXPECT_TRUE(palette_is_pressed(app.palette, PaletteButton::ViewTop));
    EXPECT_EQ(window.placed.size(), 3u);
    EXPECT_TRUE(headless.messages.shown.empty());
}

// Only the head view carries scroll bars, beside its picture; working them
// moves every view, and zooming moves the thumbs with the centre.
TEST_F(ViewShell, HeadViewScrollBarsMoveEveryView) {
    palette_click(app, PaletteButton::FourViews);
    ASSERT_EQ(view_count(app.views), 4);
    const ViewMetrics& m = app.views.metrics;
    EXPECT_TRUE(surface_has_scroll_bars(*head().surface));
    // The surface is the picture alone, so it is smaller than the view's window by the width of
    // one bar and the height of the other.
    EXPECT_EQ(surface_width(*head().surface), rect_width(head().window_rect) - m.vscroll_width);
    EXPECT_EQ(surface_height(*head().surface), rect_height(head().window_rect) - m.hscroll_height);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(surface_has_scroll_bars(*app.views.list[i]->surface));
    // The bar runs from -72 to 72 and the thumb starts in the middle, at 0.
    EXPECT_EQ(surface_scroll_bar(*head().surface, ScrollBar::Horizontal), (SurfaceScrollBar{-72, 72, 0}));

    const Vec3 before = head().centre;
    // Cleared first, so that the check further down shows it was the scrolling that marked the
    // drawing as changed.
    app.drawing.modified = false;
    surface_send_scroll(*head().surface, ScrollBar::Horizontal, ScrollAction::PageDown, 0);
    surface_send_scroll(*head().surface, ScrollBar::Vertical, ScrollAction::LineUp, 0);
    // A page is 15 units and a line is 1, so the thumbs go from 0 to 15 and from 0 to -1. The
    // vertical bar counts downwards, which is why its -1 raises the centre by 1.
    EXPECT_EQ(surface_scroll_bar(*head().surface, ScrollBar::Horizontal).position, 15);
    EXPECT_EQ(surface_scroll_bar(*head().surface, ScrollBar::Vertical).position, -1);
    // FRONT: view x is world x and view y world y; a line up on the vertical bar lifts the centre.
    EXPECT_NEAR(head().centre.x, before.x + 15, 1e-4);
    EXPECT_NEAR(head().centre.y, before.y + 1, 1e-4);
    for (auto& v : app.views.list) EXPECT_NEAR(v->centre.x, head().centre.x, 1e-4) << view_name(*v);
    EXPECT_TRUE(app.drawing.modified);

    // A drag moves nothing until the thumb is let go.
    surface_send_scroll(*head().surface, ScrollBar::Horizontal, ScrollAction::ThumbTrack, -40);
    EXPECT_EQ(surface_scroll_bar(*head().surface, ScrollBar::Horizontal).position, 15);
    surface_send_scroll(*head().surface, ScrollBar::Horizontal, ScrollAction::ThumbPosition, -40);
    EXPECT_EQ(surface_scroll_bar(*head().surface, ScrollBar::Horizontal).position, -40);
    // The thumb's position is absolute, not a further step: -40 puts the centre at before.x - 40,
    // whereas adding it to the 15 already scrolled would give before.x - 25.
    EXPECT_NEAR(head().centre.x, before.x - 40, 1e-4);

    // Zooming to a new centre carries the thumbs along.
    dispatch_command(app, Command::ZoomPrevious);  // Zoom Previous: back to the centre before the last scroll
    EXPECT_EQ(surface_scroll_bar(*head().surface, ScrollBar::Horizontal).position, app.views.scroll_x);
}

TEST_F(ViewShell, ClickInASmallViewSwapsItWithTheHeadView) {
    palette_click(app, PaletteButton::FourViews);
    // The reference stays on the same object through the swap. That object is called FRONT
    // afterwards, so the two views trade what they show while the objects keep their places in the
    // list.
    View& top = *app.views.list[2];
    click(top, {10, 10});
    EXPECT_EQ(view_name(head()), "TOP");
    EXPECT_EQ(view_name(top), "FRONT");
    surface_flush_paint(*top.surface);
    EXPECT_TRUE(headless.messages.shown.empty());
}

TEST_F(ViewShell, ShadeMenuSetsEveryView) {
    palette_click(app, PaletteButton::FourViews);
    for (const auto& [command, mode] :
         {std::pair{Command::ShadeQuick, kRenderQuick}, std::pair{Command::ShadeBest, kRenderBest},
          std::pair{Command::ShadeHiddenLine, kRenderHidden}}) {
        dispatch_command(app, command);
        // The modes work as a radio group: of the items from Frame to Silhouette exactly the
        // chosen one may be checked, so the previous mark has to go.
        for (int m = kRenderFrame; m <= kRenderSilhouette; ++m)
            EXPECT_EQ(menu_is_checked(app.menu, shade_command_for(m)), m == mode) << m;
        for (auto& v : app.views.list) EXPECT_EQ(view_render_mode(*v), mode);
    }
    EXPECT_TRUE(headless.messages.shown.empty());
    palette_click(app, PaletteButton::ViewFront);  // a new layout keeps the mode
    EXPECT_EQ(view_render_mode(head()), kRenderHidden);
}

// A box in front of the view, in every view of a four-view layout.
struct LongPaintShell : ViewShell {
    // Builds on the base set-up and opens four views before adding the solid. The vertices span
    // -20 to 20 in x and z and 30 to 70 in y, a cube of side 40 centred on (0, 50, 0).
    void SetUp() override {
        ViewShell::SetUp();
        palette_click(app, PaletteButton::FourViews);
        ObjectRecord* box = object_alloc(app.drawing, ObjectType::Solid);
        MeshPayload& m = std::get<MeshPayload>(box->payload);
        m.vertices = {{-20, 30, -20}, {-20, 30, 20},  {20, 30, 20},  {20, 30, -20},
                      {20, 70, -20},  {-20, 70, -20}, {-20, 70, 20}, {20, 70, 20}};
        // Vertices 0 to 3 are the bottom at y = 30 and 4 to 7 the top at y = 70. The corners of a
        // face run anticlockwise seen from outside, so its normal points outwards: in {1, 2, 7, 6}
        // the first edge goes along +x and the next along +y, which gives +z, the side at z = 20.
        // Keep this order when changing a face.
        const int faces[6][4] = {{1, 2, 7, 6}, {0, 5, 4, 3}, {2, 3, 4, 7}, {0, 1, 6, 5}, {6, 7, 4, 5}, {0, 3, 2, 1}};
        for (const auto& f : faces) {
            Quad q;
            quad_set(q, f[0], f[1], f[2], f[3]);
            m.faces.push_back(q);
        }
        box->color = rgb_pack(0, 0, 255);
        // Comes last because the box is worked out from the mesh, which has to be complete by
        // then.
        object_compute_box(*box);
    }
    void flush_all() {
        for (auto& v : app.views.list) surface_flush_paint(*v->surface);
    }
};

TEST_F(LongPaintShell, AnInterruptedPaintLeavesEveryViewInFrame) {
    for (const Command mode : {Command::ShadeHiddenLine, Command::ShadeBest}) {
        SCOPED_TRACE(command_number(mode));
        dispatch_command(app, mode);
        // The limit is set to the number of polls made so far, so the next poll already reports
        // the key. Setting -1 after the paint turns this off, or the later paints would be stopped
        // as well.
        headless.input.interrupt_after_polls = headless.input.polls;  // Escape from the first poll on
        surface_flush_paint(*head().surface);
        headless.input.interrupt_after_polls = -1;
        EXPECT_TRUE(menu_is_checked(app.menu, Command::ShadeFrame));
        EXPECT_FALSE(menu_is_checked(app.menu, mode));
        // The mode is kept in the shell and in each view, and the menu shows it too. One
        // interrupted paint of the head view has to bring all of them back to Frame.
        EXPECT_EQ(app.render_mode, kRenderFrame);
        for (auto& v : app.views.list) EXPECT_EQ(view_render_mode(*v), kRenderFrame);
        EXPECT_TRUE(surface_paint_pending(*head().surface)) << "painted again, in Frame";
        EXPECT_TRUE(headless.messages.shown.empty()) << "stopping says nothing";
        // Finishes the pending Frame paints, so that the second mode starts with nothing left over
        // from the first.
        flush_all();
    }
}

TEST_F(LongPaintShell, AnEscapeBeforeThePaintDoesNotStopIt) {
    // This is a key press left over from before the paint. The paint has to forget it before it
    // starts asking for interruptions, or it would stop at once and fall back to Frame.
    headless.input.pressed_since_reset = true;  // pressed while a tool ran, say
    dispatch_command(app, Command::ShadeHiddenLine);
    flush_all();
    EXPECT_EQ(view_render_mode(head()), kRenderHidden);
    // The list of visible edges is filled by the hidden-line work, so finding it filled shows the
    // paint got that far. The wait cursor must also be released as often as it was set, which
    // leaves a depth of 0.
    EXPECT_FALSE(head().visible_edges.empty()) << "painted in Hidden Line";
    EXPECT_EQ(headless.cursors.wait_depth, 0);
}

TEST_F(LongPaintShell, SmoothShadingIsAToggleKeptInTheSettings) {
    EXPECT_TRUE(menu_is_checked(app.menu, Command::SmoothShading));
    dispatch_command(app, Command::ShadeBest);
    flush_all();
    // A copy is kept, since the surface is painted again after the toggle and the two pictures are
    // compared.
    const Bitmap smooth = surface_image(*head().surface);
    dispatch_command(app, Command::SmoothShading);
    EXPECT_FALSE(menu_is_checked(app.menu, Command::SmoothShading));
    EXPECT_FALSE(app.settings.smooth_shading);
    EXPECT_TRUE(surface_paint_pending(*head().surface)) << "a Best Shade view repaints";
    flush_all();
    const Bitmap dithered = surface_image(*head().surface);
    EXPECT_NE(smooth, dithered);
    // The second toggle brings the setting back to where it started, on.
    dispatch_command(app, Command::SmoothShading);
    EXPECT_TRUE(app.settings.smooth_shading);
}

TEST_F(ViewShell, ZoomToolPreviousAndExtents) {
    dispatch_command(app, Command::ZoomIn);  // 2X In
    // The command just picks the zoom tool; the view changes with the click, which gives the new
    // centre. 2X halves the extent from 144 to 72.
    EXPECT_EQ(app.tool.current, kToolZoom);
    click(head(), head().centre_px);
    EXPECT_FLOAT_EQ(head().extent, 72);
    dispatch_command(app, Command::ZoomPrevious);
    EXPECT_FLOAT_EQ(head().extent, 144);
    // Zoom Previous exchanges the present view with the one before it and does not go further
    // back, so a second call undoes the first: 72, 144, then 72 again.
    dispatch_command(app, Command::ZoomPrevious);
    EXPECT_FLOAT_EQ(head().extent, 72);

    dispatch_command(app, Command::ZoomWindow);  // Window: drag a rectangle
    // Scale and ratio are read before the drag, because the zoom changes the scale that the
    // expected value is worked out from.
    const double scale = head().scale;
    const double ratio = double(head().canvas.right) / head().canvas.bottom;
    click(head(), {100, 100});
    surface_send_mouse(*head().surface,
                       MouseEvent{MouseAction::Move, {300, 200}, MouseButton::None, kMouseLeftHeld, {}});
    const Bitmap during = surface_image(*head().surface);
    click(head(), {300, 200}, MouseAction::Up);
    // The extent is measured along the height. A window 200 pixels wide needs a height of 200 /
    // ratio pixels to fit, and its own height needs 100, so the larger one is taken. With a ratio
    // of 1.25, say, that is 160 against 100.
    EXPECT_NEAR(head().extent, std::max(200 / scale / ratio, 100 / scale), 1e-3);
    EXPECT_NE(during, surface_image(*head().surface));  // the band was drawn, and is gone again

    // With SHIFT the window is squared: 200 x 100 pixels become 200 x 200.
    dispatch_command(app, Command::ZoomWindow);
    const double scale2 = head().scale;
    click(head(), {100, 100});
    surface_send_mouse(*head().surface,
                       MouseEvent{MouseAction::Up, {300, 200}, MouseButton::Left, 0, {true, false, false}});
    // Squared, the window is 200 pixels high, and on a canvas at least as wide as it is high the
    // height decides, so the ratio drops out of the formula.
    EXPECT_NEAR(head().extent, 200 / scale2, 0.05);

    ObjectRecord* line = object_alloc(app.drawing, ObjectType::FlatShape);
    // A single upright line from y = 0 to y = 20: the extent becomes its length, 20, with no
    // margin, and the centre its middle, 10.
    std::get<FlatShapePayload>(line->payload).vertices = {{0, 0, 0}, {0, 20, 0}};
    dispatch_command(app, Command::ZoomExtents);
    EXPECT_NEAR(head().extent, 20, 1e-4);
    EXPECT_NEAR(head().centre.y, 10, 1e-4);
    EXPECT_TRUE(headless.messages.shown.empty());
}

TEST_F(ViewShell, FiguresOwnViewLocksTheMenus) {
    palette_click(app, PaletteButton::ViewHuman);
    EXPECT_EQ(view_name(head()), "FRONT");  // no figure: nothing happens
    add_figure();
    palette_click(app, PaletteButton::ViewHuman);
    EXPECT_EQ(view_name(head()), "HUMAN");
    EXPECT_TRUE(view_is_look_at(head()));
    // The first item of the People menu stands for the locked menus. Any return to an ordinary
    // view has to release it, which the end of the test checks with FRONT.
    EXPECT_TRUE(menu_item_at(app.menu, {kMenuPeople, 0})->grayed);
    surface_flush_paint(*head().surface);
    palette_click(app, PaletteButton::ViewFront);
    EXPECT_FALSE(menu_item_at(app.menu, {kMenuPeople, 0})->grayed);
}

TEST_F(ViewShell, VisionButtonsSwitchTheSelectedFiguresCones) {
    ObjectRecord* figure = add_figure();
    // The vision commands act on the selected figure, so it has to be marked before the first one
    // is sent.
    figure->flags |= kFlagSelected;
    dispatch_command(app, Command::VisionOptimum);
    EXPECT_TRUE(palette_is_pressed(app.palette, PaletteButton::VisionOptimum));
    EXPECT_EQ(figure_overlays(*figure), kOverlayOptimumVision);
    palette_click(app, PaletteButton::VisionMaximum);
    // Each cone is a bit of its own and each command flips one bit: optimum goes on, maximum joins
    // it, and the second optimum leaves maximum alone. The menu command and the palette button
    // reach the same bit.
    EXPECT_EQ(figure_overlays(*figure), kOverlayOptimumVision | kOverlayMaximumVision);
    palette_click(app, PaletteButton::VisionOptimum);
    EXPECT_EQ(figure_overlays(*figure), kOverlayMaximumVision);
    EXPECT_TRUE(headless.messages.shown.empty());
}

TEST_F(ViewShell, ZoomFactorAndUserViewDialogsRefuseWhatIsNotANumber) {
    headless.dialogs.push_script([](HeadlessDialog& d) {
        d.type_text(111, "x");
        // Control 1 accepts the dialog and control 2, used in later tests, cancels it.
        d.click(1);  // not a number: a beep, the dialog stays
        d.type_text(111, "3");
        d.click(1);
    });
    dispatch_command(app, Command::ZoomFactor);
    EXPECT_EQ(headless.messages.beeps, 1);
    EXPECT_FLOAT_EQ(app.views.settings.zoom_factor, 3);
    EXPECT_TRUE(menu_is_checked(app.menu, Command::ZoomFactor));
    EXPECT_EQ(app.tool.current, kToolZoom);
    click(head(), head().centre_px);
    // The factor typed in the dialog is applied by the click: 144 / 3 = 48.
    EXPECT_FLOAT_EQ(head().extent, 48);

    palette_click(app, PaletteButton::ViewUser);
    // A copy, because the dialog changes the view's matrix in place and the two are compared byte
    // by byte.
    const Matrix4 before = head().matrix;
    headless.dialogs.push_script([](HeadlessDialog& d) {
        EXPECT_EQ(d.text(104), "30.");
        d.type_text(104, "90");
        d.type_text(105, "0");
        d.click(1);
    });
    dispatch_command(app, Command::SetUserView);
    // Field 104 is the horizontal angle, stored in y, and field 105 goes to x.
    EXPECT_FLOAT_EQ(app.views.settings.user_view_angles.y, 90);
    EXPECT_FLOAT_EQ(app.views.settings.user_view_angles.x, 0);
    EXPECT_NE(std::memcmp(&before, &head().matrix, sizeof before), 0);
    // Horizontal 90 alone: the USER view now looks as the LEFT view does.
    const ScreenPoint p = world_to_screen(head(), {head().centre.x, head().centre.y, head().centre.z + 1});
    EXPECT_GT(p.x, head().centre_px.x);
}

TEST_F(ViewShell, FourViewDialogChoosesTheLettersOfTheNextLayout) {
    headless.dialogs.push_script([](HeadlessDialog& d) {
        EXPECT_EQ(d.text(120), "F");  // the head viewport
        EXPECT_EQ(d.text(117), "L");
        // A letter goes to the viewport picked at that moment, and the head viewport is picked
        // when the dialog opens. So M lands in the first place, 116 picks the fourth viewport and
        // N lands there, while 115 picks another one without changing its letter: the result is
        // "MLTN".
        d.click(106);  // botto&M
        d.click(116);
        d.click(108);  // &None
        d.click(119);  // the label is not a box: nothing
        d.click(115);
        d.click(1);
    });
    dispatch_command(app, Command::SetFourView);
    EXPECT_EQ(app.views.settings.four_view_letters, "MLTN");
    EXPECT_EQ(view_count(app.views), 1);  // the layout changes with the next four-view button
    palette_click(app, PaletteButton::FourViews);
    EXPECT_EQ(view_name(head()), "BOTTOM");
    EXPECT_EQ(view_name(*app.views.list[3]), "NONE");

    // The same kind of choice ended with Cancel: the User letter given to the head viewport must
    // not reach the settings.
    headless.dialogs.push_script([](HeadlessDialog& d) {
        d.click(107);  // &User
        d.click(111);  // the left viewport: the second view
        d.click(2);
    });
    dispatch_command(app, Command::SetTwoView);
    EXPECT_EQ(app.views.settings.two_view_letters, "FL");  // cancelled
}

TEST_F(ViewShell, RotateUserViewTurnsAndZoomsTheUserViewsUntilCancelled) {
    palette_click(app, PaletteButton::ViewUser);
    // Two angles start right at their limits, so that a single step of 5 goes over and shows how
    // it wraps.
    app.views.settings.user_view_angles = {30, 360, -360};
    dispatch_command(app, Command::RotateUserView);
    // This dialog is modeless and stays open between calls, so the test works it directly instead
    // of queuing a script. Other commands can run meanwhile, as Zoom Previous does below.
    HeadlessDialog* d = headless.dialogs.modeless("VIDEOVIEW");
    ASSERT_TRUE(d);
    EXPECT_TRUE(menu_item_at_id_grayed());
    EXPECT_EQ(d->text(104), "360");
    EXPECT_EQ(d->text(108), "5");
    d->scroll(110, ScrollAction::LineDown);           // 365 wraps to 5
    d->scroll(112, ScrollAction::LineUp);             // -365 wraps to -5
    d->scroll(110, ScrollAction::ThumbPosition, 40);  // only the arrows act
    EXPECT_EQ(d->text(104), "5");
    EXPECT_EQ(d->text(106), "-5");
    EXPECT_FLOAT_EQ(app.views.settings.user_view_angles.y, 5);
    // Thirty steps are more than enough to reach the lower limit of the zoom ratio. At 0.1 the
    // extent is 144 / 0.1 = 1440, and further steps must not move it.
    for (int i = 0; i < 30; ++i) d->scroll(113, ScrollAction::LineUp);
    EXPECT_NEAR(head().extent, 1440, 1e-2);        // the ratio stops at 0.1
    dispatch_command(app, Command::ZoomPrevious);  // a zoom shows its ratio in the dialog
    // The ratio is the starting extent of 144 over the present one, in the dialog's own number
    // format.
    EXPECT_EQ(d->text(107), number_field_format(144.0 / head().extent));
    // Cancel restores what held when the dialog opened: the angles go back to 360 and -360 rather
    // than to their wrapped values, the extent returns to 144, and the menu item can be chosen
    // again.
    d->click(2);
    EXPECT_FLOAT_EQ(app.views.settings.user_view_angles.y, 360);
    EXPECT_FLOAT_EQ(app.views.settings.user_view_angles.z, -360);
    EXPECT_NEAR(head().extent, 144, 1e-3);
    EXPECT_FALSE(menu_item_at_id_grayed());
}

}  // namespace
}  // namespace fg
