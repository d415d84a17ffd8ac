#pragma once
// Drawing one object in one view, and measuring how close it comes to a
// pixel (pick mode). Frame draws every face outline; Quick Shade fills the
// faces turned towards the viewer in flat shades; Silhouette fills every
// face in the object's colour. Faces and objects are painted in list order,
// with no depth sorting.

#include <vector>

#include "drawing/object_record.h"
#include "platform/canvas.h"
#include "render/light.h"
#include "render/output_device.h"
#include "view/view.h"

namespace fg {

// What drawing reads besides the view and the object.
struct RenderMemory;

struct RenderOptions {
    const ObjectRecord* current_figure = nullptr;  // its HEAD is not drawn in the HUMAN view
    Light light;                                   // the shaded modes' light
    bool back_face_culling = false;                // on while faces are picked
    bool pick_faces = false;                       // pick the face under the point instead of edges
    // Best Shade paints each face in its exact shade colour instead of the
    // dither of sixteen-colour screens (an addition, on unless the user
    // turns it off).
    bool smooth_shading = true;
    // The working memory Best Shade and Hidden Line keep between paints
    // (none: a paint allocates its own).
    RenderMemory* memory = nullptr;
    // How many threads Hidden Line hides edges on (0: one per processor).
    // The picture is the same whatever the number.
    int threads = 0;
};

struct PickRecord {
    ScreenPoint point;         // the pixel being tested
    int best = 0;              // on entry the largest accepted distance; on exit the smallest found
    ScreenPoint hit_a, hit_b;  // screen ends of the closest edge
    Vec3 hit_points[3];        // its 3D ends (view coordinates), or a picked face's first three vertices
    bool hit = false;
};

// A pick record testing `point` within `best` pixels.
inline PickRecord pick_at(ScreenPoint point, int best) {
    PickRecord pick;
    pick.point = point;
    pick.best = best;
    return pick;
}

// Draws (or, with a pick record, measures) one object. Hidden objects,
// figure records and every object in a NONE view are skipped.
void draw_object(OutputDevice& device, const View& view, const RenderOptions& options, const ObjectRecord& object,
                 PickRecord* pick, RasterOp op);

// The smallest distance in pixels from the object's drawn edges to
// pick.point, up to pick.best; the record keeps the closest edge.
int pick_distance(const View& view, const RenderOptions& options, const ObjectRecord& object, PickRecord& pick);

// The edge test of pick mode: walks the pixels of a - b as they are drawn.
bool pick_line_test(PickRecord& pick, ScreenPoint a, ScreenPoint b);

}  // namespace fg
