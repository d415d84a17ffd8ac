#include "render/view_overlays.h"

#include <cmath>
#include <array>
#include <cstdlib>

#include "render/object_marks.h"

namespace fg {

namespace {

// Each world coordinate to the nearest multiple of the step, halves away
// from zero.
Vec3 world_snapped(Vec3 p, double step) {
    auto snap = [step](float v) { return float(std::round(double(v) / step) * step); };
    return {snap(p.x), snap(p.y), snap(p.z)};
}

// The most dots one grid may draw; a finer grid is refused by the density
// test long before this, which only guards the loops.
constexpr long kDotLimit = 4'000'000;

}  // namespace

bool grid_draw(const View& view, Canvas& canvas, double unit_inches, double step_inches, float work_depth) {
    if (!(unit_inches > 0) || !(step_inches > 0)) return false;
    const ScreenRect area = view.canvas;
    // The grid starts at the whole unit nearest the top-left corner.
    Vec3 start = screen_to_world(view, {area.left, area.top}, work_depth);
    start = world_snapped(start, unit_inches);
    view_apply(view, start);
    const ScreenPoint s = view_project(view, start);
    const ScreenPoint diagonal =
        view_project(view, {float(start.x + step_inches), float(start.y - step_inches), start.z});
    if (std::abs(diagonal.x - s.x) < kGridLeastPixels || std::abs(diagonal.y - s.y) < kGridLeastPixels) return false;

    const CanvasState saved = canvas.state();
    canvas.set_raster_op(RasterOp::Copy);
    canvas.set_pen(Pen{PenStyle::Solid, 1, kRgbBlack});
    auto inside = [&area](ScreenPoint p) {
        return p.x >= area.left && p.x < area.right && p.y >= area.top && p.y < area.bottom;
    };
    auto dot = [&](double x, double y) {
        const ScreenPoint p = view_project(view, {float(x), float(y), start.z});
        if (!inside(p)) return;
        canvas.move_to(p);
        canvas.line_to({p.x + 1, p.y});
    };
    const Vec3 far_corner = view_unproject(view, {area.right, area.bottom}, work_depth);
    const long units_across = long((far_corner.x - start.x) / unit_inches) + 2;
    const long units_down = long((start.y - far_corner.y) / unit_inches) + 2;
    const long steps_across = long((far_corner.x - start.x) / step_inches) + 2;
    const long steps_down = long((start.y - far_corner.y) / step_inches) + 2;
    if ((units_down * steps_across + units_across * steps_down) < kDotLimit) {
        // Rows one unit apart, a dot every step along them; then columns.
        for (long r = 0; r < units_down; ++r)
            for (long k = 0; k < steps_across; ++k)
                dot(start.x + double(k) * step_inches, start.y - double(r) * unit_inches);
        for (long c = 0; c < units_across; ++c)
            for (long k = 0; k < steps_down; ++k)
                dot(start.x + double(c) * unit_inches, start.y - double(k) * step_inches);
    }
    canvas.set_state(saved);
    return true;
}

void stage_draw(const View& view, Canvas& canvas, float height, float width, float depth) {
    const float x0 = -width / 2, x1 = width / 2, z0 = -depth / 2, z1 = depth / 2;
    // Corner order of a record's box: origin, z, x+z, x, y+x, y, y+z, x+y+z.
    const std::array<Vec3, 8> corners{Vec3{x0, 0, z0},      Vec3{x0, 0, z1},      Vec3{x1, 0, z1},
                                      Vec3{x1, 0, z0},      Vec3{x1, height, z0}, Vec3{x0, height, z0},
                                      Vec3{x0, height, z1}, Vec3{x1, height, z1}};
    draw_object_box(canvas, view, RasterOp::Copy, false, corners);
}

void floor_grid_draw(const View& view, Canvas& canvas, float centre_x, float centre_z, float extent, Rgb colour) {
    constexpr int kSquares = 16;
    const CanvasState saved = canvas.state();
    canvas.set_raster_op(RasterOp::Copy);
    canvas.set_pen(Pen{PenStyle::Solid, 1, colour});
    const double side = 2.0 * extent, step = side / kSquares;
    const double x0 = double(centre_x) - extent, z0 = double(centre_z) - extent;
    for (int j = 0; j <= kSquares; ++j) {
        const double across = j * step;
        canvas.draw_line(world_to_screen(view, {float(x0 + across), 0, float(z0)}),
                         world_to_screen(view, {float(x0 + across), 0, float(z0 + side)}));
        canvas.draw_line(world_to_screen(view, {float(x0), 0, float(z0 + across)}),
                         world_to_screen(view, {float(x0 + side), 0, float(z0 + across)}));
    }
    canvas.set_state(saved);
}

}  // namespace fg
