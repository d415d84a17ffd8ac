/*
 * Ties the views of the drawing to the window: it lays them out, paints them and turns mouse,
 * wheel, scroll bar, palette and menu input into zooms, pans, tool calls and changes of render
 * mode. views_reset first sets the callbacks of the view list; when a view is placed, its surface
 * gets the paint and input hooks, which pass an event on according to the current tool and whether
 * the view is the head view. The hooks hold the application and their view by reference, so both
 * must outlive them. Shared state such as the zoom band, the pan and the render mode lies in
 * AppContext.
 */
#include "app/view_commands.h"
#include "render/view_overlays.h"

#include "app/figure_commands.h"

#include "app/axis_symbol.h"
#include "app/commands.h"
#include "app/motion_commands.h"
#include "app/draw_tool.h"
#include "app/edit_commands.h"
#include "app/select_tool.h"
#include "app/transform_tool.h"
#include "app/import_commands.h"
#include "app/load_commands.h"

#include <algorithm>
#include <cmath>
#include <string>
#include "app/dialogs/number_field.h"
#include "app/manual_entry.h"
#include "app/messages.h"
#include "app/tools.h"
#include "app/units_dialogs.h"
#include "resources/menus/generic_menu.h"
#include "render/paint_view.h"
#include "render/vision_cone.h"
#include "view/view_layout.h"
#include "view/zoom.h"

