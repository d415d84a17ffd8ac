#include "render/shade.h"

#include <algorithm>
#include <cmath>

namespace fg {

bool is_back_face_parallel(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    const double a = (double(p0.x) - p1.x) * (double(p2.y) - p1.y) - (double(p2.x) - p1.x) * (double(p0.y) - p1.y);
    return a > 1e-6;
}

bool is_back_face_from_eye(double eye_distance, const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    Vec3 e1, e2, n;
    vec3_sub(p1, p0, e1);
    vec3_sub(p2, p0, e2);
    vec3_cross(e1, e2, n);
    const Vec3 to_eye{-p0.x, -p0.y, static_cast<float>(eye_distance - p0.z)};
    return vec3_dot(n, to_eye) < -0.01;
}

int shade_index(const Vec3& light, const Vec3& light_position, const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    Vec3 e1, e2, n;
    vec3_sub(p1, p0, e1);
    vec3_sub(p2, p0, e2);
    vec3_cross(e1, e2, n);
    vec3_normalize(n);
    const double cl = vec3_dot(light, n);
    Vec3 reflected{static_cast<float>(2 * cl * n.x - light.x), static_cast<float>(2 * cl * n.y - light.y),
                   static_cast<float>(2 * cl * n.z - light.z)};
    vec3_normalize(reflected);
    Vec3 towards = p0;
    vec3_normalize(towards);
    double dist = vec3_distance(light_position, p0);
    if (dist < kLengthTolerance) dist = kLengthTolerance;
    const double value = 0.2 * vec3_dot(reflected, towards) + 0.8 * cl;
    const double scaled = value / dist * 7.0;
    if (!(scaled > 0)) return 0;  // also NaN
    if (scaled >= 6) return 6;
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
