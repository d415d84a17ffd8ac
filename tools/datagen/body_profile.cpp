#include "body_profile.h"

#include <algorithm>
#include <cmath>

namespace fg::datagen {

Mesh profile_mesh(const Profile& p) {
    Loft l;
    l.axis = p.axis;
    l.u = p.u;
    l.v = p.v;
    l.ts = loft_range(p.t0, p.t1, p.rings);
    l.segments = p.segments;
    l.section = [&p](double t, double angle) {
        const std::vector<double> k = profile_at(p.keys, t);
        const double r = std::max(0.05, superellipse_radius(k[0], k[1], k[4], angle) + bumps_at(p.bumps, t, angle));
        return std::array<double, 2>{k[2] + r * std::cos(angle), k[3] + r * std::sin(angle)};
    };
    l.start_dome = p.dome0;
    l.end_dome = p.dome1;
    l.dome_rings = p.dome_rings;
    return loft_build(l);
}

int detail_count(int base, double detail, int minimum) {
    return std::max(minimum, static_cast<int>(std::lround(base * detail)));
}

}  // namespace fg::datagen
