/*
 * Builds, stores and replays edits to the drawing's linked list of records. A step is filled while
 * the edit runs, then handed to `history_push`, which measures it and drops old steps. Undo and
 * Redo first check that the list holds what the step expects, then replay it and move it between
 * the two deques. Steps name records by address, so a record taken out must stay allocated;
 * `undone` tells which of the step's records it must free.
 */
#include "drawing/undo_history.h"

#include <algorithm>
#include <utility>

namespace fg {

namespace {

std::size_t record_bytes(const ObjectRecord& r) { return std::size_t(object_size(r)) + sizeof(ObjectRecord); }

bool in_list(const Drawing& d, const ObjectRecord* r) { return drawing_index_of(d, r) != SIZE_MAX; }

// Links a record into the list so that it stands at `index` (at the end
// when the list is shorter).
void link_at(Drawing& drawing, std::size_t index, ObjectRecord* r) {
    // `before` stays null for index 0 or an empty list, and the record becomes the first. For
    // index 2 in A, B, C it starts at A, moves once to B, and the record lands between B and C.
    ObjectRecord* before = nullptr;
    if (index > 0) {
        before = drawing.first;
        for (std::size_t i = 1; before && before->next && i < index; ++i) before = before->next;
    }
    if (!before) {
        r->next = drawing.first;
        drawing.first = r;
    } else {
        r->next = before->next;
        before->next = r;
    }
    if (!r->next) drawing.last = r;
}

// Takes a record out of the list without freeing it.
void unlink(Drawing& drawing, ObjectRecord* r) {
    // No predecessor means the record is either the first one or not in the list; in the second
    // case nothing is touched.
    ObjectRecord* before = object_predecessor(drawing, r);
    if (before)
        before->next = r->next;
    else if (drawing.first == r)
        drawing.first = r->next;
    else
        return;
    if (drawing.last == r) drawing.last = before;
    // The current figure must not point at a record outside the list. Undo and Redo set it again
    // from the step.
    if (drawing.current_figure == r) drawing.current_figure = nullptr;
    r->next = nullptr;
}

// Reads both copies of each change, so `step_change_end` must have run before. Appended records
// count although the list still holds them, because the step owns them once undone.
std::size_t step_bytes(const UndoStep& s) {
    std::size_t n = sizeof(UndoStep) + s.extra_bytes;
    for (const PlacedRecord& p : s.removed) n += record_bytes(*p.record);
    for (const ObjectRecord* a : s.added) n += record_bytes(*a);
    for (const RecordChange& c : s.changed) n += record_bytes(*c.before) + record_bytes(*c.after);
    return n;
}

void free_owned(UndoStep& s) {
    // Done: the removed records are out of the list; undone: the appended ones.
    if (!s.undone)
        for (PlacedRecord& p : s.removed) delete std::exchange(p.record, nullptr);
    else
        for (ObjectRecord*& a : s.added) delete std::exchange(a, nullptr);
    s.removed.clear();
    s.added.clear();
}

// Every record the step expects in the list is there.
bool step_fits(const Drawing& d, const UndoStep& s, bool undone) {
    // Changed records must be in the list in both directions. Removed ones must be absent before
    // Undo and present before Redo, appended ones the reverse. Only addresses are compared; the
    // step's records are not read here.
    for (const RecordChange& c : s.changed)
        if (!in_list(d, c.record)) return false;
    for (const PlacedRecord& p : s.removed)
        if (in_list(d, p.record) != undone) return false;
    for (const ObjectRecord* a : s.added)
        if (in_list(d, a) == undone) return false;
    return true;
}

void restore_current_figure(Drawing& d, ObjectRecord* figure) {
    d.current_figure = figure && in_list(d, figure) ? figure : nullptr;
}

}  // namespace

// The member initialisers run first, so the assignment finds empty lists and has nothing to free.
UndoStep::UndoStep(UndoStep&& o) noexcept { *this = std::move(o); }

UndoStep& UndoStep::operator=(UndoStep&& o) noexcept {
    if (this == &o) return *this;
    // Records this step still holds must go before its lists and `undone` are overwritten.
    free_owned(*this);
    command = o.command;
    undone = o.undone;
    removed = std::move(o.removed);
    added = std::move(o.added);
    changed = std::move(o.changed);
    current_figure_before = o.current_figure_before;
    current_figure_after = o.current_figure_after;
    bytes = o.bytes;
    extra = std::move(o.extra);
    extra_bytes = o.extra_bytes;
    // The source must end with no records, or its destructor would free those this step now owns.
    o.removed.clear();
    o.added.clear();
    return *this;
}

UndoStep::~UndoStep() { free_owned(*this); }

std::unique_ptr<ObjectRecord> object_copy(const ObjectRecord& record) {
    auto copy = std::make_unique<ObjectRecord>(record);
    // The copied link would otherwise point into the live list.
    copy->next = nullptr;
    // The wireframe edges are derived again when needed; kept copies stay small.
    if (auto* mesh = std::get_if<MeshPayload>(&copy->payload)) mesh->edge_cache = MeshEdgeCache{};
    return copy;
}

void object_assign(ObjectRecord& target, const ObjectRecord& source) {
    // Kept copies have a null `next`; without restoring the target's own link, the assignment
    // would cut off the rest of the list.
    ObjectRecord* next = target.next;
    target = source;
    target.next = next;
}

std::size_t drawing_index_of(const Drawing& drawing, const ObjectRecord* record) {
    std::size_t i = 0;
    for (const ObjectRecord* r = drawing.first; r; r = r->next, ++i)
        if (r == record) return i;
    return SIZE_MAX;
}

void step_change_begin(const Drawing& drawing, UndoStep& step, const std::vector<ObjectRecord*>& records) {
    step.current_figure_before = drawing.current_figure;
    for (ObjectRecord* r : records) {
        // The first copy wins, so a record named twice keeps its earliest state as `before`.
        const bool known =
            std::any_of(step.changed.begin(), step.changed.end(), [r](const RecordChange& c) { return c.record == r; });
        if (!known) step.changed.push_back(RecordChange{r, object_copy(*r), nullptr});
    }
}

void step_change_end(const Drawing& drawing, UndoStep& step) {
    for (RecordChange& c : step.changed) c.after = object_copy(*c.record);
    step.current_figure_after = drawing.current_figure;
}

void step_remove(Drawing& drawing, UndoStep& step, const std::vector<ObjectRecord*>& records) {
    // Must be read before `unlink`, which may clear the current figure.
    step.current_figure_before = drawing.current_figure;
    std::vector<std::pair<std::size_t, ObjectRecord*>> placed;
    for (ObjectRecord* r : records) {
        const std::size_t index = drawing_index_of(drawing, r);
        if (index != SIZE_MAX) placed.emplace_back(index, r);
    }
    // Sorting by place puts a record named twice side by side, so `unique` drops the repeat. All
    // places are measured before the first unlink.
    std::sort(placed.begin(), placed.end());
    placed.erase(std::unique(placed.begin(), placed.end()), placed.end());
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) unlink(drawing, it->second);
    for (const auto& [index, r] : placed) step.removed.push_back(PlacedRecord{index, r});
    step.current_figure_after = drawing.current_figure;
}

