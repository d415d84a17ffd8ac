#pragma once
// Lofts whose sections are superellipses with a centre offset, varying
// smoothly along the piece through a table of keys, with Gaussian bumps for
// muscles and features: the shape language of the human and skeleton styles.

#include <functional>
#include <vector>

#include "mesh_builder.h"

namespace fg::datagen {

struct Profile {
    std::function<Vec3d(double t)> axis;
    Vec3d u, v;
    std::vector<ProfileKey> keys;  // values: half-width a, half-depth b, centre u, centre v, exponent
    std::vector<Bump> bumps;
    double t0 = 0, t1 = 1;
    int rings = 8, segments = 12;
    double dome0 = 0, dome1 = 0;
    int dome_rings = 2;
};

Mesh profile_mesh(const Profile& p);

inline ProfileKey key(double t, double a, double b, double cu, double cv, double n) { return {t, {a, b, cu, cv, n}}; }
// A bump with its angle and angular spread in degrees.
inline Bump bump(double t, double angle, double amplitude, double sigma_t, double sigma_angle) {
    return {t, angle * degrees, amplitude, sigma_t, sigma_angle * degrees};
}
// A count scaled by the detail factor, at least `minimum`.
int detail_count(int base, double detail, int minimum);

}  // namespace fg::datagen
