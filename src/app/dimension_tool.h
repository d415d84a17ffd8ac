#pragma once
// The dimension tool (16): the DIMENSION dialog that chooses its kind, the
// label offered once the measured points are in, and the new dimension.

#include <string>

#include "app/app_context.h"

namespace fg {

// DIMENSION: the kind, set as soon as a button is clicked. True on OK. Each
// opening starts from horizontal.
bool dimension_kind_dialog(AppContext& app);

// The default label of the points entered so far (head-view coordinates),
// offered in TEXTENTER; false when the user cancelled. The label taken is
// kept for dimension_tool_create.
bool dimension_label_offer(AppContext& app, const Vec3& p0, const Vec3& p1, const Vec3& p2);

// The dimension of the points entered and the label kept, its label centred
// on `label_point` (all in head-view coordinates); repaints where it is.
ObjectRecord* dimension_tool_create(AppContext& app, View& head, const Vec3& label_point);

// A length as a dimension label or the readout shows it: in the display
// unit, rounded to the grid while snapping a horizontal or vertical
// dimension, with the unit's mark.
std::string dimension_length_text(const AppContext& app, double inches);

}  // namespace fg
