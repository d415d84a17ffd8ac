#pragma once
// Joint axes and limits: which motion each piece's X, Y and Z axis carries
// and how far it may go, from data/joint_axes.csv and data/joint_ranges.csv.
// Angles in the program's sense (signs of the rotation matrices) come from
// named anatomical motions here, so every table can be written in plain
// anatomical terms (flexion 30) and mapped once.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace fg::datagen {

struct AxisMotions {
    std::string positive;  // motion for a positive angle
    std::string negative;  // motion for a negative angle
    double pos = 0;        // limit of the positive motion, >= 0
    double neg = 0;        // limit of the negative motion, <= 0
};

struct JointTable {
    std::array<std::array<AxisMotions, 3>, 46> axes;  // piece, axis X/Y/Z
};

JointTable joint_table_load(const std::filesystem::path& data_dir);

// The program angle (axis 0-2 and signed degrees) of "motion by degrees"
// at a piece; throws when the piece has no such motion.
struct AxisAngle {
    int axis = 0;
    double degrees = 0;
};
AxisAngle joint_motion_angle(const JointTable& table, int piece, const std::string& motion, double degrees);

// True when the angle lies within the piece's limit on that axis.
bool joint_angle_allowed(const JointTable& table, int piece, int axis, double degrees);

// The trunk-hip coupling: with the abdomen bent forward by a degrees, the
// thighs may flex only 122 - a (the limit rule's constants).
double hip_flexion_room(double abdomen_flexion);

std::string limit_file_text(const JointTable& table);

}  // namespace fg::datagen
