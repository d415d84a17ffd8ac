// The large pictures: the window icon, the start-up and closing pictures and
// the About box picture. They are drawn at three or four times their size and
// averaged down, so the lettering and the figure have smooth edges.

#include <string_view>
#include <vector>

#include "platform/raster/raster_canvas.h"
#include "resources/pictures/picture_kit.h"
#include "resources/pictures/picture_painters.h"
#include "resources/pictures/stroke_lettering.h"

namespace fg {

namespace {

using P = ScreenPoint;
using namespace pic;

constexpr Rgb kPanelTop = rgb_pack(28, 78, 150);
constexpr Rgb kPanelBottom = rgb_pack(10, 36, 84);
constexpr Rgb kPaper = rgb_pack(250, 251, 253);
constexpr Rgb kSubtitle = rgb_pack(70, 80, 95);
constexpr Rgb kSoftLine = rgb_pack(200, 208, 220);

constexpr int kBigWidth = 480;
constexpr int kBigHeight = 270;
constexpr int kPanelWidth = 150;

// Coordinates of the final picture scaled onto the supersampled canvas.
struct Scale {
    int s;
    P p(int x, int y) const { return {x * s, y * s}; }
    int operator()(int v) const { return v * s; }
    ScreenRect r(int l, int t, int rgt, int b) const { return {l * s, t * s, rgt * s, b * s}; }
};

// A rounded rectangle as one polygon (quarter arcs at the corners).
std::vector<P> rounded_rect(const ScreenRect& r, int radius) {
    std::vector<P> pts;
    auto add = [&](const std::vector<P>& arc) { pts.insert(pts.end(), arc.begin(), arc.end()); };
    add(kit_arc({r.right - radius, r.top + radius}, radius, radius, 0, 90, 10));
    add(kit_arc({r.left + radius, r.top + radius}, radius, radius, 90, 180, 10));
    add(kit_arc({r.left + radius, r.bottom - radius}, radius, radius, 180, 270, 10));
    add(kit_arc({r.right - radius, r.bottom - radius}, radius, radius, 270, 360, 10));
    return pts;
}

// The left panel of the start-up and closing pictures: the figure on a
// floor grid inside a dotted reach envelope.
void draw_figure_panel(Canvas& c, const Scale& k, FigurePose pose) {
    kit_vertical_gradient(c, k.r(0, 0, kPanelWidth, kBigHeight), kPanelTop, kPanelBottom);
    // Floor grid in perspective.
    const Rgb grid = rgb_pack(70, 110, 180);
    const int floor_y = 222;
    const std::vector<P> panel{k.p(0, 0), k.p(kPanelWidth, 0), k.p(kPanelWidth, kBigHeight), k.p(0, kBigHeight)};
    c.set_clip_polygon(panel);
    for (int i = -4; i <= 4; ++i) kit_line(c, k.p(75 + i * 12, floor_y), k.p(75 + i * 30, kBigHeight), grid, k(1));
    for (int y : {floor_y, 232, 246, 265}) kit_line(c, k.p(0, y), k.p(kPanelWidth, y), grid, k(1));
    // The reach envelope around the shoulder.
    for (P p : kit_arc(k.p(75, 92), k(62), k(62), -50, 230, 6)) kit_disc(c, p, k(3), kOrange);
    kit_figure(c, pose, k.p(75, floor_y), k(150), k(11), kWhite);
    c.clear_clip();
}

void draw_title(Canvas& c, const Scale& k, P baseline_left, int cap) {
    const LetteringStyle navy{k(cap), k(cap) / 6, kNavy};
    lettering_draw(c, baseline_left, "Figuranto", navy);
    const int w = lettering_width("Figuranto", navy) + k(cap) * 11 / 40;
    const LetteringStyle accent{k(cap), k(cap) / 6, kOrange};
    lettering_draw(c, {baseline_left.x + w, baseline_left.y}, "PRO", accent);
}

// Left and right margins of the text area right of the panel.
constexpr int kTextLeft = kPanelWidth + 22;

}  // namespace

Bitmap paint_startup_picture() {
    Bitmap b = kit_supersample(kBigWidth, kBigHeight, 3, kPaper, [](Canvas& c) {
        const Scale k{3};
        draw_figure_panel(c, k, FigurePose::Reaching);
        draw_title(c, k, k.p(kTextLeft, 110), 30);
        kit_line(c, k.p(kTextLeft, 128), k.p(kBigWidth - 22, 128), kOrange, k(2));
        const LetteringStyle sub{k(13), k(2), kSubtitle};
        lettering_draw(c, k.p(kTextLeft, 162), "3-D human figures", sub);
        lettering_draw(c, k.p(kTextLeft, 186), "for ergonomic design", sub);
        kit_line(c, k.p(kTextLeft, 236), k.p(kBigWidth - 22, 236), kSoftLine, k(1));
    });
    RasterCanvas c(b);
    kit_text(c, {kTextLeft, 244}, "Version 1.0 for Linux", kSubtitle);
    return b;
}

Bitmap paint_goodbye_picture() {
    Bitmap b = kit_supersample(kBigWidth, kBigHeight, 3, kPaper, [](Canvas& c) {
        const Scale k{3};
        draw_figure_panel(c, k, FigurePose::Waving);
        const LetteringStyle thanks{k(20), k(3), kSubtitle};
        lettering_draw(c, k.p(kTextLeft, 100), "Thank you for using", thanks);
        draw_title(c, k, k.p(kTextLeft, 150), 30);
        kit_line(c, k.p(kTextLeft, 168), k.p(kBigWidth - 22, 168), kOrange, k(2));
        kit_line(c, k.p(kTextLeft, 236), k.p(kBigWidth - 22, 236), kSoftLine, k(1));
    });
    RasterCanvas c(b);
    kit_text(c, {kTextLeft, 244}, "Goodbye, and see you soon.", kSubtitle);
    return b;
}

Bitmap paint_about_picture() {
    constexpr int w = 160, h = 100;
    return kit_supersample(w, h, 4, kPaper, [](Canvas& c) {
        const Scale k{4};
        kit_vertical_gradient(c, k.r(0, 0, w, h), rgb_pack(232, 240, 250), rgb_pack(200, 214, 232));
        // Floor.
        kit_rect(c, k.r(0, 88, w, h), rgb_pack(170, 184, 204), kNoColor);
        // Desk with a monitor on it.
        const Rgb desk = rgb_pack(150, 105, 60);
        kit_rect(c, k.r(66, 56, 150, 60), desk, kNoColor);
        kit_rect(c, k.r(141, 60, 145, 88), desk, kNoColor);
        kit_rect(c, k.r(110, 52, 128, 56), kDarkGrey, kNoColor);
        kit_rect(c, k.r(117, 44, 121, 52), kDarkGrey, kNoColor);
        kit_polygon(c, {k.p(110, 14), k.p(128, 12), k.p(128, 46), k.p(110, 44)}, rgb_pack(40, 44, 52), kNoColor);
        kit_polygon(c, {k.p(112, 16), k.p(126, 14), k.p(126, 44), k.p(112, 42)}, kSky, kNoColor);
        // Chair.
        const Rgb chair = rgb_pack(60, 70, 85);
        kit_line(c, k.p(24, 64), k.p(52, 64), chair, k(4));
        kit_line(c, k.p(24, 64), k.p(19, 30), chair, k(4));
        kit_line(c, k.p(38, 66), k.p(38, 84), chair, k(3));
        kit_line(c, k.p(27, 86), k.p(50, 86), chair, k(3));
        // The seated user, in profile facing the screen.
        const Rgb body = kNavy;
        kit_line(c, k.p(60, 59), k.p(62, 84), body, k(6));  // shin
        kit_line(c, k.p(62, 85), k.p(70, 85), body, k(5));  // foot
        kit_line(c, k.p(34, 58), k.p(60, 58), body, k(8));  // thigh
        kit_line(c, k.p(37, 31), k.p(34, 57), body, k(9));  // torso
        kit_line(c, k.p(39, 34), k.p(47, 49), body, k(5));  // upper arm
        kit_line(c, k.p(47, 49), k.p(72, 52), body, k(5));  // forearm on the desk
        kit_disc(c, k.p(40, 19), k(13), body);              // head
        // The line of sight from the eye to the middle of the screen.
        const P eye{46, 19}, screen{111, 29};
        for (int i = 1; i < 12; ++i)
            kit_disc(c, k.p(eye.x + (screen.x - eye.x) * i / 12, eye.y + (screen.y - eye.y) * i / 12), k(2), kOrange);
    });
}

Bitmap paint_window_icon(int size) {
    const int scale = 4;
    return kit_supersample(size, size, scale, kNavy, [size](Canvas& c) {
        const int s = size * scale;
        // A full square: an icon has no see-through corners to rely on.
        kit_rect(c, {0, 0, s, s}, kNavy, kNoColor);
        const auto inner = rounded_rect({s / 16, s / 16, s - s / 16, s - s / 16}, s / 8);
        kit_polygon(c, inner, kPanelTop, kNoColor);
        // The reach arc, then the figure.
        kit_polyline(c, kit_arc({s / 2, s * 11 / 32}, s * 11 / 32, s * 11 / 32, -30, 210, 10), kOrange, s / 14);
        kit_figure(c, FigurePose::ArmsUp, {s / 2, s * 29 / 32}, s * 24 / 32, s / 10, kWhite);
    });
}

}  // namespace fg
