// The skeleton style: lofted long bones, a vertebral column along the
// trunk's joints, rib hoops, a pelvis, a skull with its jaw, and the small
// bones of the hands and feet. Bones keep their natural sizes.

#include <cmath>

#include "body_profile.h"
#include "body_style.h"

namespace fg::datagen {

namespace {

const Vec3d X{1, 0, 0}, Z{0, 0, 1};
constexpr double pi = 3.14159265358979323846;

Mesh joined(std::initializer_list<Mesh> parts) {
    Mesh m;
    for (const Mesh& p : parts) mesh_append(m, p);
    return m;
}

// A column of `count` vertebrae from a to b: a loft whose radius swells at
// each vertebral body and narrows at each disc.
Mesh column(Vec3d a, Vec3d b, int count, double radius, int segments) {
    Loft l;
    l.axis = [a, b](double t) { return lerp(a, b, t); };
    const auto f = frame_around(b - a, X);
    l.u = f[0];
    l.v = f[1];
    l.ts = loft_range(0, 1, 4 * count + 1);
    l.segments = segments;
    l.section = [count, radius](double t, double angle) {
        const double c = std::cos(pi * count * t);
        const double r = radius * (0.8 + 0.2 * c * c);
        return std::array<double, 2>{r * std::cos(angle), 1.1 * r * std::sin(angle)};
    };
    l.start_dome = l.end_dome = radius * 0.5;
    l.dome_rings = 1;
    return loft_build(l);
}

// A long bone from a to b: rounded heads at both ends, a slim shaft.
Mesh long_bone(Vec3d a, Vec3d b, Vec3d across, double head, double shaft, double foot, int segments) {
    const auto f = frame_around(b - a, across);
    Profile p;
    p.axis = [a, b](double t) { return lerp(a, b, t); };
    p.u = f[0];
    p.v = f[1];
    p.keys = {key(0.0, head, head * 0.9, 0, 0, 2),        key(0.1, shaft * 1.3, shaft * 1.2, 0, 0, 2),
              key(0.25, shaft, shaft, 0, 0, 2),           key(0.75, shaft, shaft, 0, 0, 2),
              key(0.92, foot * 0.8, foot * 0.6, 0, 0, 2), key(1.0, foot, foot * 0.65, 0, 0, 2.4)};
    p.t0 = 0;
    p.t1 = 1;
    p.rings = 8;
    p.segments = segments;
    p.dome0 = head * 0.8;
    p.dome1 = foot * 0.5;
    return profile_mesh(p);
}

// A closed hoop through points round an ellipse at height y (front lower by
// `droop`), centred at z = cz.
std::vector<Vec3d> hoop(double y, double ax, double bz, double cz, double droop, int n) {
    std::vector<Vec3d> path;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * pi * i / n;
        path.push_back({ax * std::cos(a), y - droop * (1 + std::sin(a)) / 2, cz + bz * std::sin(a)});
    }
    return path;
}

Mesh skull(const BodySkeleton& s, int rings, int segments) {
    const double h = s.base[HEAD].y;
    Profile p;
    const Vec3d joint = s.head_joint;
    p.axis = [joint, h](double t) { return joint + Vec3d{0, t * h, 0}; };
    p.u = X;
    p.v = Z;
    p.keys = {key(0.02, 0.22 * h, 0.34 * h, 0, 0.06 * h, 2.2),  key(0.15, 0.33 * h, 0.42 * h, 0, 0.03 * h, 2.3),
              key(0.30, 0.36 * h, 0.45 * h, 0, 0.01 * h, 2.3),  key(0.45, 0.37 * h, 0.47 * h, 0, 0, 2.2),
              key(0.65, 0.36 * h, 0.46 * h, 0, -0.01 * h, 2.1), key(0.80, 0.31 * h, 0.40 * h, 0, -0.02 * h, 2.0),
              key(0.93, 0.18 * h, 0.24 * h, 0, -0.03 * h, 2.0)};
    p.bumps = {bump(0.38, 70, -0.05 * h, 0.05, 12), bump(0.38, 110, -0.05 * h, 0.05, 12),  // orbits
               bump(0.22, 90, -0.03 * h, 0.05, 8), bump(0.30, 40, 0.02 * h, 0.05, 15),
               bump(0.30, 140, 0.02 * h, 0.05, 15)};
    p.t0 = 0.02;
    p.t1 = 0.93;
    p.rings = rings;
    p.segments = segments;
    p.dome0 = 0.03 * h;
    p.dome1 = 0.07 * h;
    Mesh m = profile_mesh(p);
    // The jaw: a U from one joint behind the cheek, down to the chin and back.
    const std::vector<Vec3d> jaw = {
        joint + Vec3d{0.27 * h, 0.12 * h, 0.02 * h},   joint + Vec3d{0.25 * h, -0.05 * h, 0.08 * h},
        joint + Vec3d{0.16 * h, -0.12 * h, 0.26 * h},  joint + Vec3d{0, -0.15 * h, 0.36 * h},
        joint + Vec3d{-0.16 * h, -0.12 * h, 0.26 * h}, joint + Vec3d{-0.25 * h, -0.05 * h, 0.08 * h},
        joint + Vec3d{-0.27 * h, 0.12 * h, 0.02 * h}};
    mesh_append(m, tube(jaw, 0.035 * h, 6, false));
    return m;
}

}  // namespace

