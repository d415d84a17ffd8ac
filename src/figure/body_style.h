#pragma once
// Changing a figure's body style: the meshes of another body data file of
// the same skeleton, keeping the figure's size, posture and place.

#include "figure/figure.h"
#include "figure/figure_context.h"

namespace fg {

// Puts the meshes of body kind `kind` into the figure's 46 segments, sized
// by the figure's population and custom factors and posed by each
// segment's own matrix, so the figure keeps its joints, posture and place.
// The body data file is read and checked whole before the figure changes;
// when it cannot be read the figure is left as it was and the reason
// reported.
bool figure_change_style(FigureContext& ctx, ObjectRecord& figure, int kind);

}  // namespace fg
