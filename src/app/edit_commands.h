#pragma once
// The Edit commands that move records in and out of the drawing: Cut,
// Copy, Paste, Erase, Undo and Redo. The clipboard and the erase buffer are
// drawing files in selection mode kept in memory; Cut and Copy also put a
// picture of the selection on the system clipboard. Undo keeps a history of
// edits (see drawing/undo_history.h), so Redo can make an undone edit again.

#include <string>

#include "drawing/undo_history.h"
#include "resources/menus/command_ids.h"

namespace fg {

struct AppContext;
struct Vec3;

// Writes the selection into the clipboard (Cut, Copy) or the erase buffer
// (Erase); Cut and Copy also put its picture on the system clipboard. False
// when nothing is selected (a beep) or the buffer cannot be written (the
// user is told): then the caller deletes nothing.
bool selection_to_buffer(AppContext& app, Command command);
// Cut, Copy and Erase.
void cut_copy_erase_command(AppContext& app, Command command);
// Paste: the paste tool, whose click merges the clipboard at the point.
void paste_command(AppContext& app);
bool paste_click(AppContext& app, const Vec3& point);
void undo_command(AppContext& app);
void redo_command(AppContext& app);

// Adds an undoable edit to the history (a new edit clears the redo list)
// and updates the Undo and Redo items.
void edit_history_add(AppContext& app, UndoStep step);
// Forgets every edit (a new drawing); the clipboard stays.
void edit_history_clear(AppContext& app);
// Greys or enables Undo, Redo and Paste.
void edit_menu_update(AppContext& app);

}  // namespace fg
