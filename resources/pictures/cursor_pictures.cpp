// The drawing tools' cursors (on the transparent key colour) and the XOR
// markers of cameras and lights (on black, which XOR leaves alone).

#include "platform/raster/raster_canvas.h"
#include "resources/pictures/picture_kit.h"
#include "resources/pictures/picture_painters.h"

namespace fg {

namespace {

using P = ScreenPoint;
using namespace pic;

constexpr int kCursorSize = 32;
constexpr int kMarkerSize = 24;

}  // namespace

CursorPicture paint_pencil_cursor() {
    RasterCanvas c(kCursorSize, kCursorSize, kPictureTransparentKey);
    // A pencil lying from the lower left (its point, the hot spot) to the upper right.
    const P tip{1, 30};
    kit_polygon(c, {{5, 21}, {20, 6}, {25, 11}, {10, 26}}, kYellow, kInk);                 // body
    kit_line(c, {8, 22}, {21, 9}, rgb_pack(230, 170, 0));                                  // facet
    kit_polygon(c, {{20, 6}, {23, 3}, {28, 8}, {25, 11}}, rgb_pack(240, 130, 150), kInk);  // eraser
    kit_polygon(c, {tip, {5, 21}, {10, 26}}, rgb_pack(240, 210, 160), kInk);               // wood
    kit_polygon(c, {tip, {3, 25}, {6, 28}}, kInk, kInk);                                   // lead
    return {c.bitmap(), tip};
}

CursorPicture paint_camera_cursor() {
    RasterCanvas c(kCursorSize, kCursorSize, kPictureTransparentKey);
    const P centre{15, 16};
    // Aiming ticks beyond the body, so the centre can be placed exactly.
    kit_line(c, {centre.x, 0}, {centre.x, 5}, kInk);
    kit_line(c, {centre.x, 27}, {centre.x, 31}, kInk);
    kit_line(c, {0, centre.y}, {3, centre.y}, kInk);
    kit_line(c, {28, centre.y}, {31, centre.y}, kInk);
    kit_rect(c, {9, 7, 15, 10}, kDarkGrey, kInk);
    kit_rect(c, {5, 9, 26, 25}, kDarkGrey, kInk);
    kit_ellipse(c, {10, 11, 21, 22}, kSky, kInk);
    kit_line(c, {centre.x - 2, centre.y}, {centre.x + 2, centre.y}, kInk);
    kit_line(c, {centre.x, centre.y - 2}, {centre.x, centre.y + 2}, kInk);
    return {c.bitmap(), centre};
}

CursorPicture paint_light_cursor() {
    RasterCanvas c(kCursorSize, kCursorSize, kPictureTransparentKey);
    const P centre{15, 12};
    // Rays first, then the bulb over their inner ends.
    for (int a = 0; a < 360; a += 45) {
        if (a == 270) continue;  // the screw base points down
        const auto outer = kit_arc(centre, 13, 13, a, a);
        const auto inner = kit_arc(centre, 9, 9, a, a);
        kit_line(c, inner.front(), outer.front(), kOrange, 2);
    }
    kit_ellipse(c, {centre.x - 6, centre.y - 6, centre.x + 7, centre.y + 7}, kYellow, kInk);
    kit_rect(c, {centre.x - 3, centre.y + 6, centre.x + 4, centre.y + 13}, kMidGrey, kInk);
    kit_line(c, {centre.x - 2, centre.y + 9}, {centre.x + 2, centre.y + 9}, kInk);
    kit_line(c, {centre.x - 1, centre.y + 13}, {centre.x + 1, centre.y + 13}, kInk);
    kit_line(c, {centre.x - 1, centre.y}, {centre.x + 1, centre.y}, kInk);
    kit_line(c, {centre.x, centre.y - 1}, {centre.x, centre.y + 1}, kInk);
    return {c.bitmap(), centre};
}

Bitmap paint_camera_marker() {
    RasterCanvas c(kMarkerSize, kMarkerSize, kRgbBlack);
    // A camera outline with the lens on the centre pixel (12, 12).
    kit_rect(c, {4, 6, 9, 8}, kNoColor, kWhite);
    kit_rect(c, {2, 7, 20, 18}, kNoColor, kWhite);
    kit_polyline(c, {{19, 10}, {22, 8}, {22, 16}, {19, 14}}, kWhite);
    kit_ellipse(c, {8, 8, 17, 17}, kNoColor, kWhite);
    kit_line(c, {12, 12}, {12, 12}, kWhite);
    return c.bitmap();
}

Bitmap paint_light_marker() {
    RasterCanvas c(kMarkerSize, kMarkerSize, kRgbBlack);
    const P centre{12, 12};
    kit_ellipse(c, {7, 7, 18, 18}, kNoColor, kWhite);
    kit_line(c, centre, centre, kWhite);
    for (int a = 0; a < 360; a += 45) {
        const auto outer = kit_arc(centre, 11, 11, a, a);
        const auto inner = kit_arc(centre, 7, 7, a, a);
        kit_line(c, inner.front(), outer.front(), kWhite);
    }
    return c.bitmap();
}

}  // namespace fg

namespace fg {

// The small arrow buttons of number fields ("UP", "DOWN"): a black triangle on the button face.
Bitmap paint_spin_arrow(bool up) {
    using namespace pic;
    RasterCanvas c(11, 8, kFace);
    if (up)
        kit_polygon(c, {{5, 1}, {9, 6}, {1, 6}}, kInk, kInk);
    else
        kit_polygon(c, {{1, 1}, {9, 1}, {5, 6}}, kInk, kInk);
    return c.bitmap();
}

}  // namespace fg
