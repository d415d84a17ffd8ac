#include "biomech/load_entry.h"

#include "figure/pieces.h"
#include "geometry/matrix4.h"

namespace fg {

SiVector load_world_location(const LoadEntry& entry, const BodyGeometry& body) {
    Vec3 p = entry.location;
    point_transform(p, body.orientation[entry.piece < kMajorPieceCount ? entry.piece : 0]);
    return si_from_inches(p);
}

int load_piece_of(int piece) {
    if (piece >= 0 && piece < kMajorPieceCount) return piece;
    return piece_hand_palm(piece);
}

LoadEntry load_entry_make(int piece, LoadKind kind, const SiVector& at, const BodyGeometry& body, const SiVector& force,
                          const SiVector& torque) {
    LoadEntry e;
    const int major = load_piece_of(piece);
    e.piece = std::uint8_t(major < 0 ? 0 : major);
    e.kind = kind;
    Matrix4 to_local = body.orientation[e.piece];
    matrix_invert(to_local);
    e.location = si_to_inches(at);
    point_transform(e.location, to_local);
    e.force = vec3_of((1.0 / kNewtonsPerPound) * force);
    e.torque = vec3_of((1.0 / kNewtonMetresPerPoundInch) * torque);
    return e;
}

SiVector load_force_si(const LoadEntry& entry) { return kNewtonsPerPound * si_of(entry.force); }
SiVector load_torque_si(const LoadEntry& entry) { return kNewtonMetresPerPoundInch * si_of(entry.torque); }

LoadProposal auto_balance_proposal(const SiVector& resultant_force, const SiVector& resultant_moment,
                                   const SiVector& centre_of_gravity, const SiVector& at, const SiVector& own_force,
                                   const SiVector& own_torque) {
    const SiVector r = at - centre_of_gravity;
    const SiVector f = resultant_force - own_force;
    const SiVector m = resultant_moment - si_cross(r, own_force) - own_torque;
    return {(-1.0) * f, (-1.0) * (m - si_cross(r, f))};
}

}  // namespace fg
