#pragma once
// A sitting pose for the previews, to show that the pieces' rounded ends
// keep the outline closed where joints bend: trunk and neck bent forward,
// hips and knees flexed, arms forward with the elbows and fingers bent.

#include "datafiles/body_mesh_data.h"

namespace fg::preview {

// Turns the pieces in place about their joints (vertex 0; the abdomen about
// the middle of the hips), each with the pieces that hang on it, then sets
// the figure on the floor, centred front to back.
void pose_sitting(BodyMeshes& body);

}  // namespace fg::preview
