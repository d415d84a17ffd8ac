#include "figure/pieces.h"

#include <array>

namespace fg {

namespace {

constexpr std::array<std::string_view, kPieceCount> kNames = {
    "CHEST",   "NECK",    "LARM",    "RARM",    "ABDOMEN", "LLEG",    "RLEG",    "LFARM",   "RFARM",   "LLOWLEG",
    "RLOWLEG", "LFOOT",   "RPALM",   "LPALM",   "RFOOT",   "HEAD",    "LTHUMBA", "LTHUMBB", "LTHUMBC", "LINDEXA",
    "LINDEXB", "LINDEXC", "LMIDA",   "LMIDB",   "LMIDC",   "LRINGA",  "LRINGB",  "LRINGC",  "LLITTA",  "LLITTB",
    "LLITTC",  "RTHUMBA", "RTHUMBB", "RTHUMBC", "RINDEXA", "RINDEXB", "RINDEXC", "RMIDA",   "RMIDB",   "RMIDC",
    "RRINGA",  "RRINGB",  "RRINGC",  "RLITTA",  "RLITTB",  "RLITTC",
};

constexpr std::array<std::string_view, kMajorPieceCount> kDisplayNames = {
    "Chest",           "Neck",           "Left Upper Arm",  "Right Upper Arm",
    "Abdomen",         "Left Thigh",     "Right Thigh",     "Left Lower Arm",
    "Right Lower Arm", "Left Lower Leg", "Right Lower Leg", "Left Foot",
    "Right Hand",      "Left Hand",      "Right Foot",      "Head",
};
// Each hand's phalanges: five fingers of three joints, from the palm out.
constexpr std::array<std::string_view, 5> kFingers = {"Thumb", "Index Finger", "Middle Finger", "Ring Finger",
                                                      "Little Finger"};
constexpr std::array<std::string_view, 3> kFingerJoints = {"base", "middle", "tip"};

constexpr std::array<int, kMajorPieceCount> kColors = {3, 3, 12, 12, 9, 9, 9, 4, 4, 1, 1, 1, 9, 9, 1, 1};
constexpr int kPhalanxColor = 9;

constexpr std::array<int, kMajorPieceCount> kParents = {
    kAbdomen,  kChest,   kChest,    kChest,        kWholeFigure,  kWholeFigure, kWholeFigure,   kLeftArm,
    kRightArm, kLeftLeg, kRightLeg, kLeftLowerLeg, kRightForearm, kLeftForearm, kRightLowerLeg, kNeck,
};

constexpr int kChestSet[] = {kChest,        kNeck,      kLeftArm,  kRightArm, kLeftForearm,
                             kRightForearm, kRightPalm, kLeftPalm, kHead};
constexpr int kNeckSet[] = {kNeck, kHead};
constexpr int kLeftArmSet[] = {kLeftArm, kLeftForearm, kLeftPalm};
constexpr int kRightArmSet[] = {kRightArm, kRightForearm, kRightPalm};
constexpr int kAbdomenSet[] = {kAbdomen,     kChest,        kNeck,      kLeftArm,  kRightArm,
                               kLeftForearm, kRightForearm, kRightPalm, kLeftPalm, kHead};
constexpr int kLeftLegSet[] = {kLeftLeg, kLeftLowerLeg, kLeftFoot};
constexpr int kRightLegSet[] = {kRightLeg, kRightLowerLeg, kRightFoot};
constexpr int kLeftForearmSet[] = {kLeftForearm, kLeftPalm};
constexpr int kRightForearmSet[] = {kRightForearm, kRightPalm};
constexpr int kLeftLowerLegSet[] = {kLeftLowerLeg, kLeftFoot};
constexpr int kRightLowerLegSet[] = {kRightLowerLeg, kRightFoot};

// Every piece index in order, so a phalanx's set is a slice of it.
constexpr auto kAllPieces = [] {
    std::array<int, kPieceCount> a{};
    for (int i = 0; i < kPieceCount; ++i) a[std::size_t(i)] = i;
    return a;
}();

}  // namespace

std::string_view piece_name(int piece) {
    if (piece < 0 || piece >= kPieceCount) return {};
    return kNames[std::size_t(piece)];
}

std::string piece_display_name(int piece) {
    if (piece < 0 || piece >= kPieceCount) return {};
    if (piece < kMajorPieceCount) return std::string(kDisplayNames[std::size_t(piece)]);
    const bool left = piece < kFirstRightPhalanx;
    const int within = piece - (left ? kFirstLeftPhalanx : kFirstRightPhalanx);
    return std::string(left ? "Left " : "Right ") + std::string(kFingers[std::size_t(within / 3)]) + " (" +
           std::string(kFingerJoints[std::size_t(within % 3)]) + ")";
}

int piece_of_name(std::string_view stem) {
    for (int i = 0; i < kPieceCount; ++i)
        if (kNames[std::size_t(i)] == stem) return i;
    return kWholeFigure;
}

int piece_color_index(int piece) {
    if (piece >= 0 && piece < kMajorPieceCount) return kColors[std::size_t(piece)];
    return kPhalanxColor;
}

int piece_parent(int piece) {
    if (piece >= 0 && piece < kMajorPieceCount) return kParents[std::size_t(piece)];
    if (piece < kFirstLeftPhalanx || piece >= kPieceCount) return kWholeFigure;
    const int within_finger = (piece - kFirstLeftPhalanx) % 3;
    if (within_finger > 0) return piece - 1;
    return piece < kFirstRightPhalanx ? kLeftPalm : kRightPalm;
}

std::span<const int> piece_moving_set(int piece) {
    switch (piece) {
        case kChest: return kChestSet;
        case kNeck: return kNeckSet;
        case kLeftArm: return kLeftArmSet;
        case kRightArm: return kRightArmSet;
        case kAbdomen: return kAbdomenSet;
        case kLeftLeg: return kLeftLegSet;
        case kRightLeg: return kRightLegSet;
        case kLeftForearm: return kLeftForearmSet;
        case kRightForearm: return kRightForearmSet;
        case kLeftLowerLeg: return kLeftLowerLegSet;
        case kRightLowerLeg: return kRightLowerLegSet;
        default: break;
    }
    if (piece < 0 || piece >= kPieceCount) return {};
    if (piece < kFirstLeftPhalanx) return std::span<const int>(kAllPieces).subspan(std::size_t(piece), 1);
    // A phalanx carries the phalanges beyond it on the same finger.
    const int within_finger = (piece - kFirstLeftPhalanx) % 3;
    return std::span<const int>(kAllPieces).subspan(std::size_t(piece), std::size_t(3 - within_finger));
}

int piece_hand_palm(int piece) {
    if (piece == kLeftPalm || (piece >= kFirstLeftPhalanx && piece < kFirstRightPhalanx)) return kLeftPalm;
    if (piece == kRightPalm || (piece >= kFirstRightPhalanx && piece < kPieceCount)) return kRightPalm;
    return -1;
}

}  // namespace fg