namespace fg {

namespace {

constexpr int kTitleBarHeight = 30;

// The sizes a maximised main window would have on this screen.
void take_screen_metrics(AppContext& app) {
    const ScreenMetrics screen = app.platform.screen.screen_metrics();
    ViewMetrics& m = app.views.metrics;
    m.full_client_width = screen.width_px;
    m.full_client_height = screen.height_px - kTitleBarHeight;
    m.palette_width = kPaletteWidth;
    m.vscroll_width = m.hscroll_height = screen.scroll_bar_px;
    // A ratio or a resolution that is reported as zero falls back to 1, so later scaling does not
    // collapse. With 120 dots across and 96 down the aspect ratio is 1.25.
    m.pixel_ratio = screen.device_pixel_ratio > 0 ? screen.device_pixel_ratio : 1.0;
    app.views.settings.aspect_ratio =
        screen.dots_per_inch_y > 0 ? static_cast<float>(screen.dots_per_inch_x / screen.dots_per_inch_y) : 1.0f;
}

ScreenRect client_area(AppContext& app) {
    return views_area(app.views, app.window.main_window_client_width(), app.window.main_window_client_height());
}

// The zoom tool's window rectangle, drawn in NOT-XOR while the button is down.
void zoom_band(View& v, ScreenPoint a, ScreenPoint b) {
    Canvas& c = surface_canvas(*v.surface);
    // The canvas belongs to the surface and is used by other drawing, so its pen, brush and raster
    // operation are put back at the end.
    const CanvasState saved = c.state();
    // Drawing the same outline a second time restores the pixels beneath it. Erasing is therefore
    // another call with exactly the corners used before, and callers must keep those corners.
    c.set_raster_op(RasterOp::NotXor);
    c.set_pen(Pen{PenStyle::Dotted, 1, kRgbBlack});
    c.set_brush(Brush{BrushStyle::Null, kRgbWhite});
    const std::vector<ScreenPoint> band{{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
    c.polygon(band);
    c.set_state(saved);
}

// With SHIFT held the window is squared in view space: the far corner moves
// out to the larger of the two sides.
ScreenPoint zoom_band_corner(const AppContext& app, const View& v, ScreenPoint at, bool shift) {
    if (!shift) return at;
    const float depth = app.views.settings.work_depth;
    const Vec3 a = view_unproject(v, app.zoom_band_start, depth);
    const Vec3 b = view_unproject(v, at, depth);
    const float dx = b.x - a.x, dy = b.y - a.y;
    // In view space, a start at (0, 0) and a mouse at (3, -5) give a side of 5 and the corner (5,
    // -5): the signs keep the window on the side the mouse is on.
    const float side = std::max(std::fabs(dx), std::fabs(dy));
    return view_project(v, {a.x + side * sign_of(dx), a.y + side * sign_of(dy), depth});
}

void zoom_click(AppContext& app, View& head, ScreenPoint at) {
    const Vec3 p = screen_to_world(head, at, app.views.settings.work_depth);
    // A factor above 1 enlarges the picture. A mode other than in or out uses the factor stored by
    // the Zoom Factor dialog.
    const double factor = app.tool.zoom_mode == kZoomIn    ? 2.0
                          : app.tool.zoom_mode == kZoomOut ? 0.5
                                                           : double(app.views.settings.zoom_factor);
    zoom_by_factor(app.views, p, factor);
}

// One notch of the mouse wheel away from the user zooms in by this factor.
constexpr double kWheelZoomFactor = 1.25;

// Zooms the head view about the pixel under the cursor: the point shown
// there stays there. Goes through zoom_to, so Zoom Previous undoes it.
void wheel_zoom(AppContext& app, View& head, const WheelEvent& e) {
    // Two notches inward give 1.5625, so an extent of 144 becomes 92.16; one notch outward gives
    // 0.8 and an extent of 180.
    const double factor = std::pow(kWheelZoomFactor, e.notches);
    // The comparison is written as a negated >= so that a quotient that is not a number is refused
    // too.
    if (!(head.extent / factor >= kMinZoomExtent)) return;  // as far in as zooming goes
    const float depth = app.views.settings.work_depth;
    Vec3 fixed = screen_to_world(head, e.point, depth);
    Vec3 centre = head.centre;
    // Both points go into view space, where the shift lies along the screen's axes and the
    // centre's depth can stay as it is. With the fixed point at x = 10, the centre at x = 20 and a
    // factor of 1.25, the new centre is at x = 18.
    view_apply(head, fixed);
    view_apply(head, centre);
    // New centre: the fixed point plus its old offset to the centre, shrunk.
    Vec3 moved{static_cast<float>(fixed.x + (double(centre.x) - fixed.x) / factor),
               static_cast<float>(fixed.y + (double(centre.y) - fixed.y) / factor), centre.z};
    view_unapply(head, moved);
    zoom_to(app.views, static_cast<float>(head.extent / factor), moved);
}

// Moves the head view with the middle button: the point grabbed follows the
// mouse. Each step goes through zoom_to at the same extent; when the button
// is let go, Zoom Previous is made to return to where the pan started.
void pan_to(AppContext& app, View& head, ScreenPoint at) {
    const float depth = app.views.settings.work_depth;
    // Both pixels are converted with the view as it stands before this step, so their difference
    // is the true movement in the world.
    const Vec3 from = screen_to_world(head, app.pan_last, depth);
    const Vec3 to = screen_to_world(head, at, depth);
    app.pan_last = at;
    // The centre moves against the mouse: if the grabbed point goes from x = 5 to x = 8, the
    // centre goes back by 3 and the picture appears to move along.
    const Vec3 centre{head.centre.x + from.x - to.x, head.centre.y + from.y - to.y, head.centre.z + from.z - to.z};
    zoom_to(app.views, head.extent, centre);
}

// The floor grid while the floor lock is on (not over Quick Shade or
// Silhouette, which fill their faces), the stage while its button is down.
void paint_floor_and_stage(AppContext& app, const View& v, Canvas& canvas) {
    // The head view decides for the view being painted: its render mode switches the floor grid
    // off, and its centre and extent place the grid. Without a head view nothing is drawn here.
    const View* head = views_head(app.views);
    if (!head) return;
    const int mode = view_render_mode(*head);
    if (app.drawing.floor_lock && mode != kRenderQuick && mode != kRenderSilhouette) {
        const Rgb contrast = canvas.background_color() == kRgbBlack ? kRgbWhite : kRgbBlack;
        floor_grid_draw(v, canvas, head->centre.x, head->centre.z, head->extent, contrast);
    }
    if (palette_is_pressed(app.palette, PaletteButton::Stage)) {
        const auto& stage = app.settings.stage;
        stage_draw(v, canvas, stage[0], stage[1], stage[2]);
    }
}

// The view must have its surface before this is called, because the hooks are stored on it. In the
// mouse hooks the order of the tests matters: an earlier branch that returns keeps the event from
// the later ones.
void install_view_hooks(AppContext& app, View& v) {
    WindowSurface& s = *v.surface;
    s.hooks.paint = [&app, &v](Canvas& canvas, const ScreenRect& invalid) {
        PaintContext context{app.views, app.drawing, {}, nullptr, {}};
        context.reach = app.range_reach;
        context.options.current_figure = app.drawing.current_figure;
        context.options.light = app.light;
        context.options.smooth_shading = app.settings.smooth_shading;
        context.options.memory = &app.render_memory;
        const int mode = view_render_mode(v);
        // Best Shade and Hidden Line are long paints: Escape or the right
        // button stops them (a press before this paint does not), and a
        // paint that stops or fails sends every view back to Frame.
        const bool long_paint = mode == kRenderBest || mode == kRenderHidden;
        // Stays Done for the short paints, whose own result is not looked at, so they cannot
        // trigger the return to Frame at the end.
        PaintResult result = PaintResult::Done;
        if (long_paint) {
            context.interrupt_requested = [&app] { return app.platform.input.interrupt_requested(); };
            context.show_error = [&app](std::string_view text) { show_text(app, std::string(text), kErrorStyle); };
            app.platform.input.interrupt_reset();
            WaitCursor wait(app.platform.cursors);
            result = paint_view(context, v, canvas, invalid);
        } else {
            paint_view(context, v, canvas, invalid);
        }
        // What follows is laid over the finished picture, later calls on top of earlier ones. The
        // grid is drawn inside the last part of the condition below, so the tests before it must
        // keep their place; the message appears when that call reports failure.
        paint_floor_and_stage(app, v, canvas);
        // The grid goes with the objects' loop; the two renderers replace that loop.
        if (!long_paint && app.grid_shown && &v == views_head(app.views) && !view_is_look_at(v) &&
            !grid_draw(v, canvas, display_unit_inches(app.units.unit), grid_step_inches(app),
                       app.views.settings.work_depth))
            status_set(app, "Grid is too dense to display.");
        loads_paint(app, v, canvas);
        // The tools' marks are not part of the drawing, so a paint wipes them out and they have to
        // be put back here.
        draw_tool_repaint_overlays(app, v);
        transform_paint(app, v);
        axis_symbol_draw(app, v, true);
        pick_box_repaint(app, v);
        // Done last, because it changes the mode of the views and invalidates them; the paint that
        // follows is then in Frame mode.
        if (long_paint && result != PaintResult::Done) render_mode_set(app, kRenderFrame);
    };
    // Only the head view has scroll bars; scrolling moves every view.
    s.hooks.scroll = [&app](ScrollBar bar, ScrollAction action, int position) {
        view_scroll(app.views, bar, action, position);
    };
    s.hooks.wheel = [&app, &v](const WheelEvent& e) {
        if (&v == views_head(app.views) && e.notches != 0) wheel_zoom(app, v, e);
    };
    s.hooks.mouse_down = [&app, &v](const MouseEvent& e) {
        // Comes before the tool tests, so a pan can start whatever tool is current. The extent and
        // centre of the start are kept because the steps of the pan change both.
        if (e.button == MouseButton::Middle && &v == views_head(app.views)) {
            app.panning = true;
            app.pan_last = e.point;
            app.pan_start_extent = v.extent;
            app.pan_start_centre = v.centre;
            return;
        }
        if (e.button != MouseButton::Left) return;
        // A click that is used up by activating the view goes no further, so it does not also act
        // as a tool click.
        if (view_click_activate(app.views, v)) return;
        if (app.tool.current == kToolZoom) {
            if (app.tool.zoom_mode == kZoomWindow) {
                app.zoom_band_start = e.point;
                app.zoom_band_end = e.point;
                app.zoom_band_shown = true;
                // Draws the band once at zero size, so that the first mouse move has an outline to
                // erase.
                zoom_band(v, e.point, e.point);
            } else {
                zoom_click(app, v, e.point);
            }
            return;
        }
        if (app.tool.current == kToolPlaceFigure && &v == views_head(app.views)) {
            const Vec3 point = screen_to_world(v, e.point, app.views.settings.work_depth);
            figure_place_at(app, point, true);
            return;
        }
        if (app.tool.current == kToolReach && &v == views_head(app.views)) {
            reach_to_point(app, screen_to_world(v, e.point, app.views.settings.work_depth));
            return;
        }
        if (app.tool.current == kToolWalk && &v == views_head(app.views)) {
            walk_path_click(app, screen_to_world(v, e.point, app.views.settings.work_depth));
            return;
        }
        if (app.tool.current == kToolImport && &v == views_head(app.views)) {
            import_click(app, screen_to_world(v, e.point, app.views.settings.work_depth));
            return;
        }
        if (draw_tool_handles(app.tool.current)) {
            // The head view test is inside the branch: a click in another view is swallowed here
            // and does not run on to the message at the end. The transform tool below does the
            // same.
            if (&v == views_head(app.views)) draw_tool_mouse_down(app, v, e);
            return;
        }
        if (app.tool.current == kToolTransform) {
            if (&v == views_head(app.views)) transform_mouse_down(app, v, e);
            return;
        }
        if (app.tool.current == kToolSelect && &v == views_head(app.views)) {
            select_click(app, v, e.point, e.modifiers.shift);
            return;
        }
        if ((app.tool.current == kToolAddForce || app.tool.current == kToolEditForce) && &v == views_head(app.views)) {
            if (app.tool.current == kToolAddForce)
                load_add_click(app, v, e.point);
            else
                load_edit_click(app, v, e.point);
            return;
        }
        if (app.tool.current == kToolPaste && &v == views_head(app.views)) {
            ScreenPoint pixel = e.point;
            Vec3 point = draw_tool_input_point(app, v, pixel);
            // The input point arrives in view space, while paste_click is given world coordinates
            // as the other click handlers are.
            view_unapply(v, point);
            paste_click(app, point);
            return;
        }
        // With no tool chosen a click stays silent; a tool that no branch above has dealt with
        // gets the message.
        if (app.tool.current == kToolNone) return;
        show_text(app, "Working in the view with the mouse is not available yet in FigurantoPRO for Linux.",
                  MessageStyle{MessageButtons::Ok, MessageIcon::Information, false});
    };
    s.hooks.mouse_move = [&app, &v](const MouseEvent& e) {
        // Stands before the branches that return, so the coordinates follow the mouse during a pan
        // and under whatever tool is current.
        if (!view_is_look_at(v)) readout_update(app, v, e.point);
        if (app.panning && &v == views_head(app.views)) {
            // A move event with an unchanged pixel would cost a zoom_to for nothing.
            if (e.point != app.pan_last) pan_to(app, v, e.point);
            return;
        }
        if (app.tool.current == kToolTransform) {
            if (&v == views_head(app.views)) transform_mouse_move(app, v, e);
            return;
        }
        if (app.tool.current == kToolSelect) {
            if (&v == views_head(app.views))
                pick_box_move(app, v, e.point);
            else
                pick_box_erase(app);
            return;
        }
        if (draw_tool_handles(app.tool.current)) {
            if (&v == views_head(app.views))
                draw_tool_mouse_move(app, v, e);
            else
                draw_tool_leave_head(app);
            return;
        }
        if (!app.zoom_band_shown || &v != views_head(app.views)) return;
        // Erase, move, draw, in this order. The stored end is the corner after squaring, which is
        // the one drawn, so the next erase meets the same pixels.
        zoom_band(v, app.zoom_band_start, app.zoom_band_end);
        app.zoom_band_end = zoom_band_corner(app, v, e.point, e.modifiers.shift);
        zoom_band(v, app.zoom_band_start, app.zoom_band_end);
    };
    // A double click in the head view types the current tool's points instead.
    s.hooks.mouse_double_click = [&app, &v](const MouseEvent& e) {
        if (e.button == MouseButton::Left && &v == views_head(app.views) && !view_is_look_at(v))
            manual_entry_double_click(app);
    };
    s.hooks.mouse_up = [&app, &v](const MouseEvent& e) {
        if (app.panning && e.button == MouseButton::Middle) {
            // The release may lie at a pixel no move event reported, so the last stretch is made
            // up before the pan ends.
            if (e.point != app.pan_last) pan_to(app, v, e.point);
            app.panning = false;
            // The whole pan is one step for Zoom Previous.
            app.views.settings.previous_extent = app.pan_start_extent;
            app.views.settings.previous_centre = app.pan_start_centre;
            return;
        }
        if (e.button == MouseButton::Right) {
            if (app.tool.current == kToolSelect || app.tool.current == kToolWindowSelect) {
                // A window being dragged is ended first, then the select tool gets its own
                // right-button action.
                if (app.draw.button_down) draw_tool_right_button(app);
                select_right_button(app);
                return;
            }
            if (app.tool.current == kToolTransform) {
                // The head view is passed whichever view the button was let go in, since the tool
                // works there. The left button branches below do the same, so a drag begun in the
                // head view can end outside it.
                if (View* head = views_head(app.views)) transform_right_button(app, *head, e.point);
                return;
            }
            if (app.tool.current == kToolWalk) {
                walk_path_finish(app);
                return;
            }
            draw_tool_right_button(app);
            return;
        }
        if (e.button == MouseButton::Left && app.tool.current == kToolTransform) {
            if (View* head = views_head(app.views)) transform_mouse_up(app, *head, e);
            return;
        }
        if (e.button == MouseButton::Left && app.draw.button_down) {
            if (View* head = views_head(app.views)) draw_tool_mouse_up(app, *head, e);
            return;
        }
        if (!app.zoom_band_shown || &v != views_head(app.views)) return;
        // Takes the band off with the stored corners; the final corner below is worked out afresh
        // and may differ from the one on screen.
        zoom_band(v, app.zoom_band_start, app.zoom_band_end);
        app.zoom_band_shown = false;
        const float depth = app.views.settings.work_depth;
        const Vec3 a = screen_to_world(v, app.zoom_band_start, depth);
        // SHIFT counts as it is held at the release, not as it was at the last move.
        const Vec3 b = screen_to_world(v, zoom_band_corner(app, v, e.point, e.modifiers.shift), depth);
        zoom_window(app.views, a, b);
    };
}

// Every USER view turns to the settings' angles and shows 144 / ratio inches.
void apply_user_view(AppContext& app, double ratio) {
    for (auto& v : app.views.list) {
        if (view_type(*v) != kViewUser) continue;
        // A ratio of 2 shows 72 inches, a ratio of 0.5 shows 288. UserViewHandler turns this
        // formula round to get the ratio from an extent.
        v->extent = static_cast<float>(144.0 / ratio);
        // The type does not change; setting it again makes the view take up the new angles.
        view_set_type(app.views, *v, kViewUser, v->centre);
        view_invalidate(app.views, v.get());
    }
}

// Handler of the modeless dialog that turns the USER views while it stays open. A click on an
// arrow shows at once in the views; OK then has just the step left to store, and Cancel puts back
// the angles and ratio found at opening. Its values are also written from outside, by the zoomed
// callback and by user_view_command.
struct UserViewHandler : DialogHandler {
    AppContext& app;
    Vec3 angles;  // vertical (X), horizontal (Y), twist (Z)
    double ratio = 1.0;
    int step = 5;
    Vec3 angles_at_open;
    double ratio_at_open = 1.0;

    explicit UserViewHandler(AppContext& a) : app(a) {}

    // The cast cuts the fraction off: 12.9 shows as 12, while the angle itself keeps its value.
    static void set_int(Dialog& d, int id, double value) { d.set_text(id, std::to_string(static_cast<int>(value))); }
    void show(Dialog& d) const {
        // The horizontal angle (y) comes before the vertical one (x) on the dialog. The scroll
        // bars 110 to 112 follow the same order.
        set_int(d, 104, angles.y);
        set_int(d, 105, angles.x);
        set_int(d, 106, angles.z);
        number_field_set(d, 107, ratio);
        set_int(d, 108, step);
    }
    static float turned(float angle, int by) {
        // Wraps past a full turn in either direction: 358 plus 5 gives 3, and -358 minus 5 gives
        // -3. Exactly 360 or -360 is left alone.
        float a = angle + float(by);
        if (a > 360) a -= 360;
        if (a < -360) a += 360;
        return a;
    }
    void on_init(Dialog& d) override {
        angles = angles_at_open = app.views.settings.user_view_angles;
        const View* head = views_head(app.views);
        // The inverse of apply_user_view: an extent of 288 gives a ratio of 0.5. Without a head
        // view, or with an extent of 0, the ratio starts at 1.
        ratio = ratio_at_open = head && head->extent > 0 ? 144.0 / head->extent : 1.0;
        step = app.views.settings.user_view_step > 0 ? app.views.settings.user_view_step : 1;
        show(d);
    }
    void on_scroll(Dialog& d, int id, ScrollAction action, int) override {
        if (action != ScrollAction::LineUp && action != ScrollAction::LineDown) return;
        // A line down raises the value and a line up lowers it.
        const int sign = action == ScrollAction::LineDown ? 1 : -1;
        switch (id) {
            case 110: angles.y = turned(angles.y, sign * step); break;
            case 111: angles.x = turned(angles.x, sign * step); break;
            case 112: angles.z = turned(angles.z, sign * step); break;
            // The floor of 0.1 keeps 144 / ratio finite, at 1440 inches at the widest.
            case 113: ratio = std::max(0.1, ratio + sign * 0.05); break;
            case 114:
                // The step has no effect on the picture, so this case refreshes the dialog and
                // returns before the views are touched.
                step = std::clamp(step + sign, 1, 90);
                show(d);
                return;
            default: return;
        }
        // Must precede apply_user_view, which takes the angles from the settings and gets just the
        // ratio as an argument.
        app.views.settings.user_view_angles = angles;
        apply_user_view(app, ratio);
        show(d);
    }
    bool on_command(Dialog& d, int id, Notify) override {
        if (id == kIdOk) {
            app.views.settings.user_view_step = step;
        } else if (id == kIdCancel) {
            app.views.settings.user_view_angles = angles_at_open;
            // Besides the angles, the USER views go back to the ratio of the head view at opening.
            // A changed step is dropped, since OK alone stores it.
            apply_user_view(app, ratio_at_open);
        } else {
            return false;
        }
        d.close();
        return true;
    }
    void on_close(Dialog&) override {
        // The null pointer marks the dialog as closed for the rest of the code. The handler object
        // is not freed here, as its own method is still running; the next opening replaces it.
        app.user_view_dialog = nullptr;
        menu_enable(app.menu, Command::RotateUserView, true);
    }
};

void layout(AppContext& app, int count, std::span<const int> types) {
    // Centre and extent are copied out before the views are laid out anew, so the new layout shows
    // the same place at the same scale. Without a head view it starts from the values of a new
    // drawing.
    const View* head = views_head(app.views);
    const Vec3 centre = head ? head->centre : kNewDrawingCentre;
    const float extent = head ? head->extent : kNewDrawingExtent;
    app.views.settings.camera_lens = app.camera_lens;
    // A band drawn on the old views is gone from the screen; with the flag left on, the next mouse
    // move would draw an outline in trying to erase it.
    app.zoom_band_shown = false;
    views_layout(app.views, count, types, app.render_mode, centre, extent, client_area(app));
}

}  // namespace

namespace {

// Drawing files carry the views: their types, render mode, centre and extent.
void install_file_hooks(AppContext& app) {
    app.views_to_file = [&app] {
        std::vector<StoredView> stored;
        for (const auto& v : app.views.list)
            stored.push_back(StoredView{v->centre, v->extent, v->flags, v->user_angles});
        return stored;
    };
    app.views_from_file = [&app](const std::vector<StoredView>& stored) {
        // A file without views leaves the present layout as it is.
        if (stored.empty()) return;
        std::vector<int> types;
        for (const StoredView& s : stored) {
            // A camera or figure view comes back as FRONT: its eye belongs to the session that saved it.
            types.push_back(stored_view_look_at(s) ? kViewFront : stored_view_type(s));
            // There is one set of angles for the USER views, so with several of them in the file
            // the last one decides.
            if (stored_view_type(s) == kViewUser) app.views.settings.user_view_angles = s.user_angles;
        }
        // The first stored view gives the render mode, centre and extent for the whole layout;
        // from the others just the type, and the angles of a USER view, are used.
        const int mode = stored_view_render_mode(stored[0]);
        for (int m = kRenderFrame; m <= kRenderSilhouette; ++m) menu_check(app.menu, shade_command_for(m), m == mode);
        app.render_mode = mode;
        views_destroy_all(app.views);
        // Caps the layout at four views: a file with six gives its first four.
        const int count = static_cast<int>(std::min<std::size_t>(types.size(), 4));
        views_layout(app.views, count, std::span<const int>(types.data(), std::size_t(count)), mode, stored[0].centre,
                     stored[0].extent, client_area(app));
        // Releases the whole run of view buttons first, then presses those that fit the new
        // layout, so none stays down from before. A layout of three views presses neither the
        // two-view nor the four-view button.
        for (int n = palette_button_number(PaletteButton::ViewBack);
             n <= palette_button_number(PaletteButton::FourViews); ++n)
            palette_set(app.palette, palette_button_of(n), false);
        if (const View* head = views_head(app.views); head && view_type(*head) <= kViewUser)
            palette_set(app.palette, palette_view_button(view_type(*head)), true);
        if (count == 2) palette_set(app.palette, PaletteButton::TwoViews, true);
        if (count == 4) palette_set(app.palette, PaletteButton::FourViews, true);
        surface_invalidate_all(app.palette_surface);
    };
}

}  // namespace

// Brings the views to the state of a new drawing. The callbacks are set before the old views are
// destroyed and the new one laid out, because views gain and lose their windows through them.
void views_reset(AppContext& app) {
    install_file_hooks(app);
    take_screen_metrics(app);
    Views& views = app.views;
    views.drawing = &app.drawing;
    views.show_error = [&app](std::string_view text) { show_text(app, std::string(text), kErrorStyle); };
    views.look_at_lock = [&app](bool on) { look_at_lock(app, on); };
    views.place_window = [&app](View& v) {
        // The hooks go in before the window is placed, so a paint or event that follows the
        // placing finds them there.
        install_view_hooks(app, v);
        app.window.main_window_place(*v.surface, v.window_rect);
    };
    views.remove_window = [&app](View& v) { app.window.main_window_remove(*v.surface); };
    views.zoomed = [&app](float extent) {
        if (!app.user_view_dialog) return;
        // The cast holds because rotate_user_view_command, which opens the dialog, stores a
        // UserViewHandler there. Zooming by wheel or menu thus keeps the ratio in the open dialog
        // up to date.
        auto& handler = static_cast<UserViewHandler&>(*app.user_view_handler);
        handler.ratio = 144.0 / extent;
        handler.show(*app.user_view_dialog);
    };
    views.settings.work_depth = 0;
    views.settings.camera_eye = {};
    views.settings.camera_target = {};
    views.settings.previous_extent = kNewDrawingExtent;
    views.settings.previous_centre = kNewDrawingCentre;
    views.scroll_x = views.scroll_y = 0;
    views_destroy_all(views);
    const int front[] = {kViewFront};
    views_layout(views, 1, front, kRenderFrame, kNewDrawingCentre, kNewDrawingExtent, client_area(app));
    // Comes after the layout, so that setting up the view does not leave the drawing marked as
    // changed.
    app.drawing.modified = false;
}

// With no views laid out yet, as before the first views_reset, a change of window size is ignored.
void views_place(AppContext& app, int w, int h) {
    if (app.views.list.empty()) return;
    views_relayout(app.views, views_area(app.views, w, h));
}

void views_repaint(AppContext& app) { view_invalidate(app.views, nullptr); }

// Paints before returning, where views_repaint just marks the views and leaves the painting for
// later.
void views_repaint_now(AppContext& app) {
    views_repaint(app);
    for (auto& v : app.views.list)
        if (v->surface) surface_update_now(*v->surface);
}

// Chooses one view type or a set of views and lays them out about the present head view. A camera
// view without a lens and a figure view without a current figure are refused, and the layout stays
// as it is.
void view_palette_choose(AppContext& app, PaletteButton button) {
    using B = PaletteButton;
    const View* head = views_head(app.views);
    int type = head ? view_type(*head) : kViewFront;
    switch (button) {
        case B::ViewBack: type = kViewBack; break;
        case B::ViewFront: type = kViewFront; break;
        case B::ViewLeft: type = kViewLeft; break;
        case B::ViewRight: type = kViewRight; break;
        case B::ViewBottom: type = kViewBottom; break;
        case B::ViewTop: type = kViewTop; break;
        case B::ViewUser: type = kViewUser; break;
        case B::ViewCamera:
            if (app.camera_lens == 0) return;
            type = kViewCamera;
            break;
        case B::ViewHuman:
            if (!app.drawing.current_figure) return;
            type = kViewHuman;
            break;
        case B::TwoViews:
        case B::FourViews: {
            const bool two = button == B::TwoViews;
            const std::string& letters =
                two ? app.views.settings.two_view_letters : app.views.settings.four_view_letters;
            const int count = two ? 2 : 4;
            // A position beyond the stored letters is passed as a blank, together with the type
            // the slot has now as the fallback. The types stay in view_types, so a later layout
            // can fall back on them.
            for (int i = 0; i < count; ++i)
                app.view_types[std::size_t(i)] = view_type_from_letter(
                    i < int(letters.size()) ? letters[std::size_t(i)] : ' ', app.view_types[std::size_t(i)]);
            layout(app, count, std::span<const int>(app.view_types.data(), std::size_t(count)));
            return;
        }
        default: return;
    }
    app.view_types[0] = type;
    layout(app, 1, std::span<const int>(app.view_types.data(), 1));
}

void vision_palette_toggle(AppContext& app, PaletteButton button) {
    // A button other than VisionOptimum counts as the maximum. On or off is read from the button,
    // so its pressed state must be up to date before this is called.
    const VisionKind kind = button == PaletteButton::VisionOptimum ? VisionKind::Optimum : VisionKind::Maximum;
    vision_toggle(app.views, app.drawing, kind, palette_is_pressed(app.palette, button));
}

void zoom_command(AppContext& app, Command command) {
    switch (command) {
        case Command::ZoomPrevious: zoom_previous(app.views); break;
        case Command::ZoomExtents: {
            Vec3 centre;
            float extent = 0;
            // The centre and extent are used just when zoom_extents reports success; otherwise the
            // view stays where it is.
            if (zoom_extents(app.views, app.drawing, false, centre, extent)) zoom_to(app.views, extent, centre);
            break;
        }
        case Command::WholeStage: zoom_whole_stage(app.views); break;
        default: break;
    }
}

void zoom_factor_command(AppContext& app) {
    struct FactorHandler : DialogHandler {
        AppContext& app;
        explicit FactorHandler(AppContext& a) : app(a) {}
        void on_init(Dialog& d) override { number_field_set(d, 111, app.views.settings.zoom_factor); }
        bool on_command(Dialog& d, int id, Notify) override {
            if (id != kIdOk) return false;
            const auto factor = number_field_get(d, 111, true);
            // A refused number beeps and leaves the dialog open with the old factor still in
            // force.
            if (!factor) {
                app.platform.messages.beep();
                return true;
            }
            app.views.settings.zoom_factor = static_cast<float>(*factor);
            d.end(kIdOk);
            return true;
        }
    } handler(app);
    if (open_dialog(app.platform.dialogs, app.platform.messages, "ZOOMFACTOR", handler) != kIdOk) return;
    for (Command c : {Command::ZoomWindow, Command::ZoomIn, Command::ZoomOut, Command::ZoomFactor})
        menu_check(app.menu, c, c == Command::ZoomFactor);
    // Set before the tool starts, so that its first click already zooms by the factor just
    // entered.
    app.tool.zoom_mode = kZoomFactor;
    tool_start(app, kToolZoom);
}

void user_view_command(AppContext& app) {
    struct AngleHandler : DialogHandler {
        AppContext& app;
        explicit AngleHandler(AppContext& a) : app(a) {}
        void on_init(Dialog& d) override {
            const Vec3& a = app.views.settings.user_view_angles;
            number_field_set(d, 104, a.y);
            number_field_set(d, 105, a.x);
            number_field_set(d, 106, a.z);
        }
        bool on_command(Dialog& d, int id, Notify) override {
            if (id != kIdOk) return false;
            const auto horizontal = number_field_get(d, 104, true);
            const auto vertical = number_field_get(d, 105, true);
            const auto twist = number_field_get(d, 106, true);
            // The three angles are read before one is stored, so a bad field cannot leave the
            // settings half changed.
            if (!horizontal || !vertical || !twist) {
                app.platform.messages.beep();
                return true;
            }
            // The settings hold vertical, horizontal, twist, while the dialog's fields begin with
            // the horizontal angle.
            app.views.settings.user_view_angles = {static_cast<float>(*vertical), static_cast<float>(*horizontal),
                                                   static_cast<float>(*twist)};
            d.end(kIdOk);
            return true;
        }
    } handler(app);
    if (open_dialog(app.platform.dialogs, app.platform.messages, "ANGLVIEW", handler) != kIdOk) return;
    // The open dialog keeps its own angles; left as they were, its next arrow click would bring
    // the old ones back. Its values for Cancel are not touched.
    if (app.user_view_dialog) {
        auto& user_view = static_cast<UserViewHandler&>(*app.user_view_handler);
        user_view.angles = app.views.settings.user_view_angles;
        user_view.show(*app.user_view_dialog);
    }
    // Unlike apply_user_view this leaves the extent alone: typed angles turn the views without
    // changing their scale.
    for (auto& v : app.views.list) {
        if (view_type(*v) != kViewUser) continue;
        view_set_type(app.views, *v, kViewUser, v->centre);
        view_invalidate(app.views, v.get());
    }
}

void rotate_user_view_command(AppContext& app) {
    // One dialog at a time: a second handler would replace the one the open dialog still uses.
    if (app.user_view_dialog) return;
    app.user_view_handler = std::make_unique<UserViewHandler>(app);
    app.user_view_dialog =
        open_modeless_dialog(app.platform.dialogs, app.platform.messages, "VIDEOVIEW", *app.user_view_handler);
    // The menu item is disabled just when the dialog did open; on_close enables it again.
    if (app.user_view_dialog) menu_enable(app.menu, Command::RotateUserView, false);
}

void view_letters_command(AppContext& app, Command command) {
    // A click on one of the letter buttons picks a letter, and a click on a box then gives it to
    // that view. The labels hold the choices until OK, when they are written through the reference
    // into the settings.
    struct LettersHandler : DialogHandler {
        std::string& letters;
        std::vector<std::pair<int, int>> boxes;  // box button, its label; the head view's last
        char chosen = 'F';
        LettersHandler(std::string& l, std::vector<std::pair<int, int>> b) : letters(l), boxes(std::move(b)) {}
        // Label k shows letter k + 1 of the stored letters; the head view's label letter 0.
        std::size_t letter_index(std::size_t box) const { return box + 1 == boxes.size() ? 0 : box + 1; }
        void on_init(Dialog& d) override {
            d.check_radio_button(101, 108, 101);
            for (std::size_t k = 0; k < boxes.size(); ++k) {
                const std::size_t i = letter_index(k);
                d.set_text(boxes[k].second, i < letters.size() ? std::string(1, letters[i]) : std::string());
            }
        }
        bool on_command(Dialog& d, int control, Notify notify) override {
            // The letters stand in the order of the buttons 101 to 108, so button 103 picks L.
            static constexpr char kLetters[] = "FBLRTMUN";
            if (control >= 101 && control <= 108 && notify == Notify::Clicked) {
                chosen = kLetters[control - 101];
                return true;
            }
            for (const auto& [box, label] : boxes)
                if (control == box) {
                    d.set_text(label, std::string(1, chosen));
                    return true;
                }
            if (control != kIdOk) return false;
            // Starts as blanks, one for each box, so an empty label keeps its place. Four labels
            // reading B, L, T, F in box order are stored as FBLT, since the last box is the head
            // view's.
            std::string stored(boxes.size(), ' ');
            for (std::size_t k = 0; k < boxes.size(); ++k) {
                const std::string text = d.text(boxes[k].second);
                stored[letter_index(k)] = text.empty() ? ' ' : text[0];
            }
            letters = stored;
            d.end(kIdOk);
            return true;
        }
    };
    const bool two = command == Command::SetTwoView;
    std::string& letters = two ? app.views.settings.two_view_letters : app.views.settings.four_view_letters;
    LettersHandler handler(letters,
                           two ? std::vector<std::pair<int, int>>{{111, 113}, {112, 114}}
                               : std::vector<std::pair<int, int>>{{113, 117}, {114, 118}, {115, 119}, {116, 120}});
    // The result is not needed: the handler writes the letters itself on OK. The views on screen
    // do not change until a layout is chosen from the palette.
    open_dialog(app.platform.dialogs, app.platform.messages, two ? "TWOVIEW" : "FOURVIEW", handler);
}

// The mode is kept in app.render_mode as well, for the next layout to use. The repaint is skipped
// when the views had this mode already.
void render_mode_set(AppContext& app, int mode) {
    for (int m = kRenderFrame; m <= kRenderSilhouette; ++m) menu_check(app.menu, shade_command_for(m), m == mode);
    app.render_mode = mode;
    bool changed = false;
    for (auto& v : app.views.list) {
        changed = changed || view_render_mode(*v) != mode;
        view_set_render_mode(*v, mode);
    }
    if (changed) views_repaint(app);
}

void shade_command(AppContext& app, Command command) {
    // The shade commands must stay numbered in a row and in the order of the render modes, since
    // the mode is their distance from ShadeFrame.
    render_mode_set(app, command_number(command) - command_number(Command::ShadeFrame));
}

void smooth_shading_command(AppContext& app, Command) {
    app.settings.smooth_shading = !app.settings.smooth_shading;
    menu_check(app.menu, Command::SmoothShading, app.settings.smooth_shading);
    // Kept at once, so the next New (which reloads the settings) keeps it.
    if (!app.state_dir.empty()) settings_save(app.state_dir, app.settings);
    // In the other modes the new setting is just stored, and it reaches the views with a later
    // paint.
    if (app.render_mode == kRenderBest) views_repaint(app);
}

void zoom_mode_leave(AppContext& app) {
    if (app.zoom_band_shown) {
        // Drawing the band once more with the stored corners erases it, so this must come before
        // the flag is cleared.
        if (View* head = views_head(app.views)) zoom_band(*head, app.zoom_band_start, app.zoom_band_end);
        app.zoom_band_shown = false;
    }
    for (Command item : {Command::ZoomWindow, Command::ZoomIn, Command::ZoomOut, Command::ZoomFactor})
        menu_check(app.menu, item, false);
    palette_show_pressed(app, PaletteButton::Zoom, false);
    tool_start(app, kToolNone);
}

}  // namespace fg
