#pragma once
// An estimate of the compression and shear on the lumbosacral disc (L5/S1),
// an addition to the described analyses: the single-equivalent-muscle
// model. Everything above the disc (trunk, neck, head, arms, hands and the
// loads on them: what the Lower Back joint carries) puts a force and a
// moment on it; one extensor muscle 5 cm behind the disc balances the
// flexion moment, so the disc is pressed by the muscle force plus the load
// along the trunk, and sheared by the load across it. See docs/low-back.md.

#include <string_view>

#include "biomech/joint_loads.h"

namespace fg {

// The erector spinae's moment arm about L5/S1 (m).
inline constexpr double kErectorSpinaeMomentArm = 0.05;
// NIOSH's compression design limit and upper limit (N).
inline constexpr double kBackCompressionDesignLimit = 3400.0;
inline constexpr double kBackCompressionUpperLimit = 6400.0;
// Where L5/S1 lies from the mid-hip point toward the Lower Back joint, as a
// share of that distance (a design choice: see docs/low-back.md).
inline constexpr double kLumbosacralShare = 0.5;

enum class BackLimitBand { Below, Between, Above };

struct LowBackLoad {
    SiVector disc_centre;  // m, drawing axes
    double moment_nm = 0;  // flexion moment about L5/S1 (+ bends forward)
    double muscle_n = 0;   // the equivalent extensor's pull
    double compression_n = 0;
    double shear_n = 0;  // across the trunk, in the disc's plane
    BackLimitBand band = BackLimitBand::Below;
};

// L5/S1 of a figure as posed: between the hip joints' midpoint and the
// Lower Back joint.
SiVector lumbosacral_centre(const BodyGeometry& body);

// The model for the Lower Back joint's load (force and moment about the
// Lower Back joint, drawing axes), the trunk's axes taken from the chest
// piece's matrix (y along the trunk, x across it).
LowBackLoad low_back_load(const BodyGeometry& body, const JointLoad& lower_back);

BackLimitBand back_limit_band(double compression_n);
// "below 3400", "3400-6400", "above 6400".
std::string_view back_limit_text(BackLimitBand band);

}  // namespace fg
