#pragma once
// What selecting, reshaping, the clipboard and Undo keep between commands.

#include <cstdint>
#include <optional>
#include <vector>

#include "drawing/object_record.h"
#include "drawing/undo_history.h"
#include "app/transform_state.h"
#include "platform/types.h"

namespace fg {

// One vertex the reshape tool moves, and the vertices joined to it in its
// record (each once), drawn as the band while it is dragged.
struct ReshapeEntry {
    ObjectRecord* record = nullptr;
    std::size_t vertex = 0;
    std::vector<std::size_t> neighbours;
};

struct SelectState {
    // The record the latest successful pick found; kept only while it is in the drawing.
    ObjectRecord* last_picked = nullptr;
    // Set by a select-by-type command, cleared by the select tool's first press.
    bool fresh_select = false;
    // The pick box on the screen (NOT-XOR), none when x < 0.
    ScreenPoint pick_box{-1, -1};
    // The reshape tool's vertices, newest first.
    std::vector<ReshapeEntry> reshape;
};

// A buffer's contents: a drawing file's bytes in selection mode. Kept in
// memory, so no file of a predictable name is ever written.
using DrawingBuffer = std::vector<std::uint8_t>;

struct EditBuffers {
    std::optional<DrawingBuffer> clipboard;           // the last Cut or Copy
    std::optional<DrawingBuffer> clipboard_previous;  // the one before
    std::optional<DrawingBuffer> erased;              // the last Erase
    std::optional<DrawingBuffer> erased_previous;
};

// The clipboard around one Cut or Copy, so that Undo and Redo can put it back.
struct ClipboardChange {
    std::optional<DrawingBuffer> before, before_previous;
    std::optional<DrawingBuffer> after, after_previous;
};

struct EditState {
    SelectState select;
    EditBuffers buffers;
    bool paste_enabled = false;
    UndoHistory history;
    TransformState transform;
};

}  // namespace fg
