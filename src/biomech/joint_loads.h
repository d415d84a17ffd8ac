#pragma once
// Static loads at the sixteen joints: each joint carries the weight of its
// piece and of everything hanging from it, and the external loads on them.
// Force: what the distal part puts on the joint (gravity included), in N;
// moment: about the joint centre, in N m; both on the drawing's axes.

#include <array>
#include <filesystem>

#include "biomech/body_geometry.h"
#include "biomech/gravity.h"
#include "biomech/segment_mass.h"
#include "drawing/load_set.h"

namespace fg {

struct JointLoad {
    SiVector force;
    SiVector moment;
};

using JointLoadTable = std::array<JointLoad, kMajorPieceCount>;

// External loads reduced to each piece's centre of mass (N, N m).
struct ExternalLoads {
    std::array<SiVector, kMajorPieceCount> force{};
    std::array<SiVector, kMajorPieceCount> moment{};
};

// The figure's external loads (user loads and foot reactions alike), each
// moved to its piece's centre of mass with the moment of the move added.
// No set gives zeros.
ExternalLoads accumulate_external_loads(const BodyGeometry& body, const LoadSetPayload* loads);

// What an analysis of a figure reads: its geometry, its segment masses and
// its external loads, all afresh.
struct BiomechModel {
    BodyGeometry body;
    SegmentMassTable masses{};
    ExternalLoads external;
};
BiomechFailure biomech_model_read(const std::filesystem::path& data_dir, const Drawing& drawing, ObjectRecord& figure,
                                  BiomechModel& out);

// The loads of every joint, children before parents (kJointSumOrder).
JointLoadTable joint_loads_compute(const SegmentMassTable& masses, const BodyGeometry& body,
                                   const ExternalLoads& external, const GravityVector& gravity);

// The whole model for a figure as it is posed now: reads the mass model
// file, the figure and its loads afresh on every call.
BiomechFailure compute_joint_loads(const std::filesystem::path& data_dir, const Drawing& drawing, ObjectRecord& figure,
                                   const GravityVector& gravity, JointLoadTable& out);

// Every joint's force and moment in its own piece's axes.
JointLoadTable joint_loads_local(const JointLoadTable& global, const BodyGeometry& body);

// The six components of a load, in the order the dialog shows them.
enum class LoadComponent { ForceX, ForceY, ForceZ, MomentX, MomentY, MomentZ };
inline constexpr int kLoadComponentCount = 6;

double load_component(const JointLoad& load, LoadComponent component);

// What a local component does to the joint ("Compress", "Flexion"...):
// "None" for exactly zero, "N/A" for the Pelvis, which has no words.
std::string_view joint_effect_word(int piece, LoadComponent component, double value);

inline constexpr std::string_view kEffectNotApplicable = "N/A";
inline constexpr std::string_view kEffectNone = "None";

}  // namespace fg
