#pragma once
// The paint procedure of a view window: the objects of the drawing in the
// render mode of the view, the HUMAN view's mask, the view's label, the
// selection marks and the figures' overlays.

#include <functional>
#include <string_view>

#include "drawing/drawing.h"
#include "platform/canvas.h"
#include "render/range_grid.h"
#include "render/draw_object.h"
#include "view/view.h"

namespace fg {

struct PaintContext {
    Views& views;
    const Drawing& drawing;
    RenderOptions options;
    // The object a tool is dragging: drawn last, in NOT-XOR, so the tool can remove it.
    const ObjectRecord* dragged = nullptr;
    // Polled between objects; true stops the paint (Escape or the right button).
    std::function<bool()> interrupt_requested;
    // The selection marks of the head view: an aid while editing, left out
    // of pictures made for showing.
    bool selection_marks = true;
    // Tells the user why a Best Shade or Hidden Line paint failed.
    std::function<void(std::string_view)> show_error = nullptr;
    // How far the hand range-of-motion grids reach.
    RangeReach reach{};
};

// Interrupted or Failed from a Best Shade or Hidden Line view: the caller
// goes back to Frame and paints again.
enum class PaintResult { Done, Interrupted, Failed };

// Paints the part `invalid` of view v onto canvas (already cleared to the
// view's background by the surface, or by the caller off screen). Best
// Shade and Hidden Line replace the loop over the objects with their own
// renderers; a hidden-line paint leaves its visible edges in v.
PaintResult paint_view(PaintContext& context, View& v, Canvas& canvas, const ScreenRect& invalid);

// Off screen: a white picture of the view's window size, painted whole.
Bitmap paint_view_picture(PaintContext& context, View& v, int width, int height);

}  // namespace fg
