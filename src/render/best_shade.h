#pragma once
// Best Shade: solids and body segments as lit, depth-tested surfaces, row by
// row, into a rectangle of a view. Every face takes one of seven shade
// levels of its object's colour (shade_index of the view's light); flat
// shapes take part as lines; texts and dimensions are drawn as wireframes
// on top; line sets and load sets are not drawn.
//
// With smooth shading (an addition, on by default) each face is painted in
// its exact shade colour (shade_colour); without it, in the ordered dither
// made for sixteen-colour screens (dither_colour).

#include <functional>
#include <string>

#include "drawing/drawing.h"
#include "render/draw_object.h"
#include "render/output_device.h"
#include "render/scan_convert.h"
#include "view/view.h"

namespace fg {

// The shade level of a flat shape's lines, which have no face to light:
// the level at which the dither shows the colour itself, undithered (grey
// for white, which would vanish on the white background).
int line_shade_level(Rgb colour);

// The polygon and vertex tables of the records taken, in list order: their
// faces (a face turned away from the viewer starts at its second vertex)
// and the lines of flat shapes, projected (clipped in a look-at view).
// With selected_only the selected records are taken (a selected figure
// record or segment stands for its whole figure), otherwise every record
// that is not hidden but the HUMAN view's own head; only those whose screen
// rectangle meets `rect`.
void best_shade_tables(const View& view, const RenderOptions& options, const Drawing& drawing, const ScreenRect& rect,
                       bool selected_only, ScanTables& tables);

enum class BestShadeStatus { Done, Interrupted, OutOfMemory };

// What a Best Shade paint works in, kept between paints.
struct BestShadeMemory {
    ScanTables tables;
    std::vector<ScanPaint> paint;
    ScanMemory scan;
};

struct BestShadeResult {
    BestShadeStatus status = BestShadeStatus::Done;
    std::string message;  // what the user is told, when anything
};

// Renders into `rect` (right and bottom exclusive, as a paint's invalid
// rectangle) on the device's canvas, writing only pixels whose colour
// differs from `background`.
BestShadeResult render_best_shade(OutputDevice& device, const View& view, const RenderOptions& options,
                                  const Drawing& drawing, const ScreenRect& rect, bool selected_only,
                                  const std::function<bool()>& interrupt_requested, Rgb background = kRgbWhite);

}  // namespace fg
