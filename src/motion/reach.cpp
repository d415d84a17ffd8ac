/*
 * Poses one arm, and the chest if needed, so that a hand lands on a world point. figure_reach
 * first lets reach_solve try chest bends on paper, then rebuilds the arm straight, applies the
 * angles, and corrects the aim by the measured miss until the hand is close or stops getting
 * closer. The turns are relative, so reach_rebuild_arm has to come before every application of arm
 * angles. Lengths and points are read from the segment meshes in world coordinates.
 */
#include "motion/reach.h"

#include <algorithm>
#include <cmath>

#include "figure/figure.h"
#include "figure/joints.h"
#include "figure/pieces.h"
#include "geometry/matrix4.h"

namespace fg {

namespace {

// The piece numbers of one arm, used as indices into FigureSegments.
struct ArmChain {
    int upper, fore, palm, first_phalanx;
    std::size_t shoulder_vertex;  // of the chest
};

ArmChain arm_chain(ReachSide side) {
    return side == ReachSide::Left ? ArmChain{kLeftArm, kLeftForearm, kLeftPalm, kFirstLeftPhalanx, 1}
                                   : ArmChain{kRightArm, kRightForearm, kRightPalm, kFirstRightPhalanx, 2};
}

// The clamp absorbs rounding, and also triangles that cannot close because the target is nearer
// than the difference of the two links; those get 0 or 180 degrees instead of NaN.
double degrees_acos(double x) { return std::acos(std::clamp(x, -1.0, 1.0)) * kRadToDeg; }

constexpr double kMinLength = 1e-6;

// No bounds check here: callers test the mesh with has_vertices first.
const Vec3& vertex(ObjectRecord& segment, std::size_t i) { return segment_mesh(segment).vertices[i]; }

bool has_vertices(ObjectRecord& segment, std::size_t count) { return segment_mesh(segment).vertices.size() >= count; }

double length01(ObjectRecord& segment) { return vec3_distance(vertex(segment, 0), vertex(segment, 1)); }

Vec3 transformed(Vec3 p, const Matrix4& M) {
    point_transform(p, M);
    return p;
}

// How far the hand's reach point is from the shoulder with the arm hanging
// straight: a little less than the links' lengths added up, as the forearm
// and palm carry outward from the elbow.
double straight_reach(const FigureSegments& s, const ArmChain& arm) {
    // A segment's matrix carries its reference pose to the present one, so its inverse takes a
    // vertex back. The result therefore does not depend on how the arm is posed now.
    auto reference = [](ObjectRecord& seg, std::size_t i) {
        Matrix4 inverse = seg.matrix;
        matrix_invert(inverse);
        return transformed(vertex(seg, i), inverse);
    };
    return vec3_distance(reference(*s[std::size_t(arm.upper)], 0), reference(*s[std::size_t(arm.palm)], 1));
}

}  // namespace

// Law of cosines on the triangle of upper arm, lower arm and line to the target. With upper 3,
// lower 4, d 5 and w = (0,0,5), swing is 0, lift is acos(0.6) = 53.13 and elbow is -(180 - 90) =
// -90. `r` is written only once all checks have passed, and its bends are left alone.
bool reach_arm_angles(ReachSide side, double upper, double lower, double d, const Vec3& w, ReachAngles& r) {
    if (upper + lower < d || upper < kMinLength || lower < kMinLength || d < kMinLength) return false;
    const double l = std::hypot(double(w.x), double(w.z));
    // Zero is straight ahead and 90 fully sideways; the sign then tells left (+X) from right.
    double swing = degrees_acos(std::fabs(double(w.z)) / std::max(l, kMinLength));
    if (w.x < 0) swing = -swing;
    // Each arm is limited only towards the opposite side of the body; outward swing is left to the
    // joint limits.
    if (side == ReachSide::Right && swing > kReachMaxSwing) return false;
    if (side == ReachSide::Left && swing < -kReachMaxSwing) return false;
    // The target's angle from the horizontal, positive below the shoulder and negative above it.
    // Adding the triangle's angle at the shoulder puts the elbow below the line to the target.
    double e = degrees_acos(l / d);
    if (w.y > 0) e = -e;
    r.swing = swing;
    r.lift = e + degrees_acos((d * d + upper * upper - lower * lower) * 0.5 / upper / d);
    r.elbow = -(180 - degrees_acos((upper * upper + lower * lower - d * d) * 0.5 / upper / lower));
    return true;
}

// Picks the first chest bend that works, trying upright, then forward, then backward, so the
// smallest forward bend wins. The figure is not touched, and `out` is set only on success.
bool reach_solve(ObjectRecord& figure, ReachSide side, const Vec3& target, ReachAngles& out) {
    FigureSegments s;
    if (!figure_segments(figure, s)) return false;
    const ArmChain arm = arm_chain(side);
    ObjectRecord& chest = *s[kChest];
    ObjectRecord& abdomen = *s[kAbdomen];
    for (ObjectRecord* seg : {s[std::size_t(arm.upper)], s[std::size_t(arm.fore)], s[std::size_t(arm.palm)]})
        if (!has_vertices(*seg, 2)) return false;
    if (!has_vertices(chest, 4) || !has_vertices(abdomen, 3)) return false;

    const double upper = length01(*s[std::size_t(arm.upper)]);
    const double lower = length01(*s[std::size_t(arm.fore)]) + length01(*s[std::size_t(arm.palm)]);
    const double arm_length = upper + lower;
    // The shorter of the two measures counts, less the margin. With links adding up to 25 and a
    // straight reach of 24, the target must lie within 23.75 inches of the shoulder.
    const double reach_length = std::min(arm_length, straight_reach(s, arm)) - kReachMargin;
    const Vec3 shoulder = vertex(*s[std::size_t(arm.upper)], 0);
    const double chest_length = vec3_distance(vertex(chest, 0), shoulder);
    Vec3 hips;
    vec3_midpoint(vertex(abdomen, 1), vertex(abdomen, 2), hips);
    const double abdomen_length = vec3_distance(vertex(abdomen, 0), hips);
    // A quick refusal before the search: hips to shoulder to hand can span no more than these
    // three lengths end to end.
    if (vec3_distance(target, hips) > abdomen_length + arm_length + chest_length) return false;

    const FigurePayload& payload = figure_payload(figure);
    const double forward_room = payload.joint_room[kChest][0];
    // The backward room is stored as a negative number, so it is negated into an amount.
    const double backward_room = -payload.joint_room[kChest][3];

    // The target seen from the shoulder with the chest bent by `bend`,
    // in the chest's reference frame; the bend is simulated, not applied.
    auto test = [&](double bend) {
        // W turns about the chest's joint in world space. Multiplying it after the chest's matrix
        // gives M, the chest as it would stand once bent; the shoulder moves with W while the
        // target stays put.
        const Matrix4 W = joint_rotation_matrix(chest.ref_point, {bend, 0, 0}, chest.matrix);
        Matrix4 M;
        matrix_multiply(chest.matrix, W, M);
        const Vec3 S = transformed(shoulder, W);
        Matrix4 inverse = M;
        matrix_invert(inverse);
        Vec3 w;
        vec3_sub(transformed(target, inverse), transformed(S, inverse), w);
        const double d = vec3_length(w);
        ReachAngles r;
        if (d > reach_length || w.z < -kReachBehindTolerance || !reach_arm_angles(side, upper, lower, d, w, r))
            return false;
        r.chest_bend = bend;
        out = r;
        return true;
    };
    // Forward first, one degree past the room; then backward.
    for (int bend = 0; bend <= int(std::floor(forward_room)) + 1; ++bend)
        if (test(bend)) return true;
    // Ten degrees of backward room tries -1 down to -9.
    for (int bend = -1; bend >= -(int(std::floor(backward_room)) - 1); --bend)
        if (test(bend)) return true;
    return false;
}

// Works from whatever pose the arm is in, fingers included, since each piece is first taken back
// through its own matrix.
void reach_rebuild_arm(ObjectRecord& figure, ReachSide side, const std::filesystem::path& data_dir) {
    FigureSegments s;
    if (!figure_segments(figure, s)) return;
    const ArmChain arm = arm_chain(side);
    std::vector<int> pieces = {arm.upper, arm.fore, arm.palm};
    for (int k = 0; k < kPhalangesPerHand; ++k) pieces.push_back(arm.first_phalanx + k);

    const Matrix4 chest_matrix = s[kChest]->matrix;
    for (int piece : pieces) {
        ObjectRecord& seg = *s[std::size_t(piece)];
        // Undo the piece's own turns: back to its reference pose, then
        // carried along with the chest as an unposed arm hangs.
        Matrix4 W = seg.matrix;
        matrix_invert(W);
        matrix_multiply(W, chest_matrix, W);
        for (Vec3& p : object_points(seg)) point_transform(p, W);
        // The box's points travel with the mesh, otherwise the box would stay where the old pose
        // was.
        for (Vec3* p : {&seg.box_origin, &seg.box_x, &seg.box_y, &seg.box_z}) point_transform(*p, W);
        // The matrix has to match the moved points, because the next rebuild inverts it to find
        // the reference pose again.
        seg.matrix = chest_matrix;
    }
    JointRooms limits;
    // An unreadable limit file leaves the joint rooms as they were; the arm is still rebuilt.
    if (read_joint_limits(data_dir, limits)) {
        FigurePayload& payload = figure_payload(figure);
        for (int piece : pieces) payload.joint_room[std::size_t(piece)] = limits[std::size_t(piece)];
    }
    figure_update_box(figure);
}

// Expects an arm fresh from reach_rebuild_arm. The trunk is turned before the arm.
void reach_apply_angles(ObjectRecord& figure, ReachSide side, const ReachAngles& r) {
    const ArmChain arm = arm_chain(side);
    RotateJointOptions quiet;
    quiet.quiet = true;
    figure_rotate_joint(figure, kAbdomen, {r.abdomen_bend, 0, 0}, quiet);
    figure_rotate_joint(figure, kChest, {r.chest_bend, 0, 0}, quiet);
    // The solver measures from an arm held level and forward, while the rebuilt arm hangs down;
    // this quarter turn bridges the two. It also stands the arm's own Z axis upright, so the swing
    // that follows moves the arm sideways.
    figure_rotate_joint(figure, arm.upper, {-90, 0, 0}, quiet);
    figure_rotate_joint(figure, arm.upper, {0, 0, r.swing}, quiet);
    figure_rotate_joint(figure, arm.upper, {r.lift, 0, 0}, quiet);
    figure_rotate_joint(figure, arm.fore, {r.elbow, 0, 0}, quiet);
    figure_update_box(figure);
}

namespace {

// The target seen from the shoulder in the chest's reference frame, the
// chest as it now stands.
Vec3 target_from_shoulder(ObjectRecord& figure, ReachSide side, const Vec3& target) {
    FigureSegments s;
    // The zero vector has no length, so reach_arm_angles refuses it and the correction loop ends.
    if (!figure_segments(figure, s)) return {};
    Matrix4 inverse = s[kChest]->matrix;
    matrix_invert(inverse);
    Vec3 w;
    vec3_sub(transformed(target, inverse), transformed(vertex(*s[std::size_t(arm_chain(side).upper)], 0), inverse),
             w);
    return w;
}

void apply_arm_angles(ObjectRecord& figure, ReachSide side, const ReachAngles& r) {
    // The chest already carries its bend from the first application; turning it again would add to
    // it.
    ReachAngles arm_only = r;
    arm_only.chest_bend = 0;
    arm_only.abdomen_bend = 0;
    reach_apply_angles(figure, side, arm_only);
}

double hand_error(ObjectRecord& figure, ReachSide side, const Vec3& target, Vec3& error) {
    Vec3 hand;
    // Zero reads as no miss, so a hand that cannot be measured is not corrected.
    if (!reach_hand_point(figure, side, hand)) return 0;
    vec3_sub(target, hand, error);
    return vec3_length(error);
}

constexpr int kAimCorrections = 12;
constexpr double kAimTolerance = 0.02;  // inches

}  // namespace

bool figure_reach(ObjectRecord& figure, ReachSide side, const Vec3& target, const std::filesystem::path& data_dir,
                  ReachAngles* solved) {
    ReachAngles r;
    // Nothing has been changed yet, so a refusal leaves the figure as it was.
    if (!reach_solve(figure, side, target, r)) return false;
    reach_rebuild_arm(figure, side, data_dir);
    reach_apply_angles(figure, side, r);

    // The two-link arm takes the forearm and hand as one straight link, but
    // the meshes' forearm and palm carry outward from the elbow: the hand
    // lands a few inches beside the target. Aiming the same closed form at
    // a point moved by the miss converges on the target in a few rounds.
    FigureSegments s;
    if (!figure_segments(figure, s)) return false;
    const ArmChain arm = arm_chain(side);
    const double upper = length01(*s[std::size_t(arm.upper)]);
    const double lower = length01(*s[std::size_t(arm.fore)]) + length01(*s[std::size_t(arm.palm)]);
    Vec3 miss;
    double best = hand_error(figure, side, target, miss);
    Vec3 aim = target;
    for (int round = 0; round < kAimCorrections && best > kAimTolerance; ++round) {
        // The miss runs from hand to target. If the target is at Z 20 and the hand at 18.5, the
        // aim moves to 21.5; later misses add to that aim, not to the target.
        vec3_add(aim, miss, aim);
        const Vec3 w = target_from_shoulder(figure, side, aim);
        ReachAngles next = r;
        // The arm still stands at the angles in `r`, so stopping here needs no repair.
        if (!reach_arm_angles(side, upper, lower, vec3_length(w), w, next)) break;
        reach_rebuild_arm(figure, side, data_dir);
        apply_arm_angles(figure, side, next);
        Vec3 next_miss;
        const double error = hand_error(figure, side, target, next_miss);
        // A round that does not improve is undone by rebuilding with the last good angles, so the
        // hand does not end up farther off than before it.
        if (error >= best) {
            reach_rebuild_arm(figure, side, data_dir);
            apply_arm_angles(figure, side, r);
            break;
        }
        best = error;
        miss = next_miss;
        r.swing = next.swing;
        r.lift = next.lift;
        r.elbow = next.elbow;
    }
    // These are the angles asked for; joint limits may have allowed less. True likewise means the
    // point was solvable, not that the hand is exactly on it.
    if (solved) *solved = r;
    return true;
}

bool reach_hand_point(ObjectRecord& figure, ReachSide side, Vec3& out) {
    FigureSegments s;
    if (!figure_segments(figure, s)) return false;
    ObjectRecord& palm = *s[std::size_t(arm_chain(side).palm)];
    if (!has_vertices(palm, 2)) return false;
    out = vertex(palm, 1);
    return true;
}

}  // namespace fg
