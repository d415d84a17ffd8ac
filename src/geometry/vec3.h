#pragma once
// Three-component vectors: points and directions in world inches.
//
// Stored as 32-bit floats because drawings store them that way; arithmetic
// that feeds a result runs in double and rounds once when stored. Every
// function taking an "out" argument allows out to alias an input.

#include <cstdint>

namespace fg {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// A mesh face: four 0-based vertex indices; a triangle repeats one index.
struct Quad {
    std::int32_t v[4] = {0, 0, 0, 0};
};

// The program's own angle factors. They are deliberately not the library
// values of pi: stored drawings and the numbers users see rely on them.
inline constexpr double kDegToRad = 0.0174533;
inline constexpr double kRadToDeg = 57.29575495751519;
inline constexpr double kFullTurnRad = 6.28318;

// Lengths, equality and divisors below this count as zero.
inline constexpr double kLengthTolerance = 1e-6;

void vec3_add(const Vec3& a, const Vec3& b, Vec3& out);
void vec3_sub(const Vec3& a, const Vec3& b, Vec3& out);
void vec3_scale(const Vec3& v, float s, Vec3& out);
void vec3_mul(const Vec3& a, const Vec3& b, Vec3& out);
double vec3_dot(const Vec3& a, const Vec3& b);
void vec3_cross(const Vec3& a, const Vec3& b, Vec3& out);
double vec3_length(const Vec3& v);
double vec3_distance(const Vec3& a, const Vec3& b);
void vec3_midpoint(const Vec3& a, const Vec3& b, Vec3& out);
// True when every component differs by at most the length tolerance.
bool vec3_equal(const Vec3& a, const Vec3& b);
// Divides v by its length; a vector shorter than the tolerance is left
// unchanged and false returned.
bool vec3_normalize(Vec3& v);

double deg_to_rad(double degrees);
double rad_to_deg(double radians);
// +1 for x >= 0, otherwise -1.
float sign_of(float x);

void quad_set(Quad& face, std::int32_t i0, std::int32_t i1, std::int32_t i2, std::int32_t i3);

}  // namespace fg
