#pragma once
// The history of undoable edits. A step keeps the records an edit took out
// of the list (the records themselves, unlinked, so they come back at the
// same address and place), the records it appended (unlinked again by
// Undo, relinked by Redo) and copies of records it changed in place. So
// Undo puts the list back exactly as it was, byte for byte when written,
// and Redo makes the same edit again. The history is bounded in steps and
// in bytes; the oldest steps go first.

#include <any>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "drawing/drawing.h"

namespace fg {

inline constexpr std::size_t kUndoStepsMax = 100;
inline constexpr std::size_t kUndoBytesMax = std::size_t(256) << 20;

// A record taken out of the list and its place there (0 = first).
struct PlacedRecord {
    std::size_t index = 0;
    ObjectRecord* record = nullptr;
};

// A record changed in place, with copies of it before and after the edit.
struct RecordChange {
    ObjectRecord* record = nullptr;
    std::unique_ptr<ObjectRecord> before;
    std::unique_ptr<ObjectRecord> after;
};

// What one undoable command did to the drawing list.
struct UndoStep {
    UndoStep() = default;
    UndoStep(UndoStep&&) noexcept;
    UndoStep& operator=(UndoStep&&) noexcept;
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;
    // Frees the records the step holds outside the list.
    ~UndoStep();

    int command = 0;                    // the command's stored number
    bool undone = false;                // the step's records are as before the edit
    std::vector<PlacedRecord> removed;  // ascending places, before the edit
    std::vector<ObjectRecord*> added;   // appended at the end, in order
    std::vector<RecordChange> changed;
    ObjectRecord* current_figure_before = nullptr;
    ObjectRecord* current_figure_after = nullptr;
    std::size_t bytes = 0;
    // The caller's own state around the edit (the clipboard of a Cut or Copy).
    std::any extra;
    std::size_t extra_bytes = 0;
};

struct UndoHistory {
    std::deque<UndoStep> undo;  // newest last
    std::deque<UndoStep> redo;  // the step undone last at the back
    std::size_t bytes = 0;
};

// A copy of a record that is not linked into any list.
std::unique_ptr<ObjectRecord> object_copy(const ObjectRecord& record);
// Gives `target` the contents of `source`, keeping its place in the list.
void object_assign(ObjectRecord& target, const ObjectRecord& source);
std::size_t drawing_index_of(const Drawing& drawing, const ObjectRecord* record);

// Building a step. Records about to change: `step_change_begin` before the
// edit, `step_change_end` after it (records that did not change are
// dropped). `step_remove` takes records out of the list into the step.
// `step_note_added` notes the records from `first` to the end as appended.
void step_change_begin(const Drawing& drawing, UndoStep& step, const std::vector<ObjectRecord*>& records);
void step_change_end(const Drawing& drawing, UndoStep& step);
void step_remove(Drawing& drawing, UndoStep& step, const std::vector<ObjectRecord*>& records);
void step_note_added(const Drawing& drawing, UndoStep& step, ObjectRecord* first);
// Whether the step did anything.
bool step_is_empty(const UndoStep& step);

// Adds a finished step: the redo list is cleared and the oldest steps go
// while the history is over its bounds (the newest always stays).
void history_push(UndoHistory& history, UndoStep step);
// Undoes the newest step (it moves to the redo list) or redoes the step
// undone last. False, with nothing changed, when there is none or when the
// records it names are no longer in the drawing (the history is then cleared).
bool history_undo(UndoHistory& history, Drawing& drawing);
bool history_redo(UndoHistory& history, Drawing& drawing);
void history_clear(UndoHistory& history);
inline bool history_can_undo(const UndoHistory& h) { return !h.undo.empty(); }
inline bool history_can_redo(const UndoHistory& h) { return !h.redo.empty(); }

}  // namespace fg
