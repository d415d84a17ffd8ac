#pragma once
// The one kind of record a drawing is made of: a common header and a typed
// payload chosen by the type code. The stored image of a record (see
// object_codec.h) is the exact little-endian layout drawing files use.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "base/piece_counts.h"
#include "base/rgb.h"
#include "drawing/figure_choices.h"
#include "drawing/mesh_edges.h"
#include "geometry/matrix4.h"
#include "geometry/vec3.h"

namespace fg {

enum class ObjectType : std::uint8_t {
    FlatShape = 0,
    Solid = 1,
    Text = 2,
    Dimension = 3,
    LineSet = 4,
    Figure = 5,
    Segment = 6,
    LoadSet = 7,
    Any = 8,  // never stored: selection and counting take it as "every type"
};

inline constexpr std::uint8_t kLastStoredType = 7;

// Flag bits of the header.
inline constexpr std::uint8_t kFlagSelected = 0x01;
inline constexpr std::uint8_t kFlagPickMark = 0x02;   // transient, for stepping through overlaps
inline constexpr std::uint8_t kFlagFloorLock = 0x0C;  // bits 2-3: keep standing on the floor
inline constexpr std::uint8_t kFlagHidden = 0x10;
inline constexpr int kFloorLockShift = 2;

inline constexpr std::int32_t kHeaderSize = 152;
inline constexpr std::size_t kNameFieldSize = 12;  // 11 characters and the NUL
inline constexpr std::int32_t kFigurePayloadSize = 1765;

// Type 0: line, polyline, curve, arc, ellipse, rectangle, polygon.
struct FlatShapePayload {
    std::uint8_t closed = 0;    // 1: the last vertex joins the first
    std::uint8_t reserved = 0;  // not interpreted; written back as read
    std::vector<Vec3> vertices;
};

// Types 1 (solid) and 6 (body segment): vertices in world coordinates.
struct MeshPayload {
    std::vector<Vec3> vertices;
    std::vector<Quad> faces;
    // Derived from the faces for wireframes, never stored; checked against
    // the faces on every use (mesh_edges).
    mutable MeshEdgeCache edge_cache;
};

// The distinct edges of the mesh's faces (see mesh_edges.h).
inline const MeshEdgeList& mesh_edges(const MeshPayload& mesh) {
    return mesh_edges_cached(mesh.edge_cache, mesh.faces, mesh.vertices.size());
}

// Type 4: separate segments, stored as start, end, start, end, ...
struct LineSetPayload {
    std::vector<Vec3> ends;
};

// Type 2: a line of stroke-font text (laid out and drawn by text/).
enum class TextJustification : std::uint8_t { Left = 0, Centre = 1, Right = 2 };
inline constexpr std::uint8_t kLastTextJustification = 2;
inline constexpr std::uint8_t kTextFontCount = 9;    // fonts 0-8
inline constexpr std::size_t kTextMaxLength = 80;    // characters, without the NUL
inline constexpr std::uint8_t kTextPointCount = 3;   // the stored point count is always 3
inline constexpr std::int64_t kTextFixedBytes = 40;  // 4 count bytes and 36 of points

struct TextPayload {
    std::uint8_t font = 0;
    TextJustification justification = TextJustification::Left;
    // The characters as bytes (each one glyph, unsigned), without the
    // terminating NUL the stored form adds; never holds a NUL.
    std::string bytes;
    // P0 the insertion point, P1 the end of the baseline, P2 the top of the
    // cell above P0.
    std::array<Vec3, kTextPointCount> points{};
};

// Type 3: a measured distance or angle with its stroke-font label (laid
// out and drawn by text/dimension). From the length byte on, the stored
// form is a text's, with five or six points instead of three.
enum class DimensionKind : std::uint8_t { Horizontal = 0, Vertical = 1, Aligned = 2, Angled = 3 };
inline constexpr std::uint8_t kLastDimensionKind = 3;
inline constexpr std::size_t kDimensionLinearPointCount = 5;  // P0, P1, P2, A, B
inline constexpr std::size_t kDimensionAngledPointCount = 6;  // and C
inline constexpr std::int64_t kDimensionFixedBytes = 6;       // kind, reserved, length, font, justification, count

inline std::size_t dimension_point_count(DimensionKind kind) {
    return kind == DimensionKind::Angled ? kDimensionAngledPointCount : kDimensionLinearPointCount;
}

struct DimensionPayload {
    DimensionKind kind = DimensionKind::Horizontal;
    std::uint8_t reserved = 0;  // not interpreted; written back as read
    std::uint8_t font = 0;
    TextJustification justification = TextJustification::Centre;
    // The label's characters, as a text holds them (no NUL).
    std::string bytes;
    // The label's P0, P1, P2 (as a text's), then the measured points: A and
    // B for the linear kinds; for an angle A the vertex, B on the first leg
    // and C on the second.
    std::vector<Vec3> points;
};

// Type 5: what describes one human figure. Stored as 1765 bytes with no
// padding (the percentile float sits at offset 7); object_codec writes it
// field by field.
inline constexpr std::uint8_t kBodyModeRangeMask = 0x03;  // a RangeMode
inline constexpr std::uint8_t kBodyModeSizeMask = 0x0C;   // a SizeMode
inline constexpr int kBodyModeSizeShift = 2;

// Remaining joint room of one piece in degrees: positive about X, Y, Z,
// then negative about X, Y, Z.
using JointRoomDegrees = std::array<float, 6>;

struct FigurePayload {
    std::int32_t body_kind = 0;  // mesh code 0-9
    Sex sex = Sex::Female;
    BodyType body_type = BodyType::Heavy;
    std::uint8_t population = 0;
    float percentile = 0;
    std::array<JointRoomDegrees, kPieceCount> joint_room{};
    std::array<Vec3, kMajorPieceCount> population_scale{};
    std::array<Vec3, kMajorPieceCount> custom_scale{};
    Vec3 eye_a;  // HEAD vertex 2, reference pose
    Vec3 eye_b;  // HEAD vertex 3, reference pose
    Matrix4 head_matrix;
    float stature_cm = 0;
    float body_mass_kg = 0;
    std::array<Vec3, 6> reserved_points{};
    std::uint8_t body_modes = 0;
    std::uint8_t overlays = 0;
    // Not interpreted; carried unchanged.
    std::int32_t reserved_i0 = 0;
    std::int32_t reserved_i1 = 0;
    Vec3 reserved_v0;
    Vec3 reserved_v1;
    Matrix4 figure_matrix;
};

inline RangeMode figure_range_mode(const FigurePayload& p) { return RangeMode(p.body_modes & kBodyModeRangeMask); }
inline SizeMode figure_size_mode(const FigurePayload& p) {
    return SizeMode((p.body_modes & kBodyModeSizeMask) >> kBodyModeSizeShift);
}
inline std::uint8_t figure_body_modes(RangeMode range_mode, SizeMode size_mode) {
    return std::uint8_t(((std::uint8_t(size_mode) << kBodyModeSizeShift) & kBodyModeSizeMask) |
                        (std::uint8_t(range_mode) & kBodyModeRangeMask));
}
// Type 7: the external loads of one figure (the figure's number in the
// colour field, at most one set per figure). Stored as a 32-bit count of at
// least 1 and that many 38-byte entries.
enum class LoadKind : std::uint8_t {
    User = 0,          // a force and torque the user put on the body
    FootReaction = 1,  // a predicted reaction of the floor under a foot
};
inline constexpr std::uint8_t kLastLoadKind = 1;
inline constexpr std::int64_t kLoadEntrySize = 38;
inline constexpr std::int64_t kLoadSetCountSize = 4;

struct LoadEntry {
    std::uint8_t piece = 0;  // a major piece 0-15; a finger's load is stored on its palm
    LoadKind kind = LoadKind::User;
    Vec3 location;  // inches, in the piece's own frame: it moves with the piece
    Vec3 force;     // pounds-force, drawing axes
    Vec3 torque;    // pound-inches, drawing axes
};

struct LoadSetPayload {
    std::vector<LoadEntry> entries;
};

using ObjectPayload = std::variant<FlatShapePayload, MeshPayload, LineSetPayload, TextPayload, DimensionPayload,
                                   FigurePayload, LoadSetPayload>;

struct ObjectRecord {
    ObjectType type = ObjectType::FlatShape;
    std::uint8_t group = 0;  // 0: not grouped
    std::uint8_t tag = 0;    // DXF layer an imported object came from
    std::uint8_t flags = kFlagPickMark;
    Rgb color = 0;  // a figure record keeps its figure number here instead
    Vec3 ref_point;
    Vec3 box_origin;
    Vec3 box_y;
    Vec3 box_x;
    Vec3 box_z;
    std::string name;  // at most 11 characters
    Matrix4 matrix;
    ObjectPayload payload;

