#pragma once
// Scaling body pieces. A piece grows about a pivot and every piece hanging
// on it is moved back onto its joint, so a scaled figure stays connected.

#include <array>

#include "drawing/drawing.h"

namespace fg {

enum class ScaleMode {
    Build,  // while a figure is built: every segment matrix is the identity
    User,   // afterwards: about the piece's own joint and axes, remembered in custom_scale
};

// Scales one piece (0-45; palms and phalanges scale their whole hand) of
// the figure. False, with nothing changed, when every factor lies within
// 1e-6 of 1 or the piece is kWholeFigure.
bool figure_scale_piece(ObjectRecord& figure, int piece, const Vec3& factors, ScaleMode mode);
// Pieces 0-15 in order with the same factors, in user mode.
void figure_scale_all_pieces(ObjectRecord& figure, const Vec3& factors);
// The build-time pass: pieces 0-15 by their population factors, each
// piece's joint centre set to its vertex 0 as it goes, the abdomen's joint
// midway between the hips once both are done.
void figure_scale_by_population(ObjectRecord& figure);

}  // namespace fg
