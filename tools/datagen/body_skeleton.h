#pragma once
// The reference skeleton of the body meshes: every joint and landmark point
// of one sex in the reference pose (upright, Y up, facing +Z, +X the
// figure's left, arms hanging with the palms forward), in centimetres. All
// five body styles of a sex take their joint and landmark vertices and
// their centres of mass from this one record, so changing style never moves
// a joint.

#include <array>
#include <filesystem>
#include <vector>

#include "population.h"

namespace fg::datagen {

// Fingers in piece order: thumb, index, middle, ring, little.
inline constexpr int finger_count = 5;
// The phalanx piece of finger f (0-4), bone j (0 = A, 1 = B, 2 = C), left hand.
inline constexpr int left_phalanx(int finger, int bone) { return 16 + 3 * finger + bone; }

struct BodySkeleton {
    bool male = true;
    std::array<Vec3d, 16> base{};  // base piece dimensions (cm): width, length, depth

    Vec3d waist, neck_base, head_joint, head_top, eye;  // eye: the left one
    // Left side; the right side is the mirror image in x = 0.
    Vec3d shoulder, elbow, wrist, fingertip;
    Vec3d hip, knee, ankle, floor_point, toe, heel;
    // The hand continues the forearm: `hand_down` runs from the wrist to the
    // fingertip, `hand_across` across the palm toward the thumb.
    Vec3d hand_down, hand_across;
    // Joints of each finger of the left hand: [finger][0] the proximal joint
    // of phalanx A, [1] of B, [2] of C, [3] the tip.
    std::array<std::array<Vec3d, 4>, finger_count> finger{};
    std::array<Vec3d, 16> centre_of_mass{};
};

BodySkeleton body_skeleton_build(const Anthropometry& a, const std::filesystem::path& data_dir, bool male);

// The joint and landmark vertices that open piece `piece` (0-45), in order.
std::vector<Vec3d> piece_landmarks(const BodySkeleton& s, int piece);

// The piece's own axes: x across, y along (from the distal joint toward the
// pivot), z front. Limbs of the arm follow the forearm's carrying angle.
struct PieceFrame {
    Vec3d origin, x, y, z;
};
PieceFrame piece_frame(const BodySkeleton& s, int piece);

}  // namespace fg::datagen
