#pragma once
// Hand postures ("rhand.dat", "lhand.dat") from data/hand_grips.csv: set
// angles, or fingers wrapped round the held object, inside the limits.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "joints.h"
#include "population.h"

namespace fg::datagen {

// Entries 0-14 the phalanges (thumb A-C, index, middle, ring, little), 15
// the palm, each X, Y, Z in the program's axes.
using HandAngles = std::array<std::array<double, 3>, 16>;

struct HandGrips {
    std::vector<HandAngles> right, left;
};

HandGrips hand_grips_build(const JointTable& joints, const Anthropometry& a, const std::filesystem::path& data_dir);

std::string hand_file_text(const std::string& name, const std::vector<HandAngles>& grips);

// Flexion of the three joints of a finger wrapped round a circle of the
// given radius (to the finger's mid-line): each joint turns by half the
// arcs of the phalanges beside it, the first by half of its own.
std::array<double, 3> finger_wrap(const std::array<double, 3>& lengths, double radius);

}  // namespace fg::datagen
