/*
 * Draws the basic shapes of the pictures on a Canvas, and builds larger ones from them: arcs
 * become point lists for polylines, and arrow heads, discs and lines make up arrows and figures.
 * Coordinates come from integer tables and controlled rounding, so pixels do not depend on the
 * machine. The helpers select the pens, brushes and modes they need and do not restore the earlier
 * ones, so a caller that draws directly must set its own afterwards. The mirror works on a
 * finished bitmap, and the supersampler runs a drawing callback on an enlarged canvas and averages
 * it down.
 */
#include "resources/pictures/picture_kit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/raster/raster_canvas.h"

namespace fg {

namespace {

// sin of 0, 5, ..., 90 degrees times 10000: a table keeps arcs exact on
// every machine without relying on the maths library's rounding.
constexpr std::array<int, 19> kSin5 = {0,    872,  1736, 2588, 3420, 4226, 5000, 5736, 6428, 7071,
                                       7660, 8192, 8660, 9063, 9397, 9659, 9848, 9962, 10000};

// The sine times 10000, for any angle including negative ones. Angles between table entries drop
// to the multiple of 5 below: 93 counts as 90, and -3 becomes 357 and then 355.
int sin_deg(int a) {
    a %= 360;
    if (a < 0) a += 360;
    a -= a % 5;
    // The table covers one quarter, and the other three are folded onto it by symmetry. For 200
    // degrees the index is (200 - 180) / 5 = 4, so the result is -3420.
    if (a <= 90) return kSin5[static_cast<std::size_t>(a / 5)];
    if (a <= 180) return kSin5[static_cast<std::size_t>((180 - a) / 5)];
    if (a <= 270) return -kSin5[static_cast<std::size_t>((a - 180) / 5)];
    return -kSin5[static_cast<std::size_t>((360 - a) / 5)];
}
int cos_deg(int a) { return sin_deg(a + 90); }

// Rounds n / d to the nearest integer for any signs (d > 0).
int div_round(long long n, long long d) { return static_cast<int>(n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d)); }

void with_pen(Canvas& c, Rgb color, int width) {
    c.set_pen(Pen{PenStyle::Solid, width, color});
    // Setting Copy here keeps an XOR or other mode left on the canvas from changing the colour.
    c.set_raster_op(RasterOp::Copy);
}

}  // namespace

// Paints both end points. The last one is set explicitly, so it appears whether or not draw_line
// includes it, and a line from a point to itself still leaves a dot. Wide lines get a disc there
// instead, which also rounds that end.
void kit_line(Canvas& c, ScreenPoint a, ScreenPoint b, Rgb color, int width) {
    with_pen(c, color, width);
    c.draw_line(a, b);
    if (width <= 1)
        c.set_pixel(b, color);
    else
        kit_disc(c, b, width, color);
}

void kit_polyline(Canvas& c, std::span<const ScreenPoint> points, Rgb color, int width) {
    // Without this check, points.back() below would read from an empty span.
    if (points.empty()) return;
    with_pen(c, color, width);
    c.polyline(points);
    if (width <= 1)
        c.set_pixel(points.back(), color);
    else
        kit_disc(c, points.back(), width, color);
}

void kit_polyline(Canvas& c, std::initializer_list<ScreenPoint> points, Rgb color, int width) {
    // The span refers to the list's own array, which lives until the call returns, so nothing
    // needs to be copied.
    kit_polyline(c, std::span<const ScreenPoint>(points.begin(), points.size()), color, width);
}

void kit_dotted_line(Canvas& c, ScreenPoint a, ScreenPoint b, Rgb color) {
    c.set_pen(Pen{PenStyle::Dotted, 1, color});
    // The gaps between the dots keep what is already on the canvas. The raster op is left as the
    // caller has it, and the end pixel is always painted, so the line visibly reaches its corner.
    c.set_background_mode(BackgroundMode::Transparent);
    c.draw_line(a, b);
    c.set_pixel(b, color);
}

void kit_polygon(Canvas& c, std::span<const ScreenPoint> points, Rgb fill, Rgb outline) {
    c.set_raster_op(RasterOp::Copy);
    // kNoColor selects a null pen or brush, so that part is not drawn at all. The colour given to
    // the null object is only a filler. kit_ellipse and kit_rect follow the same rule.
    c.set_pen(outline == kNoColor ? Pen{PenStyle::Null, 1, 0} : Pen{PenStyle::Solid, 1, outline});
    c.set_brush(fill == kNoColor ? Brush{BrushStyle::Null, 0} : Brush{BrushStyle::Solid, fill});
    c.polygon(points);
}

