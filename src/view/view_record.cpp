/*
 * Writes a view as a fixed sequence of 157 bytes and reads back the few fields a StoredView keeps.
 * The reader skips by byte count, so a change to the order or width of a written field must be
 * matched there.
 */
#include "view/view_record.h"

#include "drawing/object_codec.h"

#include <cmath>

namespace fg {

namespace {

void write_rect(ByteWriter& out, const ScreenRect& r) {
    out.i32(r.left);
    out.i32(r.top);
    out.i32(r.right);
    out.i32(r.bottom);
}

}  // namespace

void view_record_write(const View& v, ByteWriter& out) {
    out.u32(0);  // the window handle has no meaning outside the running program
    write_rect(out, v.canvas);
    out.i32(v.centre_px.x);
    out.i32(v.centre_px.y);
    vec3_write(out, v.centre);
    out.f32(v.extent);
    for (const auto& row : v.matrix.m)
        for (float x : row) out.f32(x);
    out.f32(v.scale);
    out.u8(v.flags);
    write_rect(out, v.dirty);
    vec3_write(out, v.user_angles);
    out.zeros(12);
    out.u32(0);  // the list link
}

bool view_record_read(ByteReader& in, StoredView& out) {
    if (!in.has(kStoredViewSize)) {
        in.fail();
        return false;
    }
    // Passes the handle (4 bytes), canvas (16) and centre pixel (8).
    in.skip(28);
    out.centre = vec3_read(in);
    out.extent = in.f32();
    in.skip(64 + 4);
    out.flags = in.u8();
    in.skip(16);
    out.user_angles = vec3_read(in);
    in.skip(12 + 4);
    // out is already filled when this check fails, so its contents count only when true is
    // returned.
    if (!in.ok() || !stored_view_valid(out)) {
        in.fail();
        return false;
    }
    return true;
}

}  // namespace fg
