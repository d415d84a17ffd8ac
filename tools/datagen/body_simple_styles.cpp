// The robot, stick-figure and humanoid styles: simple solids around the
// same joints as the human figure.

#include "body_profile.h"
#include "body_style.h"

namespace fg::datagen {

namespace {

const Vec3d X{1, 0, 0}, Z{0, 0, 1};

// Maps a mesh built in local axes into the frame origin + x, y, z.
Mesh placed(Mesh m, Vec3d origin, Vec3d x, Vec3d y, Vec3d z) {
    mesh_transform(m, [&](Vec3d p) { return origin + x * p.x + y * p.y + z * p.z; });
    return m;
}

// The hand's frame: x toward the thumb, y up the hand, z the palm's side.
Mesh in_hand_frame(const BodySkeleton& s, const Mesh& m) {
    return placed(m, s.wrist, s.hand_across, s.hand_down * -1.0, Z);
}

// An ellipsoid reaching from a to b (plus `over` at each end), radius rx
// toward `across` and rz perpendicular to both.
Mesh ovoid(Vec3d a, Vec3d b, Vec3d across, double rx, double rz, double over, int rings, int segments) {
    const Vec3d ay = normalized(b - a);
    const Vec3d ax = frame_around(ay, across)[0];
    const Vec3d az = cross(ax, ay);
    const Mesh unit = ellipsoid({0, 0, 0}, {rx, length(b - a) / 2 + over, rz}, rings, segments);
    return placed(unit, lerp(a, b, 0.5), ax, ay, az);
}

// A flat triangular solid through a, b, c, `half` thick along X.
Mesh triangle_slab(Vec3d a, Vec3d b, Vec3d c, double half) {
    Mesh m;
    const Vec3d n = cross(b - a, c - a);
    if (n.x < 0) std::swap(b, c);  // wind a-b-c counter-clockwise seen from +X
    const Vec3d d{half, 0, 0};
    const int a1 = mesh_point(m, a + d), b1 = mesh_point(m, b + d), c1 = mesh_point(m, c + d);
    const int a0 = mesh_point(m, a - d), b0 = mesh_point(m, b - d), c0 = mesh_point(m, c - d);
    mesh_face(m, a1, b1, c1, c1);
    mesh_face(m, a0, c0, b0, b0);
    mesh_face(m, a0, b0, b1, a1);
    mesh_face(m, b0, c0, c1, b1);
    mesh_face(m, c0, a0, a1, c1);
    return m;
}

Mesh joined(std::initializer_list<Mesh> parts) {
    Mesh m;
    for (const Mesh& p : parts) mesh_append(m, p);
    return m;
}

Vec3d finger_end(const BodySkeleton& s, int f, int j) { return s.finger[f][j + 1]; }

}  // namespace

StyleMeshes robot_meshes(const BodySkeleton& s) {
    StyleMeshes m;
    const double nb = s.neck_base.y, w = s.waist.y, hj = s.head_joint.y;
    m[CHEST] = joined({box({-15.5, w - 1.5, -9}, {15.5, nb - 4, 10}), box({-17, nb - 9, -7}, {17, nb - 1, 7})});
    m[ABDOMEN] = joined(
        {box({-14, s.hip.y - 7, -9.5}, {14, w + 1.5, 9.5}), box({-15, s.hip.y - 2, -10}, {15, s.hip.y + 3, 10})});
    m[NECK] = cylinder(s.neck_base - Vec3d{0, 1.5, 0}, s.head_joint + Vec3d{0, 1.5, 0}, 4.5, 12);
    m[HEAD] = joined(
        {box({-7.5, hj - 3, -9}, {7.5, s.head_top.y, 8.5}), box({-5.5, s.eye.y - 1.2, 7}, {5.5, s.eye.y + 1.2, 10})});
    m[LARM] = joined({cylinder(s.shoulder - Vec3d{3, 0, 0}, s.shoulder + Vec3d{3, 0, 0}, 5.5, 16),
                      cylinder(s.shoulder, s.elbow, 4.2, 12)});
    m[LFARM] = joined({cylinder(s.elbow - s.hand_across * 2.6, s.elbow + s.hand_across * 2.6, 4.2, 16),
                       cylinder(s.elbow, s.wrist, 3.6, 12, s.hand_across)});
    const double mcp = length(s.finger[2][0] - s.wrist);
    m[LPALM] = joined({in_hand_frame(s, box({-4.4, -mcp, -1.4}, {2.9, 0.5, 1.4})),
                       cylinder(s.wrist - s.hand_across * 2, s.wrist + s.hand_across * 2, 2.2, 12)});
    for (int f = 0; f < finger_count; ++f)
        for (int j = 0; j < 3; ++j)
            m[left_phalanx(f, j)] =
                cylinder(s.finger[f][j], finger_end(s, f, j), f == 0 && j == 0 ? 1.1 : 0.85, 6, s.hand_across);
    m[LLEG] =
        joined({cylinder(s.hip - Vec3d{3.5, 0, 0}, s.hip + Vec3d{3.5, 0, 0}, 7, 16), cylinder(s.hip, s.knee, 8, 12)});
    m[LLOWLEG] = joined(
        {cylinder(s.knee - Vec3d{3, 0, 0}, s.knee + Vec3d{3, 0, 0}, 5.8, 16), cylinder(s.knee, s.ankle, 5.5, 12)});
    m[LFOOT] = joined({box({s.ankle.x - 4.8, 0, s.heel.z}, {s.ankle.x + 4.8, 6, s.toe.z}),
                       cylinder(s.ankle - Vec3d{3, 0, 0}, s.ankle + Vec3d{3, 0, 0}, 3.6, 12)});
    meshes_fit_to_base(m, s);
    meshes_mirror_left_to_right(m);
    return m;
}

StyleMeshes stick_meshes(const BodySkeleton& s) {
    StyleMeshes m;
    const double r = 0.7;
    const Vec3d hip_middle{0, s.hip.y, 0};
    m[CHEST] = joined({cylinder(s.waist, s.neck_base, r, 6), cylinder(mirror_x(s.shoulder), s.shoulder, r, 6)});
    m[ABDOMEN] = joined({cylinder(s.waist, hip_middle, r, 6), cylinder(mirror_x(s.hip), s.hip, r, 6)});
    m[NECK] = cylinder(s.neck_base, s.head_joint, r, 6);
    const double h = s.base[HEAD].y;
    m[HEAD] = sphere(s.head_joint + Vec3d{0, 0.55 * h, 0}, 0.45 * h, 6, 8);
    m[LARM] = cylinder(s.shoulder, s.elbow, r, 6);
    m[LFARM] = cylinder(s.elbow, s.wrist, r, 6);
    m[LPALM] = joined({cylinder(s.wrist, s.finger[2][0], 0.5, 6), cylinder(s.finger[4][0], s.finger[1][0], 0.4, 6),
                       cylinder(s.wrist, s.finger[0][0], 0.4, 6)});
    for (int f = 0; f < finger_count; ++f)
        for (int j = 0; j < 3; ++j) m[left_phalanx(f, j)] = cylinder(s.finger[f][j], finger_end(s, f, j), 0.35, 6);
    m[LLEG] = cylinder(s.hip, s.knee, r, 6);
    m[LLOWLEG] = cylinder(s.knee, s.ankle, r, 6);
    m[LFOOT] = triangle_slab(s.ankle, s.heel, s.toe, 0.8);
    meshes_mirror_left_to_right(m);
    return m;
}

StyleMeshes humanoid_meshes(const BodySkeleton& s, double detail) {
    StyleMeshes m;
    const int rings = detail_count(10, detail, 6), segs = detail_count(14, detail, 8);
    const int small_rings = detail_count(5, detail, 4), small_segs = detail_count(8, detail, 6);
    const double nb = s.neck_base.y, w = s.waist.y, hy = s.hip.y;
    m[CHEST] = ellipsoid({0, (w + nb) / 2 + 1, 0.5}, {16.5, (nb - w) / 2 + 3, 11}, rings + 2, segs + 4);
    m[ABDOMEN] = ellipsoid({0, (w + hy) / 2 - 1.5, 0}, {15.5, (w - hy) / 2 + 5.5, 10.5}, rings + 2, segs + 4);
    m[NECK] = ovoid(s.neck_base, s.head_joint, X, 5.2, 5.2, 1.5, rings, segs);
    const double h = s.base[HEAD].y;
    m[HEAD] = ellipsoid(s.head_joint + Vec3d{0, 0.5 * h, 0.04 * h}, {0.39 * h, 0.5 * h, 0.5 * h}, rings + 4, segs + 4);
    m[LARM] = joined({sphere(s.shoulder, 5.3, rings, segs), ovoid(s.shoulder, s.elbow, X, 4.5, 4.5, 0, rings, segs)});
    m[LFARM] =
        joined({sphere(s.elbow, 4.2, rings, segs), ovoid(s.elbow, s.wrist, s.hand_across, 4.0, 3.6, 0, rings, segs)});
    const Vec3d knuckles = s.finger[2][0] + s.hand_down * 0.5;
    m[LPALM] =
        joined({sphere(s.wrist, 2.4, rings, segs), ovoid(s.wrist - s.hand_across * 0.8, knuckles - s.hand_across * 0.8,
                                                         s.hand_across, 3.7, 1.4, 0, rings, segs)});
    for (int f = 0; f < finger_count; ++f)
        for (int j = 0; j < 3; ++j) {
            const double rr = f == 0 && j == 0 ? 1.1 : 0.8;
            m[left_phalanx(f, j)] =
                ovoid(s.finger[f][j], finger_end(s, f, j), s.hand_across, rr, rr * 0.85, 0, small_rings, small_segs);
        }
    m[LLEG] = joined({sphere(s.hip, 7.5, rings, segs), ovoid(s.hip, s.knee, X, 8.8, 8.8, 0, rings, segs)});
    m[LLOWLEG] = joined({sphere(s.knee, 5.6, rings, segs), ovoid(s.knee, s.ankle, X, 5.2, 5.6, 0, rings, segs)});
    const double foot_len = s.toe.z - s.heel.z;
    m[LFOOT] = joined({sphere(s.ankle, 3.6, rings, segs),
                       ellipsoid({s.ankle.x, 3.4, (s.heel.z + s.toe.z) / 2}, {4.6, 3.4, foot_len / 2}, rings, segs)});
    meshes_fit_to_base(m, s);
    meshes_mirror_left_to_right(m);
    return m;
}

}  // namespace fg::datagen
