#include "mesh_pose.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fg::preview {

namespace {

// Parent of each piece (46: none): the figure's skeleton.
int parent_of(int p) {
    constexpr int major[16] = {4, 0, 0, 0, 46, 46, 46, 2, 3, 5, 6, 9, 8, 7, 10, 1};
    if (p < 16) return major[p];
    const int hand_first = p < 31 ? 16 : 31;
    const int palm = p < 31 ? 13 : 12;
    return (p - hand_first) % 3 == 0 ? palm : p - 1;
}

struct Affine {
    std::array<std::array<double, 3>, 3> m{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    std::array<double, 3> t{0, 0, 0};
    std::array<double, 3> apply(const std::array<double, 3>& p) const {
        std::array<double, 3> r{};
        for (int i = 0; i < 3; ++i) r[i] = m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + t[i];
        return r;
    }
};

Affine compose(const Affine& outer, const Affine& inner) {
    Affine r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = outer.m[i][0] * inner.m[0][j] + outer.m[i][1] * inner.m[1][j] + outer.m[i][2] * inner.m[2][j];
    r.t = outer.apply(inner.t);
    return r;
}

// Rotation about the X axis through point c, by degrees (right-handed).
Affine turn_x(std::array<double, 3> c, double degrees) {
    const double a = degrees * 3.14159265358979323846 / 180;
    Affine r;
    r.m = {{{1, 0, 0}, {0, std::cos(a), -std::sin(a)}, {0, std::sin(a), std::cos(a)}}};
    const auto rc = r.apply(c);
    r.t = {c[0] - rc[0], c[1] - rc[1], c[2] - rc[2]};
    return r;
}

double sitting_angle(int p) {
    switch (p) {
        case 0: return 10;  // chest forward
        case 1: return 10;  // neck
        case 4: return 12;  // abdomen forward over the hips
        case 2:
        case 3: return -35;  // shoulders forward
        case 7:
        case 8: return -75;  // elbows bent
        case 5:
        case 6: return -85;  // hips flexed
        case 9:
        case 10: return 85;                 // knees flexed
        default: return p >= 16 ? -25 : 0;  // fingers curled toward the palm
    }
}

}  // namespace

void pose_sitting(BodyMeshes& body) {
    std::array<Affine, kPieceCount> world;
    auto joint = [&](int p) {
        const auto& v = body.pieces[static_cast<std::size_t>(p)].vertices;
        if (p == 4) {  // the abdomen turns about the middle of the hips
            return std::array<double, 3>{(v[1].x + v[2].x) / 2.0, (v[1].y + v[2].y) / 2.0, (v[1].z + v[2].z) / 2.0};
        }
        return std::array<double, 3>{v[0].x, v[0].y, v[0].z};
    };
    // Parents come before their children in this order.
    constexpr int order[16] = {4, 5, 6, 0, 9, 10, 1, 2, 3, 11, 14, 15, 7, 8, 12, 13};
    auto place = [&](int p) {
        const int parent = parent_of(p);
        const Affine local = turn_x(joint(p), sitting_angle(p));
        world[static_cast<std::size_t>(p)] =
            parent == 46 ? local : compose(world[static_cast<std::size_t>(parent)], local);
    };
    for (int p : order) place(p);
    for (int p = 16; p < 46; ++p) place(p);
    double low = 1e9, back = 1e9, front = -1e9;
    for (std::size_t p = 0; p < std::size_t(kPieceCount); ++p)
        for (Vec3& v : body.pieces[p].vertices) {
            const auto r = world[p].apply({v.x, v.y, v.z});
            v = {static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2])};
            low = std::min(low, r[1]);
            back = std::min(back, r[2]);
            front = std::max(front, r[2]);
        }
    // Down onto the floor and centred front to back, as a seated figure is
    // placed in a picture.
    const double middle = (back + front) / 2;
    for (BodyMeshPiece& piece : body.pieces)
        for (Vec3& v : piece.vertices) v = {v.x, static_cast<float>(v.y - low), static_cast<float>(v.z - middle)};
}

}  // namespace fg::preview
