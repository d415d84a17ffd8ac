#pragma once
// Built-in postures ("perpost.dat") from data/postures.csv: anatomical
// angles mapped to each piece's axes, checked against the joint limits.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "joints.h"

namespace fg::datagen {

struct PostureAngles {
    std::array<std::array<double, 3>, 16> piece{};  // X, Y, Z of pieces 0-15
    std::array<double, 3> body{};                   // whole figure (Y is the facing)
};

// Adds "motion by degrees" of a piece to a pose, in the program's axes.
void posture_add_motion(const JointTable& joints, PostureAngles& pose, int piece, const std::string& motion,
                        double degrees);

// Throws unless every angle lies inside the limits, the trunk-hip coupling
// included, when applied to a figure in the reference pose.
void posture_check_limits(const JointTable& joints, const PostureAngles& pose, const std::string& what);

std::vector<PostureAngles> postures_load(const JointTable& joints, const std::filesystem::path& data_dir);
// The postures of the figures drawn with an assistive device (101-104).
std::vector<PostureAngles> device_postures_load(const JointTable& joints, const std::filesystem::path& data_dir);

std::string posture_file_text(const std::vector<PostureAngles>& postures);

}  // namespace fg::datagen
