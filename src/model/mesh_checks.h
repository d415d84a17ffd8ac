#pragma once
// Facts about a mesh that builders rely on and tests check: closure, a
// consistent turn of the faces, the enclosed volume.

#include "drawing/object_record.h"

namespace fg {

// Volume enclosed by the faces, positive when they turn counter-clockwise
// seen from outside (the turn the renderer takes as a front face). A quad is
// taken as the triangles (0, 1, 2) and (0, 2, 3).
double mesh_signed_volume(const MeshPayload& mesh);

// Every edge joining two different vertex indices belongs to exactly two
// faces, once in each direction: a closed surface whose faces all turn the
// same way.
bool mesh_is_closed(const MeshPayload& mesh);

// No vertex holds a NaN or an infinity.
bool mesh_is_finite(const MeshPayload& mesh);

// Every face index names a vertex of the mesh.
bool mesh_indices_valid(const MeshPayload& mesh);

// Reverses the turn of every face (keeps the first corner).
void mesh_reverse_faces(MeshPayload& mesh);

}  // namespace fg
