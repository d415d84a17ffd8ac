#include "drawing/load_set.h"

#include <new>

namespace fg {

LoadSetPayload& load_set_payload(ObjectRecord& set) { return std::get<LoadSetPayload>(set.payload); }
const LoadSetPayload& load_set_payload(const ObjectRecord& set) { return std::get<LoadSetPayload>(set.payload); }

ObjectRecord* load_set_of(const Drawing& drawing, std::uint32_t figure_number) {
    for (ObjectRecord* r = drawing.first; r; r = r->next)
        if (r->type == ObjectType::LoadSet && r->color == figure_number) return r;
    return nullptr;
}

const LoadSetPayload* figure_loads(const Drawing& drawing, std::uint32_t figure_number) {
    const ObjectRecord* set = load_set_of(drawing, figure_number);
    return set ? &load_set_payload(*set) : nullptr;
}

ObjectRecord* load_append(Drawing& drawing, std::uint32_t figure_number, const LoadEntry& entry) {
    ObjectRecord* set = load_set_of(drawing, figure_number);
    const bool made = !set;
    if (made) {
        set = object_alloc(drawing, ObjectType::LoadSet);
        if (!set) return nullptr;
        set->color = figure_number;
        set->flags = 0;
    }
    try {
        load_set_payload(*set).entries.push_back(entry);
    } catch (const std::bad_alloc&) {
        if (made) object_delete(drawing, set);
        if (drawing.show_error) drawing.show_error(kMsgNotEnoughMemory);
        return nullptr;
    }
    drawing.modified = true;
    return set;
}

bool load_replace(const LoadAddress& at, const LoadEntry& entry) {
    if (!at.set || at.set->type != ObjectType::LoadSet) return false;
    auto& entries = load_set_payload(*at.set).entries;
    if (at.index >= entries.size()) return false;
    entries[at.index] = entry;
    return true;
}

bool load_delete(Drawing& drawing, const LoadAddress& at) {
    if (!at.set || at.set->type != ObjectType::LoadSet) return false;
    auto& entries = load_set_payload(*at.set).entries;
    if (at.index >= entries.size()) return false;
    entries.erase(entries.begin() + std::ptrdiff_t(at.index));
    if (entries.empty()) object_delete(drawing, at.set);
    drawing.modified = true;
    return true;
}

void loads_remove_kind(Drawing& drawing, std::uint32_t figure_number, LoadKind kind) {
    ObjectRecord* set = load_set_of(drawing, figure_number);
    if (!set) return;
    auto& entries = load_set_payload(*set).entries;
    std::erase_if(entries, [&](const LoadEntry& e) { return e.kind == kind; });
    if (entries.empty()) object_delete(drawing, set);
    drawing.modified = true;
}

void load_set_renumber(Drawing& drawing, std::uint32_t old_number, std::uint32_t new_number) {
    if (ObjectRecord* set = load_set_of(drawing, old_number)) set->color = new_number;
}

}  // namespace fg
