#pragma once
// The stored image of a view in drawing and task files: 157 bytes, the
// in-memory layout the files have always carried. Only the centre, extent,
// flags and user angles mean anything on reading; the rest is rebuilt.

#include <cstdint>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "view/view.h"

namespace fg {

inline constexpr std::size_t kStoredViewSize = 157;

struct StoredView {
    Vec3 centre;
    float extent = 0.0f;
    std::uint8_t flags = 0;
    Vec3 user_angles;
};

void view_record_write(const View& v, ByteWriter& out);
// False (and the reader failed) when fewer than 157 bytes remain or a
// number is not finite.
bool view_record_read(ByteReader& in, StoredView& out);

}  // namespace fg
