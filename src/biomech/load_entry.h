#pragma once
// An external load between its stored form (inches in its piece's own
// frame, pounds-force, pound-inches) and the analyses' SI on the drawing's
// axes, and the load Auto Balance proposes.

#include "biomech/body_geometry.h"
#include "drawing/object_record.h"

namespace fg {

// Where the load acts now, in metres on the drawing's axes: its stored
// location carried by its piece's matrix.
SiVector load_world_location(const LoadEntry& entry, const BodyGeometry& body);

// The major piece a load on this piece is stored on: a phalanx's palm.
int load_piece_of(int piece);

// A load at a point of the drawing (metres) on a piece (any of the 46) as
// posed now: the point is taken into the piece's own frame, the force (N)
// and torque (N m) into pounds and pound-inches.
LoadEntry load_entry_make(int piece, LoadKind kind, const SiVector& at, const BodyGeometry& body, const SiVector& force,
                          const SiVector& torque);

// The load's force and torque in SI.
SiVector load_force_si(const LoadEntry& entry);
SiVector load_torque_si(const LoadEntry& entry);

struct LoadProposal {
    SiVector force;   // N
    SiVector torque;  // N m
};

// The load at `at` that cancels the resultant (force, moment about the
// centre of gravity): after it is added both are zero. When an existing
// load is being edited, its own force and torque are first taken out of
// the resultant, so the proposal replaces it rather than adds to it.
LoadProposal auto_balance_proposal(const SiVector& resultant_force, const SiVector& resultant_moment,
                                   const SiVector& centre_of_gravity, const SiVector& at,
                                   const SiVector& own_force = {}, const SiVector& own_torque = {});

}  // namespace fg
