#pragma once
// Postures: complete sets of joint angles from the built-in library
// ("perpost.dat") or from a user posture file, applied to a figure, and the
// joint angles of a posed figure extracted so that they can be saved.

#include <filesystem>

#include "datafiles/posture_data.h"
#include "drawing/drawing.h"
#include "figure/figure.h"
#include "figure/figure_context.h"
#include "figure/posture_file.h"

namespace fg {

// Posture codes of the body selection.
inline constexpr int kPostureReference = 0;  // no posture: the reference pose
inline constexpr int kPostureLibraryFirst = 1;
inline constexpr int kPostureStandingLast = 8;  // 1-8 everyday postures, 9 on lifting postures
inline constexpr int kPostureLibraryLast = 37;
inline constexpr int kPostureUserFile = 99;      // the posture file named in the selection
inline constexpr int kPostureDeviceFirst = 101;  // wheelchair, walker, crutch, cane
inline constexpr int kPostureDeviceLast = 104;

// The turn about the world Y axis that a facing stands for, in degrees:
// left -90, right +90, front 0, back -180.
double facing_angle(Facing facing);

// Applies record `code` (from 1) of the library file: each of pieces 0-15
// turned about its own X, then Y, then Z, then the whole figure about the
// world X, Y (the facing) and Z. The figure's range mode stays, so the joint
// limits apply. False, with the reason reported, when the file cannot be
// read or holds no such record.
bool posture_library_apply(FigureContext& ctx, ObjectRecord& figure, int code, Facing facing);
// The same for one record already read.
void posture_angles_apply(ObjectRecord& figure, const LibraryPosture& posture, Facing facing);

// Applies a posture file: every piece turned from where it is about its own
// X, then Z, then Y, free of the limits; then the file's joint room is
// installed, and the figure becomes free when the file was saved from a
// free figure. The whole figure turns by the facing about Y.
void posture_apply(ObjectRecord& figure, const PostureFile& posture, Facing facing);

// The angles (x, y, z) that turn the piece from its parent's frame (the
// figure's own for ABDOMEN and the thighs) into its own frame when applied
// about X, then Z, then Y. Angles within 0.01 degrees of zero are zero.
Vec3 joint_angles_of_piece(const FigureSegments& segments, const FigurePayload& payload, int piece);

// The pose of a figure as a posture file: the angles of all 46 pieces, its
// range mode and joint room. False when the figure is incomplete.
bool posture_extract(ObjectRecord& figure, PostureFile& out);

// The posture a code stands for, applied to a figure in the reference pose:
// the library record, the user file (code 99, file), or for code 0 only the
// facing. False, with the reason reported, when it cannot be applied.
bool figure_apply_posture(FigureContext& ctx, ObjectRecord& figure, int code, const std::filesystem::path& file,
                          Facing facing);

}  // namespace fg
