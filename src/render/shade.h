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
inline bool is_back_face_parallel(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    const double a = (double(p0.x) - p1.x) * (double(p2.y) - p1.y) - (double(p2.x) - p1.x) * (double(p0.y) - p1.y);
    return a > 1e-6;
}
bool is_back_face_from_eye(double eye_distance, const Vec3& p0, const Vec3& p1, const Vec3& p2);
inline bool is_back_face(const View& v, const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    return view_is_look_at(v) ? is_back_face_from_eye(v.eye_distance, p0, p1, p2) : is_back_face_parallel(p0, p1, p2);
}

// The light of one view, prepared once for all the faces it shades: the
// light vector (light position minus target) and the light position, both
// in view coordinates.
struct ShadeLight {
    Vec3 vector;
    Vec3 position;
    float inverse_length = 0;  // 1 / |vector|, 0 for a vector of no length
};
ShadeLight shade_light(const Vec3& light, const Vec3& light_position);

// Shade indices run from 0 (darkest) to kShadeLevels - 1.
inline constexpr int kShadeLevels = 7;

// 0 (darkest) .. 6 for the face p0, p1, p2 (view coordinates), in single
// precision: the face's normal is the one vector normalised per face.
int shade_index(const ShadeLight& light, const Vec3& p0, const Vec3& p1, const Vec3& p2);

// The colour of shade `index` of an object colour (0x00BBGGRR).
Rgb shade_colour(Rgb colour, int index);

}  // namespace fg
