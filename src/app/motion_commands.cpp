/*
 * Runs the walk and reach commands on the figures of the drawing. A free walk starts straight from
 * the dialog, while a walk on a path first puts a line record into the drawing and keeps it in
 * app.walk_path. Clicks then lengthen that line until it is finished or abandoned. Both walks run
 * between walk_begin and walk_end and reach the screen and the keyboard through hooks. Reach takes
 * its hand from app.hand_side, set by the command before the point comes, and records the change
 * as one undo step.
 */
#include "app/motion_commands.h"

#include <algorithm>
#include <vector>

#include "app/app_context.h"
#include "app/commands.h"
#include "app/dialog_run.h"
#include "app/edit_commands.h"
#include "app/messages.h"
#include "app/posture_commands.h"
#include "app/view_commands.h"
#include "drawing/object_box.h"
#include "figure/figure.h"
#include "model/tool_kind.h"
#include "motion/reach.h"
#include "motion/walk.h"
#include "platform/cursor_service.h"
#include "render/object_marks.h"

namespace fg {

namespace {

constexpr int kIdWalkFree = 101;
constexpr int kIdWalkOnPath = 102;
constexpr int kIdWalkRecord = 104;

constexpr const char* kMsgStopWalk = "Press right mouse button to stop";
constexpr const char* kPathName = "LINE";

enum class WalkMode { Free, OnPath };

struct WalkChoice {
    WalkMode mode = WalkMode::Free;
    bool record = false;
};

// The choice is filled in only on OK, so after any other ending it still holds its defaults, and
// walk_command does not read it.
struct WalkingHandler : DialogHandler {
    WalkChoice choice;
    void on_init(Dialog& d) override {
        d.check_radio_button(kIdWalkFree, kIdWalkOnPath, kIdWalkFree);
        d.set_checked(kIdWalkRecord, false);
    }
    bool on_command(Dialog& d, int id, Notify) override {
        if (id != kIdOk) return false;
        choice.mode = d.is_checked(kIdWalkOnPath) ? WalkMode::OnPath : WalkMode::Free;
        choice.record = d.is_checked(kIdWalkRecord);
        d.end(kIdOk);
        return true;
    }
};

// The figure's major pieces leave the screen (or come back) for a repaint.
void invalidate_major_pieces(AppContext& app, ObjectRecord& figure) {
    FigureSegments s;
    if (!figure_segments(figure, s)) return;
    for (int i = 0; i < kMajorPieceCount; ++i) invalidate_object(app.views, nullptr, *s[std::size_t(i)]);
}

// Every view drawn again at once, the figure's own view following its eyes.
void walk_frame_redraw(AppContext& app) {
    // Setting the type the view already has is deliberate: it makes the view take up the figure's
    // new position before the repaint.
    if (View* head = views_head(app.views); head && view_type(*head) == kViewHuman)
        view_set_type(app.views, *head, kViewHuman, head->centre);
    views_repaint_now(app);
    // The walk runs inside one call, so pending input has to be let in between frames for the stop
    // and turn requests to be noticed.
    app.platform.input.process_pending_events();
}

bool in_first_view(AppContext& app, const Vec3& p) {
    const View* head = views_head(app.views);
    if (!head) return false;
    const ScreenPoint s = view_project(*head, p);
    const ScreenRect& c = head->canvas;
    // The right and bottom edges are outside: with a canvas from 0 to 100, x = 0 is in view and x
    // = 100 is not.
    return s.x >= c.left && s.x < c.right && s.y >= c.top && s.y < c.bottom;
}

// The hooks hold app by reference and must not outlive it. Without watch_view the in_view hook
// stays empty, as for a walk on a path.
WalkHooks walk_hooks(AppContext& app, bool watch_view) {
    WalkHooks hooks;
    hooks.frame_done = [&app](WalkFrame) { walk_frame_redraw(app); };
    hooks.stop_requested = [&app] { return app.platform.input.interrupt_requested(); };
    hooks.turn_requested = [&app] { return app.platform.input.turn_key_requested(); };
    if (watch_view) hooks.in_view = [&app](const Vec3& p) { return in_first_view(app, p); };
    return hooks;
}

// The walk has begun: selection marks stay off the frames, and the stop
// keys pressed before now are forgotten.
void walk_begin(AppContext& app) {
    app.tool.transform_kind = kTransformWalk;
    app.platform.input.interrupt_reset();
    status_set(app, kMsgStopWalk);
}

void walk_end(AppContext& app) {
    // Keys still waiting from the walk are thrown away, or they would act as ordinary input once
    // it is over.
    app.platform.input.discard_key_messages();
    app.tool.transform_kind = kTransformRotate;
    status_set(app, "");
    app.drawing.modified = true;
    menu_states_update(app);
    views_repaint(app);
}

void walk_free_now(AppContext& app, ObjectRecord& figure) {
    walk_begin(app);
    walk_free(app.figures, figure, walk_hooks(app, true));
    walk_end(app);
}

void start_walk_path(AppContext& app, ObjectRecord& figure, bool record) {
    View* head = views_head(app.views);
    if (!head) return;
    ObjectRecord* line = object_alloc(app.drawing, ObjectType::FlatShape);
    if (!line) return;
    line->name = kPathName;
    // The line begins with two points derived from the figure, so there is a path to walk even
    // when the user finishes without a click. Three clicks make five vertices.
    Vec3 first, second;
    walk_path_start(figure, first, second);
    std::get<FlatShapePayload>(line->payload).vertices = {first, second};
    object_compute_box(*line);
    tool_start(app, kToolWalk);
    // Set after tool_start, so that dropping an earlier path on a tool change cannot take the new
    // one, and before the switch to the top view, so that the type saved is the one to restore.
    app.walk_path = WalkPath{line, &figure, view_type(*head), record};
    view_set_type(app.views, *head, kViewTop, head->centre);
    views_repaint(app);
}

// The path and the plan view go; the first view gets its type back.
void walk_path_clear(AppContext& app) {
    // The shared state is emptied before the line is deleted, so nothing called from here on can
    // find a pointer to a dead record.
    WalkPath path = app.walk_path;
    app.walk_path = WalkPath{};
    if (path.line) object_delete(app.drawing, path.line);
    if (View* head = views_head(app.views)) view_set_type(app.views, *head, path.first_view_type, head->centre);
    views_repaint(app);
}

// Compares addresses along the list and reads a record only once it is found there, so a pointer
// to a figure deleted in the meantime is never followed.
bool figure_still_there(const AppContext& app, const ObjectRecord* figure) {
    for (const ObjectRecord* r = app.drawing.first; r; r = r->next)
        if (r == figure) return r->type == ObjectType::Figure;
    return false;
}

// Every record of the figures' blocks, for the undo step.
std::vector<ObjectRecord*> figure_blocks(const std::vector<ObjectRecord*>& figures) {
    std::vector<ObjectRecord*> out;
    for (ObjectRecord* f : figures) {
        out.push_back(f);
        FigureSegments s;
        if (figure_segments(*f, s)) out.insert(out.end(), s.begin(), s.end());
    }
    return out;
}

}  // namespace

void walk_command(AppContext& app) {
    ObjectRecord* figure = app.drawing.current_figure;
    if (!figure) return;
    WalkingHandler handler;
    if (dialog_run(app, "WALKING", handler) != kIdOk) return;
    if (handler.choice.mode == WalkMode::Free)
        walk_free_now(app, *figure);
    else
        start_walk_path(app, *figure, handler.choice.record);
}

void walk_path_click(AppContext& app, const Vec3& world) {
    ObjectRecord* line = app.walk_path.line;
    if (!line) return;
    // Invalidated before and after the change, because the box may grow and both the old and the
    // new area need a repaint.
    invalidate_object(app.views, nullptr, *line);
    std::get<FlatShapePayload>(line->payload).vertices.push_back(world);
    object_compute_box(*line);
    invalidate_object(app.views, nullptr, *line);
    app.tool.step = 1;
    tool_show_prompt(app);
}

void walk_path_finish(AppContext& app) {
    WalkPath path = app.walk_path;
    if (!path.line) return;
    const std::vector<Vec3> vertices = std::get<FlatShapePayload>(path.line->payload).vertices;
    // Hidden rather than deleted at this point: the line stays off the walk's frames, and
    // walk_path_clear removes it afterwards. The walk uses the copied vertices.
    path.line->flags = std::uint8_t(path.line->flags | kFlagHidden);
    if (figure_still_there(app, path.figure)) {
        walk_begin(app);
        walk_on_path(app.figures, *path.figure, vertices, walk_hooks(app, false));
        walk_end(app);
    }
    walk_path_clear(app);
    tool_start(app, kToolNone);
}

void walk_path_abandon(AppContext& app) {
    if (app.walk_path.line) walk_path_clear(app);
}

void reach_command(AppContext& app, Command command) {
    // The side is stored even when there is no current figure and the tool does not start.
    app.hand_side = command == Command::ReachLeft ? int(ReachSide::Left) : int(ReachSide::Right);
    if (app.drawing.current_figure) tool_start(app, kToolReach);
}

bool reach_to_point(AppContext& app, const Vec3& target) {
    std::vector<ObjectRecord*> figures = selected_figures(app.drawing);
    if (figures.empty() && app.drawing.current_figure) figures.push_back(app.drawing.current_figure);
    if (figures.empty()) return false;
    const auto side = ReachSide(app.hand_side);
    UndoStep step;
    step.command = command_number(side == ReachSide::Left ? Command::ReachLeft : Command::ReachRight);
    // The step must open before any figure changes and must cover the segments too, since a reach
    // alters the pieces and not just the figure record.
    step_change_begin(app.drawing, step, figure_blocks(figures));
    bool reached = false;
    {
        WaitCursor wait(app.platform.cursors);
        for (ObjectRecord* figure : figures) {
            // The last figure tried stays the current one, whether or not it reached the point.
            app.drawing.current_figure = figure;
            invalidate_major_pieces(app, *figure);
            if (!figure_reach(*figure, side, target, app.options.data_dir)) {
                show_text(app, std::string(kMsgCannotReach), MessageStyle{MessageButtons::Ok, MessageIcon::Warning},
                          std::string(kCaptionReach));
                // One figure's failure does not stop the others.
                continue;
            }
            invalidate_major_pieces(app, *figure);
            reached = true;
        }
    }
    step_change_end(app.drawing, step);
    // When no figure reached the point, the step is dropped here, so the history gets no empty
    // entry and the drawing is not marked as modified.
    if (!reached) return false;
    edit_history_add(app, std::move(step));
    app.drawing.modified = true;
    menu_states_update(app);
    views_repaint(app);
    return true;
}

}  // namespace fg
