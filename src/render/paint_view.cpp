#include "render/paint_view.h"

#include <utility>

#include "platform/raster/raster_canvas.h"
#include "render/best_shade.h"
#include "render/hidden_line.h"
#include "render/object_marks.h"
#include "render/vision_cone.h"
#include "render/visual_field.h"

namespace fg {

namespace {

// How many objects are drawn between two polls of the interrupt keys.
constexpr int kObjectsPerPoll = 16;

bool rects_meet(const ScreenRect& a, const ScreenRect& b) { return !rect_is_empty(rect_intersect(a, b)); }

// Frame, Quick Shade and Silhouette: each object in list order, then the
// object a tool drags.
PaintResult paint_objects(PaintContext& context, View& v, OutputDevice& device, const ScreenRect& invalid) {
    int since_poll = 0;
    for (const ObjectRecord* r = context.drawing.first; r; r = r->next) {
        if (object_is_hidden(*r) || r == context.dragged) continue;
        if (r->type != ObjectType::LoadSet && !rects_meet(object_screen_rect(v, *r), invalid)) continue;
        draw_object(device, v, context.options, *r, nullptr, RasterOp::Copy);
        if (context.interrupt_requested && ++since_poll >= kObjectsPerPoll) {
            since_poll = 0;
            if (context.interrupt_requested()) return PaintResult::Interrupted;
        }
    }
    if (context.dragged) draw_object(device, v, context.options, *context.dragged, nullptr, RasterOp::NotXor);
    return PaintResult::Done;
}

PaintResult paint_by_renderer(PaintContext& context, View& v, OutputDevice& device, const ScreenRect& invalid,
                              int mode) {
    if (view_type(v) == kViewNone) return PaintResult::Done;  // shows no objects
    std::string message;
    PaintResult result = PaintResult::Done;
    if (mode == kRenderHidden) {
        const HiddenLineResult r =
            render_hidden_line(device, v, context.options, context.drawing, invalid, context.interrupt_requested);
        message = r.message;
        if (r.status == HiddenLineStatus::Interrupted) result = PaintResult::Interrupted;
        if (r.status == HiddenLineStatus::Unresolved || r.status == HiddenLineStatus::OutOfMemory)
            result = PaintResult::Failed;
    } else {
        const BestShadeResult r =
            render_best_shade(device, v, context.options, context.drawing, invalid, false, context.interrupt_requested);
        message = r.message;
        if (r.status == BestShadeStatus::Interrupted) result = PaintResult::Interrupted;
        if (r.status == BestShadeStatus::OutOfMemory) result = PaintResult::Failed;
    }
    if (!message.empty() && context.show_error) context.show_error(message);
    return result;
}

}  // namespace

PaintResult paint_view(PaintContext& context, View& v, Canvas& canvas, const ScreenRect& invalid) {
    Views& views = context.views;
    views.current = &v;
    PaintResult result = PaintResult::Done;
    const bool human = view_type(v) == kViewHuman;
    OutputDevice device = screen_device(canvas);
    if (rects_meet(invalid, v.canvas)) {
        if (human) visual_field_mask(canvas, v);
        const int mode = view_render_mode(v);
        if (mode == kRenderHidden || mode == kRenderBest)
            result = paint_by_renderer(context, v, device, invalid, mode);
        else
            result = paint_objects(context, v, device, invalid);
        if (human) canvas.clear_clip();
        if (result == PaintResult::Done && &v != views_head(views)) {
            canvas.set_text_color(kRgbBlack);
            canvas.text_out({2, 2}, view_name(v));
        }
    }
    if (context.selection_marks && &v == views_head(views) && !view_is_look_at(v)) {
        for (const ObjectRecord* r = context.drawing.first; r; r = r->next)
            if (object_is_selected(*r)) draw_selection_mark(canvas, v, *r);
    }
    for (const ObjectRecord* r = context.drawing.first; r; r = r->next)
        if (r->type == ObjectType::Figure) {
            range_grids_draw(device, v, *r, context.reach);
            vision_cones_draw(device, v, *r);
        }
    views.current = views_head(views);
    return result;
}

Bitmap paint_view_picture(PaintContext& context, View& v, int width, int height) {
    RasterCanvas canvas(width, height, kRgbWhite);
    paint_view(context, v, canvas, {0, 0, width, height});
    return std::move(canvas.bitmap());
}

}  // namespace fg
