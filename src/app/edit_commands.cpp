#include "app/edit_commands.h"

#include <algorithm>
#include <new>

#include "app/app_context.h"
#include "app/commands.h"
#include "app/merge_placement.h"
#include "app/messages.h"
#include "app/view_commands.h"
#include "drawing/load_set.h"
#include "drawing/object_box.h"
#include "platform/raster/raster_canvas.h"
#include "render/draw_object.h"
#include "render/object_marks.h"
#include "resources/menus/generic_menu.h"
#include "view/zoom.h"

namespace fg {

namespace {

using C = Command;

// The rectangle in head-view pixels that the selected records cover.
ScreenRect selection_rect(const View& head, const Drawing& d) {
    ScreenRect rect{};
    for (const ObjectRecord* r = d.first; r; r = r->next) {
        if (!object_is_selected(*r)) continue;
        if (r->type == ObjectType::Figure) {
            const ObjectRecord* s = r->next;
            for (int i = 0; i < kPieceCount && s && s->type == ObjectType::Segment; ++i, s = s->next)
                rect = rect_union(rect, object_screen_rect(head, *s));
        } else {
            rect = rect_union(rect, object_screen_rect(head, *r));
        }
    }
    return rect;
}

// The selected records drawn as wireframes onto a picture of the
// rectangle's size, filled first with the window colour.
std::optional<Bitmap> selection_picture(AppContext& app, View& head, const ScreenRect& rect) {
    if (rect_is_empty(rect)) return std::nullopt;
    try {
        RasterCanvas canvas(rect_width(rect), rect_height(rect), kRgbWhite);
        struct KeepCentre {
            View& v;
            ScreenPoint kept = v.centre_px;
            ~KeepCentre() { v.centre_px = kept; }
        } keep{head};
        head.centre_px = {head.centre_px.x - rect.left, head.centre_px.y - rect.top};
        OutputDevice device = screen_device(canvas);
        RenderOptions options;
        options.current_figure = app.drawing.current_figure;
        canvas.set_pen(Pen{PenStyle::Solid, 1, kRgbBlack});
        for (const ObjectRecord* r = app.drawing.first; r; r = r->next) {
            if (!object_is_selected(*r)) continue;
            if (r->type == ObjectType::Figure) {
                const ObjectRecord* s = r->next;
                for (int i = 0; i < kPieceCount && s && s->type == ObjectType::Segment; ++i, s = s->next)
                    draw_object(device, head, options, *s, nullptr, RasterOp::Copy);
            } else {
                draw_object(device, head, options, *r, nullptr, RasterOp::Copy);
            }
        }
        return canvas.bitmap();
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// The selection's records as they are deleted: each selected record, a
// figure or segment as its whole block of 47.
std::vector<ObjectRecord*> selected_blocks(Drawing& d) {
    std::vector<ObjectRecord*> out;
    for (ObjectRecord* r = d.first; r; r = r->next) {
        // A load set goes with its figure, never on its own.
        if (!object_is_selected(*r) || r->type == ObjectType::LoadSet) continue;
        if (r->type == ObjectType::Figure || r->type == ObjectType::Segment) {
            ObjectRecord* figure = figure_of_record(d, *r);
            if (!figure) continue;
            if (std::find(out.begin(), out.end(), figure) != out.end()) continue;
            ObjectRecord* s = figure;
            out.push_back(s);
            for (int i = 0; i < kPieceCount && s->next; ++i) {
                s = s->next;
                out.push_back(s);
            }
            // The figure's loads go with it.
            if (ObjectRecord* set = load_set_of(d, figure_number_of(*figure))) out.push_back(set);
            if (r->type == ObjectType::Figure) r = s;
            continue;
        }
        out.push_back(r);
    }
    return out;
}

std::size_t buffer_bytes(const std::optional<DrawingBuffer>& b) { return b ? b->size() : 0; }

void set_paste_enabled(AppContext& app, bool on) {
    app.edit.paste_enabled = on;
    menu_enable(app.menu, C::Paste, on);
}

const char* command_word(Command c) { return c == C::Erase ? "Erase" : c == C::Cut ? "Cut" : "Copy"; }

}  // namespace

bool selection_to_buffer(AppContext& app, Command command) {
    if (!any_selected_of_type(app.drawing, ObjectType::Any)) {
        app.platform.messages.beep();
        return false;
    }
    WaitCursor wait(app.platform.cursors);
    View* head = views_head(app.views);
    std::vector<StoredView> views = app.views_to_file ? app.views_to_file() : std::vector<StoredView>{};
    // The buffer's view is the head view centred on the selection.
    Vec3 centre;
    float extent = 0;
    if (!views.empty() && zoom_extents(app.views, app.drawing, true, centre, extent)) views.front().centre = centre;
    DrawingBuffer bytes;
    std::string reason;
    try {
        bytes = drawing_file_encode(app.drawing, views, DrawingWriteMode::Selection);
        // A buffer its reader would refuse could never be pasted back.
        DrawingFileContents check;
        if (!drawing_file_decode(bytes, check, reason))
            reason = "it holds a value that cannot be stored (" + reason + ")";
    } catch (const std::bad_alloc&) {
        reason = "there is not enough memory";
    }
    if (!reason.empty()) {
        show_text(app,
                  std::string("The selection cannot be kept for ") + command_word(command) + ": " + reason +
                      ". Nothing was deleted.",
                  kErrorStyle);
        return false;
    }
    EditBuffers& b = app.edit.buffers;
    if (command == C::Erase) {
        b.erased_previous = std::move(b.erased);
        b.erased = std::move(bytes);
        return true;
    }
    b.clipboard_previous = std::move(b.clipboard);
    b.clipboard = std::move(bytes);
    if (head) {
        const std::optional<Bitmap> picture = selection_picture(app, *head, selection_rect(*head, app.drawing));
        if (!picture || !app.platform.clipboard.clipboard_set_picture(*picture)) app.platform.messages.beep();
    }
    set_paste_enabled(app, true);
    return true;
}

void cut_copy_erase_command(AppContext& app, Command command) {
    const ClipboardChange before{app.edit.buffers.clipboard, app.edit.buffers.clipboard_previous, {}, {}};
    if (!selection_to_buffer(app, command)) return;
    UndoStep step;
    step.command = command_number(command);
    if (command != C::Copy) {
        std::vector<ObjectRecord*> records = selected_blocks(app.drawing);
        for (ObjectRecord* r : records) invalidate_object(app.views, nullptr, *r);
        step_remove(app.drawing, step, records);
        app.drawing.modified = true;
    }
    if (command != C::Erase) {
        ClipboardChange change = before;
        change.after = app.edit.buffers.clipboard;
        change.after_previous = app.edit.buffers.clipboard_previous;
        step.extra_bytes = buffer_bytes(change.before) + buffer_bytes(change.before_previous) +
                           buffer_bytes(change.after) + buffer_bytes(change.after_previous);
        step.extra = std::move(change);
    }
    edit_history_add(app, std::move(step));
    menu_states_update(app);
}

void paste_command(AppContext& app) {
    if (!app.edit.paste_enabled || !app.edit.buffers.clipboard) return;
    tool_start(app, kToolPaste);
}

bool paste_click(AppContext& app, const Vec3& point) {
    if (!app.edit.buffers.clipboard) return false;
    app.last_click = point;
    DrawingFileContents contents;
    std::string error;
    if (!drawing_file_decode(*app.edit.buffers.clipboard, contents, error)) {
        show_text(app, "The clipboard cannot be pasted: " + error + ".", kErrorStyle);
        return false;
    }
    ObjectRecord* first_new =
        drawing_append_records(app.drawing, contents, DrawingMerge::Merge, app.drawing.floor_lock);
    if (!first_new) {
        if (!contents.records.empty())
            show_text(app, "The clipboard cannot be pasted: its figures would need numbers above 9999.", kErrorStyle);
        return false;
    }
    if (const View* head = views_head(app.views)) merged_records_place(app.drawing, *head, first_new, point);
    UndoStep step;
    step.command = command_number(C::Paste);
    step_note_added(app.drawing, step, first_new);
    for (const ObjectRecord* r = first_new; r; r = r->next) invalidate_object(app.views, nullptr, *r);
    edit_history_add(app, std::move(step));
    if (drawing_any_grouped(app.drawing)) menu_enable(app.menu, C::Ungroup, true);
    menu_states_update(app);
    return true;
}

namespace {

// The clipboard as an undone or redone Cut or Copy left it.
void clipboard_restore(AppContext& app, const UndoStep& step, bool undone) {
    const auto* change = std::any_cast<ClipboardChange>(&step.extra);
    if (!change) return;
    app.edit.buffers.clipboard = undone ? change->before : change->after;
    app.edit.buffers.clipboard_previous = undone ? change->before_previous : change->after_previous;
    set_paste_enabled(app, app.edit.buffers.clipboard.has_value());
}

}  // namespace

namespace {

// A figure whose loads were added after it came back out of the history
// (loads are not steps of it) leaves its load set behind when Undo takes
// the figure out again. Such a set would hang on whichever figure gets the
// number next and make the drawing one its reader refuses, so it goes; a
// later step might still name it, so the history goes too.
void load_sets_orphaned_remove(AppContext& app) {
    std::vector<ObjectRecord*> orphans;
    for (ObjectRecord* r = app.drawing.first; r; r = r->next)
        if (r->type == ObjectType::LoadSet && !figure_by_number(app.drawing, r->color)) orphans.push_back(r);
    if (orphans.empty()) return;
    edit_history_clear(app);
    for (ObjectRecord* r : orphans) object_delete(app.drawing, r);
}

}  // namespace

void undo_command(AppContext& app) {
    if (!history_can_undo(app.edit.history)) return;
    const bool done = history_undo(app.edit.history, app.drawing);
    if (done) clipboard_restore(app, app.edit.history.redo.back(), true);
    if (done) load_sets_orphaned_remove(app);
    if (!done) app.platform.messages.beep();
    views_repaint(app);
    edit_menu_update(app);
    menu_states_update(app);
}

void redo_command(AppContext& app) {
    if (!history_can_redo(app.edit.history)) return;
    const bool done = history_redo(app.edit.history, app.drawing);
    if (done) clipboard_restore(app, app.edit.history.undo.back(), false);
    if (done) load_sets_orphaned_remove(app);
    if (!done) app.platform.messages.beep();
    views_repaint(app);
    edit_menu_update(app);
    menu_states_update(app);
}

void edit_history_add(AppContext& app, UndoStep step) {
    app.last_undoable = step.command;
    history_push(app.edit.history, std::move(step));
    edit_menu_update(app);
}

void edit_history_clear(AppContext& app) {
    history_clear(app.edit.history);
    app.last_undoable = 0;
    edit_menu_update(app);
}

void edit_menu_update(AppContext& app) {
    menu_enable(app.menu, C::Undo, history_can_undo(app.edit.history));
    menu_enable(app.menu, C::Redo, history_can_redo(app.edit.history));
    menu_enable(app.menu, C::Paste, app.edit.paste_enabled && app.edit.buffers.clipboard.has_value());
}

}  // namespace fg
