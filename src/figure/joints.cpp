#include "figure/joints.h"

#include <algorithm>
#include <cmath>

#include "figure/figure.h"
#include "figure/pieces.h"

namespace fg {

namespace {

constexpr double kZeroAngle = 1e-6;

// Books one axis: positive room pos, negative room neg.
void book(float& pos, float& neg, double& a) {
    if (a > 0) {
        if (a > pos) {
            a = pos;
            neg = neg - pos;
            pos = 0;
        } else {
            pos = static_cast<float>(pos - a);
            neg = static_cast<float>(neg - a);
        }
    } else if (a < 0) {
        if (a < neg) {
            a = neg;
            pos = pos - neg;
            neg = 0;
        } else {
            neg = static_cast<float>(neg - a);
            pos = static_cast<float>(pos - a);
        }
    }
}

void hip_couples_trunk(std::array<JointRoomDegrees, kPieceCount>& L, float hip_offset) {
    const float m = std::max(L[kLeftLeg][0], L[kRightLeg][0]);
    float e = kTrunkExtensionMax;
    if (m - kHipExtension > 0) {
        const float f = m - kHipExtension + hip_offset;
        if (f >= kHipFlexionRange) e = 180.0f - f;
    }
    L[kAbdomen][0] = e - (-L[kAbdomen][3] - kTrunkFlexionFree);
}

}  // namespace

void apply_joint_limits(FigurePayload& figure, int piece, JointAngles& angles) {
    if (figure_range_mode(figure) == RangeMode::Free || piece < 0 || piece >= kPieceCount) return;
    auto& L = figure.joint_room;
    for (int axis = 0; axis < 3; ++axis) {
        double& a = angles[std::size_t(axis)];
        if (a == 0) continue;
        book(L[std::size_t(piece)][std::size_t(axis)], L[std::size_t(piece)][std::size_t(axis + 3)], a);
        if (axis != 0 || a == 0) continue;
        // Bending the trunk takes room from hip flexion, and the other way round.
        if (piece == kAbdomen) {
            const float t = -L[kAbdomen][3] - kTrunkFlexionFree;
            const float d = t > 0 ? kHipFlexionRange - t : kHipFlexionRange;
            L[kLeftLeg][3] = L[kLeftLeg][0] - kHipExtension - d;
            L[kRightLeg][3] = L[kRightLeg][0] - kHipExtension - d;
        } else if (piece == kLeftLeg) {
            hip_couples_trunk(L, 58.0f);
        } else if (piece == kRightLeg) {
            hip_couples_trunk(L, 68.0f);
        }
    }
}

Matrix4 joint_rotation_matrix(const Vec3& j, const JointAngles& angles, const Matrix4& M) {
    Matrix4 R;
    if (std::fabs(angles[2]) > kZeroAngle)
        matrix_rotation_z(angles[2], R);
    else if (std::fabs(angles[1]) > kZeroAngle)
        matrix_rotation_y(angles[1], R);
    else if (std::fabs(angles[0]) > kZeroAngle)
        matrix_rotation_x(angles[0], R);
    Matrix4 inverse = M;
    matrix_invert(inverse);
    Matrix4 to_joint, from_joint;
    matrix_translation(Vec3{-j.x, -j.y, -j.z}, to_joint);
    matrix_translation(j, from_joint);
    Matrix4 W;
    matrix_multiply(inverse, to_joint, W);
    matrix_multiply(W, R, W);
    matrix_multiply(W, from_joint, W);
    matrix_multiply(W, M, W);
    return W;
}

JointAngles figure_rotate_joint(ObjectRecord& figure, int piece, JointAngles angles,
                                const RotateJointOptions& options) {
    const JointAngles none{0, 0, 0};
    if (std::all_of(angles.begin(), angles.end(), [](double a) { return std::fabs(a) <= kZeroAngle; })) return none;
    if (piece == kWholeFigure) {
        figure_rotate_whole(figure, angles[0], angles[1], angles[2]);
        return angles;
    }
    FigureSegments segs{};
    if (piece < 0 || piece >= kPieceCount || !figure_segments(figure, segs)) return none;
    FigurePayload& payload = figure_payload(figure);
    apply_joint_limits(payload, piece, angles);
    if (angles[0] == 0 && angles[1] == 0 && angles[2] == 0) return none;

    ObjectRecord& frame = *segs[std::size_t(piece)];
    const Matrix4 W = joint_rotation_matrix(frame.ref_point, angles, frame.matrix);

    auto move = [&](ObjectRecord& seg) {
        if (options.erase_first && !options.quiet && options.invalidate) options.invalidate(seg);
        matrix_multiply(seg.matrix, W, seg.matrix);
        for (Vec3& p : object_points(seg)) point_transform(p, W);
        point_transform(seg.box_origin, W);
        point_transform(seg.box_x, W);
        point_transform(seg.box_y, W);
        point_transform(seg.box_z, W);
        if (!options.quiet && options.invalidate) options.invalidate(seg);
    };
    for (int p : piece_moving_set(piece)) {
        move(*segs[std::size_t(p)]);
        if (p == kLeftPalm || p == kRightPalm)
            for (int k = 0; k < kPhalangesPerHand; ++k) move(*segs[std::size_t(palm_first_phalanx(p) + k)]);
        if (p == kHead) matrix_multiply(payload.head_matrix, W, payload.head_matrix);
    }
    return angles;
}

}  // namespace fg
