#pragma once
// A small renderer of body meshes for previews: orthographic projection,
// a z-buffer of its own and flat shading by face normal, drawn into a
// RasterCanvas with 2 x 2 supersampling.

#include "datafiles/body_mesh_data.h"
#include "platform/raster/raster_canvas.h"

namespace fg::preview {

enum class ViewSide { Front, Side };

struct PanelPlacement {
    int left = 0, top = 0, width = 0, height = 0;
    double pixels_per_inch = 1;
    double floor_y = 0;  // canvas row of the floor
};

// Draws the figure into the panel, seen from the front (the figure's left
// on the picture's right) or from its right side (facing right).
void render_body(RasterCanvas& canvas, const BodyMeshes& body, ViewSide side, const PanelPlacement& at, Rgb colour);

}  // namespace fg::preview
