#include "geometry/vec3.h"

#include <cmath>

namespace fg {

namespace {

Vec3 make(double x, double y, double z) {
    return Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

}  // namespace

void vec3_add(const Vec3& a, const Vec3& b, Vec3& out) {
    out = make(double(a.x) + b.x, double(a.y) + b.y, double(a.z) + b.z);
}

void vec3_sub(const Vec3& a, const Vec3& b, Vec3& out) {
    out = make(double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z);
}

void vec3_scale(const Vec3& v, float s, Vec3& out) { out = make(double(s) * v.x, double(s) * v.y, double(s) * v.z); }

void vec3_mul(const Vec3& a, const Vec3& b, Vec3& out) {
    out = make(double(a.x) * b.x, double(a.y) * b.y, double(a.z) * b.z);
}

double vec3_dot(const Vec3& a, const Vec3& b) { return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z; }

void vec3_cross(const Vec3& a, const Vec3& b, Vec3& out) {
    out = make(double(a.y) * b.z - double(a.z) * b.y, double(a.z) * b.x - double(a.x) * b.z,
               double(a.x) * b.y - double(a.y) * b.x);
}

double vec3_length(const Vec3& v) { return std::sqrt(vec3_dot(v, v)); }

double vec3_distance(const Vec3& a, const Vec3& b) {
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    const double dz = double(b.z) - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void vec3_midpoint(const Vec3& a, const Vec3& b, Vec3& out) {
    out = make((double(a.x) + b.x) / 2.0, (double(a.y) + b.y) / 2.0, (double(a.z) + b.z) / 2.0);
}

bool vec3_equal(const Vec3& a, const Vec3& b) {
    return std::fabs(double(a.x) - b.x) <= kLengthTolerance && std::fabs(double(a.y) - b.y) <= kLengthTolerance &&
           std::fabs(double(a.z) - b.z) <= kLengthTolerance;
}

bool vec3_normalize(Vec3& v) {
    const double len = vec3_length(v);
    if (len < kLengthTolerance) return false;
    v = make(v.x / len, v.y / len, v.z / len);
    return true;
}

double deg_to_rad(double degrees) { return degrees * kDegToRad; }

double rad_to_deg(double radians) { return radians * kRadToDeg; }

float sign_of(float x) { return x >= 0.0f ? 1.0f : -1.0f; }

void quad_set(Quad& face, std::int32_t i0, std::int32_t i1, std::int32_t i2, std::int32_t i3) {
    face.v[0] = i0;
    face.v[1] = i1;
    face.v[2] = i2;
    face.v[3] = i3;
}

}  // namespace fg
