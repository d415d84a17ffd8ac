#include "drawing/object_codec.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <type_traits>

#include "base/overloaded.h"

namespace fg {

void vec3_write(ByteWriter& out, const Vec3& v) {
    out.f32(v.x);
    out.f32(v.y);
    out.f32(v.z);
}

Vec3 vec3_read(ByteReader& in) {
    Vec3 v;
    v.x = in.f32();
    v.y = in.f32();
    v.z = in.f32();
    return v;
}

namespace {

// Points and faces are runs of 32-bit values in memory exactly as stored
// (x, y, z; four indices), so whole arrays are copied in one go.
static_assert(sizeof(Vec3) == 3 * sizeof(float) && std::is_standard_layout_v<Vec3>);
static_assert(sizeof(Quad) == 4 * sizeof(std::int32_t) && std::is_standard_layout_v<Quad>);

std::span<float> floats_of(std::vector<Vec3>& v) {
    return v.empty() ? std::span<float>() : std::span<float>(&v.front().x, 3 * v.size());
}
std::span<const float> floats_of(const std::vector<Vec3>& v) {
    return v.empty() ? std::span<const float>() : std::span<const float>(&v.front().x, 3 * v.size());
}
std::span<std::int32_t> indices_of(std::vector<Quad>& q) {
    return q.empty() ? std::span<std::int32_t>() : std::span<std::int32_t>(q.front().v, 4 * q.size());
}
std::span<const std::int32_t> indices_of(const std::vector<Quad>& q) {
    return q.empty() ? std::span<const std::int32_t>() : std::span<const std::int32_t>(q.front().v, 4 * q.size());
}

bool read_points(ByteReader& in, std::int64_t count, std::vector<Vec3>& out) {
    if (!in.has_items(std::uint64_t(count), 12)) return false;
    out.resize(std::size_t(count));
    if (!in.f32_array(floats_of(out))) return false;
    // Over every number without a branch, so the check runs in vector registers.
    bool all_sane = true;
    for (const float v : floats_of(out)) all_sane &= stored_number_sane(v);
    return all_sane;
}

bool fail(std::string& error, std::string_view reason) {
    error = reason;
    return false;
}

bool decode_flat(ByteReader& in, std::int64_t payload_size, FlatShapePayload& p, std::string& error) {
    if (payload_size < 6) return fail(error, "the flat shape is shorter than its point count");
    const std::int32_t n = in.i32();
    p.closed = in.u8();
    p.reserved = in.u8();
    if (n < 0) return fail(error, "the flat shape has a negative point count");
    if (payload_size != 6 + 12 * std::int64_t(n))
        return fail(error, "the flat shape's size does not match its point count");
    if (!read_points(in, n, p.vertices))
        return fail(error, "the flat shape has a point that is not a number or too large");
    return true;
}

bool decode_mesh(ByteReader& in, std::int64_t payload_size, MeshPayload& p, std::string& error) {
    if (payload_size < 8) return fail(error, "the mesh is shorter than its counts");
    const std::int32_t v = in.i32();
    const std::int32_t f = in.i32();
    if (v < 0 || f < 0) return fail(error, "the mesh has a negative vertex or face count");
    if (payload_size != 8 + 12 * std::int64_t(v) + 16 * std::int64_t(f))
        return fail(error, "the mesh's size does not match its vertex and face counts");
    if (!read_points(in, v, p.vertices)) return fail(error, "the mesh has a vertex that is not a number or too large");
    p.faces.resize(std::size_t(f));
    if (!in.i32_array(indices_of(p.faces))) return fail(error, "the record payload is cut short");
    // A negative index turns into a huge one unsigned: one comparison, no
    // branch, and a running maximum per corner so the four run side by side.
    std::uint32_t top0 = 0, top1 = 0, top2 = 0, top3 = 0;
    for (const Quad& face : p.faces) {
        top0 = std::max(top0, std::uint32_t(face.v[0]));
        top1 = std::max(top1, std::uint32_t(face.v[1]));
        top2 = std::max(top2, std::uint32_t(face.v[2]));
        top3 = std::max(top3, std::uint32_t(face.v[3]));
    }
    const std::uint32_t top_index = std::max(std::max(top0, top1), std::max(top2, top3));
    if (!p.faces.empty() && top_index >= std::uint32_t(v))
        return fail(error, "a mesh face names a vertex that does not exist");
    return true;
}

bool decode_lines(ByteReader& in, std::int64_t payload_size, LineSetPayload& p, std::string& error) {
    if (payload_size < 4) return fail(error, "the line set is shorter than its count");
    const std::int32_t n = in.i32();
    if (n < 0) return fail(error, "the line set has a negative segment count");
    if (payload_size != 4 + 24 * std::int64_t(n)) return fail(error, "the line set's size does not match its count");
    if (!read_points(in, 2 * std::int64_t(n), p.ends))
        return fail(error, "the line set has a point that is not a number or too large");
    return true;
}

// What a text and a dimension share from the length byte on: length (with
// the NUL), font, justification, point count, the string with its NUL, then
// the points. `what` names the record in the messages.
struct LabelFields {
    std::uint8_t& font;
    TextJustification& justification;
    std::string& bytes;
    std::span<Vec3> points;
};

bool decode_label(ByteReader& in, std::int64_t size, std::string_view what, LabelFields f, std::string& error) {
    const std::string w(what);
    const std::int64_t fixed = 4 + 12 * std::int64_t(f.points.size());
    if (size < fixed + 1) return fail(error, "the " + w + " is shorter than its fixed fields");
    const std::uint8_t length = in.u8();
    const std::uint8_t font = in.u8();
    const std::uint8_t justification = in.u8();
    const std::uint8_t point_count = in.u8();
    if (length < 1 || length > kTextMaxLength + 1) return fail(error, "the " + w + "'s length is impossible");
    if (size != fixed + length) return fail(error, "the " + w + "'s size does not match its length");
    if (font >= kTextFontCount) return fail(error, "the " + w + " names a font that does not exist");
    if (justification > kLastTextJustification) return fail(error, "the " + w + "'s justification is unknown");
    if (point_count != f.points.size()) return fail(error, "the " + w + " does not have the points its kind has");
    std::vector<std::uint8_t> chars(length);
    in.read_bytes(chars);
    if (!in.ok()) return fail(error, "the record payload is cut short");
    if (chars.back() != 0) return fail(error, "the " + w + " is not terminated");
    if (std::find(chars.begin(), chars.end() - 1, std::uint8_t(0)) != chars.end() - 1)
        return fail(error, "the " + w + " holds a NUL before its end");
    f.font = font;
    f.justification = TextJustification(justification);
    f.bytes.assign(chars.begin(), chars.end() - 1);
    for (Vec3& v : f.points) {
        v = vec3_read(in);
        if (!stored_point_sane(v)) return fail(error, "the " + w + " has a point that is not a number or too large");
    }
    return true;
}

void encode_label(std::uint8_t font, TextJustification justification, const std::string& bytes,
                  std::span<const Vec3> points, ByteWriter& out) {
    out.u8(static_cast<std::uint8_t>(bytes.size() + 1));
    out.u8(font);
    out.u8(static_cast<std::uint8_t>(justification));
    out.u8(static_cast<std::uint8_t>(points.size()));
    for (const char c : bytes) out.u8(static_cast<std::uint8_t>(c));
    out.u8(0);
    for (const Vec3& v : points) vec3_write(out, v);
}

bool decode_text(ByteReader& in, std::int64_t payload_size, TextPayload& p, std::string& error) {
    return decode_label(in, payload_size, "text", {p.font, p.justification, p.bytes, p.points}, error);
}

void encode_text(const TextPayload& p, ByteWriter& out) {
    encode_label(p.font, p.justification, p.bytes, p.points, out);
}

// The kind and a reserved byte, then a text's fields with 5 or 6 points.
bool decode_dimension(ByteReader& in, std::int64_t payload_size, DimensionPayload& p, std::string& error) {
    if (payload_size < kDimensionFixedBytes) return fail(error, "the dimension is shorter than its fixed fields");
    const std::uint8_t kind = in.u8();
    p.reserved = in.u8();
    if (kind > kLastDimensionKind) return fail(error, "the dimension is of an unknown kind");
    p.kind = DimensionKind(kind);
    p.points.assign(dimension_point_count(p.kind), Vec3{});
    return decode_label(in, payload_size - 2, "dimension", {p.font, p.justification, p.bytes, p.points}, error);
}

void encode_dimension(const DimensionPayload& p, ByteWriter& out) {
    out.u8(static_cast<std::uint8_t>(p.kind));
    out.u8(p.reserved);
    encode_label(p.font, p.justification, p.bytes, p.points, out);
}

void write_matrix(ByteWriter& out, const Matrix4& M) {
    for (const auto& row : M.m)
        for (float v : row) out.f32(v);
}

bool read_matrix(ByteReader& in, Matrix4& M) {
    bool ok = true;
    for (auto& row : M.m)
        for (float& v : row) {
            v = in.f32();
            ok = ok && stored_number_sane(v);
        }
    return ok;
}

void encode_figure(const FigurePayload& p, ByteWriter& out) {
    out.i32(p.body_kind);
    out.u8(std::uint8_t(p.sex));
    out.u8(std::uint8_t(p.body_type));
    out.u8(p.population);
    out.f32(p.percentile);
    for (const JointRoomDegrees& room : p.joint_room)
        for (float v : room) out.f32(v);
    for (const Vec3& v : p.population_scale) vec3_write(out, v);
    for (const Vec3& v : p.custom_scale) vec3_write(out, v);
    vec3_write(out, p.eye_a);
    vec3_write(out, p.eye_b);
    write_matrix(out, p.head_matrix);
    out.f32(p.stature_cm);
    out.f32(p.body_mass_kg);
    for (const Vec3& v : p.reserved_points) vec3_write(out, v);
    out.u8(p.body_modes);
    out.u8(p.overlays);
    out.i32(p.reserved_i0);
    out.i32(p.reserved_i1);
    vec3_write(out, p.reserved_v0);
    vec3_write(out, p.reserved_v1);
    write_matrix(out, p.figure_matrix);
}

bool decode_figure(ByteReader& in, std::int64_t payload_size, FigurePayload& p, std::string& error) {
    if (payload_size != kFigurePayloadSize) return fail(error, "the figure record has the wrong size");
    bool finite_all = true;
    auto vec = [&](Vec3& v) {
        v = vec3_read(in);
        finite_all = finite_all && stored_point_sane(v);
    };
    auto number = [&](float& v) {
        v = in.f32();
        finite_all = finite_all && stored_number_sane(v);
    };
    p.body_kind = in.i32();
    p.sex = Sex(in.u8());
    p.body_type = BodyType(in.u8());
    p.population = in.u8();
    number(p.percentile);
    for (JointRoomDegrees& room : p.joint_room)
        for (float& v : room) number(v);
    for (Vec3& v : p.population_scale) vec(v);
    for (Vec3& v : p.custom_scale) vec(v);
    vec(p.eye_a);
    vec(p.eye_b);
    finite_all = read_matrix(in, p.head_matrix) && finite_all;
    number(p.stature_cm);
    number(p.body_mass_kg);
    for (Vec3& v : p.reserved_points) vec(v);
    p.body_modes = in.u8();
    p.overlays = in.u8();
    p.reserved_i0 = in.i32();
    p.reserved_i1 = in.i32();
    vec(p.reserved_v0);
    vec(p.reserved_v1);
    finite_all = read_matrix(in, p.figure_matrix) && finite_all;
    if (!finite_all) return fail(error, "the figure record holds a value that is not a number or too large");
    return true;
}

void encode_load_set(const LoadSetPayload& p, ByteWriter& out) {
    out.u32(static_cast<std::uint32_t>(p.entries.size()));
    for (const LoadEntry& e : p.entries) {
        out.u8(e.piece);
        out.u8(static_cast<std::uint8_t>(e.kind));
        vec3_write(out, e.location);
        vec3_write(out, e.force);
        vec3_write(out, e.torque);
    }
}

bool decode_load_set(ByteReader& in, std::int64_t payload_size, LoadSetPayload& p, std::string& error) {
    if (payload_size < kLoadSetCountSize) return fail(error, "the load set is shorter than its count");
    const std::uint32_t n = in.u32();
    // An empty set is never stored: deleting the last load removes the set.
    if (n == 0) return fail(error, "the load set holds no load");
    if (payload_size != kLoadSetCountSize + kLoadEntrySize * std::int64_t(n))
        return fail(error, "the load set's size does not match its count");
    p.entries.resize(n);
    for (LoadEntry& e : p.entries) {
        e.piece = in.u8();
        const std::uint8_t kind = in.u8();
        e.location = vec3_read(in);
        e.force = vec3_read(in);
        e.torque = vec3_read(in);
        if (e.piece >= kMajorPieceCount) return fail(error, "a load names a body piece that does not exist");
        if (kind > kLastLoadKind) return fail(error, "a load is of an unknown kind");
        e.kind = static_cast<LoadKind>(kind);
        if (!stored_point_sane(e.location) || !stored_point_sane(e.force) || !stored_point_sane(e.torque))
            return fail(error, "a load holds a value that is not a number or too large");
    }
    return true;
}


}  // namespace

void object_encode(const ObjectRecord& r, ByteWriter& out) {
    out.i32(static_cast<std::int32_t>(object_size(r)));
    out.u8(static_cast<std::uint8_t>(r.type));
    out.u8(r.group);
    out.u8(r.tag);
    out.u8(r.flags);
    out.u32(r.color);
    vec3_write(out, r.ref_point);
    vec3_write(out, r.box_origin);
    vec3_write(out, r.box_y);
    vec3_write(out, r.box_x);
    vec3_write(out, r.box_z);
    out.fixed_string(r.name, kNameFieldSize);
    write_matrix(out, r.matrix);
    out.u32(0);  // the link means nothing outside memory

    std::visit(Overloaded{
                   [&](const FlatShapePayload& p) {
                       out.i32(static_cast<std::int32_t>(p.vertices.size()));
                       out.u8(p.closed);
                       out.u8(p.reserved);
                       out.f32_array(floats_of(p.vertices));
                   },
                   [&](const MeshPayload& p) {
                       out.i32(static_cast<std::int32_t>(p.vertices.size()));
                       out.i32(static_cast<std::int32_t>(p.faces.size()));
                       out.f32_array(floats_of(p.vertices));
                       out.i32_array(indices_of(p.faces));
                   },
                   [&](const LineSetPayload& p) {
                       const std::size_t n = p.ends.size() / 2;
                       out.i32(static_cast<std::int32_t>(n));
                       for (std::size_t i = 0; i < 2 * n; ++i) vec3_write(out, p.ends[i]);
                   },
                   [&](const TextPayload& p) { encode_text(p, out); },
                   [&](const DimensionPayload& p) { encode_dimension(p, out); },
                   [&](const FigurePayload& p) { encode_figure(p, out); },
                   [&](const LoadSetPayload& p) { encode_load_set(p, out); },
               },
               r.payload);
}

bool object_decode(ByteReader& in, ObjectRecord& r, std::string& error) {
    if (!in.has(kHeaderSize)) return fail(error, "the record header is cut short");
    const std::int64_t size = in.i32();
    if (size < kHeaderSize || size > kMaxRecordSize) return fail(error, "the record size is impossible");
    if (!in.has(std::size_t(size - 4))) return fail(error, "the record is cut short");
    const std::uint8_t type = in.u8();
    if (type > kLastStoredType) return fail(error, "the record type is unknown");

    r = ObjectRecord{};
    object_set_type(r, static_cast<ObjectType>(type));
    r.group = in.u8();
    r.tag = in.u8();
    r.flags = in.u8();
    r.color = in.u32();
    r.ref_point = vec3_read(in);
    r.box_origin = vec3_read(in);
    r.box_y = vec3_read(in);
    r.box_x = vec3_read(in);
    r.box_z = vec3_read(in);
    if (!stored_point_sane(r.ref_point) || !stored_point_sane(r.box_origin) || !stored_point_sane(r.box_y) ||
        !stored_point_sane(r.box_x) || !stored_point_sane(r.box_z))
        return fail(error, "a point of the record header is not a number or too large");
    r.name = in.fixed_string(kNameFieldSize, true);
    if (!in.ok()) return fail(error, "the record name is not terminated");
    for (auto& row : r.matrix.m)
        for (float& v : row) {
            v = in.f32();
            if (!stored_number_sane(v))
                return fail(error, "the record matrix holds a value that is not a number or too large");
        }
    in.u32();  // stored link: ignored

    const std::int64_t payload_size = size - kHeaderSize;
    const std::size_t payload_start = in.offset();
    const bool ok = std::visit(Overloaded{
                                   [&](FlatShapePayload& p) { return decode_flat(in, payload_size, p, error); },
                                   [&](MeshPayload& p) { return decode_mesh(in, payload_size, p, error); },
                                   [&](LineSetPayload& p) { return decode_lines(in, payload_size, p, error); },
                                   [&](FigurePayload& p) { return decode_figure(in, payload_size, p, error); },
                                   [&](TextPayload& p) { return decode_text(in, payload_size, p, error); },
                                   [&](DimensionPayload& p) { return decode_dimension(in, payload_size, p, error); },
                                   [&](LoadSetPayload& p) { return decode_load_set(in, payload_size, p, error); },
                               },
                               r.payload);
    if (!ok) return false;
    if (!in.ok() || in.offset() - payload_start != std::size_t(payload_size))
        return fail(error, "the record payload is cut short");
    r.next = nullptr;
    return true;
}

}  // namespace fg
