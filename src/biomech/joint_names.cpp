#include "biomech/joint_names.h"

#include "figure/pieces.h"

namespace fg {

namespace {

constexpr std::array<std::string_view, kMajorPieceCount> kJointNames = {
    "Lower Back", "Neck",   "L_Shoulder", "R_Shoulder", "Pelvis",  "L_Hip",   "R_Hip",   "L_Elbow",
    "R_Elbow",    "L_Knee", "R_Knee",     "L_Ankle",    "R_Wrist", "L_Wrist", "R_Ankle", "Head",
};

constexpr std::array<std::string_view, kMajorPieceCount> kSegmentNames = {
    "Trunk",      "Neck",    "Lt Upper Arm", "Rt Upper Arm", "Abdomen", "Lt Thigh", "Rt Thigh", "Lt Forearm",
    "Rt Forearm", "Lt Calf", "Rt Calf",      "Lt Foot",      "Rt Hand", "Lt Hand",  "Rt Foot",  "Head",
};

std::string_view name_at(const std::array<std::string_view, kMajorPieceCount>& names, int piece) {
    return piece >= 0 && piece < kMajorPieceCount ? names[std::size_t(piece)] : std::string_view{};
}

int index_of(const std::array<std::string_view, kMajorPieceCount>& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    return -1;
}

}  // namespace

const std::array<int, kMajorPieceCount> kJointListOrder = {
    kHead,  kNeck,    kLeftArm, kLeftForearm,  kLeftPalm, kRightArm, kRightForearm,  kRightPalm,
    kChest, kAbdomen, kLeftLeg, kLeftLowerLeg, kLeftFoot, kRightLeg, kRightLowerLeg, kRightFoot,
};

const std::array<int, kMajorPieceCount> kSegmentListOrder = {
    kHead,  kNeck,    kLeftArm, kRightArm, kLeftForearm,  kRightForearm,  kLeftPalm, kRightPalm,
    kChest, kAbdomen, kLeftLeg, kRightLeg, kLeftLowerLeg, kRightLowerLeg, kLeftFoot, kRightFoot,
};

const std::array<int, kMajorPieceCount> kJointSumOrder = {
    kHead,     kNeck,         kLeftPalm, kLeftForearm, kLeftArm,       kRightPalm, kRightForearm, kRightArm,
    kLeftFoot, kLeftLowerLeg, kLeftLeg,  kRightFoot,   kRightLowerLeg, kRightLeg,  kAbdomen,      kChest,
};

std::string_view joint_name(int piece) { return name_at(kJointNames, piece); }
std::string_view segment_name(int piece) { return name_at(kSegmentNames, piece); }
int joint_of_name(std::string_view name) { return index_of(kJointNames, name); }
int segment_of_name(std::string_view name) { return index_of(kSegmentNames, name); }

}  // namespace fg
