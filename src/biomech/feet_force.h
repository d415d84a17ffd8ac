#pragma once
// The reaction of the floor under each foot of a balanced figure: the line
// through the centre of pressure that parts the two footprints divides the
// resultant between the feet in inverse proportion to their distances
// from it. "Add Predict Feet Force" stores the two reactions as loads of
// the foot-reaction kind, so the leg joints carry the body.

#include <filesystem>
#include <optional>

#include "biomech/balance.h"

namespace fg {

struct FeetForce {
    SiVector left_force;   // N
    SiVector left_point;   // m, on the floor
    SiVector right_force;  // N
    SiVector right_point;  // m
};

// None when the centre of pressure is not within the support of both feet
// (or there is none): the posture is unbalanced.
std::optional<FeetForce> predict_feet_force(const Balance& balance);

enum class FeetPrediction { Done, Unbalanced, Failed };

struct FeetPredictionResult {
    FeetPrediction outcome = FeetPrediction::Failed;
    BiomechFailure failure = BiomechFailure::None;  // why it failed
};

// Takes the figure's earlier foot reactions out of its load set, predicts
// new ones and adds them (with the torques that cancel any moment left
// about the centre of gravity). Unbalanced leaves the earlier reactions
// removed.
FeetPredictionResult feet_force_add(const std::filesystem::path& data_dir, Drawing& drawing, ObjectRecord& figure,
                                    const GravityVector& gravity);

}  // namespace fg
