// The faces of the recording editor's buttons: play, leave the editor,
// delete the frame, go to the typed frame and the frame time. Black and
// coloured marks on the button face, as the spin arrows are drawn.

#include "platform/raster/raster_canvas.h"
#include "resources/pictures/picture_kit.h"
#include "resources/pictures/picture_painters.h"

namespace fg {

namespace {

using namespace pic;

// Play: a green triangle pointing right.
void draw_play(Canvas& c) { kit_polygon(c, {{7, 2}, {15, 8}, {7, 14}}, kGreen, kInk); }

// Leave: an arrow out of a door frame.
void draw_leave(Canvas& c) {
    kit_rect(c, {2, 2, 10, 14}, kLightGrey, kInk);
    kit_line(c, {7, 8}, {16, 8}, kInk, 2);
    kit_arrow_head(c, {18, 8}, 1, 0, 5, 4, kInk);
}

// Delete: a red bar.
void draw_minus(Canvas& c) { kit_rect(c, {4, 7, 17, 10}, kRed, kRed); }

// Go: the return key's bent arrow.
void draw_return(Canvas& c) {
    kit_line(c, {15, 3}, {15, 10}, kInk, 2);
    kit_line(c, {15, 10}, {6, 10}, kInk, 2);
    kit_arrow_head(c, {3, 10}, -1, 0, 5, 4, kInk);
}

// Time: a clock face.
void draw_clock(Canvas& c) {
    kit_ellipse(c, {4, 1, 17, 14}, kWhite, kInk);
    kit_line(c, {10, 8}, {10, 4}, kInk);
    kit_line(c, {10, 8}, {14, 8}, kRed);
}

}  // namespace

std::optional<Bitmap> paint_recording_button(std::string_view name) {
    RasterCanvas c(kRecordingButtonWidth, kRecordingButtonHeight, kFace);
    if (name == "ANIARROW")
        draw_play(c);
    else if (name == "ANI_ESC")
        draw_leave(c);
    else if (name == "ANIMINUS")
        draw_minus(c);
    else if (name == "ANIRETUR")
        draw_return(c);
    else if (name == "ANITIME")
        draw_clock(c);
    else
        return std::nullopt;
    return c.bitmap();
}

}  // namespace fg
