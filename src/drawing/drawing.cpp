#include "drawing/drawing.h"

#include <array>
#include <new>

namespace fg {

namespace {

void report(const Drawing& drawing, std::string_view text) {
    if (drawing.show_error) drawing.show_error(text);
}

bool type_matches(const ObjectRecord& r, ObjectType type) { return type == ObjectType::Any || r.type == type; }

}  // namespace

Drawing::~Drawing() { drawing_clear(*this); }

ObjectRecord* object_alloc(Drawing& drawing, ObjectType type) {
    ObjectRecord* record = nullptr;
    try {
        record = new ObjectRecord;
        object_set_type(*record, type);
    } catch (const std::bad_alloc&) {
        delete record;
        report(drawing, kMsgNotEnoughMemory);
        return nullptr;
    }
    record->color = drawing.current_color;
    if (drawing.last)
        drawing.last->next = record;
    else
        drawing.first = record;
    drawing.last = record;
    return record;
}

ObjectRecord* object_resize(Drawing& drawing, ObjectRecord& record, ObjectPayload payload) {
    (void)drawing;
    if (object_empty_payload(record.type).index() != payload.index()) return nullptr;
    record.payload = std::move(payload);
    return &record;
}

ObjectRecord* object_predecessor(const Drawing& drawing, const ObjectRecord* record) {
    if (!record) return drawing.last;
    for (ObjectRecord* r = drawing.first; r; r = r->next)
        if (r->next == record) return r;
    return nullptr;
}

ObjectRecord* object_delete(Drawing& drawing, ObjectRecord* record) {
    if (!record) return nullptr;
    ObjectRecord* before = object_predecessor(drawing, record);
    if (!before && drawing.first != record) return nullptr;  // not in this drawing
    ObjectRecord* after = record->next;
    if (before)
        before->next = after;
    else
        drawing.first = after;
    if (drawing.last == record) drawing.last = before;
    // Never leave figure commands pointing at freed memory.
    if (drawing.current_figure == record) drawing.current_figure = nullptr;
    delete record;
    return after;
}

void drawing_clear(Drawing& drawing) {
    ObjectRecord* r = drawing.first;
    while (r) {
        ObjectRecord* after = r->next;
        delete r;
        r = after;
    }
    drawing.first = nullptr;
    drawing.last = nullptr;
    drawing.current_figure = nullptr;
}

ObjectRecord* figure_by_number(const Drawing& drawing, std::uint32_t number) {
    for (ObjectRecord* r = drawing.first; r; r = r->next)
        if (r->type == ObjectType::Figure && figure_number_of(*r) == number) return r;
    return nullptr;
}

std::size_t count_of_type(const Drawing& drawing, ObjectType type) {
    std::size_t n = 0;
    for (const ObjectRecord* r = drawing.first; r; r = r->next)
        if (type_matches(*r, type)) ++n;
    return n;
}

bool any_selected_of_type(const Drawing& drawing, ObjectType type) {
    for (const ObjectRecord* r = drawing.first; r; r = r->next)
        if (type_matches(*r, type) && object_is_selected(*r)) return true;
    return false;
}

std::uint8_t next_group_number(const Drawing& drawing) {
    std::array<bool, 256> used{};
    for (const ObjectRecord* r = drawing.first; r; r = r->next) used[r->group] = true;
    for (int g = 1; g <= 255; ++g)
        if (!used[std::size_t(g)]) return static_cast<std::uint8_t>(g);
    return 0;
}

bool group_selected(Drawing& drawing, bool make) {
    std::uint8_t number = 0;
    if (make) {
        number = next_group_number(drawing);
        if (number == 0) {
            report(drawing, kMsgNoFreeGroup);
            return drawing_any_grouped(drawing);
        }
    }
    for (ObjectRecord* r = drawing.first; r; r = r->next) {
        if (object_is_selected(*r) && r->group != number) {
            r->group = number;
            drawing.modified = true;
        }
    }
    return drawing_any_grouped(drawing);
}

bool drawing_any_grouped(const Drawing& drawing) {
    for (const ObjectRecord* r = drawing.first; r; r = r->next)
        if (r->group != 0) return true;
    return false;
}

}  // namespace fg
