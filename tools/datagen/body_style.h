#pragma once
// The five body styles: each makes the 46 piece meshes (faces and the
// points they use, in centimetres) around one reference skeleton. The
// joint and landmark vertices and the centres of mass are added by the
// writer (body_file.h), the same for every style.

#include <array>

#include "body_skeleton.h"
#include "mesh_builder.h"

namespace fg::datagen {

using StyleMeshes = std::array<Mesh, 46>;

enum class BodyStyle { Human = 0, Robot = 1, Stick = 2, Skeleton = 3, Humanoid = 4 };

// `detail` scales the number of sections and rings (see body_mesh_detail).
StyleMeshes human_meshes(const BodySkeleton& s, double detail);
StyleMeshes robot_meshes(const BodySkeleton& s);
StyleMeshes stick_meshes(const BodySkeleton& s);
StyleMeshes skeleton_meshes(const BodySkeleton& s, double detail);
StyleMeshes humanoid_meshes(const BodySkeleton& s, double detail);

StyleMeshes style_meshes(const BodySkeleton& s, BodyStyle style, double detail);

// --- Shared steps of the styles ---------------------------------------------

// Fills every right-side piece with the mirror image of its left partner.
void meshes_mirror_left_to_right(StyleMeshes& m);

// Extent of a mesh along a direction: {min, max} of dot(p - origin, axis).
std::array<double, 2> mesh_extent(const Mesh& m, Vec3d origin, Vec3d axis);

// Scales a mesh across (frame x) and in depth (frame z) about the frame's
// origin so that its extents become exactly target_x and target_z.
void mesh_fit_extent(Mesh& m, const PieceFrame& f, double target_x, double target_z);

// Fits the pieces 0-15 of a full-bodied style to the base dimensions: each
// piece's width and depth, the trunk's two pieces with factors blended
// across the waist so the seam stays closed, and each hand's width over the
// palm and depth over the palm and thumb.
void meshes_fit_to_base(StyleMeshes& m, const BodySkeleton& s);

}  // namespace fg::datagen
