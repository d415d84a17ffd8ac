#include "figure/body_scaling.h"

#include <cmath>
#include <span>

#include "figure/figure.h"
#include "figure/pieces.h"

namespace fg {

namespace {

struct Reattach {
    int child;
    int parent;
    int parent_vertex;
};

constexpr Reattach kChestMoves[] = {
    {kLeftArm, kChest, 1},         {kLeftForearm, kLeftArm, 1},    {kLeftPalm, kLeftForearm, 1}, {kRightArm, kChest, 2},
    {kRightForearm, kRightArm, 1}, {kRightPalm, kRightForearm, 1}, {kNeck, kChest, 3},           {kHead, kNeck, 1},
};
constexpr Reattach kAbdomenMoves[] = {
    {kLeftLeg, kAbdomen, 2},
    {kLeftLowerLeg, kLeftLeg, 1},
    {kLeftFoot, kLeftLowerLeg, 1},
    {kRightLeg, kAbdomen, 1},
    {kRightLowerLeg, kRightLeg, 1},
    {kRightFoot, kRightLowerLeg, 1},
    {kChest, kAbdomen, 0},
    {kLeftArm, kChest, 1},
    {kLeftForearm, kLeftArm, 1},
    {kLeftPalm, kLeftForearm, 1},
    {kRightArm, kChest, 2},
    {kRightForearm, kRightArm, 1},
    {kRightPalm, kRightForearm, 1},
    {kNeck, kChest, 3},
    {kHead, kNeck, 1},
};
constexpr Reattach kNeckMoves[] = {{kHead, kNeck, 1}};
constexpr Reattach kLeftArmMoves[] = {{kLeftForearm, kLeftArm, 1}, {kLeftPalm, kLeftForearm, 1}};
constexpr Reattach kRightArmMoves[] = {{kRightForearm, kRightArm, 1}, {kRightPalm, kRightForearm, 1}};
constexpr Reattach kLeftLegMoves[] = {{kLeftLowerLeg, kLeftLeg, 1}, {kLeftFoot, kLeftLowerLeg, 1}};
constexpr Reattach kRightLegMoves[] = {{kRightLowerLeg, kRightLeg, 1}, {kRightFoot, kRightLowerLeg, 1}};
constexpr Reattach kLeftForearmMoves[] = {{kLeftPalm, kLeftForearm, 1}};
constexpr Reattach kRightForearmMoves[] = {{kRightPalm, kRightForearm, 1}};
constexpr Reattach kLeftLowerLegMoves[] = {{kLeftFoot, kLeftLowerLeg, 1}};
constexpr Reattach kRightLowerLegMoves[] = {{kRightFoot, kRightLowerLeg, 1}};

struct PieceRule {
    int pivot_piece;  // the build-time pivot is this piece's vertex
    int pivot_vertex;
    std::span<const Reattach> moves;
};

PieceRule piece_rule(int piece) {
    switch (piece) {
        case kChest: return {kAbdomen, 0, kChestMoves};
        case kNeck: return {kChest, 3, kNeckMoves};
        case kLeftArm: return {kLeftArm, 0, kLeftArmMoves};
        case kRightArm: return {kRightArm, 0, kRightArmMoves};
        case kAbdomen: return {kAbdomen, 0, kAbdomenMoves};
        case kLeftLeg: return {kAbdomen, 2, kLeftLegMoves};
        case kRightLeg: return {kAbdomen, 1, kRightLegMoves};
        case kLeftForearm: return {kLeftArm, 1, kLeftForearmMoves};
        case kRightForearm: return {kRightArm, 1, kRightForearmMoves};
        case kLeftLowerLeg: return {kLeftLeg, 1, kLeftLowerLegMoves};
        case kRightLowerLeg: return {kRightLeg, 1, kRightLowerLegMoves};
        default: return {piece, 0, {}};  // the feet and the head: about their own joint, nothing hangs on them
    }
}

bool near_one(const Vec3& f) {
    return std::fabs(f.x - 1.0) <= 1e-6 && std::fabs(f.y - 1.0) <= 1e-6 && std::fabs(f.z - 1.0) <= 1e-6;
}

void transform_points(ObjectRecord& seg, const Matrix4& W) {
    for (Vec3& p : segment_mesh(seg).vertices) point_transform(p, W);
    point_transform(seg.box_origin, W);
    point_transform(seg.box_y, W);
    point_transform(seg.box_x, W);
    point_transform(seg.box_z, W);
}

// T(-p)·S·T(p): scaling about the point p.
Matrix4 scaling_about(const Vec3& p, const Vec3& f) {
    Matrix4 W, S, T;
    matrix_translation(Vec3{-p.x, -p.y, -p.z}, W);
    matrix_scaling(f, S);
    matrix_multiply(W, S, W);
    matrix_translation(p, T);
    matrix_multiply(W, T, W);
    return W;
}

// M⁻¹·T(-j)·S·T(j)·M: scaling along the piece's own axes about its own joint.
Matrix4 scaling_in_piece(const ObjectRecord& seg, const Vec3& f) {
    Matrix4 W = seg.matrix;
    matrix_invert(W);
    const Matrix4 about_joint = scaling_about(seg.ref_point, f);
    matrix_multiply(W, about_joint, W);
    matrix_multiply(W, seg.matrix, W);
    return W;
}

// Moves a child (and a palm's fingers) by a translation.
void move_piece(const FigureSegments& s, FigurePayload& payload, int child, const Vec3& d, ScaleMode mode) {
    Matrix4 T;
    matrix_translation(d, T);
    auto move_one = [&](int piece) {
        ObjectRecord& seg = *s[std::size_t(piece)];
        transform_points(seg, T);
        if (mode == ScaleMode::Build) {
            point_transform(seg.ref_point, T);
        } else {
            matrix_multiply(seg.matrix, T, seg.matrix);
            if (piece == kHead) matrix_multiply(payload.head_matrix, T, payload.head_matrix);
        }
    };
    move_one(child);
    if (child == kLeftPalm || child == kRightPalm)
        for (int k = 0; k < kPhalangesPerHand; ++k) move_one(palm_first_phalanx(child) + k);
}

void reattach(const FigureSegments& s, FigurePayload& payload, std::span<const Reattach> moves, ScaleMode mode) {
    for (const Reattach& m : moves) {
        const Vec3 target = segment_mesh(*s[std::size_t(m.parent)]).vertices[std::size_t(m.parent_vertex)];
        const Vec3 at = segment_mesh(*s[std::size_t(m.child)]).vertices.front();
        Vec3 d;
        vec3_sub(target, at, d);
        move_piece(s, payload, m.child, d, mode);
    }
}

void scale_hand(const FigureSegments& s, FigurePayload& payload, int palm, const Vec3& f, ScaleMode mode) {
    ObjectRecord& palm_seg = *s[std::size_t(palm)];
    const Matrix4 W = mode == ScaleMode::Build ? scaling_about(segment_mesh(palm_seg).vertices.front(), f)
                                               : scaling_in_piece(palm_seg, f);
    transform_points(palm_seg, W);
    for (int k = 0; k < kPhalangesPerHand; ++k) {
        ObjectRecord& ph = *s[std::size_t(palm_first_phalanx(palm) + k)];
        transform_points(ph, W);
        ph.ref_point = segment_mesh(ph).vertices.front();
        if (mode == ScaleMode::User) {
            Matrix4 back = ph.matrix;
            matrix_invert(back);
            point_transform(ph.ref_point, back);
        }
    }
    if (mode == ScaleMode::User)
        vec3_mul(payload.custom_scale[std::size_t(palm)], f, payload.custom_scale[std::size_t(palm)]);
}

}  // namespace

bool figure_scale_piece(ObjectRecord& figure, int piece, const Vec3& f, ScaleMode mode) {
    if (near_one(f) || piece < 0 || piece >= kPieceCount) return false;
    FigureSegments s;
    if (!figure_segments(figure, s)) return false;
    FigurePayload& payload = figure_payload(figure);

    const int palm = piece_hand_palm(piece);
    if (palm >= 0) {
        scale_hand(s, payload, palm, f, mode);
        return true;
    }
    const PieceRule rule = piece_rule(piece);
    ObjectRecord& seg = *s[std::size_t(piece)];
    Matrix4 W;
    if (mode == ScaleMode::Build) {
        W = scaling_about(segment_mesh(*s[std::size_t(rule.pivot_piece)]).vertices[std::size_t(rule.pivot_vertex)], f);
    } else {
        W = scaling_in_piece(seg, f);
        vec3_mul(payload.custom_scale[std::size_t(piece)], f, payload.custom_scale[std::size_t(piece)]);
        if (piece == kHead) matrix_multiply(payload.head_matrix, W, payload.head_matrix);
    }
    transform_points(seg, W);
    reattach(s, payload, rule.moves, mode);
    return true;
}

void figure_scale_all_pieces(ObjectRecord& figure, const Vec3& factors) {
    for (int i = 0; i < kMajorPieceCount; ++i) figure_scale_piece(figure, i, factors, ScaleMode::User);
}

void figure_scale_by_population(ObjectRecord& figure) {
    FigureSegments s;
    if (!figure_segments(figure, s)) return;
    const FigurePayload& payload = figure_payload(figure);
    for (int i = 0; i < kMajorPieceCount; ++i) {
        figure_scale_piece(figure, i, payload.population_scale[std::size_t(i)], ScaleMode::Build);
        s[std::size_t(i)]->ref_point = segment_mesh(*s[std::size_t(i)]).vertices.front();
        if (i == kRightLeg) vec3_midpoint(s[kLeftLeg]->ref_point, s[kRightLeg]->ref_point, s[kAbdomen]->ref_point);
    }
}

}  // namespace fg
