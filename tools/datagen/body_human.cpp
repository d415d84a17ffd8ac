// The human style: lofted superellipse sections with anatomical profiles,
// built in the natural shape of a person on the reference skeleton and then
// fitted to the base dimensions. Each piece reaches over its joints with
// rounded ends, so the outline stays closed when a joint turns.
//
// Profile keys: t along the piece, half-width, half-depth, centre offset
// across and front to back, superellipse exponent; lengths in cm of the
// natural shape (before the fit). Angles of sections and bumps: 0 is the
// piece's first section direction (the figure's left, or toward the
// thumb), 90 its second (the front, or up for the foot).

#include <cmath>

#include "body_profile.h"
#include "body_style.h"

namespace fg::datagen {

namespace {

struct Build {
    const BodySkeleton& s;
    double detail;
    int n(int base, int minimum = 4) const { return detail_count(base, detail, minimum); }
};

const Vec3d X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};

// Trunk parameter t: -0.5 below the hips ... 0 hip joints, 1 waist, 2 neck base.
double trunk_y(const BodySkeleton& s, double t) {
    return t < 1 ? s.hip.y + t * (s.waist.y - s.hip.y) : s.waist.y + (t - 1) * (s.neck_base.y - s.waist.y);
}

Profile trunk_profile(const Build& b) {
    const BodySkeleton& s = b.s;
    Profile p;
    p.axis = [&s](double t) { return Vec3d{0, trunk_y(s, t), 0}; };
    p.u = X;
    p.v = Z;
    p.segments = b.n(24, 12);
    if (s.male) {
        p.keys = {key(-0.50, 12.5, 8.4, 0, -0.8, 2.2), key(-0.32, 15.6, 9.4, 0, -0.6, 2.4),
                  key(-0.10, 16.4, 9.6, 0, -0.5, 2.4), key(0.20, 15.8, 9.4, 0, 0.0, 2.3),
                  key(0.55, 14.4, 9.0, 0, 1.3, 2.2),   key(1.00, 14.0, 9.0, 0, 1.8, 2.1),
                  key(1.25, 14.9, 10.0, 0, 1.4, 2.1),  key(1.50, 15.9, 10.8, 0, 0.8, 2.2),
                  key(1.66, 16.1, 10.6, 0, 0.3, 2.6),  key(1.78, 15.6, 9.8, 0, -0.4, 2.6),
                  key(1.86, 14.6, 8.6, 0, -1.0, 2.6),  key(1.94, 12.0, 7.2, 0, -1.3, 2.4),
                  key(2.00, 7.8, 6.6, 0, -1.0, 2.0)};
        p.bumps = {bump(1.55, 60, 1.6, 0.09, 24), bump(1.55, 120, 1.6, 0.09, 24),       // pectorals
                   bump(0.55, 90, 0.6, 0.25, 40),                                       // belly
                   bump(-0.26, -64, 3.0, 0.14, 26), bump(-0.26, -116, 3.0, 0.14, 26)};  // gluteals
    } else {
        p.keys = {key(-0.55, 13.5, 8.4, 0, -1.2, 2.2), key(-0.35, 17.6, 9.6, 0, -1.2, 2.4),
                  key(-0.10, 18.2, 9.8, 0, -1.0, 2.6), key(0.25, 16.6, 9.2, 0, -0.2, 2.5),
                  key(0.65, 13.8, 8.4, 0, 1.0, 2.2),   key(1.00, 12.8, 8.2, 0, 1.4, 2.1),
                  key(1.25, 13.6, 9.0, 0, 1.2, 2.1),   key(1.50, 14.8, 9.8, 0, 0.8, 2.2),
                  key(1.66, 15.4, 9.8, 0, 0.3, 2.6),   key(1.78, 15.1, 9.2, 0, -0.4, 2.6),
                  key(1.86, 14.0, 8.0, 0, -1.0, 2.6),  key(1.94, 11.2, 6.8, 0, -1.3, 2.4),
                  key(2.00, 7.0, 6.2, 0, -1.0, 2.0)};
        p.bumps = {bump(1.42, 62, 4.2, 0.085, 20), bump(1.42, 118, 4.2, 0.085, 20),     // bust
                   bump(0.35, 90, 0.8, 0.25, 40),                                       // lower belly
                   bump(-0.28, -64, 3.6, 0.15, 26), bump(-0.28, -116, 3.6, 0.15, 26)};  // gluteals
    }
    // The shoulder's ends reach out to the joints under the deltoids.
    p.bumps.push_back(bump(1.80, 0, 1.9, 0.06, 22));
    p.bumps.push_back(bump(1.80, 180, 1.9, 0.06, 22));
    p.bumps.push_back(bump(1.62, -52, 1.2, 0.10, 20));  // scapulae
    p.bumps.push_back(bump(1.62, -128, 1.2, 0.10, 20));
    p.bumps.push_back(bump(1.0, -90, -0.6, 0.5, 6));  // the groove of the spine
    return p;
}

Mesh abdomen_mesh(const Build& b) {
    Profile p = trunk_profile(b);
    p.t0 = b.s.male ? -0.5 : -0.55;
    p.t1 = 1.0;
    p.rings = b.n(14, 6);
    p.dome0 = 2.5;
    p.dome1 = 3.0;
    return profile_mesh(p);
}

Mesh chest_mesh(const Build& b) {
    Profile p = trunk_profile(b);
    p.t0 = 1.0;
    p.t1 = 2.0;
    p.rings = b.n(20, 8);
    p.dome0 = 3.0;
    p.dome1 = 1.5;
    return profile_mesh(p);
}

Profile limb_profile(const Build& b, Vec3d from, Vec3d to, Vec3d u) {
    Profile p;
    p.axis = [from, to](double t) { return lerp(from, to, t); };
    p.u = u;
    p.v = Z;
    p.segments = b.n(14, 8);
    p.rings = b.n(10, 5);
    return p;
}

Mesh neck_mesh(const Build& b) {
    const BodySkeleton& s = b.s;
    Profile p = limb_profile(b, s.neck_base, s.head_joint, X);
    const double w = s.male ? 1.0 : 0.9;
    p.keys = {key(-0.35, 7.2 * w, 6.4 * w, 0, -0.8, 2), key(0.0, 6.2 * w, 5.8 * w, 0, -0.4, 2),
              key(0.5, 5.8 * w, 5.6 * w, 0, 0, 2), key(1.0, 5.6 * w, 5.6 * w, 0, -0.4, 2),
              key(1.3, 5.3 * w, 5.2 * w, 0, -0.6, 2)};
    p.bumps = {bump(0.0, -90, 0.8, 0.3, 40)};
    if (s.male) p.bumps.push_back(bump(0.55, 90, 0.35, 0.12, 12));  // larynx
    p.t0 = -0.35;
    p.t1 = 1.3;
    p.rings = b.n(8, 4);
    p.segments = b.n(16, 8);
    p.dome0 = p.dome1 = 1.5;
    return profile_mesh(p);
}

Mesh head_mesh(const Build& b) {
    const BodySkeleton& s = b.s;
    const double h = s.base[HEAD].y;
    Profile p;
    const Vec3d joint = s.head_joint;
    p.axis = [joint, h](double t) { return joint + Vec3d{0, t * h, 0}; };
    p.u = X;
    p.v = Z;
    p.keys = {key(-0.175, 0.10 * h, 0.09 * h, 0, 0.36 * h, 2.0), key(-0.12, 0.22 * h, 0.20 * h, 0, 0.26 * h, 2.2),
              key(-0.04, 0.30 * h, 0.33 * h, 0, 0.14 * h, 2.3),  key(0.05, 0.34 * h, 0.42 * h, 0, 0.07 * h, 2.3),
              key(0.15, 0.365 * h, 0.46 * h, 0, 0.04 * h, 2.4),  key(0.27, 0.38 * h, 0.485 * h, 0, 0.02 * h, 2.4),
              key(0.38, 0.39 * h, 0.50 * h, 0, 0.01 * h, 2.4),   key(0.50, 0.395 * h, 0.505 * h, 0, 0, 2.3),
              key(0.65, 0.39 * h, 0.49 * h, 0, -0.01 * h, 2.2),  key(0.78, 0.36 * h, 0.445 * h, 0, -0.02 * h, 2.1),
              key(0.88, 0.29 * h, 0.36 * h, 0, -0.03 * h, 2.0),  key(0.95, 0.18 * h, 0.24 * h, 0, -0.03 * h, 2.0)};
    p.bumps = {bump(0.22, 90, 0.085 * h, 0.07, 7),    bump(0.16, 90, 0.05 * h, 0.035, 9),      // nose
               bump(0.46, 68, 0.025 * h, 0.03, 14),   bump(0.46, 112, 0.025 * h, 0.03, 14),    // brow
               bump(0.385, 70, -0.04 * h, 0.035, 10), bump(0.385, 110, -0.04 * h, 0.035, 10),  // eyes
               bump(0.30, 42, 0.012 * h, 0.05, 14),   bump(0.30, 138, 0.012 * h, 0.05, 14),    // cheekbones
               bump(0.06, 90, 0.02 * h, 0.025, 16),   bump(-0.12, 90, 0.02 * h, 0.04, 18),     // lips, chin
               bump(0.29, -15, 0.09 * h, 0.085, 9),   bump(0.29, 195, 0.09 * h, 0.085, 9)};    // ears
    p.t0 = -0.175;
    p.t1 = 0.95;
    p.rings = b.n(22, 10);
    p.segments = 4 * b.n(7, 3);  // a multiple of 4: a section point straight ahead for the nose
    p.dome0 = 0.02 * h;
    p.dome1 = 0.05 * h;
    return profile_mesh(p);
}

Mesh upper_arm_mesh(const Build& b) {
    const BodySkeleton& s = b.s;
    Profile p = limb_profile(b, s.shoulder, s.elbow, X);
    const double w = s.male ? 1.0 : 0.9;
    p.keys = {key(-0.06, 5.0 * w, 4.8 * w, -0.6, 0, 2), key(0.04, 6.1 * w, 5.6 * w, -0.2, 0, 2),
              key(0.20, 5.5 * w, 5.2 * w, 0.2, 0.1, 2), key(0.50, 4.5 * w, 4.9 * w, 0, 0.2, 2),
              key(0.80, 4.1 * w, 4.3 * w, 0, 0, 2),     key(1.00, 4.2 * w, 3.9 * w, 0, -0.3, 2),
              key(1.06, 3.9 * w, 3.6 * w, 0, -0.3, 2)};
    p.bumps = {bump(0.08, 0, 0.6, 0.14, 55), bump(0.10, 70, 0.4, 0.12, 30),  // deltoid
               bump(0.50, 90, 0.7 * w, 0.18, 35), bump(0.35, -100, 0.5, 0.2, 40)};
    p.t0 = -0.06;
    p.t1 = 1.06;
    p.dome0 = 3.6;
    p.dome_rings = 3;
    p.dome1 = 2.0;
    return profile_mesh(p);
}

Mesh forearm_mesh(const Build& b) {
    const BodySkeleton& s = b.s;
    Profile p = limb_profile(b, s.elbow, s.wrist, s.hand_across);
    const double w = s.male ? 1.0 : 0.88;
    p.keys = {key(-0.07, 3.9 * w, 3.6 * w, 0, -0.3, 2), key(0.02, 4.5 * w, 4.1 * w, 0, -0.2, 2),
              key(0.20, 4.6 * w, 4.4 * w, 0.1, 0.2, 2), key(0.50, 3.8 * w, 3.3 * w, 0, 0.1, 2),
              key(0.85, 2.95 * w, 2.1 * w, 0, 0, 2.2),  key(1.00, 2.85 * w, 1.95 * w, 0, 0, 2.4)};
    p.bumps = {bump(0.18, 40, 0.5 * w, 0.15, 30)};
    p.t0 = -0.07;
    p.t1 = 1.0;
    p.dome0 = 2.0;
    p.dome1 = 1.2;
    return profile_mesh(p);
}

Mesh palm_mesh(const Build& b) {
    const BodySkeleton& s = b.s;
    Profile p = limb_profile(b, s.wrist, s.finger[2][0], s.hand_across);
    p.keys = {key(0.0, 2.7, 1.6, -0.3, 0, 2.2), key(0.25, 3.2, 1.55, -0.4, 0.05, 2.6),
              key(0.55, 3.7, 1.45, -0.7, 0.1, 3.0), key(0.85, 3.85, 1.3, -0.85, 0.05, 3.2),
              key(1.0, 3.75, 1.2, -0.85, 0, 3.0)};
    p.bumps = {bump(0.3, 50, 0.75, 0.18, 30), bump(0.45, 130, 0.45, 0.25, 25)};  // thenar, hypothenar
    p.rings = b.n(7, 4);
    p.segments = b.n(14, 8);
    p.dome0 = 1.0;
    p.dome1 = 1.0;
    return profile_mesh(p);
}

// Start and end radius of each phalanx of a man's hand [A].
constexpr double phalanx_radius[finger_count][3][2] = {{{1.25, 1.05}, {1.05, 0.95}, {0.95, 0.80}},
                                                       {{0.95, 0.85}, {0.85, 0.77}, {0.77, 0.68}},
                                                       {{0.97, 0.87}, {0.87, 0.79}, {0.79, 0.70}},
                                                       {{0.90, 0.82}, {0.82, 0.74}, {0.74, 0.65}},
                                                       {{0.80, 0.72}, {0.72, 0.66}, {0.66, 0.58}}};

Mesh phalanx_mesh(const Build& b, int finger, int bone) {
    const BodySkeleton& s = b.s;
    const Vec3d from = s.finger[finger][bone];
    const Vec3d to = s.finger[finger][bone + 1];
    const double w = s.male ? 1.0 : 0.9;
    const double r0 = phalanx_radius[finger][bone][0] * w;
    const double r1 = phalanx_radius[finger][bone][1] * w;
    const auto frame = frame_around(to - from, s.hand_across);
    Profile p;
    p.axis = [from, to](double t) { return lerp(from, to, t); };
    p.u = frame[0];
    p.v = frame[1];
    p.keys = {key(0, r0, 0.85 * r0, 0, 0, 2.2), key(1, r1, 0.85 * r1, 0, 0, 2.2)};
    p.rings = 2;
    p.segments = b.n(6, 6);
    p.dome_rings = 1;
    p.dome0 = r0;
    // The last phalanx ends exactly at the finger's tip.
    const double len = length(to - from);
    p.t1 = bone == 2 ? 1 - r1 / len : 1;
    p.dome1 = r1;
    return profile_mesh(p);
}

Mesh thigh_mesh(const Build& b) {
    const BodySkeleton& s = b.s;
    Profile p = limb_profile(b, s.hip, s.knee, X);
    const double w = s.male ? 1.0 : 1.08;
    // The thighs lean in toward the knees and meet at the top, as they do.
    p.keys = {key(-0.14, 6.6 * w, 5.8 * w, 0.0, -0.8, 2), key(0.00, 8.0 * w, 7.0 * w, 0.0, -0.5, 2),
              key(0.15, 8.8 * w, 7.6 * w, -0.5, 0.0, 2),  key(0.35, 9.0 * w, 8.9 * w, -0.9, 0.3, 2),
              key(0.55, 7.9 * w, 8.0 * w, -0.9, 0.3, 2),  key(0.75, 6.5 * w, 6.7 * w, -0.7, 0.3, 2),
              key(0.92, 5.6, 5.7, -0.5, 0.2, 2),          key(1.0, 5.0, 5.3, -0.4, 0.1, 2),
              key(1.05, 4.8, 5.0, -0.4, 0.0, 2)};
    p.bumps = {bump(0.2, 180, -0.6, 0.16, 35), bump(0.45, 90, 0.6, 0.25, 40),  // inner thigh, quadriceps
               bump(0.85, 130, 0.6, 0.08, 28), bump(1.0, 90, 0.7, 0.05, 22),   // vastus medialis, patella
               bump(0.40, -90, 0.4, 0.25, 40)};
    p.t0 = -0.14;
    p.t1 = 1.05;
    p.dome0 = 3.0;
    p.dome1 = 2.5;
    return profile_mesh(p);
}

Mesh lower_leg_mesh(const Build& b) {
    const BodySkeleton& s = b.s;
    Profile p = limb_profile(b, s.knee, s.ankle, X);
    const double w = s.male ? 1.0 : 0.95;
    p.keys = {key(-0.07, 4.8, 4.9, -0.3, 0, 2),        key(0.02, 5.0, 5.1, -0.2, 0, 2),
              key(0.12, 5.0 * w, 5.3 * w, 0, -0.3, 2), key(0.30, 5.5 * w, 6.0 * w, 0, -1.0, 2),
              key(0.55, 4.2 * w, 4.6 * w, 0, -0.7, 2), key(0.82, 3.1 * w, 3.2 * w, 0, -0.4, 2),
              key(0.97, 3.3 * w, 3.4 * w, 0, -0.5, 2), key(1.03, 3.1 * w, 3.1 * w, 0, -0.5, 2)};
    p.bumps = {bump(0.30, -110, 1.1, 0.13, 30), bump(0.28, -70, 0.8, 0.12, 28),  // calf
               bump(0.98, 0, 0.35, 0.05, 30), bump(0.95, 180, 0.3, 0.05, 30),    // malleoli
               bump(0.40, 90, -0.3, 0.3, 25)};
    p.t0 = -0.07;
    p.t1 = 1.03;
    p.rings = b.n(11, 5);
    p.dome0 = 2.2;
    p.dome1 = 2.0;
    return profile_mesh(p);
}

Mesh foot_mesh(const Build& b) {
    const BodySkeleton& s = b.s;
    Profile p;
    const Vec3d heel = s.heel, toe = s.toe;
    p.axis = [heel, toe](double t) { return lerp(heel, toe, t); };
    p.u = X;
    p.v = Y;
    p.keys = {key(0.07, 2.7, 3.1, 0, 3.2, 2.2),      key(0.14, 3.1, 4.0, 0.1, 4.1, 2.4),
              key(0.25, 3.3, 4.4, -0.1, 4.5, 2.6),   key(0.42, 3.8, 3.3, -0.3, 3.4, 2.8),
              key(0.60, 4.4, 2.5, -0.5, 2.6, 3.0),   key(0.73, 4.9, 1.95, -0.6, 2.05, 3.2),
              key(0.86, 4.6, 1.45, -0.8, 1.55, 3.0), key(0.95, 3.6, 1.15, -1.0, 1.25, 2.6)};
    p.bumps = {bump(0.45, 225, -1.0, 0.12, 25)};  // the arch
    const double len = length(toe - heel);
    // Rounded heel and toes: the ends are domes reaching the heel and toe points.
    p.t0 = 0.07;
    p.t1 = 0.95;
    p.rings = b.n(14, 7);
    p.segments = b.n(14, 8);
    p.dome0 = 0.07 * len;
    p.dome1 = 0.05 * len;
    p.dome_rings = 3;
    return profile_mesh(p);
}

}  // namespace

StyleMeshes human_meshes(const BodySkeleton& s, double detail) {
    const Build b{s, detail};
    StyleMeshes m;
    m[CHEST] = chest_mesh(b);
    m[ABDOMEN] = abdomen_mesh(b);
    m[NECK] = neck_mesh(b);
    m[HEAD] = head_mesh(b);
    m[LARM] = upper_arm_mesh(b);
    m[LFARM] = forearm_mesh(b);
    m[LPALM] = palm_mesh(b);
    m[LLEG] = thigh_mesh(b);
    m[LLOWLEG] = lower_leg_mesh(b);
    m[LFOOT] = foot_mesh(b);
    for (int f = 0; f < finger_count; ++f)
        for (int j = 0; j < 3; ++j) m[left_phalanx(f, j)] = phalanx_mesh(b, f, j);
    meshes_fit_to_base(m, s);
    meshes_mirror_left_to_right(m);
    return m;
}

}  // namespace fg::datagen