void kit_polygon(Canvas& c, std::initializer_list<ScreenPoint> points, Rgb fill, Rgb outline) {
    kit_polygon(c, std::span<const ScreenPoint>(points.begin(), points.size()), fill, outline);
}

void kit_ellipse(Canvas& c, const ScreenRect& r, Rgb fill, Rgb outline, int width) {
    c.set_raster_op(RasterOp::Copy);
    c.set_pen(outline == kNoColor ? Pen{PenStyle::Null, 1, 0} : Pen{PenStyle::Solid, width, outline});
    c.set_brush(fill == kNoColor ? Brush{BrushStyle::Null, 0} : Brush{BrushStyle::Solid, fill});
    c.ellipse(r);
}

void kit_rect(Canvas& c, const ScreenRect& r, Rgb fill, Rgb outline) {
    c.set_raster_op(RasterOp::Copy);
    c.set_pen(outline == kNoColor ? Pen{PenStyle::Null, 1, 0} : Pen{PenStyle::Solid, 1, outline});
    c.set_brush(fill == kNoColor ? Brush{BrushStyle::Null, 0} : Brush{BrushStyle::Solid, fill});
    c.rectangle(r);
}

void kit_disc(Canvas& c, ScreenPoint p, int diameter, Rgb color) {
    // An odd diameter is centred on p: 5 reaches from p - 2 to the exclusive edge p + 3. An even
    // one leans to the upper left by a pixel: 4 reaches from p - 2 to p + 2.
    const int lo = diameter / 2;
    kit_ellipse(c, ScreenRect{p.x - lo, p.y - lo, p.x - lo + diameter, p.y - lo + diameter}, color, kNoColor);
}

void kit_text(Canvas& c, ScreenPoint at, std::string_view text, Rgb color) {
    c.set_raster_op(RasterOp::Copy);
    c.set_text_color(color);
    // Only the pixels of the letters are painted, so text can lie on top of a picture.
    c.set_background_mode(BackgroundMode::Transparent);
    c.text_out(at, text);
}

void kit_text_centred(Canvas& c, int x, int top, std::string_view text, Rgb color) {
    // Halving rounds down: a text 15 pixels wide centred on x = 14 starts at column 7.
    kit_text(c, ScreenPoint{x - c.text_extent(text).width / 2, top}, text, color);
}

void kit_arrow_head(Canvas& c, ScreenPoint tip, int dx, int dy, int length, int half_width, Rgb color) {
    // Exactly one of dx and dy is zero here. The length must exceed 1 because the widening below
    // divides by length - 1.
    if ((dx == 0) != (dy == 0) && length > 1) {
        // Along an axis: widen row by row from the tip, so the head is
        // symmetric to the pixel.
        const int sx = dx > 0 ? -1 : (dx < 0 ? 1 : 0);
        const int sy = dy > 0 ? -1 : (dy < 0 ? 1 : 0);
        for (int k = 0; k < length; ++k) {
            // The half width grows from 0 at the tip to half_width in the last row, rounded to
            // nearest. Length 5 and half width 3 give 0, 1, 2, 2, 3, which are rows of 1, 3, 5, 5
            // and 7 pixels.
            const int half = (k * half_width + (length - 1) / 2) / (length - 1);
            const ScreenPoint m{tip.x + sx * k, tip.y + sy * k};
            // The comparisons count as 0 or 1, so the row spreads along x for a vertical arrow and
            // along y for a horizontal one.
            const ScreenPoint a{m.x - (sy != 0) * half, m.y - (sx != 0) * half};
            const ScreenPoint b{m.x + (sy != 0) * half, m.y + (sx != 0) * half};
            kit_line(c, a, b, color);
        }
        return;
    }
    // Unit direction in 1/1024ths; the square root is exactly rounded in IEEE
    // arithmetic, so this gives the same pixels everywhere.
    const double n = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    // With no direction there is nothing to draw, and the divisions below would fail.
    if (n == 0) return;
    const auto ux = static_cast<long long>(dx * 1024.0 / n);
    const auto uy = static_cast<long long>(dy * 1024.0 / n);
    // The base lies length pixels behind the tip, and the two corners are half_width to either
    // side of it. For tip (16, 12), direction (-8, 8), length 6 and half width 3, the unit parts
    // are -724 and 724, the base is (20, 8) and the corners are (22, 10) and (18, 6).
    const ScreenPoint base{tip.x - div_round(ux * length, 1024), tip.y - div_round(uy * length, 1024)};
    const ScreenPoint left{base.x + div_round(uy * half_width, 1024), base.y - div_round(ux * half_width, 1024)};
    const ScreenPoint right{base.x - div_round(uy * half_width, 1024), base.y + div_round(ux * half_width, 1024)};
    kit_polygon(c, {tip, left, right}, color, color);
}

