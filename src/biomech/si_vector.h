#pragma once
// Vectors of the analyses in metres, newtons and newton-metres. The figure
// stores 32-bit inches; the analyses sum many small products, so they run
// in double from the moment a point is converted.

#include <cmath>

#include "figure/body_size.h"
#include "geometry/vec3.h"

namespace fg {

struct SiVector {
    double x = 0, y = 0, z = 0;
};

inline SiVector operator+(const SiVector& a, const SiVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline SiVector operator-(const SiVector& a, const SiVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline SiVector operator*(double s, const SiVector& v) { return {s * v.x, s * v.y, s * v.z}; }
inline SiVector& operator+=(SiVector& a, const SiVector& b) { return a = a + b; }

inline double si_dot(const SiVector& a, const SiVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline SiVector si_cross(const SiVector& a, const SiVector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double si_length(const SiVector& v) { return std::sqrt(si_dot(v, v)); }

// Fixed conversions of the analyses (centimetres per inch and pounds per
// kilogram are the figure's own).
inline constexpr double kMetresPerInch = double(kCmPerInch) * 0.01;
inline constexpr double kNewtonsPerKgf = 9.81;
// Loads are stored in pounds-force and pound-inches.
inline constexpr double kNewtonsPerPound = kNewtonsPerKgf / double(kLbPerKg);
inline constexpr double kNewtonMetresPerPoundInch = kNewtonsPerPound * kMetresPerInch;

inline SiVector si_of(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 vec3_of(const SiVector& v) { return {float(v.x), float(v.y), float(v.z)}; }

inline SiVector si_from_inches(const Vec3& p) {
    return {p.x * kMetresPerInch, p.y * kMetresPerInch, p.z * kMetresPerInch};
}
inline Vec3 si_to_inches(const SiVector& p) {
    return {float(p.x / kMetresPerInch), float(p.y / kMetresPerInch), float(p.z / kMetresPerInch)};
}

}  // namespace fg
