#pragma once
// Solids swept from flat shapes: an extrusion along the view's z axis and a
// lathe about a line. The sources are given in view coordinates.

#include <optional>
#include <span>

#include "drawing/object_record.h"
#include "model/modelling_settings.h"

namespace fg {

struct SweepOptions {
    int segments = 1;
    bool cap_start = false;
    bool cap_end = false;
};

// Each source in `segments` equal steps over `distance` along +z. With
// `close_shapes` every source is taken as closed. None without sources or
// with a segment count out of its range.
std::optional<MeshPayload> extrude_build(std::span<const FlatShapePayload> sources, double distance,
                                         const SweepOptions& options, bool close_shapes);

// Each source turned about the line p0-p1 through `angle` degrees in
// `segments` steps; a full turn joins the last step back to the first and
// has no caps. None without sources, with an axis of no length, or with a
// count or angle out of its range.
std::optional<MeshPayload> lathe_build(std::span<const FlatShapePayload> sources, const Vec3& p0, const Vec3& p1,
                                       double angle, const SweepOptions& options);

}  // namespace fg