void step_note_added(const Drawing& drawing, UndoStep& step, ObjectRecord* first) {
    for (ObjectRecord* r = first; r; r = r->next) step.added.push_back(r);
    step.current_figure_after = drawing.current_figure;
}

bool step_is_empty(const UndoStep& s) { return s.removed.empty() && s.added.empty() && s.changed.empty(); }

void history_push(UndoHistory& history, UndoStep step) {
    // The byte total covers both deques, so the redo steps are subtracted before clearing destroys
    // them and frees the appended records they hold.
    for (const UndoStep& s : history.redo) history.bytes -= s.bytes;
    history.redo.clear();
    // Stored once, so the same amount is subtracted later even if live records have changed size
    // since.
    step.bytes = step_bytes(step);
    history.bytes += step.bytes;
    history.undo.push_back(std::move(step));
    while (history.undo.size() > 1 && (history.undo.size() > kUndoStepsMax || history.bytes > kUndoBytesMax)) {
        history.bytes -= history.undo.front().bytes;
        history.undo.pop_front();
    }
}

bool history_undo(UndoHistory& history, Drawing& drawing) {
    if (history.undo.empty()) return false;
    UndoStep& s = history.undo.back();
    if (!step_fits(drawing, s, false)) {
        history_clear(history);
        return false;
    }
    for (auto it = s.added.rbegin(); it != s.added.rend(); ++it) unlink(drawing, *it);
    for (const RecordChange& c : s.changed) object_assign(*c.record, *c.before);
    // Ascending order matters. With B and C taken from A B C D E at places 1 and 2, A D E becomes
    // A B D E, then A B C D E; linking C first would give A D C E.
    for (const PlacedRecord& p : s.removed) link_at(drawing, p.index, p.record);
    // Comes after relinking, since the figure may be one of the records just put back.
    restore_current_figure(drawing, s.current_figure_before);
    drawing.modified = true;
    // Set before the move so that ownership travels with the step: from now on it frees the
    // appended records, not the removed ones.
    s.undone = true;
    history.redo.push_back(std::move(s));
    history.undo.pop_back();
    return true;
}

bool history_redo(UndoHistory& history, Drawing& drawing) {
    if (history.redo.empty()) return false;
    UndoStep& s = history.redo.back();
    if (!step_fits(drawing, s, true)) {
        history_clear(history);
        return false;
    }
    for (auto it = s.removed.rbegin(); it != s.removed.rend(); ++it) unlink(drawing, it->record);
    for (const RecordChange& c : s.changed) object_assign(*c.record, *c.after);
    // SIZE_MAX walks to the end of the list, so the records are appended again in their first
    // order.
    for (ObjectRecord* a : s.added) link_at(drawing, SIZE_MAX, a);
    restore_current_figure(drawing, s.current_figure_after);
    drawing.modified = true;
    s.undone = false;
    history.undo.push_back(std::move(s));
    history.redo.pop_back();
    return true;
}

void history_clear(UndoHistory& history) {
    history.undo.clear();
    history.redo.clear();
    history.bytes = 0;
}

}  // namespace fg
