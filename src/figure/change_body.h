#pragma once
// Changing the body of figures already in the drawing: one part to another
// population's size, or the whole body rebuilt (also to the other sex) in
// the same posture and place.

#include "figure/figure_context.h"
#include "figure/pieces.h"

namespace fg {

// Builds the figure anew from other population data with the same posture,
// place, joint room and overlays. The new figure is complete before the old
// one is removed; on failure the old figure stays as it was and none is
// returned. The new figure ends the drawing list, takes the number one above
// the remaining figures, is selected and becomes current.
ObjectRecord* figure_rebuild_body(FigureContext& ctx, ObjectRecord& figure, Sex sex, int population, int size_index,
                                  BodyType body_type);

struct ChangeBodyRequest {
    Sex sex = Sex::Male;
    int population = 1;
    int size_index = 2;
    BodyType body_type = BodyType::Average;
    int piece = kWholeFigure;
    int second_piece = -1;  // the other side of a paired part, or -1
};

// The Modify Body command on the selected figures. A different sex or the
// whole body rebuilds the first selected figure and ends; a part is scaled
// by the factors between its present size and the new population's. Returns
// whether a figure was changed.
bool figure_change_body(FigureContext& ctx, const ChangeBodyRequest& request);

}  // namespace fg
