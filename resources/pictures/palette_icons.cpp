// The palette's button faces: small pixel pictograms on the button grey,
// black outlines with a few flat colours, so each reads at 28 x 26 (or
// 28 x 16) and still reads when the palette shows it inverted.

#include <string_view>

#include "platform/raster/raster_canvas.h"
#include "resources/pictures/picture_kit.h"
#include "resources/pictures/picture_painters.h"

namespace fg {

namespace {

using P = ScreenPoint;
using namespace pic;

constexpr Rgb kPink = rgb_pack(240, 130, 150);
constexpr Rgb kPaleGreen = rgb_pack(170, 230, 170);
constexpr Rgb kPaleYellow = rgb_pack(255, 240, 150);
constexpr Rgb kWood = rgb_pack(205, 160, 100);

// The "add" mark: a green plus, 9 pixels across, centred on c.
void draw_plus(Canvas& c, P centre) {
    kit_rect(c, {centre.x - 1, centre.y - 4, centre.x + 2, centre.y + 5}, kGreen, kNoColor);
    kit_rect(c, {centre.x - 4, centre.y - 1, centre.x + 5, centre.y + 2}, kGreen, kNoColor);
}

// A pixel figure for the button faces, feet at `feet`, h pixels tall: a
// round head clear of the body, a three-pixel torso and two-pixel limbs
// (one-pixel below 16 pixels), so it stays a figure and not a blob.
void draw_icon_figure(Canvas& c, P feet, int h, bool reaching, Rgb color) {
    // Heights from 16 up get the heavier strokes; 15 and below get one-pixel limbs and a
    // three-pixel head. Callers here pass 10, 16, 19 and 21, so only the figure on the film frame
    // is the thin kind.
    const bool big = h >= 16;
    const int limb = big ? 2 : 1;
    const int head = big ? 5 : 3;
    const int cx = feet.x;
    // The feet row counts as part of the height: feet at row 20 with h = 10 put the top of the
    // head on row 11, giving rows 11 to 20.
    const int top = feet.y - h + 1;
    kit_ellipse(c, {cx - head / 2, top, cx - head / 2 + head, top + head}, color, kNoColor);
    // The extra 1 leaves a blank row between head and body, which keeps the two apart at this
    // size.
    const int neck = top + head + 1;
    // The legs take 42 percent of the height, rounded down: h = 21 gives 8 rows, so feet on row 24
    // put the hip on row 16.
    const int hip = feet.y - h * 42 / 100;
    if (big)
        kit_rect(c, {cx - 1, neck, cx + 2, hip + 1}, color, kNoColor);
    else
        kit_line(c, {cx, neck}, {cx, hip}, color);
    // Arms leave the shoulders and hang clear of the torso. A two-pixel
    // line covers its pixel and the one to the right, hence the uneven
    // offsets that make the two sides look alike.
    const int hand = big ? 5 : 2;
    // The left foot is set one pixel further out when the limbs are two pixels wide: the left leg
    // then ends on columns -3 and -2 and the right on 2 and 3, which is symmetric about cx.
    const int foot_left = big ? 3 : 2;
    const int foot_right = 2;
    kit_line(c, {cx - 2, neck + 1}, {cx - hand, hip - 1}, color, limb);
    if (reaching)
        kit_line(c, {cx + 1, neck + 1}, {cx + (big ? h * 45 / 100 : h / 2), neck + 1}, color, limb);
    else
        kit_line(c, {cx + 2, neck + 1}, {cx + hand, hip - 1}, color, limb);
    kit_line(c, {cx - (big ? 1 : 0), hip}, {cx - foot_left, feet.y}, color, limb);
    kit_line(c, {cx + (big ? 1 : 0), hip}, {cx + foot_right, feet.y}, color, limb);
}

// A straight arrow from `from` to the tip `to`.
void draw_arrow(Canvas& c, P from, P to, Rgb color, int width, int head = 5, int half = 3) {
    // The shaft stops two pixels short of the tip on each axis it moves along, so that a thick
    // blunt end does not show beyond the point of the head. From (24, 4) to (16, 12) the shaft
    // ends at (18, 10). The full dx and dy still go to kit_arrow_head, which needs only their
    // direction, not their length.
    const int dx = to.x - from.x, dy = to.y - from.y;
    kit_line(c, from, P{to.x - (dx > 0) * 2 + (dx < 0) * 2, to.y - (dy > 0) * 2 + (dy < 0) * 2}, color, width);
    kit_arrow_head(c, to, dx, dy, head, half, color);
}

// A force arrow striking a grey block: the common part of the force buttons.
void draw_force_on_block(Canvas& c) {
    kit_rect(c, {5, 15, 17, 24}, kLightGrey, kInk);
    kit_line(c, {6, 23}, {15, 23}, kMidGrey);
    // The tip stops just above the block's top right corner. The upper left of the face stays
    // free, and the callers put their plus or pencil there.
    draw_arrow(c, {24, 4}, {16, 12}, kRed, 2, 6, 3);
}

// --- Tall buttons (28 x 26) -------------------------------------------------

void icon_zoom(Canvas& c) {
    // The handle goes first so that the lens, drawn next, covers its thick inner end and keeps an
    // unbroken rim.
    kit_line(c, {17, 16}, {23, 22}, kDarkGrey, 4);
    kit_ellipse(c, {3, 2, 20, 19}, kSky, kInk, 2);
    kit_line(c, {8, 10}, {14, 10}, kInk);
    kit_line(c, {11, 7}, {11, 13}, kInk);
    kit_line(c, {6, 7}, {7, 5}, kWhite);
}

void icon_rotate(Canvas& c) {
    kit_rect(c, {10, 9, 18, 17}, kSky, kInk);
    // The angle falls from 200 to -90, so the arrow runs clockwise through 290 degrees: it starts
    // at the left, passes over the top and ends at the bottom, pointing left.
    kit_arc_arrow(c, {14, 13}, 10, 10, 200, -90, kBlue, 2, 6, 4);
}

void icon_add_frame(Canvas& c) {
    kit_rect(c, {2, 6, 19, 25}, kDarkGrey, kInk);
    // Film perforations: y takes 8, 12, 16 and 20, which gives four holes down each edge, level
    // with each other on both sides.
    for (int y = 8; y < 24; y += 4) {
        kit_rect(c, {3, y, 5, y + 2}, kWhite, kNoColor);
        kit_rect(c, {16, y, 18, y + 2}, kWhite, kNoColor);
    }
    kit_rect(c, {6, 9, 15, 22}, kSky, kInk);
    draw_icon_figure(c, {10, 20}, 10, false, kNavy);
    // The plus comes last because it overlaps the right edge of the film strip.
    draw_plus(c, {22, 6});
}

void icon_reposition(Canvas& c) {
    // All four arrows start at the same centre, and the square is painted after them to hide the
    // place where their shafts meet.
    draw_arrow(c, {14, 13}, {14, 2}, kNavy, 2);
    draw_arrow(c, {14, 13}, {14, 24}, kNavy, 2);
    draw_arrow(c, {14, 13}, {3, 13}, kNavy, 2);
    draw_arrow(c, {14, 13}, {25, 13}, kNavy, 2);
    kit_rect(c, {12, 11, 17, 16}, kSky, kInk);
}

void icon_erase(Canvas& c) {
    // The two halves of the eraser share the edge from (9, 11) to (18, 17). Moving one of those
    // points means moving it in both polygons, or a gap opens between them.
    kit_polygon(c, {{9, 11}, {15, 4}, {24, 10}, {18, 17}}, kBlue, kInk);
    kit_polygon(c, {{3, 17}, {9, 11}, {18, 17}, {13, 23}}, kPink, kInk);
    kit_line(c, {15, 23}, {25, 23}, kDarkGrey);
}

void icon_scale(Canvas& c) {
    // The dotted outline is the enlarged square. Its left and bottom sides are drawn only as far
    // as the small solid square in the lower left corner, which fills the rest of them.
    kit_dotted_line(c, {3, 3}, {23, 3}, kInk);
    kit_dotted_line(c, {23, 3}, {23, 23}, kInk);
    kit_dotted_line(c, {3, 3}, {3, 13}, kInk);
    kit_dotted_line(c, {13, 23}, {23, 23}, kInk);
    kit_rect(c, {3, 14, 13, 24}, kSky, kInk);
    draw_arrow(c, {11, 16}, {21, 6}, kBlue, 2, 6, 3);
}

void icon_add_force(Canvas& c) {
    draw_force_on_block(c);
    // The mark is centred at (7, 6) and reaches down to row 10, clear of the block that begins on
    // row 15.
    draw_plus(c, {7, 6});
}

void icon_edit_force(Canvas& c) {
    draw_force_on_block(c);
    // A pencil: the edit mark.
    kit_polygon(c, {{3, 12}, {4, 8}, {10, 2}, {13, 5}, {7, 11}}, kYellow, kInk);
    kit_line(c, {3, 12}, {4, 11}, kInk);
}

void icon_feet_force(Canvas& c) {
    // 16 is the smallest height that still gets the thick limbs. The feet end on row 17, leaving
    // row 18 blank above the ground line on row 19.
    draw_icon_figure(c, {14, 17}, 16, false, kNavy);
    kit_line(c, {2, 19}, {25, 19}, kDarkGrey);
    // These arrows are only five pixels long, so they take a shorter and narrower head than the
    // default; the default head would cover the whole shaft. Their tips stop on row 20, directly
    // under the ground line.
    draw_arrow(c, {10, 25}, {10, 20}, kRed, 2, 3, 2);
    draw_arrow(c, {18, 25}, {18, 20}, kRed, 2, 3, 2);
}

void icon_joint_summary(Canvas& c) {
    kit_polygon(c, {{5, 2}, {17, 2}, {22, 7}, {22, 24}, {5, 24}}, kWhite, kInk);
    kit_polyline(c, {{17, 2}, {17, 7}, {22, 7}}, kInk);
    // Three list rows, at y = 10, 14 and 18; the next step, 22, is past the limit and would run
    // into the bottom edge of the page.
    for (int y = 10; y <= 21; y += 4) {
        kit_disc(c, {9, y}, 3, kRed);
        kit_line(c, {12, y}, {19, y}, kDarkGrey);
    }
}

void draw_eye(Canvas& c, P centre) {
    kit_ellipse(c, {centre.x - 6, centre.y - 4, centre.x + 6, centre.y + 5}, kWhite, kInk);
    // The pupil sits one pixel right of the centre, so the eye looks towards the cone that the
    // vision buttons draw on that side.
    kit_disc(c, {centre.x + 1, centre.y}, 5, kNavy);
    // A line whose two ends are equal paints exactly one pixel, because kit_line sets its end
    // point itself. Several faces use this for single dots.
    kit_line(c, {centre.x, centre.y - 1}, {centre.x, centre.y - 1}, kWhite);
}

void icon_optimum_vision(Canvas& c) {
    // The cone's apex at (10, 13) lies inside the eye, which is drawn afterwards and hides it, so
    // the cone seems to start at the eye.
    kit_polygon(c, {{10, 13}, {25, 8}, {25, 18}}, kPaleGreen, kGreen);
    draw_eye(c, {7, 13});
}

void icon_maximum_vision(Canvas& c) {
    // The wide cone must come before the narrow one: both share the apex, and the wide one would
    // paint over the narrow one completely.
    kit_polygon(c, {{10, 13}, {25, 1}, {25, 25}}, kPaleYellow, kOrange);
    kit_polygon(c, {{10, 13}, {25, 8}, {25, 18}}, kPaleGreen, kGreen);
    draw_eye(c, {7, 13});
}

// A quarter fan of dots around the joint at the lower left: the grid a
// range of motion shows. Right-hand variants mirror the whole face.
void draw_motion_fan(Canvas& c, P pivot) {
    const Rgb grid = rgb_pack(90, 140, 220);
    for (int a : {30, 60}) {
        // With equal start and end angles kit_arc returns exactly one point, so front() is the end
        // of the ray. For the pivot (5, 22) and 30 degrees that is (21, 13): 18 times the cosine
        // rounds to 16, and 18 times the sine is 9.
        const auto ray = kit_arc(pivot, 18, 18, a, a);
        kit_line(c, pivot, ray.front(), grid);
    }
    // Only the outermost arc is in the strong blue, which marks the limit of the fan. It is
    // painted last, over the ends of the rays.
    for (int r : {8, 13, 18}) kit_polyline(c, kit_arc(pivot, r, r, 0, 90, 5), r == 18 ? kBlue : grid);
}

void draw_hand(Canvas& c, P at) {
    // A mitten-shaped hand, fingers up, thumb out to the right.
    kit_polygon(c,
                {{at.x - 3, at.y + 4},
                 {at.x - 3, at.y - 6},
                 {at.x - 2, at.y - 7},
                 {at.x + 2, at.y - 7},
                 {at.x + 3, at.y - 6},
                 {at.x + 3, at.y - 1},
                 {at.x + 6, at.y - 4},
                 {at.x + 7, at.y - 3},
                 {at.x + 3, at.y + 4}},
                kWood, kInk);
    // The two strokes stop below the top outline and divide the upper part of the hand into
    // fingers.
    kit_line(c, {at.x - 1, at.y - 6}, {at.x - 1, at.y - 3}, kBrown);
    kit_line(c, {at.x + 1, at.y - 6}, {at.x + 1, at.y - 3}, kBrown);
}

void draw_foot(Canvas& c, P at) {
    // A shoe seen from the side, toes to the right.
    kit_polygon(c,
                {{at.x - 3, at.y - 7},
                 {at.x + 1, at.y - 7},
                 {at.x + 1, at.y - 2},
                 {at.x + 8, at.y},
                 {at.x + 8, at.y + 2},
                 {at.x - 3, at.y + 2}},
                kWood, kInk);
}

// Both sides are painted as the left-hand face, with the joint at the lower left. The right-hand
// face is that picture mirrored, so a change to the fan, hand or foot reaches both.
Bitmap motion_icon(bool foot, bool right) {
    RasterCanvas c(kPaletteIconWidth, kPaletteTallHeight, kFace);
    draw_motion_fan(c, {5, 22});
    if (foot)
        draw_foot(c, {5, 21});
    else
        draw_hand(c, {5, 20});
    Bitmap b = c.bitmap();
    if (right) kit_mirror(b);
    // The letter is written after the mirroring, since otherwise the R would come out reversed. It
    // goes to the top corner away from the joint: column 21 on the left-hand face, column 2 on the
    // right-hand one.
    RasterCanvas label(b);
    kit_text(label, {right ? 2 : 21, 0}, right ? "R" : "L", kInk);
    return b;
}

Bitmap reach_icon(bool right) {
    RasterCanvas c(kPaletteIconWidth, kPaletteTallHeight, kFace);
    // Two passes ten degrees apart, the second shifted by five, give a dot every five degrees.
    // kit_arc adds the end angle when the step misses it, so the first pass ends 70, 75 and the
    // second 65, 70; the dot at 70 is painted twice in the same colour.
    for (P p : kit_arc({8, 9}, 16, 16, -60, 75, 10)) kit_line(c, p, p, kOrange);
    for (P p : kit_arc({8, 9}, 16, 16, -55, 70, 10)) kit_line(c, p, p, kOrange);
    // The figure reaches to the right, so here the left-hand face is the mirrored one, the
    // opposite of motion_icon. The label follows on the side the arm points to.
    draw_icon_figure(c, {8, 24}, 19, true, kNavy);
    Bitmap b = c.bitmap();
    if (!right) kit_mirror(b);
    RasterCanvas label(b);
    kit_text(label, {right ? 21 : 2, 12}, right ? "R" : "L", kInk);
    return b;
}

void icon_text(Canvas& c) {
    // Three thick strokes form a capital A. Beside it stands a text caret whose serifs leave
    // column 23 open on rows 3 and 23, which gives it the forked ends of an I-beam.
    kit_line(c, {4, 22}, {11, 4}, kInk, 2);
    kit_line(c, {12, 4}, {19, 22}, kInk, 2);
    kit_line(c, {7, 16}, {16, 16}, kInk, 2);
    kit_line(c, {23, 4}, {23, 22}, kBlue);
    kit_line(c, {21, 3}, {22, 3}, kBlue);
    kit_line(c, {24, 3}, {25, 3}, kBlue);
    kit_line(c, {21, 23}, {22, 23}, kBlue);
    kit_line(c, {24, 23}, {25, 23}, kBlue);
}

void icon_sphere(Canvas& c) {
    // Each ellipse is lighter and smaller than the one before and lies further to the upper left,
    // so the light seems to come from there. The order from large to small matters, and the
    // outline is drawn last so that no fill can cover it.
    kit_ellipse(c, {4, 3, 24, 23}, rgb_pack(0, 60, 150), kNoColor);
    kit_ellipse(c, {6, 4, 21, 19}, rgb_pack(30, 100, 200), kNoColor);
    kit_ellipse(c, {7, 5, 17, 15}, rgb_pack(90, 150, 230), kNoColor);
    kit_ellipse(c, {8, 6, 13, 11}, rgb_pack(190, 220, 255), kNoColor);
    kit_ellipse(c, {4, 3, 24, 23}, kNoColor, kInk);
}

// Two limbs hanging from their joints, each with the way it swings: both
// the same way, or mirrored.
void draw_limb_pair(Canvas& c, bool opposite) {
    for (int i = 0; i < 2; ++i) {
        const bool leftwards = opposite && i == 0;
        // Limbs swinging apart need their pivots closer together. When opposite, the pivots are at
        // columns 9 and 18, the hands at 5 and 22, and the arrows run from 8 to 0 and from 19 to
        // 27, the full width of the button.
        const P pivot{(opposite ? 9 : 7) + (opposite ? 9 : 12) * i, 4};
        const P hand{pivot.x + (leftwards ? -4 : 4), 15};
        kit_line(c, pivot, hand, kNavy, 3);
        kit_disc(c, pivot, 5, kInk);
        const int dir = leftwards ? -1 : 1;
        draw_arrow(c, {hand.x - 3 * dir, 21}, {hand.x + 5 * dir, 21}, kRed, 2, 4, 3);
    }
}

// --- Short buttons (28 x 16) ------------------------------------------------

void draw_dimension(Canvas& c, Rgb line, Rgb ext) {
    kit_line(c, {3, 2}, {3, 13}, ext);
    kit_line(c, {24, 2}, {24, 13}, ext);
    // The line spans only columns 6 to 21 because the heads cover the rest: their tips are at 4
    // and 23, one pixel inside the extension lines at 3 and 24.
    kit_line(c, {6, 8}, {21, 8}, line);
    kit_arrow_head(c, {4, 8}, -1, 0, 4, 3, line);
    kit_arrow_head(c, {23, 8}, 1, 0, 4, 3, line);
}

void icon_hide_dimensions(Canvas& c) {
    draw_dimension(c, kMidGrey, kMidGrey);
    // The red stroke is drawn over the greyed dimension, so it stays unbroken where it crosses the
    // line.
    kit_line(c, {6, 14}, {21, 1}, kRed, 2);
}

void icon_dimension(Canvas& c) { draw_dimension(c, kBlue, kInk); }

// Front, Right and Top are visible on the drawn cube and are shaded directly. Back, Left and
// Bottom are hidden on it and need a second step. All shades the three visible faces at once, each
// in its own blue.
enum class CubeFace { None, Back, Front, Left, Right, Bottom, Top, All };

// A small oblique cube with the face the view looks at shaded: the face
// seen from the front is the one nearest, seen from the top the lid, ...
void draw_view_cube(Canvas& c, CubeFace face) {
    // Corners run clockwise from the top left, and equal numbers belong together: each back corner
    // is its front corner moved by (2, -2). A face or edge is therefore found by its corner names,
    // such as f1, b1, b2, f2 for the right side.
    const P f0{1, 6}, f1{7, 6}, f2{7, 12}, f3{1, 12};  // front square
    const P b0{3, 4}, b1{9, 4}, b2{9, 10}, b3{3, 10};  // back square
    const Rgb shade = kBlue;
    // The white faces go down first and without outlines. Shading follows, and the edges come
    // last, so no fill can eat into a line.
    kit_polygon(c, {f0, f1, f2, f3}, kWhite, kNoColor);
    kit_polygon(c, {f0, b0, b1, f1}, kWhite, kNoColor);
    kit_polygon(c, {f1, b1, b2, f2}, kWhite, kNoColor);
    switch (face) {
        case CubeFace::Front: kit_polygon(c, {f0, f1, f2, f3}, shade, kNoColor); break;
        case CubeFace::Top: kit_polygon(c, {f0, b0, b1, f1}, shade, kNoColor); break;
        case CubeFace::Right: kit_polygon(c, {f1, b1, b2, f2}, shade, kNoColor); break;
        case CubeFace::All:
            kit_polygon(c, {f0, f1, f2, f3}, kBlue, kNoColor);
            kit_polygon(c, {f0, b0, b1, f1}, kSky, kNoColor);
            kit_polygon(c, {f1, b1, b2, f2}, rgb_pack(0, 60, 150), kNoColor);
            break;
        default: break;  // hidden faces are drawn below as shaded hidden edges
    }
    // Hidden edges dotted, the shaded hidden face shown through them.
    if (face == CubeFace::Back) kit_polygon(c, {b0, b1, b2, b3}, kSky, kNoColor);
    // Hidden faces have to be filled after the white ones, which would otherwise cover them. They
    // use the paler kSky, so they look different from a shaded visible face.
    if (face == CubeFace::Left) kit_polygon(c, {f0, b0, b3, f3}, kSky, kNoColor);
    if (face == CubeFace::Bottom) kit_polygon(c, {f3, b3, b2, f2}, kSky, kNoColor);
    // The three hidden edges all meet at b3, the lower left corner of the back square.
    kit_dotted_line(c, b3, b0, kMidGrey);
    kit_dotted_line(c, b3, b2, kMidGrey);
    kit_dotted_line(c, b3, f3, kMidGrey);
    kit_polyline(c, {f0, f1, f2, f3, f0}, kInk);
    kit_polyline(c, {f0, b0, b1, f1}, kInk);
    kit_polyline(c, {b1, b2, f2}, kInk);
}

void view_icon(Canvas& c, CubeFace face, std::string_view label) {
    // The cube takes columns 1 to 9, so the label can start at column 10.
    draw_view_cube(c, face);
    kit_text(c, {10, 2}, label, kInk);  // the glyphs' last column is blank: clear of the bevel
}

void icon_camera_view(Canvas& c) {
    // The small box on top is drawn before the body, whose upper outline then closes it off on row
    // 3.
    kit_rect(c, {8, 1, 13, 4}, kDarkGrey, kInk);
    kit_rect(c, {3, 3, 21, 15}, kDarkGrey, kInk);
    kit_polygon(c, {{21, 6}, {25, 3}, {25, 14}, {21, 11}}, kDarkGrey, kInk);
    kit_ellipse(c, {8, 5, 17, 14}, kSky, kInk);
    kit_line(c, {11, 8}, {11, 8}, kWhite);
}

void draw_window_panes(Canvas& c, bool four) {
    kit_rect(c, {2, 1, 26, 15}, kWhite, kInk);
    kit_rect(c, {3, 2, 25, 4}, kNavy, kNoColor);
    // The divider starts below the title bar, so both window layouts keep one continuous bar
    // across the top.
    kit_line(c, {14, 4}, {14, 14}, kInk);
    if (four) kit_line(c, {3, 9}, {24, 9}, kInk);
}

void icon_stage_box(Canvas& c) {
    // The same corner scheme as in draw_view_cube, with the back square moved by (6, -5). Only the
    // floor is filled, and it goes first so that the dotted and solid edges stay visible on it.
    const P f0{3, 6}, f1{18, 6}, f2{18, 14}, f3{3, 14};
    const P b0{9, 1}, b1{24, 1}, b2{24, 9}, b3{9, 9};
    kit_polygon(c, {f3, b3, b2, f2}, rgb_pack(230, 210, 170), kNoColor);
    kit_dotted_line(c, b3, b0, kBlue);
    kit_dotted_line(c, b3, b2, kBlue);
    kit_dotted_line(c, b3, f3, kBlue);
    kit_polyline(c, {f0, f1, f2, f3, f0}, kBlue);
    kit_polyline(c, {f0, b0, b1, f1}, kBlue);
    kit_polyline(c, {b1, b2, f2}, kBlue);
}

void icon_human_view(Canvas& c) {
    // A head and shoulders in profile looking right along a cone of sight.
    kit_polygon(c, {{10, 6}, {26, 1}, {26, 13}}, kPaleGreen, kNoColor);
    kit_line(c, {10, 6}, {26, 1}, kGreen);
    kit_line(c, {10, 6}, {26, 13}, kGreen);
    // The ellipse reaches far below the 16 rows of the button. Only its top rows show, and they
    // form the shoulders.
    kit_ellipse(c, {0, 12, 13, 22}, kNavy, kNoColor);
    kit_ellipse(c, {2, 2, 10, 10}, kNavy, kNoColor);
    kit_line(c, {10, 6}, {10, 7}, kNavy);
    kit_line(c, {8, 5}, {8, 5}, kWhite);
}

void icon_snap_end(Canvas& c) {
    kit_line(c, {3, 14}, {20, 4}, kInk);
    // The marker spans columns 17 to 23 and rows 1 to 7, so its centre is exactly the line's end
    // at (20, 4). The second square, one pixel further in, doubles the thickness, since kit_rect
    // outlines are one pixel wide.
    kit_rect(c, {17, 1, 24, 8}, kNoColor, kRed);
    kit_rect(c, {18, 2, 23, 7}, kNoColor, kRed);
}

void icon_floor(Canvas& c) {
    const P n0{7, 3}, n1{20, 3}, f1{26, 14}, f0{1, 14};
    kit_polygon(c, {n0, n1, f1, f0}, rgb_pack(215, 185, 130), kNoColor);
    for (int i = 1; i < 4; ++i) {
        // Each board line joins the same quarter of the far edge (13 pixels wide) and the near
        // edge (25 wide), which makes the lines spread towards the viewer: 10 to 7, 13 to 13 and
        // 16 to 19. Multiplying before dividing keeps the fraction until the end.
        kit_line(c, {7 + 13 * i / 4, 3}, {1 + 25 * i / 4, 14}, kBrown);
    }
    kit_line(c, {5, 6}, {22, 6}, kBrown);
    kit_line(c, {3, 10}, {24, 10}, kBrown);
    kit_polyline(c, {n0, n1, f1, f0, n0}, kBrown);
}

void icon_snap_grid(Canvas& c) {
    for (int y = 2; y < 16; y += 4)
        for (int x = 2; x < 28; x += 4) kit_line(c, {x, y}, {x, y}, kInk);
    // The cross and its box are centred on (14, 10), which is one of the grid dots. A change to
    // the grid's start or spacing has to move them too.
    kit_line(c, {14, 3}, {14, 13}, kRed);
    kit_line(c, {9, 10}, {19, 10}, kRed);
    kit_rect(c, {12, 8, 17, 13}, kNoColor, kRed);
}

void icon_snap_mid(Canvas& c) {
    kit_line(c, {2, 13}, {25, 3}, kInk);
    kit_line(c, {2, 11}, {2, 15}, kInk);
    kit_line(c, {25, 1}, {25, 5}, kInk);
    // The triangle surrounds the middle of the line, which is near (13, 8). The inner one only
    // thickens its outline.
    kit_polygon(c, {{13, 3}, {18, 12}, {8, 12}}, kNoColor, kRed);
    kit_polygon(c, {{13, 5}, {16, 11}, {10, 11}}, kNoColor, kRed);
}

using Painter = void (*)(Canvas&);

// Painters draw in button coordinates on a canvas already filled with the button grey, so they
// need not clear it. The height must suit the painter, as nothing is scaled.
Bitmap paint(int height, Painter painter) {
    RasterCanvas c(kPaletteIconWidth, height, kFace);
    painter(c);
    return c.bitmap();
}

Bitmap paint_view(CubeFace face, std::string_view label) {
    RasterCanvas c(kPaletteIconWidth, kPaletteShortHeight, kFace);
    view_icon(c, face, label);
    return c.bitmap();
}

Bitmap paint_limbs(bool opposite) {
    RasterCanvas c(kPaletteIconWidth, kPaletteTallHeight, kFace);
    draw_limb_pair(c, opposite);
    return c.bitmap();
}

// The feet and height leave the figure clear of the plus, which takes columns 18 to 26.
Bitmap paint_add_figure() {
    RasterCanvas c(kPaletteIconWidth, kPaletteTallHeight, kFace);
    draw_icon_figure(c, {11, 24}, 21, false, kNavy);
    draw_plus(c, {22, 6});
    return c.bitmap();
}

}  // namespace

// The number is the button's number less 100, as in PaletteButton: Zoom, 101, is case 1. There is
// no case for 40, so that number gives nullopt like any unknown one; the selection arrow comes
// from paint_select_icon.
std::optional<Bitmap> paint_palette_icon(int number) {
    constexpr int T = kPaletteTallHeight;
    constexpr int S = kPaletteShortHeight;
    switch (number) {
        case 1: return paint(T, icon_zoom);
        case 2: return paint(T, icon_rotate);
        case 3: return paint(T, icon_add_frame);
        case 4: return paint(T, icon_reposition);
        case 5: return paint(T, icon_erase);
        case 6: return paint(T, icon_scale);
        case 7: return paint(T, icon_add_force);
        case 8: return paint(T, icon_edit_force);
        case 9: return paint(T, icon_feet_force);
        case 10: return paint(T, icon_joint_summary);
        case 11: return paint(T, icon_optimum_vision);
        case 12: return paint(T, icon_maximum_vision);
        // The arguments are foot and right, in that order, so 13 to 16 run left hand, right hand,
        // left foot, right foot.
        case 13: return motion_icon(false, false);
        case 14: return motion_icon(false, true);
        case 15: return motion_icon(true, false);
        case 16: return motion_icon(true, true);
        case 17: return reach_icon(false);
        case 18: return reach_icon(true);
        case 19: return paint(T, icon_text);
        case 20: return paint(T, icon_sphere);
        case 21: return paint_limbs(false);
        case 22: return paint_limbs(true);
        case 23: return paint(S, icon_hide_dimensions);
        case 24: return paint(S, icon_dimension);
        case 25: return paint_view(CubeFace::Back, "BAK");
        case 26: return paint_view(CubeFace::Front, "FRT");
        case 27: return paint_view(CubeFace::Left, "LFT");
        case 28: return paint_view(CubeFace::Right, "RGT");
        case 29: return paint_view(CubeFace::Bottom, "BOT");
        case 30: return paint_view(CubeFace::Top, "TOP");
        case 31: return paint(S, icon_camera_view);
        case 32: return paint_view(CubeFace::All, "USR");
        // A lambda without captures converts to a plain Painter pointer, which is how the extra
        // argument is bound. A capturing lambda would not compile here.
        case 33: return paint(S, [](Canvas& c) { draw_window_panes(c, false); });
        case 34: return paint(S, [](Canvas& c) { draw_window_panes(c, true); });
        case 35: return paint(S, icon_stage_box);
        case 36: return paint(S, icon_human_view);
        case 37: return paint(S, icon_snap_end);
        case 38: return paint(S, icon_floor);
        case 39: return paint_add_figure();
        case 41: return paint(S, icon_snap_grid);
        case 42: return paint(S, icon_snap_mid);
        default: return std::nullopt;
    }
}

Bitmap paint_select_icon() {
    RasterCanvas c(kPaletteIconWidth, kPaletteTallHeight, kFace);
    // The tip of the arrow; every other corner is an offset from it, so the whole shape moves with
    // these two values.
    const int x = 9, y = 3;
    kit_polygon(
        c, {{x, y}, {x, y + 16}, {x + 4, y + 12}, {x + 7, y + 19}, {x + 10, y + 18}, {x + 7, y + 11}, {x + 12, y + 11}},
        kWhite, kInk);
    return c.bitmap();
}

}  // namespace fg
