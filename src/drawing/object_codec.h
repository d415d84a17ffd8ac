#pragma once
// The stored image of an ObjectRecord: the 152-byte header followed by its
// payload, little-endian, each field directly after the previous one. Drawing
// files, the autosave file and the clipboard and erase buffers hold records
// in exactly this form.

#include <string>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "drawing/object_record.h"

namespace fg {

// Records above this size are refused as damaged rather than allocated.
inline constexpr std::int64_t kMaxRecordSize = std::int64_t(1) << 28;

// Every number a record or a stored view holds (points, matrix elements,
// sizes, angles, view centres and extents) lies within this bound: far
// beyond any site in inches, yet small enough that posing, projecting and
// products of such numbers stay finite and their pixels fit an int. The
// readers refuse anything beyond it.
inline constexpr float kStoredNumberLimit = 1.0e6f;
// The smallest view extent a file may give (inches across the view).
inline constexpr float kStoredViewExtentMin = 1.0e-3f;

inline bool stored_number_sane(float v) { return v >= -kStoredNumberLimit && v <= kStoredNumberLimit; }
inline bool stored_point_sane(const Vec3& v) {
    return stored_number_sane(v.x) && stored_number_sane(v.y) && stored_number_sane(v.z);
}

// A point as stored: three little-endian floats.
void vec3_write(ByteWriter& out, const Vec3& v);
Vec3 vec3_read(ByteReader& in);

// Appends the record's stored bytes. The link field is written as zero.
void object_encode(const ObjectRecord& record, ByteWriter& out);

// Reads one stored record. Every count is checked against the bytes present
// and the payload size against its formula; face indices must name existing
// vertices, every number must be sane (stored_number_sane) and the name must end in a NUL. On failure
// returns false with a short reason in error and leaves record unspecified.
bool object_decode(ByteReader& in, ObjectRecord& record, std::string& error);

}  // namespace fg
