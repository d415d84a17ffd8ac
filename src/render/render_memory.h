#pragma once
// The working memory of the long renderers, kept between paints: the
// tables, lists and buffers of a Best Shade or Hidden Line paint grow to
// the size the drawing needs once and are used again by every repaint, so
// that a repaint does not spend its time asking the system for memory.
// The application keeps one for its views (painted one after another).

#include "render/best_shade.h"
#include "render/hidden_line.h"

namespace fg {

struct RenderMemory {
    BestShadeMemory best_shade;
    HiddenLineMemory hidden_line;
};

}  // namespace fg
