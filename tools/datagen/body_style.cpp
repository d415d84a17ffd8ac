#include "body_style.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "pieces.h"

namespace fg::datagen {

StyleMeshes style_meshes(const BodySkeleton& s, BodyStyle style, double detail) {
    switch (style) {
        case BodyStyle::Human: return human_meshes(s, detail);
        case BodyStyle::Robot: return robot_meshes(s);
        case BodyStyle::Stick: return stick_meshes(s);
        case BodyStyle::Skeleton: return skeleton_meshes(s, detail);
        case BodyStyle::Humanoid: return humanoid_meshes(s, detail);
    }
    throw std::runtime_error("unknown body style");
}

void meshes_mirror_left_to_right(StyleMeshes& m) {
    for (int p = 0; p < kPieceCount; ++p)
        if (piece_is_right(p)) m[p] = mesh_mirrored(m[piece_mirror(p)]);
}

std::array<double, 2> mesh_extent(const Mesh& m, Vec3d origin, Vec3d axis) {
    double lo = std::numeric_limits<double>::max();
    double hi = -lo;
    for (const Vec3d& p : m.points) {
        const double d = dot(p - origin, axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    return {lo, hi};
}

namespace {

void scale_across(Mesh& m, const PieceFrame& f, double kx, double kz) {
    mesh_transform(m, [&](Vec3d p) {
        const Vec3d d = p - f.origin;
        return p + f.x * (dot(d, f.x) * (kx - 1)) + f.z * (dot(d, f.z) * (kz - 1));
    });
}

double extent_ratio(const Mesh& m, Vec3d origin, Vec3d axis, double target) {
    const auto e = mesh_extent(m, origin, axis);
    if (e[1] - e[0] <= 0) throw std::runtime_error("a body piece has no extent to fit");
    return target / (e[1] - e[0]);
}

void fit_trunk(StyleMeshes& m, const BodySkeleton& s) {
    const PieceFrame f = piece_frame(s, CHEST);
    const double cx = extent_ratio(m[CHEST], f.origin, f.x, s.base[CHEST].x);
    const double cz = extent_ratio(m[CHEST], f.origin, f.z, s.base[CHEST].z);
    const double ax = extent_ratio(m[ABDOMEN], f.origin, f.x, s.base[ABDOMEN].x);
    const double az = extent_ratio(m[ABDOMEN], f.origin, f.z, s.base[ABDOMEN].z);
    // Both pieces take the same factor at the same height near the waist,
    // so the seam between them stays closed.
    const double blend = 6.0;
    for (int p : {CHEST, ABDOMEN})
        mesh_transform(m[p], [&](Vec3d q) {
            const double w = std::clamp((q.y - s.waist.y + blend) / (2 * blend), 0.0, 1.0);
            const double smooth = w * w * (3 - 2 * w);
            return Vec3d{q.x * (ax + (cx - ax) * smooth), q.y, q.z * (az + (cz - az) * smooth)};
        });
    for (int p : {CHEST, ABDOMEN}) mesh_fit_extent(m[p], f, s.base[p].x, s.base[p].z);
}

void fit_hand(StyleMeshes& m, const BodySkeleton& s) {
    const PieceFrame f = piece_frame(s, LPALM);
    const double kx = extent_ratio(m[LPALM], f.origin, f.x, s.base[LPALM].x);
    scale_across(m[LPALM], f, kx, 1);
    // The depth runs over the palm and the thumb: scale the palm's depth
    // until the two together have the base depth.
    Mesh thumb;
    for (int j = 0; j < 3; ++j) mesh_append(thumb, m[left_phalanx(0, j)]);
    const auto te = mesh_extent(thumb, f.origin, f.z);
    const auto pe = mesh_extent(m[LPALM], f.origin, f.z);
    auto depth = [&](double k) { return std::max(pe[1] * k, te[1]) - std::min(pe[0] * k, te[0]); };
    double lo = 0.05, hi = 20;
    if (depth(lo) > s.base[LPALM].z || depth(hi) < s.base[LPALM].z)
        throw std::runtime_error("the hand cannot be fitted to its base depth");
    for (int i = 0; i < 80; ++i) {
        const double mid = (lo + hi) / 2;
        (depth(mid) < s.base[LPALM].z ? lo : hi) = mid;
    }
    scale_across(m[LPALM], f, 1, (lo + hi) / 2);
}

}  // namespace

void mesh_fit_extent(Mesh& m, const PieceFrame& f, double target_x, double target_z) {
    scale_across(m, f, extent_ratio(m, f.origin, f.x, target_x), extent_ratio(m, f.origin, f.z, target_z));
}

void meshes_fit_to_base(StyleMeshes& m, const BodySkeleton& s) {
    fit_trunk(m, s);
    for (int p : {NECK, LARM, LLEG, LFARM, LLOWLEG, LFOOT, HEAD})
        mesh_fit_extent(m[p], piece_frame(s, p), s.base[p].x, s.base[p].z);
    fit_hand(m, s);
}

}  // namespace fg::datagen
