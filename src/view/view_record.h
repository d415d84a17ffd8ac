#pragma once
// The stored image of a view in drawing and task files: 157 bytes, the
// in-memory layout the files have always carried. Only the centre, extent,
// flags and user angles mean anything on reading; the rest is rebuilt.

#include <cstdint>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "drawing/drawing_file.h"
#include "view/view.h"

namespace fg {

// StoredView and kStoredViewSize belong to the drawing file.

void view_record_write(const View& v, ByteWriter& out);
// False (and the reader failed) when fewer than 157 bytes remain or the
// view is not one a file may hold (stored_view_valid).
bool view_record_read(ByteReader& in, StoredView& out);

}  // namespace fg
