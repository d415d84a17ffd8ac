#pragma once
// The assistive-device drawings ("wchairm.___" ... "canef.___"): a U.S.A.
// 50th-percentile human figure of each sex in the device's posture
// (data/device_postures.csv), facing -X, with the device built around it as
// solids sized from data/assistive_devices.csv. Made with the program's own
// figure building, solid builders and drawing writer, from the body data
// files already generated into the output directory.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "joints.h"

namespace fg::datagen {

struct DeviceDrawing {
    std::string name;
    std::vector<std::uint8_t> bytes;
    int solids = 0;
};

// Throws with a message naming the table or drawing on any failure.
std::vector<DeviceDrawing> device_drawings_build(const JointTable& joints, const std::filesystem::path& data_dir,
                                                 const std::filesystem::path& generated_dir);

}  // namespace fg::datagen
