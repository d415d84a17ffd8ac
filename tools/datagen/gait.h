#pragma once
// Gait frames ("walk.dat") from data/gait_keys.csv and gait_constants.csv.

#include <array>
#include <filesystem>
#include <string>

#include "joints.h"
#include "postures.h"

namespace fg::datagen {

inline constexpr int gait_frame_count = 7;

struct GaitFrame {
    std::array<std::array<double, 3>, 16> turn{};  // increments about X, Y, Z
    double shift = 0;                              // fraction of the step
};

// Frame 0 turns the reference pose into the first key pose; frames 1-6 step
// from key pose to key pose round the cycle, so they add up to zero.
std::array<GaitFrame, gait_frame_count> gait_build(const JointTable& joints, const std::filesystem::path& data_dir);

std::string gait_file_text(const std::array<GaitFrame, gait_frame_count>& frames);

}  // namespace fg::datagen