// Points from a0 to a1, both included, in either direction; the result has at least one point, so
// front() and back() are valid. Zero degrees is to the right and 90 is up. Steps below 5 only
// repeat points, since the sine table has nothing finer.
std::vector<ScreenPoint> kit_arc(ScreenPoint centre, int rx, int ry, int a0, int a1, int step) {
    std::vector<ScreenPoint> points;
    // A step of zero or less would never reach a1.
    if (step <= 0) step = 15;
    const int dir = a1 >= a0 ? 1 : -1;
    for (int a = a0;; a += dir * step) {
        // The last step is cut back to a1 when it would pass it, which also guarantees that the
        // loop ends: 0 to 20 in steps of 15 gives 0, 15, 20.
        if ((dir > 0 && a > a1) || (dir < 0 && a < a1)) a = a1;
        points.push_back(ScreenPoint{centre.x + div_round(static_cast<long long>(rx) * cos_deg(a), 10000),
                                     centre.y - div_round(static_cast<long long>(ry) * sin_deg(a), 10000)});
        if (a == a1) break;
    }
    return points;
}

void kit_arc_arrow(Canvas& c, ScreenPoint centre, int rx, int ry, int a0, int a1, Rgb color, int width, int head_length,
                   int head_half_width) {
    const std::vector<ScreenPoint> pts = kit_arc(centre, rx, ry, a0, a1, 5);
    kit_polyline(c, pts, color, width);
    // The tangent at a1 in the direction of travel (screen y points down).
    const int dir = a1 >= a0 ? 1 : -1;
    // The derivative of the arc's point by its angle, with the sign turned for falling angles. At
    // a1 = -90 reached from above, with both radii 10, it is (-100000, 0), so the arrow points
    // left.
    const int tx = -dir * sin_deg(a1) * std::max(rx, 1);
    const int ty = -dir * cos_deg(a1) * std::max(ry, 1);
    const ScreenPoint end = pts.back();
    const double n = std::sqrt(static_cast<double>(tx) * tx + static_cast<double>(ty) * ty);
    if (n == 0) return;
    // The tip is set head_length - 1 beyond the end of the arc, so the base of the head lands on
    // that end and covers it.
    const ScreenPoint tip{end.x + static_cast<int>(std::lround(tx * (head_length - 1) / n)),
                          end.y + static_cast<int>(std::lround(ty * (head_length - 1) / n))};
    // Only the ratio of the two matters, as kit_arrow_head normalises them. A zero stays zero, so
    // arrows along an axis still get the symmetric head.
    kit_arrow_head(c, tip, tx / 100, ty / 100, head_length, head_half_width, color);
}

void kit_mirror(Bitmap& b) {
    for (int y = 0; y < b.height; ++y) {
        // Each pair of pixels is swapped once, so the loop stops at the middle; running over the
        // full width would swap everything back. The centre column of an odd width stays where it
        // is.
        for (int x = 0; x < b.width / 2; ++x) {
            const Rgb left = bitmap_get(b, x, y);
            bitmap_set(b, x, y, bitmap_get(b, b.width - 1 - x, y));
            bitmap_set(b, b.width - 1 - x, y, left);
        }
    }
}

namespace {

// Joint positions of a pose in hundredths of the figure's height, from the
// top of the head (y = 0) to the soles (y = 100), x = 0 on the body's axis.
struct PoseJoints {
    ScreenPoint head, neck, hip;
    ScreenPoint elbow_l, hand_l, elbow_r, hand_r;
    ScreenPoint knee_l, foot_l, knee_r, foot_r;
};

PoseJoints pose_joints(FigurePose pose) {
    // The standing pose is the base, and the cases replace arm joints only, so head, trunk and
    // legs are the same in all poses.
    PoseJoints j{{0, 9},   {0, 25},  {0, 55},    {-12, 40}, {-16, 56}, {12, 40},
                 {16, 56}, {-7, 77}, {-10, 100}, {7, 77},   {10, 100}};
    switch (pose) {
        case FigurePose::Standing: break;
        case FigurePose::Waving:
            j.elbow_r = {17, 22};
            j.hand_r = {24, 6};
            break;
        case FigurePose::Reaching:
            j.elbow_r = {17, 29};
            j.hand_r = {34, 29};
            break;
        case FigurePose::ArmsUp:
            j.elbow_l = {-15, 16};
            j.hand_l = {-21, 2};
            j.elbow_r = {15, 16};
            j.hand_r = {21, 2};
            break;
    }
    return j;
}

}  // namespace

