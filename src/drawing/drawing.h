#pragma once
// The one open drawing: its list of records in creation order and the
// document state that goes with it.
//
// Records live at stable addresses from object_alloc until object_delete or
// drawing_clear; a Figure is a figure record followed by its 46 segment
// records, and no other record is ever placed between them. A Drawing is a
// plain value a test can construct; it owns its records and cannot be copied.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "drawing/object_record.h"

namespace fg {

// A figure record followed by one segment record for each piece.
inline constexpr int kRecordsPerFigure = kPieceCount + 1;

// Messages the object store itself may show.
inline constexpr std::string_view kMsgNotEnoughMemory = " Not enough memory";
inline constexpr std::string_view kMsgOutOfMemory = "Out of Memory.";
inline constexpr std::string_view kMsgNoFreeGroup =
    "All group numbers from 1 to 255 are in use. Ungroup some objects first.";

struct Drawing {
    Drawing() = default;
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    ~Drawing();

    ObjectRecord* first = nullptr;
    ObjectRecord* last = nullptr;
    bool modified = false;
    Rgb current_color = 0;        // given to new objects
    std::uint8_t floor_lock = 0;  // 0 or 1, copied into bits 2-3 of new objects
    ObjectRecord* current_figure = nullptr;

    // Shows an error box captioned with the program's name; set by the
    // application. Left empty in tests that do not look at messages.
    std::function<void(std::string_view)> show_error;
};

// Appends a new record of the given type with an empty payload: pick mark
// set, other flags clear, current colour, identity matrix. None when memory
// cannot be had (the user has been told).
ObjectRecord* object_alloc(Drawing& drawing, ObjectType type);
// Gives a record a new payload of the kind its type calls for, in place: the
// record keeps its address and its place in the list. None, with the record
// unchanged, when the payload is of the wrong kind.
ObjectRecord* object_resize(Drawing& drawing, ObjectRecord& record, ObjectPayload payload);
// The record before the given one; with none given, the last record.
ObjectRecord* object_predecessor(const Drawing& drawing, const ObjectRecord* record);
// Unlinks and frees the record; returns the record that followed it.
ObjectRecord* object_delete(Drawing& drawing, ObjectRecord* record);
// Frees every record.
void drawing_clear(Drawing& drawing);

ObjectRecord* figure_by_number(const Drawing& drawing, std::uint32_t number);
std::size_t count_of_type(const Drawing& drawing, ObjectType type);
bool any_selected_of_type(const Drawing& drawing, ObjectType type);

// The lowest group number from 1 to 255 that no record uses; 0 when all are taken.
std::uint8_t next_group_number(const Drawing& drawing);
// Groups the selected records under one new number, or ungroups them. When no
// number is free the user is told and nothing changes. Returns whether any
// record of the drawing is grouped afterwards (the Ungroup command's state).
bool group_selected(Drawing& drawing, bool make);
bool drawing_any_grouped(const Drawing& drawing);

}  // namespace fg
