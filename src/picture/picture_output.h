#pragma once
// The common picture output: picture_setup fits a copy of the head view
// into the output size; render_picture draws that copy's picture onto a
// raster or passes its lines to a line device (DRW, metafile, SVG,
// plotter). The views of the drawing are never changed, so nothing has to
// be put back after a picture, whatever stops it.

#include <functional>
#include <optional>
#include <string_view>

#include "drawing/drawing.h"
#include "picture/picture_settings.h"
#include "platform/bitmap.h"
#include "render/draw_object.h"
#include "render/output_device.h"
#include "render/range_grid.h"
#include "view/view.h"

namespace fg {

struct PictureFrame {
    Views views;  // one view: the head view fitted to the picture
    PictureSize size;
    View& view() { return *views.list.front(); }
};

// How the head view is placed in the picture.
enum class PictureFraming {
    Fit,        // by the settings' fit: extents, stage or user scale
    AsItShows,  // the head view's own scale and centre, in the middle of the picture
};

// Fits a copy of the head view into `size` (the plotter's canvas for the
// plotter device). None when there is no head view, the drawing is empty
// under Fit to Extents, or a user scale is not above 0. The drawing's
// modified flag is left as it was.
std::optional<PictureFrame> picture_setup(const Views& views, Drawing& drawing, const PictureSettings& settings,
                                          PictureDevice device, PictureSize size,
                                          PictureFraming framing = PictureFraming::Fit);

// What drawing a picture reads besides the frame and the drawing.
struct PictureRender {
    RenderOptions options;
    RangeReach reach;
    // Why a Best Shade or Hidden Line picture failed.
    std::function<void(std::string_view)> show_error;
};

// The picture on a white raster of the frame's size, in the view's render
// mode, objects in export_color. None when the renderer failed.
std::optional<Bitmap> render_picture_raster(PictureFrame& frame, Drawing& drawing, const PictureSettings& settings,
                                            const PictureRender& render);

// The picture drawn on a white canvas of at least the frame's size (a
// printer's page); false when the renderer failed.
bool render_picture_on(PictureFrame& frame, Drawing& drawing, const PictureSettings& settings,
                       const PictureRender& render, Canvas& canvas);

// The picture's lines through plot_to on `device`, whose canvas (if any)
// carries the pen colour of each line. Quick Shade, Best Shade and
// Silhouette are drawn as Frame; Hidden Line gives its visible edges.
// False when the hidden-line renderer failed.
bool render_picture_lines(PictureFrame& frame, Drawing& drawing, const PictureSettings& settings,
                          const PictureRender& render, OutputDevice& device);

}  // namespace fg
