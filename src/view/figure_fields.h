#pragma once
// The few fields of a figure record the views and overlays read: the eye
// points in the reference pose, the head matrix that carries them into the
// world, and the overlay switches.

#include <cstdint>

#include "drawing/object_record.h"
#include "geometry/matrix4.h"
#include "geometry/vec3.h"

namespace fg {

inline constexpr std::uint8_t kOverlayOptimumVision = 0x10;
inline constexpr std::uint8_t kOverlayMaximumVision = 0x20;

// The HEAD segment's piece number and the index of its record after the figure record.
inline constexpr int kPieceHead = 15;

struct FigureEyes {
    Vec3 eye_a;  // reference pose
    Vec3 eye_b;
    Matrix4 head_matrix;  // reference pose to world
};

// False when the record is not a figure with a full payload.
bool figure_eyes(const ObjectRecord& figure, FigureEyes& out);
bool figure_set_eyes(ObjectRecord& figure, const FigureEyes& eyes);
std::uint8_t figure_overlays(const ObjectRecord& figure);
void figure_set_overlays(ObjectRecord& figure, std::uint8_t overlays);

// The segment record of piece `piece` (0..45) of the figure, or none when
// the block is cut short.
ObjectRecord* figure_segment(ObjectRecord& figure, int piece);
const ObjectRecord* figure_segment(const ObjectRecord& figure, int piece);

}  // namespace fg
