#pragma once
// Face orientation and the flat shading of Quick Shade.

#include "geometry/vec3.h"
#include "platform/types.h"
#include "view/view.h"

namespace fg {

// Whether the face p0, p1, p2 (view coordinates, counter-clockwise seen
// from its front) is turned away from the viewer. In a parallel view that
// is the turn of its projection. In a look-at view the eye sits at
// (0, 0, eye_distance), so the face is turned away when the eye lies
// behind its plane; a little slack keeps faces seen edge-on.
bool is_back_face_parallel(const Vec3& p0, const Vec3& p1, const Vec3& p2);
bool is_back_face_from_eye(double eye_distance, const Vec3& p0, const Vec3& p1, const Vec3& p2);
inline bool is_back_face(const View& v, const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    return view_is_look_at(v) ? is_back_face_from_eye(v.eye_distance, p0, p1, p2) : is_back_face_parallel(p0, p1, p2);
}

// 0 (darkest) .. 6 from the light vector (light position minus target) and
// the light position, both in view coordinates.
int shade_index(const Vec3& light, const Vec3& light_position, const Vec3& p0, const Vec3& p1, const Vec3& p2);

// The colour of shade `index` of an object colour (0x00BBGGRR).
Rgb shade_colour(Rgb colour, int index);

}  // namespace fg