    // The last displacement applied by an edit; never stored.
    Vec3 displacement;
    // The next record of the drawing list; owned by the Drawing.
    ObjectRecord* next = nullptr;
};

// A figure record keeps its figure number in the colour field.
inline std::uint32_t figure_number_of(const ObjectRecord& figure) { return figure.color; }
inline void figure_set_number(ObjectRecord& figure, std::uint32_t number) { figure.color = number; }

// An empty payload of the kind the type code calls for.
ObjectPayload object_empty_payload(ObjectType type);
// Whether the payload is of the kind the record's type calls for.
bool object_payload_matches_type(const ObjectRecord& record);
// Sets the type and, when the kind changes, an empty payload of the new kind.
void object_set_type(ObjectRecord& record, ObjectType type);

// Bytes of the stored payload, and of the whole stored record (the header's size field).
std::int64_t object_payload_size(const ObjectRecord& record);
std::int64_t object_size(const ObjectRecord& record);

// The points of an object: what boxes, extents, hit tests and transforms use.
// Figure records and load sets have none; a text has its three points, a
// dimension its label's three and the measured ones.
std::span<Vec3> object_points(ObjectRecord& record);
std::span<const Vec3> object_points(const ObjectRecord& record);

inline bool object_is_selected(const ObjectRecord& r) { return (r.flags & kFlagSelected) != 0; }
inline bool object_is_hidden(const ObjectRecord& r) { return (r.flags & kFlagHidden) != 0; }
inline std::uint8_t object_floor_lock_bits(const ObjectRecord& r) {
    return static_cast<std::uint8_t>((r.flags & kFlagFloorLock) >> kFloorLockShift);
}

}  // namespace fg
