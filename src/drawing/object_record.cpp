#include "drawing/object_record.h"

#include "base/overloaded.h"

namespace fg {

ObjectPayload object_empty_payload(ObjectType type) {
    switch (type) {
        case ObjectType::Solid:
        case ObjectType::Segment: return MeshPayload{};
        case ObjectType::LineSet: return LineSetPayload{};
        case ObjectType::Text: return TextPayload{};
        case ObjectType::Dimension: return DimensionPayload{};
        case ObjectType::Figure: return FigurePayload{};
        case ObjectType::LoadSet: return LoadSetPayload{};
        case ObjectType::FlatShape:
        case ObjectType::Any: break;
    }
    return FlatShapePayload{};
}

bool object_payload_matches_type(const ObjectRecord& record) {
    return object_empty_payload(record.type).index() == record.payload.index();
}

void object_set_type(ObjectRecord& record, ObjectType type) {
    record.type = type;
    if (!object_payload_matches_type(record)) record.payload = object_empty_payload(type);
}

std::int64_t object_payload_size(const ObjectRecord& record) {
    return std::visit(
        Overloaded{
            [](const FlatShapePayload& p) { return 6 + 12 * std::int64_t(p.vertices.size()); },
            [](const MeshPayload& p) {
                return 8 + 12 * std::int64_t(p.vertices.size()) + 16 * std::int64_t(p.faces.size());
            },
            [](const LineSetPayload& p) { return 4 + 24 * std::int64_t(p.ends.size() / 2); },
            [](const TextPayload& p) { return kTextFixedBytes + std::int64_t(p.bytes.size()) + 1; },
            [](const DimensionPayload& p) {
                return kDimensionFixedBytes + std::int64_t(p.bytes.size()) + 1 + 12 * std::int64_t(p.points.size());
            },
            [](const FigurePayload&) { return std::int64_t(kFigurePayloadSize); },
            [](const LoadSetPayload& p) { return kLoadSetCountSize + kLoadEntrySize * std::int64_t(p.entries.size()); },
        },
        record.payload);
}

std::int64_t object_size(const ObjectRecord& record) { return kHeaderSize + object_payload_size(record); }

std::span<Vec3> object_points(ObjectRecord& record) {
    if (auto* flat = std::get_if<FlatShapePayload>(&record.payload)) return flat->vertices;
    if (auto* mesh = std::get_if<MeshPayload>(&record.payload)) return mesh->vertices;
    if (auto* lines = std::get_if<LineSetPayload>(&record.payload)) return lines->ends;
    if (auto* text = std::get_if<TextPayload>(&record.payload)) return text->points;
    if (auto* dimension = std::get_if<DimensionPayload>(&record.payload)) return dimension->points;
    return {};
}

std::span<const Vec3> object_points(const ObjectRecord& record) {
    return object_points(const_cast<ObjectRecord&>(record));
}

}  // namespace fg
