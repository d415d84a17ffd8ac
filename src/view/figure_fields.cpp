#include "view/figure_fields.h"

#include <cstring>
#include <span>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "drawing/drawing.h"

namespace fg {

namespace {

const std::vector<std::uint8_t>* stored_payload(const ObjectRecord& r) {
    if (r.type != ObjectType::Figure) return nullptr;
    const auto* p = std::get_if<FigurePayload>(&r.payload);
    if (!p || p->stored.size() < std::size_t(kFigurePayloadSize)) return nullptr;
    return &p->stored;
}

Vec3 read_vec3(ByteReader& in) {
    Vec3 v;
    v.x = in.f32();
    v.y = in.f32();
    v.z = in.f32();
    return v;
}

void put_bytes(std::vector<std::uint8_t>& to, std::size_t offset, const ByteWriter& w) {
    std::memcpy(to.data() + offset, w.bytes().data(), w.bytes().size());
}

}  // namespace

bool figure_eyes(const ObjectRecord& figure, FigureEyes& out) {
    const auto* bytes = stored_payload(figure);
    if (!bytes) return false;
    ByteReader in(std::span<const std::uint8_t>(*bytes).subspan(kFigureEyeAOffset));
    out.eye_a = read_vec3(in);
    out.eye_b = read_vec3(in);
    for (auto& row : out.head_matrix.m)
        for (float& x : row) x = in.f32();
    return in.ok();
}

bool figure_set_eyes(ObjectRecord& figure, const FigureEyes& eyes) {
    if (!stored_payload(figure)) return false;
    auto& bytes = std::get<FigurePayload>(figure.payload).stored;
    ByteWriter w;
    for (const Vec3& v : {eyes.eye_a, eyes.eye_b}) {
        w.f32(v.x);
        w.f32(v.y);
        w.f32(v.z);
    }
    for (const auto& row : eyes.head_matrix.m)
        for (float x : row) w.f32(x);
    put_bytes(bytes, kFigureEyeAOffset, w);
    return true;
}

std::uint8_t figure_overlays(const ObjectRecord& figure) {
    const auto* bytes = stored_payload(figure);
    return bytes ? (*bytes)[kFigureOverlaysOffset] : 0;
}

void figure_set_overlays(ObjectRecord& figure, std::uint8_t overlays) {
    if (!stored_payload(figure)) return;
    std::get<FigurePayload>(figure.payload).stored[kFigureOverlaysOffset] = overlays;
}

ObjectRecord* figure_segment(ObjectRecord& figure, int piece) {
    if (piece < 0 || piece >= kSegmentsPerFigure) return nullptr;
    ObjectRecord* r = figure.next;
    for (int i = 0; r && i < piece; ++i) r = r->next;
    return r && r->type == ObjectType::Segment ? r : nullptr;
}

const ObjectRecord* figure_segment(const ObjectRecord& figure, int piece) {
    return figure_segment(const_cast<ObjectRecord&>(figure), piece);
}

}  // namespace fg
