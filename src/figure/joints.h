#pragma once
// Turning a body piece about its joint within the joint limits, carrying
// every piece that hangs below it.

#include <array>
#include <functional>

#include "drawing/drawing.h"
#include "geometry/matrix4.h"

namespace fg {

// Trunk-hip coupling constants (degrees).
inline constexpr float kTrunkFlexionFree = 23.0f;
inline constexpr float kHipFlexionRange = 122.0f;
inline constexpr float kHipExtension = 30.0f;
inline constexpr float kTrunkExtensionMax = 62.0f;

using JointAngles = std::array<double, 3>;  // about the piece's own X, Y, Z

// Clamps the requested angles to the piece's remaining room and books them
// (with the coupling between trunk bending and hip flexion). Free range
// mode books and clamps nothing.
void apply_joint_limits(FigurePayload& figure, int piece, JointAngles& angles);

// The world transform turning a piece about its joint centre j (reference-pose
// coordinates) by the last non-zero angle in the order X, Y, Z:
// W = M^-1 · T(-j) · R · T(j) · M, with M the piece's segment matrix.
Matrix4 joint_rotation_matrix(const Vec3& joint_centre, const JointAngles& angles, const Matrix4& segment_matrix);

struct RotateJointOptions {
    bool quiet = false;
    // Called for each record before it moves (erase) and after (draw); may be empty.
    std::function<void(ObjectRecord&)> invalidate;
    bool erase_first = false;
};

// Turns `piece` (0-45; kWholeFigure turns the whole figure about its reference point)
// of the figure. Returns the angles actually applied (after the limits).
JointAngles figure_rotate_joint(ObjectRecord& figure, int piece, JointAngles angles,
                                const RotateJointOptions& options = {});

}  // namespace fg
