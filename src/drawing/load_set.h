#pragma once
// The external loads of the figures: one load set record (type 7) per
// figure that carries any, found by the figure number in its colour field.
// A load is addressed by its set and its index there; a set whose last load
// goes is removed, so no empty set is ever stored.

#include <cstddef>
#include <cstdint>

#include "drawing/drawing.h"

namespace fg {

struct LoadAddress {
    ObjectRecord* set = nullptr;
    std::size_t index = 0;
};

LoadSetPayload& load_set_payload(ObjectRecord& set);
const LoadSetPayload& load_set_payload(const ObjectRecord& set);

// The load set of the figure with this number; none when it carries no load.
ObjectRecord* load_set_of(const Drawing& drawing, std::uint32_t figure_number);
// Its loads, or none.
const LoadSetPayload* figure_loads(const Drawing& drawing, std::uint32_t figure_number);

// Appends a load to the figure's set, making the set when the figure has
// none. None when memory cannot be had (the user has been told).
ObjectRecord* load_append(Drawing& drawing, std::uint32_t figure_number, const LoadEntry& entry);
// Replaces or deletes the addressed load; false when the address names none.
bool load_replace(const LoadAddress& at, const LoadEntry& entry);
bool load_delete(Drawing& drawing, const LoadAddress& at);
// Deletes every load of the kind from the figure's set.
void loads_remove_kind(Drawing& drawing, std::uint32_t figure_number, LoadKind kind);
// Gives the figure's set, if any, to the figure's new number.
void load_set_renumber(Drawing& drawing, std::uint32_t old_number, std::uint32_t new_number);

}  // namespace fg
