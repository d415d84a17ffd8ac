#include "render/shade.h"

#include <algorithm>
#include <cmath>

namespace fg {

bool is_back_face_from_eye(double eye_distance, const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    Vec3 e1, e2, n;
    vec3_sub(p1, p0, e1);
    vec3_sub(p2, p0, e2);
    vec3_cross(e1, e2, n);
    const Vec3 to_eye{-p0.x, -p0.y, static_cast<float>(eye_distance - p0.z)};
    return vec3_dot(n, to_eye) < -0.01;
}

ShadeLight shade_light(const Vec3& light, const Vec3& light_position) {
    const double length = vec3_length(light);
    return {light, light_position, length < kLengthTolerance ? 0.0f : static_cast<float>(1.0 / length)};
}

// The index is 7 / d (0.2 r.t + 0.8 l.n) for the unit normal n, the light
// vector l, its reflection r = 2 (l.n) n - l made unit, the unit direction t
// from the origin to the face and the distance d from the light. A
// reflection keeps the length of what it reflects, so r is made unit by the
// light's fixed length; t and d enter only as lengths, so no vector but the
// normal is normalised. The three lengths are independent of each other, so
// the processor works them out side by side. Vectors shorter than the
// tolerance keep their length.
int shade_index(const ShadeLight& light, const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    constexpr float kTolerance = static_cast<float>(kLengthTolerance);
    const float e1x = p1.x - p0.x, e1y = p1.y - p0.y, e1z = p1.z - p0.z;
    const float e2x = p2.x - p0.x, e2y = p2.y - p0.y, e2z = p2.z - p0.z;
    const float nx = e1y * e2z - e1z * e2y;
    const float ny = e1z * e2x - e1x * e2z;
    const float nz = e1x * e2y - e1y * e2x;
    const float dx = light.position.x - p0.x, dy = light.position.y - p0.y, dz = light.position.z - p0.z;
    const float n_length = std::sqrt(nx * nx + ny * ny + nz * nz);
    const float p0_length = std::sqrt(p0.x * p0.x + p0.y * p0.y + p0.z * p0.z);
    const float dist = std::max(std::sqrt(dx * dx + dy * dy + dz * dz), kTolerance);
    const float n_scale = n_length >= kTolerance ? 1.0f / n_length : 1.0f;
    const float p0_scale = p0_length >= kTolerance ? 1.0f / p0_length : 1.0f;
    const Vec3& l = light.vector;
    const float cl = (l.x * nx + l.y * ny + l.z * nz) * n_scale;
    const float n_p0 = (nx * p0.x + ny * p0.y + nz * p0.z) * n_scale;
    const float l_p0 = l.x * p0.x + l.y * p0.y + l.z * p0.z;
    // r.t with r = (2 cl n - l) / |l| and t = p0 / |p0|.
    const float rt = (2 * cl * n_p0 - l_p0) * light.inverse_length * p0_scale;
    const float scaled = (0.2f * rt + 0.8f * cl) / dist * 7.0f;
    if (!(scaled > 0)) return 0;  // also NaN
    if (scaled >= kShadeLevels - 1) return kShadeLevels - 1;
    return static_cast<int>(scaled);
}

Rgb shade_colour(Rgb colour, int index) {
    const int i = std::clamp(index, 0, 6);
    int c[3] = {rgb_r(colour), rgb_g(colour), rgb_b(colour)};
    if (c[0] == 0 && c[1] == 0 && c[2] == 0) {
        const auto v = static_cast<std::uint8_t>(16 * i);
        return rgb_pack(v, v, v);
    }
    if (c[0] == 255 && c[1] == 255 && c[2] == 255) {
        const auto v = static_cast<std::uint8_t>(((16 * (i - 6) - 1) % 256 + 256) % 256);
        return rgb_pack(v, v, v);
    }
    const int h = c[0] != 0 ? c[0] : (c[1] != 0 ? c[1] : c[2]);
    if (h > 192) {
        for (int& ch : c) {
            if (i < 2)
                ch = ch != 0 ? (h + 1) / 2 : (2 - i) * 32;
            else if (ch == h)
                ch -= (6 - i) * 32;
        }
    } else {
        const int s = h <= 128 ? 3 : 5;
        for (int& ch : c)
            if (ch == h) ch += (i - s) * 32;
    }
    for (int& ch : c) ch = std::clamp(ch, 0, 255);
    return rgb_pack(static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[2]));
}

}  // namespace fg
