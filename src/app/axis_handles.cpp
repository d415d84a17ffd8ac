#include "app/axis_handles.h"

#include <cmath>
#include <vector>

namespace fg {

namespace {

constexpr double kArrowBack = 0.8;  // arrowheads start at 80 % of the handle
constexpr double kArrowDegrees = 30.0;
constexpr int kLetterSquare = 18;  // the letters' own coordinates run 0-17

struct Stroke {
    ScreenPoint a, b;
};
const std::vector<Stroke> kLetters[3] = {
    {{{4, 3}, {14, 15}}, {{14, 3}, {4, 15}}},
    {{{4, 3}, {9, 9}}, {{14, 3}, {9, 9}}, {{9, 10}, {9, 15}}},
    {{{4, 3}, {14, 3}}, {{14, 4}, {4, 14}}, {{4, 15}, {14, 15}}},
};

struct PixelF {
    double x, y;
};

PixelF pixel_of(const View& v, const Vec3& world) {
    const ScreenPoint p = world_to_screen(v, world);
    return {double(p.x), double(p.y)};
}

ScreenPoint rounded(PixelF p) { return {int(std::lround(p.x)), int(std::lround(p.y))}; }

// A letter's point scaled into a label square of `size` pixels.
ScreenPoint letter_point(ScreenPoint at, ScreenPoint p, int size) {
    if (size == kLetterSquare) return {at.x + p.x, at.y + p.y};
    return {at.x + int(std::lround(double(p.x) * size / kLetterSquare)),
            at.y + int(std::lround(double(p.y) * size / kLetterSquare))};
}

}  // namespace

void axis_handles_draw(Canvas& c, const View& v, const std::array<Vec3, 4>& points, const HandleLabels& labels,
                       Rgb colour) {
    const CanvasState saved = c.state();
    c.set_raster_op(RasterOp::Xor);
    c.set_pen(Pen{PenStyle::Solid, 1, colour});
    const PixelF centre = pixel_of(v, points[0]);
    for (int i = 1; i <= 3; ++i) {
        const PixelF end = pixel_of(v, points[std::size_t(i)]);
        if (rounded(centre) != rounded(end)) c.polyline(std::vector<ScreenPoint>{rounded(centre), rounded(end)});
        const PixelF back{centre.x + kArrowBack * (end.x - centre.x), centre.y + kArrowBack * (end.y - centre.y)};
        for (double turn : {kArrowDegrees, -kArrowDegrees}) {
            const double a = deg_to_rad(turn), dx = back.x - end.x, dy = back.y - end.y;
            const PixelF head{end.x + dx * std::cos(a) - dy * std::sin(a), end.y + dx * std::sin(a) + dy * std::cos(a)};
            c.polyline(std::vector<ScreenPoint>{rounded(end), rounded(head)});
        }
        const ScreenPoint e = rounded(end);
        const ScreenPoint offset = labels.offsets[std::size_t(i - 1)];
        const ScreenPoint at{e.x + offset.x, e.y + offset.y};
        for (const Stroke& s : kLetters[i - 1])
            c.polyline(
                std::vector<ScreenPoint>{letter_point(at, s.a, labels.size), letter_point(at, s.b, labels.size)});
    }
    c.set_state(saved);
}

}  // namespace fg
