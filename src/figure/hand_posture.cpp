#include "figure/hand_posture.h"

#include <cmath>

#include "datafiles/body_mesh_data.h"
#include "datafiles/posture_data.h"
#include "drawing/object_box.h"
#include "figure/body_kind.h"
#include "figure/body_scaling.h"
#include "figure/joints.h"
#include "figure/pieces.h"

namespace fg {

int hand_palm(HandSide side) { return side == HandSide::Left ? kLeftPalm : kRightPalm; }
int hand_forearm(HandSide side) { return side == HandSide::Left ? kLeftForearm : kRightForearm; }

namespace {

// Entry 15 of a hand posture bends the palm at the wrist; 0-14 the phalanges.
constexpr std::size_t kPalmEntry = 15;

const char* hand_file_name(HandSide side) { return side == HandSide::Left ? "lhand.dat" : "rhand.dat"; }

// Everything the new hand is made from, read before anything changes.
struct HandInputs {
    HandPosture grip;
    BodyMeshes meshes;
    JointRooms rooms{};
};

bool hand_inputs_read(FigureContext& ctx, const FigurePayload& payload, int grip, HandSide side, HandInputs& in) {
    std::vector<HandPosture> grips;
    DataResult read = hand_postures_read(ctx.data_dir / hand_file_name(side), grips);
    if (read.ok && (grip < kHandGripFirst || std::size_t(grip) > grips.size()))
        read = {false, std::string("The hand posture file ") + hand_file_name(side) + " holds no posture " +
                           std::to_string(grip) + "."};
    if (!read.ok) {
        figure_report(ctx, read.message);
        return false;
    }
    in.grip = grips[std::size_t(grip - 1)];
    const auto mesh_path = body_mesh_file_name(ctx.data_dir, payload.body_kind);
    if (!mesh_path) {
        figure_report(ctx, kMsgNoHumanData);
        return false;
    }
    read = body_meshes_read(*mesh_path, in.meshes);
    if (!read.ok) {
        figure_report(ctx, std::string(kMsgNoHumanData) + "\n" + read.message);
        return false;
    }
    if (!read_joint_limits(ctx.data_dir, in.rooms)) {
        figure_report(ctx, "Cannot read the joint limit file limit.dat.");
        return false;
    }
    return true;
}

void transform_segment(ObjectRecord& seg, const Matrix4& W) {
    for (Vec3& p : segment_mesh(seg).vertices) point_transform(p, W);
}

bool is_one(const Vec3& f) { return f.x == 1 && f.y == 1 && f.z == 1; }

}  // namespace

bool figure_apply_hand_posture(FigureContext& ctx, ObjectRecord& figure, int grip, HandSide side) {
    if (grip == kHandGripKeep) return true;
    FigureSegments s{};
    if (!figure_segments(figure, s)) return false;
    FigurePayload& payload = figure_payload(figure);
    HandInputs in;
    if (!hand_inputs_read(ctx, payload, grip, side, in)) return false;

    const int palm = hand_palm(side);
    const int first = palm_first_phalanx(palm);
    int hand[1 + kPhalangesPerHand];
    hand[0] = palm;
    for (int k = 0; k < kPhalangesPerHand; ++k) hand[1 + k] = first + k;

    // Back to the reference shape with the limit file's room.
    for (int piece : hand) {
        ObjectRecord& seg = *s[std::size_t(piece)];
        MeshPayload& mesh = segment_mesh(seg);
        mesh.vertices = in.meshes.pieces[std::size_t(piece)].vertices;
        mesh.faces = in.meshes.pieces[std::size_t(piece)].faces;
        matrix_identity(seg.matrix);
        seg.ref_point = mesh.vertices.front();
        payload.joint_room[std::size_t(piece)] = in.rooms[std::size_t(piece)];
    }
    // Sized as the figure's hand was built.
    figure_scale_piece(figure, palm, payload.population_scale[std::size_t(palm)], ScaleMode::Build);

    // Hung on the wrist, in reference coordinates.
    ObjectRecord& forearm = *s[std::size_t(hand_forearm(side))];
    Vec3 wrist = segment_mesh(forearm).vertices[1];
    Matrix4 back = forearm.matrix;
    matrix_invert(back);
    point_transform(wrist, back);
    ObjectRecord& palm_seg = *s[std::size_t(palm)];
    Vec3 shift;
    vec3_sub(wrist, segment_mesh(palm_seg).vertices.front(), shift);
    Matrix4 T;
    matrix_translation(shift, T);
    for (int piece : hand) transform_segment(*s[std::size_t(piece)], T);
    palm_seg.ref_point = wrist;
    for (int k = 0; k < kPhalangesPerHand; ++k) {
        ObjectRecord& ph = *s[std::size_t(first + k)];
        ph.ref_point = segment_mesh(ph).vertices.front();
    }
    // The user's own scaling of the hand, about the wrist.
    const Vec3 custom = payload.custom_scale[std::size_t(palm)];
    if (!is_one(custom)) {
        Matrix4 W, S;
        matrix_translation(Vec3{-wrist.x, -wrist.y, -wrist.z}, W);
        matrix_scaling(custom, S);
        matrix_multiply(W, S, W);
        matrix_translation(wrist, T);
        matrix_multiply(W, T, W);
        for (int piece : hand) transform_segment(*s[std::size_t(piece)], W);
        for (int k = 0; k < kPhalangesPerHand; ++k) {
            ObjectRecord& ph = *s[std::size_t(first + k)];
            ph.ref_point = segment_mesh(ph).vertices.front();
        }
    }
    // Carried with the forearm to where it is now.
    for (int piece : hand) {
        ObjectRecord& seg = *s[std::size_t(piece)];
        transform_segment(seg, forearm.matrix);
        seg.matrix = forearm.matrix;
        object_compute_box(seg);
    }

    // Bent: the palm at the wrist, then each phalanx in order, within the limits.
    RotateJointOptions quiet;
    quiet.quiet = true;
    const Vec3 w = in.grip.angles[kPalmEntry];
    figure_rotate_joint(figure, palm, {w.x, 0, 0}, quiet);
    figure_rotate_joint(figure, palm, {0, w.y, 0}, quiet);
    figure_rotate_joint(figure, palm, {0, 0, w.z}, quiet);
    for (int k = 0; k < kPhalangesPerHand; ++k) {
        const Vec3 e = in.grip.angles[std::size_t(k)];
        figure_rotate_joint(figure, first + k, {0, 0, e.z}, quiet);
        figure_rotate_joint(figure, first + k, {e.x, 0, 0}, quiet);
        figure_rotate_joint(figure, first + k, {0, e.y, 0}, quiet);
    }
    figure_update_box(figure);
    ctx.drawing.modified = true;
    return true;
}

}  // namespace fg
