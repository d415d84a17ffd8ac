#pragma once
// How far each joint is turned: the rotation of a piece relative to the
// piece the joint report counts as its parent (the pelvis hangs on the
// chest and the thighs on the pelvis here, unlike the skeleton's posing
// tree), as three angles in degrees with the words for their direction.

#include <array>
#include <string_view>

#include "biomech/body_geometry.h"

namespace fg {

struct JointRotation {
    double x = 0;  // flexion and extension
    double y = 0;  // internal and external rotation, twisting
    double z = 0;  // abduction and adduction, bending
};

// The report's parent of a major piece.
int joint_report_parent(int piece);

// The angles of a major piece relative to its report parent, read from the
// rotation parts of the two matrices (each axis taken as a unit vector).
JointRotation joint_rotation_angles(const BodyGeometry& body, int piece);

enum class AngleAxis { X, Y, Z };

// The whole degrees of an angle, truncated toward zero. The 32-bit matrices
// put a joint turned by 30 degrees at 29.99999: an angle within a
// thousandth of a degree of a whole number counts as that number first.
long joint_angle_whole(double degrees);

// The word for an angle's direction by the sign of its whole degrees
// (joint_angle_whole):
// "None" when it truncates to zero.
std::string_view joint_rotation_word(int piece, AngleAxis axis, double degrees);

// The Joint Rotation dialog's list: every joint but the pelvis.
extern const std::array<int, 15> kRotationJointOrder;

}  // namespace fg
