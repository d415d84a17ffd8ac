#pragma once
// Drawing helpers shared by the picture painters: strokes with both ends
// drawn, shapes with an optional fill and outline, arrows, the figure
// pictogram and supersampled (smoothed) rendering for the large pictures.

#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace fg {

// "No fill" / "no outline" for the shape helpers.
inline constexpr Rgb kNoColor = 0xFF000000u;

// The program's own colours, shared by every picture so the set looks of one hand.
namespace pic {
inline constexpr Rgb kFace = rgb_pack(192, 192, 192);  // palette button face
inline constexpr Rgb kInk = rgb_pack(0, 0, 0);
inline constexpr Rgb kDarkGrey = rgb_pack(96, 96, 96);
inline constexpr Rgb kMidGrey = rgb_pack(128, 128, 128);
inline constexpr Rgb kLightGrey = rgb_pack(224, 224, 224);
inline constexpr Rgb kWhite = rgb_pack(255, 255, 255);
inline constexpr Rgb kNavy = rgb_pack(16, 52, 110);  // the program's main colour
inline constexpr Rgb kBlue = rgb_pack(0, 90, 200);
inline constexpr Rgb kSky = rgb_pack(150, 200, 245);
inline constexpr Rgb kOrange = rgb_pack(240, 130, 20);  // the program's accent
inline constexpr Rgb kRed = rgb_pack(210, 20, 20);
inline constexpr Rgb kGreen = rgb_pack(0, 140, 40);
inline constexpr Rgb kYellow = rgb_pack(255, 220, 0);
inline constexpr Rgb kBrown = rgb_pack(140, 90, 40);
}  // namespace pic

// A line from a to b with both end pixels drawn, `width` pixels thick.
void kit_line(Canvas& c, ScreenPoint a, ScreenPoint b, Rgb color, int width = 1);
// Connected lines through the points (every point drawn).
void kit_polyline(Canvas& c, std::initializer_list<ScreenPoint> points, Rgb color, int width = 1);
void kit_polyline(Canvas& c, std::span<const ScreenPoint> points, Rgb color, int width = 1);
void kit_dotted_line(Canvas& c, ScreenPoint a, ScreenPoint b, Rgb color);
void kit_polygon(Canvas& c, std::initializer_list<ScreenPoint> points, Rgb fill, Rgb outline);
void kit_polygon(Canvas& c, std::span<const ScreenPoint> points, Rgb fill, Rgb outline);
// The ellipse inscribed in r (right/bottom exclusive).
void kit_ellipse(Canvas& c, const ScreenRect& r, Rgb fill, Rgb outline, int width = 1);
void kit_rect(Canvas& c, const ScreenRect& r, Rgb fill, Rgb outline);
// A filled disc of the given diameter centred on p.
void kit_disc(Canvas& c, ScreenPoint p, int diameter, Rgb color);
// Built-in font text, transparent background.
void kit_text(Canvas& c, ScreenPoint at, std::string_view text, Rgb color);
// Text centred horizontally on x.
void kit_text_centred(Canvas& c, int x, int top, std::string_view text, Rgb color);
// A filled arrow head with its tip at `tip`, pointing along (dx, dy),
// `length` long and `half_width` to each side.
void kit_arrow_head(Canvas& c, ScreenPoint tip, int dx, int dy, int length, int half_width, Rgb color);
// Points on an ellipse arc around centre with radii rx, ry, from angle a0 to
// a1 in degrees (counter-clockwise with y up; multiples of 15 are exact).
std::vector<ScreenPoint> kit_arc(ScreenPoint centre, int rx, int ry, int a0, int a1, int step = 15);

// kit_arc drawn as a stroke with an arrow head at its a1 end.
void kit_arc_arrow(Canvas& c, ScreenPoint centre, int rx, int ry, int a0, int a1, Rgb color, int width, int head_length,
                   int head_half_width);
// Mirrors the picture left to right.
void kit_mirror(Bitmap& b);

// A stylised human figure (round head, rounded limbs).
enum class FigurePose { Standing, Waving, Reaching, ArmsUp };
// Draws the figure with its feet's centre at `feet`, `height` pixels tall,
// limbs `limb_width` thick (the torso a little thicker).
void kit_figure(Canvas& c, FigurePose pose, ScreenPoint feet, int height, int limb_width, Rgb color);

// Draws at `scale` times the size and averages each scale x scale block, so
// curves and slanted strokes come out smooth. `draw` receives the large canvas.
Bitmap kit_supersample(int width, int height, int scale, Rgb background, const std::function<void(Canvas&)>& draw);

// A vertical blend from `top` to `bottom` colour over the rectangle.
void kit_vertical_gradient(Canvas& c, const ScreenRect& r, Rgb top, Rgb bottom);

}  // namespace fg