StyleMeshes skeleton_meshes(const BodySkeleton& s, double detail) {
    StyleMeshes m;
    const int segs = detail_count(8, detail, 6);
    const double nb = s.neck_base.y, w = s.waist.y, hy = s.hip.y;
    const double chest = nb - w;

    // Thorax: thoracic column, ribs, sternum, clavicles, shoulder blades.
    Mesh thorax = column(s.waist, s.neck_base, 12, 1.7, segs);
    const int ribs = 10;
    for (int k = 0; k < ribs; ++k) {
        const double f = static_cast<double>(k) / (ribs - 1);
        const double y = nb - 0.12 * chest - f * 0.55 * chest;
        const double ax = 9.5 + 4.5 * std::sin(pi * (0.25 + 0.6 * f));
        const double bz = 7.5 + 2.0 * std::sin(pi * (0.2 + 0.6 * f));
        // Each rib runs from behind the vertebral body round to the front.
        mesh_append(thorax, tube(hoop(y, ax, bz, bz - 3.5, 3.0, 18), 0.45, 5, true));
    }
    const double front = 2 * (7.5 + 2.0 * std::sin(pi * 0.2)) - 3.5;
    mesh_append(thorax, box({-1.2, nb - 0.5 * chest, front - 0.8}, {1.2, nb - 0.12 * chest - 1.5, front + 0.6}));
    for (double side : {1.0, -1.0}) {
        const Vec3d sh{side * (s.shoulder.x - 2), s.shoulder.y + 2, 0};
        mesh_append(thorax,
                    tube({{side * 2, nb - 0.14 * chest, front - 1}, {side * 8, nb - 0.12 * chest, front - 2}, sh}, 0.7,
                         6, false));
        mesh_append(thorax, ellipsoid({side * 9, s.shoulder.y - 6, -5.5}, {4.5, 7, 0.9}, 6, 10));
    }
    m[CHEST] = thorax;

    // Lumbar column and pelvis.
    Mesh pelvis = column(s.waist, {0, hy + 3, 0}, 5, 2.0, segs);
    mesh_append(pelvis, ellipsoid({0, hy + 1.5, -4.5}, {4.0, 5.5, 1.8}, 6, 10));  // sacrum
    for (double side : {1.0, -1.0}) {
        // The iliac blade and the crest that rims it, from the sacrum over
        // the side to the front spine and down to the hip socket.
        mesh_append(pelvis, ellipsoid({side * (s.hip.x + 0.5), hy + 6, -1}, {4.2, 4.2, 0.8}, 6, 10));
        mesh_append(pelvis, tube({{side * 3, hy + 5, -5},
                                  {side * (s.hip.x + 2.5), hy + 10, -2.5},
                                  {side * (s.hip.x + 4), hy + 8, 1.5},
                                  {side * (s.hip.x + 1.5), hy + 5, 4.5},
                                  {side * s.hip.x, hy + 1.5, 1}},
                                 0.9, 6, false));
    }
    mesh_append(pelvis, tube(hoop(hy + 1.5, s.hip.x - 1.0, 5.5, 0.5, 1.0, 16), 0.8, 6, true));  // pelvic inlet
    mesh_append(pelvis, tube({{s.hip.x - 1, hy - 1, 1},
                              {s.hip.x - 3, hy - 4, 4},
                              {0, hy - 5, 5.5},
                              {-s.hip.x + 3, hy - 4, 4},
                              {-s.hip.x + 1, hy - 1, 1}},
                             0.9, 6, false));  // pubic arch
    m[ABDOMEN] = pelvis;

    m[NECK] = column(s.neck_base, s.head_joint, 7, 1.3, segs);
    m[HEAD] = skull(s, detail_count(16, detail, 8), detail_count(18, detail, 10));

    m[LARM] = long_bone(s.shoulder, s.elbow, X, 2.4, 1.1, 2.6, segs);
    m[LFARM] = joined(
        {long_bone(s.elbow, s.wrist, s.hand_across, 1.6, 0.8, 1.0, segs),
         capsule(s.elbow + s.hand_across * 1.5 - s.hand_down * 1.0, s.wrist + s.hand_across * 1.8, 0.7, 1.2, segs, 3)});
    Mesh hand = ellipsoid({0, 0, 0}, {2.6, 1.4, 1.0}, 6, 10);
    mesh_transform(hand, [&](Vec3d p) { return s.wrist + s.hand_down * (1.6 + p.y) + s.hand_across * p.x + Z * p.z; });
    for (int f = 0; f < finger_count; ++f) {
        // Metacarpals fan out from the wrist bones to the knuckles.
        const Vec3d base =
            s.wrist + s.hand_down * 2.2 + s.hand_across * (0.6 * dot(s.finger[f][0] - s.wrist, s.hand_across));
        if (f > 0) mesh_append(hand, capsule(base, s.finger[f][0], 0.45, 0.5, 6, 2));
    }
    m[LPALM] = hand;
    for (int f = 0; f < finger_count; ++f)
        for (int j = 0; j < 3; ++j) {
            const Vec3d a = s.finger[f][j], b = s.finger[f][j + 1];
            const double r = f == 0 && j == 0 ? 0.55 : 0.4;
            m[left_phalanx(f, j)] = capsule(a, j == 2 ? b - normalized(b - a) * 0.35 : b, r, 0.35, 6, 2);
        }

    m[LLEG] = long_bone(s.hip, s.knee, X, 2.5, 1.4, 4.0, segs);
    m[LLOWLEG] = joined({long_bone(s.knee, s.ankle, X, 3.6, 1.3, 1.8, segs),
                         capsule(s.knee + Vec3d{2.4, -2.5, -0.8}, s.ankle + Vec3d{2.4, -0.5, -0.5}, 0.6, 0.7, 6, 3)});
    const double x = s.ankle.x, len = s.toe.z - s.heel.z;
    Mesh foot = joined({ellipsoid({x, 2.8, s.heel.z + 3.2}, {1.8, 2.6, 3.4}, 6, 10),                 // heel bone
                        ellipsoid({x, s.ankle.y - 2.6, 0.6}, {1.9, 1.7, 2.6}, 6, 10),                // talus
                        ellipsoid({x - 0.4, 2.9, s.heel.z + 0.45 * len}, {3.0, 1.8, 3.2}, 6, 10)});  // tarsals
    for (int k = 0; k < 5; ++k) {
        const double across = x + 2.6 - 1.3 * k;  // from the little toe (+X) to the big toe
        const double ball = s.heel.z + (0.72 - 0.03 * std::abs(k - 4)) * len;
        const double tip = s.heel.z + (0.97 - 0.035 * (4 - k)) * len;
        mesh_append(foot,
                    capsule({across * 0.7 + x * 0.3, 2.4, s.heel.z + 0.5 * len}, {across, 1.2, ball}, 0.45, 0.6, 6, 2));
        mesh_append(foot, capsule({across, 1.1, ball + 0.6}, {across, 0.7, tip - 0.5}, 0.5, 0.4, 6, 2));
    }
    m[LFOOT] = foot;
    meshes_mirror_left_to_right(m);
    return m;
}

}  // namespace fg::datagen
