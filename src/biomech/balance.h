#pragma once
// Whether a posed figure can stand: its centre of gravity, the resultant of
// all segment weights and external loads about it, the point on the floor
// the resultant passes through (the centre of pressure), the outlines of
// both feet and whether that point lies within their support area.

#include <array>
#include <filesystem>
#include <optional>

#include "biomech/joint_loads.h"
#include "datafiles/footprint_data.h"

namespace fg {

struct Resultant {
    SiVector force;   // N
    SiVector moment;  // N m about the centre of gravity
};

using FootOutline = std::array<SiVector, kFootprintPoints>;  // metres, drawing axes

struct Footprints {
    FootOutline left{};
    FootOutline right{};
};

struct Balance {
    double body_mass_kg = 0;
    SiVector centre_of_gravity;
    Resultant resultant;
    std::optional<SiVector> centre_of_pressure;  // none when nothing pushes down or up
    bool supported = false;
    Footprints footprints;
};

// Sum of m[k] Cm[k] over the body mass.
SiVector body_centre_of_gravity(const SegmentMassTable& masses, const BodyGeometry& body);

Resultant resultant_about_centre_of_gravity(const SegmentMassTable& masses, const BodyGeometry& body,
                                            const ExternalLoads& external, const GravityVector& gravity,
                                            const SiVector& centre_of_gravity);

// Where the resultant's line of action meets the floor (y = 0). None when
// its vertical force is too small for the line to reach the floor at a
// finite point (zero gravity and no loads), never a division by zero.
std::optional<SiVector> centre_of_pressure(const SiVector& total_force, const SiVector& moment_about_cg,
                                           const SiVector& centre_of_gravity);

// Each template scaled to the foot's heel-to-toe length, turned with the
// foot, its heel point put on the foot's heel, in metres.
Footprints footprints_place(const FootprintTemplates& templates, const BodyGeometry& body);

BiomechFailure load_footprints(const std::filesystem::path& data_dir, ObjectRecord& figure, Footprints& out);

// True when the point lies within the convex hull of both outlines in the
// x-z plane: for every outline point A, the line through the point and A
// has outline points on both sides. A point on such a line counts as on
// the positive side.
bool inside_support_both(const SiVector& point, const FootOutline& left, const FootOutline& right);

// The summary's verdict: balanced while the resultant force and the moment
// about the centre of gravity are each below 1 (N, N m).
inline constexpr double kBalanceTolerance = 1.0;
inline bool resultant_balanced(const Resultant& r) {
    return si_length(r.force) < kBalanceTolerance && si_length(r.moment) < kBalanceTolerance;
}

// Everything above for a figure as it is posed now, reading the data files
// afresh.
BiomechFailure balance_compute(const std::filesystem::path& data_dir, const Drawing& drawing, ObjectRecord& figure,
                               const GravityVector& gravity, Balance& out);
// The same from a model already read.
Balance balance_of(const BiomechModel& model, const FootprintTemplates& templates, const GravityVector& gravity);

}  // namespace fg
