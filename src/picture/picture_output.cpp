/*
 * Draws the head view's picture from a private one-view copy. picture_setup comes first: it makes
 * the copy, gives it the output canvas and fits it. The frame then goes to render_picture_on for a
 * canvas or to render_picture_lines for a line device. The objects are not copied: while either
 * renderer runs, ExportColours puts the picture colours into the drawing's own records, so nothing
 * else may read or edit those colours meanwhile.
 */
#include "picture/picture_output.h"

#include <algorithm>

#include "platform/raster/raster_canvas.h"
#include "render/hidden_line.h"
#include "render/object_marks.h"
#include "render/paint_view.h"
#include "render/vision_cone.h"
#include "view/zoom.h"

namespace fg {

namespace {

// The objects take their picture colours for the time of drawing and get
// their own back however the drawing ends.
class ExportColours {
public:
    ExportColours(Drawing& drawing, const PictureSettings& settings) : drawing_(drawing) {
        // With no mapping kept_ stays empty, and the destructor's loop ends at once without
        // touching a record.
        if (!export_color_maps(settings)) return;
        for (ObjectRecord* r = drawing.first; r; r = r->next) {
            kept_.push_back(r->color);
            r->color = export_color(settings, r->color);
        }
    }
    // Colours go back by position, not by record. The list must therefore keep its order and
    // length while this object lives, or colours would land on the wrong objects.
    ~ExportColours() {
        std::size_t i = 0;
        for (ObjectRecord* r = drawing_.first; r && i < kept_.size(); r = r->next) r->color = kept_[i++];
    }
    ExportColours(const ExportColours&) = delete;
    ExportColours& operator=(const ExportColours&) = delete;

private:
    Drawing& drawing_;
    std::vector<Rgb> kept_;
};

// Copies field by field, and whatever is not named here keeps the default of a new View. A field
// added to View that affects the picture has to be added here as well.
View view_geometry_copy(const View& v) {
    View copy;
    copy.canvas = v.canvas;
    copy.centre_px = v.centre_px;
    copy.centre = v.centre;
    copy.extent = v.extent;
    copy.matrix = v.matrix;
    copy.scale = v.scale;
    copy.flags = v.flags;
    copy.user_angles = v.user_angles;
    copy.aspect_ratio = v.aspect_ratio;
    copy.eye_distance = v.eye_distance;
    return copy;
}

// Walks the whole list again after the objects are drawn, so grids and cones lie on top.
// render_picture_on calls it only for outlines; in the other modes it passes the reach to
// paint_view instead.
void draw_overlays(OutputDevice& device, const View& v, const Drawing& drawing, const PictureRender& render) {
    for (const ObjectRecord* r = drawing.first; r; r = r->next)
        if (r->type == ObjectType::Figure) {
            range_grids_draw(device, v, *r, render.reach);
            vision_cones_draw(device, v, *r);
        }
}

void draw_outline(OutputDevice& device, PictureFrame& frame, const Drawing& drawing, const PictureSettings& settings,
                  const PictureRender& render) {
    render_outline(device, frame.view(), render.options, drawing,
                   [&settings](Rgb c) { return export_color(settings, c); }, render.show_error);
}

}  // namespace

std::optional<PictureFrame> picture_setup(const Views& views, Drawing& drawing, const PictureSettings& settings,
                                          PictureDevice device, PictureSize size, PictureFraming framing) {
    const View* head = views_head(views);
    if (!head) return std::nullopt;
    // Comes before the size check, so a plot is accepted whatever size was passed. Callers must
    // read the size back from frame.size, not from their own argument.
    if (device == PictureDevice::Plotter) size = kPlotterCanvas;
    if (size.width <= 0 || size.height <= 0) return std::nullopt;

    PictureFrame frame;
    frame.size = size;
    frame.views.settings = views.settings;
    frame.views.metrics = views.metrics;
    // The frame keeps a pointer to the drawing and so must not outlive it.
    frame.views.drawing = &drawing;  // the HUMAN view follows the current figure
    frame.views.list.push_back(std::make_unique<View>(view_geometry_copy(*head)));
    View& v = frame.view();
    // Both framings need the new canvas and its middle, for example pixel 320, 240 for 640 x 480.
    v.canvas = {0, 0, size.width, size.height};
    v.centre_px = {size.width / 2, size.height / 2};
    // Returns with the scale copied from the head view, so a larger picture shows more around the
    // centre, not larger objects.
    if (framing == PictureFraming::AsItShows) return frame;

    const bool was_modified = drawing.modified;
    const int shorter = std::min(size.width, size.height);
    switch (settings.fit) {
        case PictureFit::Extents: {
            Vec3 centre;
            float extent = 0;
            if (!zoom_extents(frame.views, drawing, false, centre, extent)) return std::nullopt;
            // The floor keeps a tiny drawing, or one of a single point, from giving an extent at
            // or near zero, by which the scale is divided.
            v.extent = std::max(extent, kMinZoomExtent);
            view_set_type(frame.views, v, view_type(v), centre);
            break;
        }
        case PictureFit::Stage: {
            // Takes the longer side of the stage, so that both sides fit within the extent.
            v.extent = std::max(views.settings.stage_height, views.settings.stage_width);
            // A separate copy, so the argument does not alias a field of the view being changed.
            const Vec3 centre = v.centre;
            view_set_type(frame.views, v, view_type(v), centre);
            break;
        }
        // Keeps the head view's own centre and extent and only sets the scale. The test is written
        // as "not above 0" so that a NaN is refused too.
        case PictureFit::UserScale:
            // A scale of 0 or less would draw nothing, or everything upside down.
            if (!(settings.scale > 0)) return std::nullopt;
            // Pixels per drawing unit, from the shorter side. For 640 x 480, an extent of 12 and a
            // user scale of 0.5 this is 480 / 12 * 0.5 = 20.
            v.scale = static_cast<float>(double(shorter) / v.extent * settings.scale);
            break;
    }
    drawing.modified = was_modified;
    return frame;
}

bool render_picture_on(PictureFrame& frame, Drawing& drawing, const PictureSettings& settings,
                       const PictureRender& render, Canvas& canvas) {
    // Must stay alive until the last drawing call, overlays included; its destructor gives the
    // colours back on every return.
    ExportColours colours(drawing, settings);
    View& v = frame.view();
    if (settings.outline) {
        OutputDevice device = screen_device(canvas);
        draw_outline(device, frame, drawing, settings, render);
        draw_overlays(device, v, drawing, render);
        return true;
    }
    PaintContext context{frame.views, drawing, render.options, nullptr, {}};
    context.selection_marks = false;
    context.reach = render.reach;
    context.show_error = render.show_error;
    // Any result but Done counts as failure, so render_picture_raster drops the half-drawn raster.
    return paint_view(context, v, canvas, v.canvas) == PaintResult::Done;
}

std::optional<Bitmap> render_picture_raster(PictureFrame& frame, Drawing& drawing, const PictureSettings& settings,
                                            const PictureRender& render) {
    RasterCanvas canvas(frame.size.width, frame.size.height, kRgbWhite);
    if (!render_picture_on(frame, drawing, settings, render, canvas)) return std::nullopt;
    // Moves the pixels out of the canvas, which is about to be destroyed, and so avoids copying a
    // large picture.
    return std::move(canvas.bitmap());
}

bool render_picture_lines(PictureFrame& frame, Drawing& drawing, const PictureSettings& settings,
                          const PictureRender& render, OutputDevice& device) {
    ExportColours colours(drawing, settings);
    View& v = frame.view();
    // Stays true when the view has no type: no object is drawn then, but the overlays still are
    // and the call succeeds.
    bool done = true;
    if (settings.outline) {
        draw_outline(device, frame, drawing, settings, render);
    } else if (view_type(v) != kViewNone) {
        if (view_render_mode(v) == kRenderHidden) {
            // The hidden-line pass needs the whole drawing at once, so it replaces the object loop
            // below and does its own drawing.
            const HiddenLineResult r = render_hidden_line(device, v, render.options, drawing, v.canvas, nullptr);
            if (r.status != HiddenLineStatus::Done) {
                if (!r.message.empty() && render.show_error) render.show_error(r.message);
                done = false;
            }
        } else {
            // Lines are all a line device can take: shaded modes give their wire frames.
            view_set_render_mode(v, kRenderFrame);
            // The mode was changed on the frame's own view, so a frame used again after this stays
            // in Frame mode. Hidden objects are left out, and so are those whose screen rectangle
            // misses the canvas, except a LoadSet, which is drawn without that test.
            for (const ObjectRecord* r = drawing.first; r; r = r->next) {
                if (object_is_hidden(*r)) continue;
                if (r->type != ObjectType::LoadSet && rect_is_empty(rect_intersect(object_screen_rect(v, *r), v.canvas)))
                    continue;
                draw_object(device, v, render.options, *r, nullptr, RasterOp::Copy);
            }
        }
    }
    // Skipped after a failure, since the caller throws the lines away.
    if (done) draw_overlays(device, v, drawing, render);
    return done;
}

}  // namespace fg