void kit_figure(Canvas& c, FigurePose pose, ScreenPoint feet, int height, int limb_width, Rgb color) {
    const PoseJoints j = pose_joints(pose);
    auto at = [&](ScreenPoint u) {
        // Scales hundredths to pixels, with the soles landing on feet.y. At height 50 the reaching
        // hand (34, 29) lies 17 pixels to the right of feet.x and 35 above feet.y.
        return ScreenPoint{feet.x + div_round(static_cast<long long>(u.x) * height, 100),
                           feet.y - height + div_round(static_cast<long long>(u.y) * height, 100)};
    };
    const int w = std::max(1, limb_width);
    // The torso is at least one pixel thicker than a limb: widths 1, 2 and 4 give 2, 3 and 6.
    const int torso = std::max(w + 1, w * 3 / 2);
    // The shoulders hang a little below the neck so the arms leave the torso
    // cleanly; the torso starts below the head so a gap shows the neck.
    const ScreenPoint shoulder{j.neck.x, j.neck.y + 3};
    kit_polyline(c, {at(j.hip), at(j.knee_l), at(j.foot_l)}, color, w);
    kit_polyline(c, {at(j.hip), at(j.knee_r), at(j.foot_r)}, color, w);
    kit_line(c, at(j.neck), at(j.hip), color, torso);
    kit_polyline(c, {at(shoulder), at(j.elbow_l), at(j.hand_l)}, color, w);
    kit_polyline(c, {at(shoulder), at(j.elbow_r), at(j.hand_r)}, color, w);
    // The head is 17 percent of the height, rounded, but never below 3 pixels, where it would no
    // longer look round.
    const int head = std::max(3, div_round(static_cast<long long>(height) * 17, 100));
    kit_disc(c, at(j.head), head, color);
}

Bitmap kit_supersample(int width, int height, int scale, Rgb background, const std::function<void(Canvas&)>& draw) {
    if (scale < 1) scale = 1;
    RasterCanvas big(width * scale, height * scale, background);
    // The callback draws in enlarged coordinates, so it has to multiply its positions and widths
    // by the scale itself.
    draw(big);
    Bitmap out = bitmap_make(width, height, background);
    const Bitmap& src = big.bitmap();
    const int n = scale * scale;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int r = 0, g = 0, b = 0;
            for (int sy = 0; sy < scale; ++sy) {
                for (int sx = 0; sx < scale; ++sx) {
                    const Rgb p = bitmap_get(src, x * scale + sx, y * scale + sy);
                    r += rgb_r(p);
                    g += rgb_g(p);
                    b += rgb_b(p);
                }
            }
            // Adding n / 2 rounds the mean to nearest instead of down. At scale 2, one white pixel
            // among three black ones gives (255 + 2) / 4 = 64. The mean cannot exceed 255, so the
            // casts lose nothing.
            bitmap_set(out, x, y,
                       rgb_pack(static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
                                static_cast<std::uint8_t>((b + n / 2) / n)));
        }
    }
    return out;
}

void kit_vertical_gradient(Canvas& c, const ScreenRect& r, Rgb top, Rgb bottom) {
    const int h = rect_height(r);
    if (h <= 0) return;
    auto mix = [&](std::uint8_t a, std::uint8_t b, int y) {
        // The two weights add up to h - 1, so over two or more rows the first is exactly the top
        // colour and the last exactly the bottom one. For 0 to 200 over 5 rows, row 1 gives 200 /
        // 4 = 50.
        return static_cast<std::uint8_t>((a * (h - 1 - y) + b * y) / std::max(1, h - 1));
    };
    for (int y = 0; y < h; ++y) {
        const Rgb col = rgb_pack(mix(rgb_r(top), rgb_r(bottom), y), mix(rgb_g(top), rgb_g(bottom), y),
                                 mix(rgb_b(top), rgb_b(bottom), y));
        c.set_brush(Brush{BrushStyle::Solid, col});
        c.fill_rect(ScreenRect{r.left, r.top + y, r.right, r.top + y + 1});
    }
}

}  // namespace fg
