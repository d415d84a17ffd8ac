#include "render/visual_field.h"

#include <cmath>

namespace fg {

namespace {

struct FieldFrame {
    ScreenPoint centre;
    int radius;
};

ScreenPoint field_pixel(const FieldFrame& f, const FieldPoint& p) {
    const double reach = f.radius * p.eccentricity * 0.011111111;
    const double a = p.angle * kDegToRad;
    return {static_cast<int>(f.centre.x + reach * std::cos(a)), static_cast<int>(f.centre.y + reach * std::sin(a))};
}

std::vector<ScreenPoint> to_pixels(const FieldFrame& f, const std::vector<FieldPoint>& points) {
    std::vector<ScreenPoint> out;
    out.reserve(points.size());
    for (const FieldPoint& p : points) out.push_back(field_pixel(f, p));
    return out;
}

}  // namespace

std::vector<FieldPoint> visual_field_outer() {
    std::vector<FieldPoint> p{{0, 88}};
    for (int i = 1; i <= 15; ++i) p.push_back({2.5 * i, 90});
    for (int j = 16; j <= 36; ++j) p.push_back({2.5 * j, 90 - (j - 15) * 0.5});
    for (int k = 37; k <= 57; ++k) p.push_back({2.5 * k, (k - 36) * 0.5 + 79.5});
    for (int l = 58; l <= 71; ++l) p.push_back({2.5 * l, 90});
    for (FieldPoint q : {FieldPoint{180, 88},
                         {205, 83.5},
                         {220, 75},
                         {227, 72},
                         {247, 60},
                         {265, 50},
                         {270, 49},
                         {275, 50},
                         {293, 60},
                         {313, 72},
                         {320, 75},
                         {335, 83.5}})
        p.push_back(q);
    return p;
}

std::vector<FieldPoint> visual_field_inner() {
    std::vector<FieldPoint> p;
    for (int i = 0; i <= 20; ++i) p.push_back({2.5 * i, 67});
    for (FieldPoint q : {FieldPoint{72, 75}, {80, 75}, {87.5, 79.5}, {92.5, 79.5}, {100, 75}, {108, 75}})
        p.push_back(q);
    for (int i = 52; i <= 82; ++i) p.push_back({2.5 * i, 67});
    for (FieldPoint q : {FieldPoint{220, 65},
                         {227, 64},
                         {247, 57},
                         {252.5, 55},
                         {265, 50},
                         {270, 49},
                         {275, 50},
                         {287.5, 55},
                         {293, 57},
                         {313, 64},
                         {320, 65}})
        p.push_back(q);
    for (int i = 134; i <= 142; ++i) p.push_back({2.5 * i, 67});
    return p;
}

void visual_field_mask(Canvas& canvas, const View& view) {
    const ScreenPoint a = view_project(view, {-72.0f, 72.0f, 0.0f});
    const ScreenPoint b = view_project(view, {72.0f, -72.0f, 0.0f});
    const ScreenRect disc{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    const FieldFrame frame{{(disc.left + disc.right) / 2, (disc.top + disc.bottom) / 2}, rect_width(disc) / 2};

    const CanvasState saved = canvas.state();
    canvas.set_raster_op(RasterOp::Copy);
    canvas.set_pen(Pen{PenStyle::Null, 1, kRgbBlack});
    canvas.set_brush(Brush{BrushStyle::Solid, kRgbBlack});
    canvas.ellipse(disc);
    const std::vector<ScreenPoint> outer = to_pixels(frame, visual_field_outer());
    canvas.set_brush(Brush{BrushStyle::Solid, kVisualFieldGrey});
    canvas.polygon(outer);
    canvas.set_clip_polygon(outer);
    canvas.set_brush(Brush{BrushStyle::Solid, kRgbWhite});
    canvas.polygon(to_pixels(frame, visual_field_inner()));
    canvas.set_pen(Pen{PenStyle::Dotted, 1, kRgbBlack});
    canvas.draw_line(field_pixel(frame, {270, 50}), field_pixel(frame, {90, 78}));
    canvas.draw_line(field_pixel(frame, {180, 90}), field_pixel(frame, {0, 90}));
    canvas.set_state(saved);
}

}  // namespace fg
