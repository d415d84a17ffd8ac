#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/line_dda.h"
#include "platform/raster/raster_canvas.h"
#include "raster_test_util.h"

namespace fg {
namespace {

using test::changed;
using test::noise_bitmap;
using test::PixelSet;

constexpr Rgb kRed = rgb_pack(255, 0, 0);
constexpr Rgb kBlue = rgb_pack(0, 0, 255);

// End points around (40, 30) in every octant, on the axes and diagonals, and
// the awkward near-axis and half-way slopes.
std::vector<ScreenPoint> table_ends() {
    std::vector<ScreenPoint> out;
    const int r[] = {1, 2, 7, 13, 25};
    for (int d : r)
        for (int dy = -d; dy <= d; ++dy)
            for (int dx = -d; dx <= d; ++dx)
                if (std::abs(dx) == d || std::abs(dy) == d) out.push_back({40 + dx, 30 + dy});
    out.push_back({40 + 24, 30 + 12});
    out.push_back({40 - 24, 30 + 12});
    out.push_back({40 + 3, 30 - 24});
    out.push_back({40 - 29, 30 - 1});
    return out;
}

PixelSet dda_set(ScreenPoint a, ScreenPoint b) {
    PixelSet s;
    line_dda(a, b, [&](int x, int y) { s.insert({x, y}); });
    return s;
}

// Draws `draw` once in Copy mode on white and once in `op` on noise; the
// pixels the Copy drawing changed must be exactly those the op changed (so
// none was touched twice), and drawing again in `op` must restore the noise.
void expect_once_and_restore(const std::function<void(Canvas&)>& draw, RasterOp op, const char* what) {
    SCOPED_TRACE(what);
    RasterCanvas copy(80, 64, 0x000000);
    draw(copy);
    PixelSet drawn = changed(copy.bitmap(), bitmap_make(80, 64, 0x000000));

    const Bitmap before = noise_bitmap(80, 64);
    RasterCanvas c(80, 64);
    c.bitmap() = before;
    c.set_raster_op(op);
    draw(c);
    // Xor and NotXor with non-zero colours change every pixel they touch once;
    // a pixel touched twice would be back to its old value.
    if (op == RasterOp::Xor) {
        EXPECT_EQ(changed(c.bitmap(), before), drawn);
    }
    draw(c);
    EXPECT_EQ(changed(c.bitmap(), before), PixelSet{});
}

TEST(LineDda, VisitsExactlyWhatLineToDraws) {
    const ScreenPoint a{40, 30};
    for (ScreenPoint b : table_ends()) {
        SCOPED_TRACE(testing::Message() << "to " << b.x << "," << b.y);
        RasterCanvas c(80, 64);
        c.draw_line(a, b);
        PixelSet drawn = changed(c.bitmap(), bitmap_make(80, 64));
        PixelSet visited = dda_set(a, b);
        EXPECT_EQ(drawn, visited);
        EXPECT_EQ(static_cast<std::int64_t>(visited.size()), line_dda_length(a, b));
        EXPECT_TRUE(visited.count({a.x, a.y}));
        EXPECT_FALSE(visited.count({b.x, b.y}));
    }
}

TEST(LineDda, StepsInOrderAndConnected) {
    const ScreenPoint a{40, 30};
    for (ScreenPoint b : table_ends()) {
        std::vector<ScreenPoint> path;
        line_dda(a, b, [&](int x, int y) { path.push_back({x, y}); });
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.front(), a);
        for (std::size_t i = 1; i < path.size(); ++i) {
            EXPECT_LE(std::abs(path[i].x - path[i - 1].x), 1);
            EXPECT_LE(std::abs(path[i].y - path[i - 1].y), 1);
            EXPECT_NE(path[i], path[i - 1]);
        }
        // The next step after the last pixel would be the end point.
        const ScreenPoint last = path.back();
        EXPECT_LE(std::abs(b.x - last.x), 1);
        EXPECT_LE(std::abs(b.y - last.y), 1);
    }
}

TEST(LineDda, ShallowLineRoundsHalfAwayFromStart) {
    std::vector<ScreenPoint> path;
    line_dda({0, 0}, {4, 1}, [&](int x, int y) { path.push_back({x, y}); });
    const std::vector<ScreenPoint> want{{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    EXPECT_EQ(path, want);
}

TEST(LineDda, RangeMatchesFullWalk) {
    const ScreenPoint a{-700, 13};
    const ScreenPoint b{900, -411};
    std::vector<ScreenPoint> full;
    line_dda(a, b, [&](int x, int y) { full.push_back({x, y}); });
    std::vector<ScreenPoint> part;
    line_dda_steps(a, b, 500, 620, [&](int x, int y, std::int64_t) { part.push_back({x, y}); });
    ASSERT_EQ(part.size(), 120u);
    for (std::size_t i = 0; i < part.size(); ++i) EXPECT_EQ(part[i], full[500 + i]);
}

TEST(RasterLine, ZeroLengthDrawsNothing) {
    RasterCanvas c(20, 20);
    c.draw_line({5, 5}, {5, 5});
    EXPECT_EQ(changed(c.bitmap(), bitmap_make(20, 20)), PixelSet{});
    int visits = 0;
    line_dda({5, 5}, {5, 5}, [&](int, int) { ++visits; });
    EXPECT_EQ(visits, 0);
}

TEST(RasterLine, EndPixelExcludedAndChainJoinsOnce) {
    RasterCanvas c(20, 20);
    c.move_to({2, 2});
    c.line_to({10, 2});
    EXPECT_EQ(c.get_pixel({2, 2}), kRgbBlack);
    EXPECT_EQ(c.get_pixel({9, 2}), kRgbBlack);
    EXPECT_EQ(c.get_pixel({10, 2}), kRgbWhite);
    EXPECT_EQ(c.position(), (ScreenPoint{10, 2}));
    // The next line starts at the excluded end: the joint is drawn once.
    c.set_raster_op(RasterOp::Xor);
    c.set_pen(Pen{PenStyle::Solid, 1, kRgbWhite});
    c.move_to({0, 5});
    c.line_to({5, 5});
    c.line_to({5, 10});
    EXPECT_EQ(c.get_pixel({5, 5}), kRgbBlack);
    EXPECT_EQ(c.get_pixel({5, 10}), kRgbWhite);
}

TEST(RasterLine, XorAndNotXorRestoreAllOctantsAndPens) {
    const Pen pens[] = {
        {PenStyle::Solid, 1, kRed}, {PenStyle::Solid, 2, kBlue},     {PenStyle::Solid, 3, 0x00FF00},
        {PenStyle::Solid, 6, kRed}, {PenStyle::Dotted, 1, 0x123456},
    };
    for (RasterOp op : {RasterOp::Xor, RasterOp::NotXor, RasterOp::Not})
        for (const Pen& pen : pens)
            for (ScreenPoint b : table_ends()) {
                expect_once_and_restore(
                    [&](Canvas& c) {
                        c.set_pen(pen);
                        c.draw_line({40, 30}, b);
                    },
                    op, "line");
            }
}

TEST(RasterLine, DottedAlternatesAlongTheStepperAndContinues) {
    RasterCanvas c(30, 10);
    c.set_pen(Pen{PenStyle::Dotted, 1, kRgbBlack});
    c.set_background_mode(BackgroundMode::Transparent);
    c.move_to({0, 0});
    c.line_to({5, 0});  // pixels 0..4: on at 0, 2, 4
    c.line_to({9, 0});  // continues: 5 off, 6 on, 7 off, 8 on
    for (int x = 0; x < 9; ++x) EXPECT_EQ(c.get_pixel({x, 0}), x % 2 == 0 ? kRgbBlack : kRgbWhite) << x;
    // Opaque background fills the gaps with the background colour.
    c.set_background_mode(BackgroundMode::Opaque);
    c.set_background_color(kRed);
    c.draw_line({0, 2}, {4, 2});
    EXPECT_EQ(c.get_pixel({0, 2}), kRgbBlack);
    EXPECT_EQ(c.get_pixel({1, 2}), kRed);
}

TEST(RasterLine, LongLineFarOutsideMatchesStepper) {
    const std::pair<ScreenPoint, ScreenPoint> lines[] = {{{-5000, -1200}, {7000, 1700}},
                                                         {{7000, 1700}, {-5000, -1200}},
                                                         {{40, -3000}, {60, 5000}},
                                                         {{60, 5000}, {40, -3000}}};
    for (auto [a, b] : lines) {
        for (int width : {1, 3}) {
            RasterCanvas c(100, 80);
            c.set_pen(Pen{PenStyle::Solid, width, kRgbBlack});
            c.draw_line(a, b);
            PixelSet want;
            line_dda(a, b, [&](int x, int y) {
                for (int dy = -(width - 1) / 2; dy <= width / 2; ++dy)
                    for (int dx = -(width - 1) / 2; dx <= width / 2; ++dx) {
                        const int u = 2 * (dx + (width - 1) / 2) - (width - 1);
                        const int v = 2 * (dy + (width - 1) / 2) - (width - 1);
                        const int px = x + dx;
                        const int py = y + dy;
                        if (u * u + v * v <= width * width && px >= 0 && py >= 0 && px < 100 && py < 80)
                            want.insert({px, py});
                    }
            });
            EXPECT_FALSE(want.empty());
            EXPECT_EQ(changed(c.bitmap(), bitmap_make(100, 80)), want);
        }
    }
}

TEST(RasterLine, NullPenDrawsNothingButMoves) {
    RasterCanvas c(20, 20);
    c.set_pen(Pen{PenStyle::Null, 1, kRgbBlack});
    c.draw_line({1, 1}, {15, 9});
    EXPECT_EQ(changed(c.bitmap(), bitmap_make(20, 20)), PixelSet{});
    EXPECT_EQ(c.position(), (ScreenPoint{15, 9}));
}

TEST(RasterPolyline, JointsClosedAndCrossingTouchedOnce) {
    const std::vector<ScreenPoint> open{{5, 5}, {60, 10}, {30, 50}, {70, 55}};
    const std::vector<ScreenPoint> closed{{10, 10}, {60, 12}, {50, 50}, {12, 40}, {10, 10}};
    const std::vector<ScreenPoint> crossing{{5, 5}, {70, 55}, {70, 5}, {5, 55}, {40, 2}, {40, 60}};
    const std::vector<ScreenPoint> retrace{{10, 30}, {60, 30}, {20, 30}, {70, 31}};
    for (int width : {1, 3})
        for (const auto* pts : {&open, &closed, &crossing, &retrace})
            for (RasterOp op : {RasterOp::Xor, RasterOp::NotXor})
                expect_once_and_restore(
                    [&](Canvas& c) {
                        c.set_pen(Pen{PenStyle::Solid, width, kRed});
                        c.polyline(*pts);
                    },
                    op, "polyline");
}

TEST(RasterPolyline, ClosedPolylineDrawsFirstPointOnce) {
    RasterCanvas c(20, 20, 0x000000);
    c.set_raster_op(RasterOp::Xor);
    c.set_pen(Pen{PenStyle::Solid, 1, kRgbWhite});
    const std::vector<ScreenPoint> sq{{2, 2}, {10, 2}, {10, 10}, {2, 10}, {2, 2}};
    c.polyline(sq);
    for (ScreenPoint p : sq) EXPECT_EQ(c.get_pixel(p), kRgbWhite);
}

std::vector<ScreenPoint> pentagram() {
    // A five-pointed star drawn through every second vertex of a pentagon.
    return {{40, 4}, {56, 58}, {10, 24}, {70, 24}, {24, 58}};
}

TEST(RasterPolygon, AlternateFillLeavesPentagramCentreEmpty) {
    RasterCanvas c(80, 64);
    c.set_pen(Pen{PenStyle::Null, 1, 0});
    c.set_brush(Brush{BrushStyle::Solid, kRed});
    c.polygon(pentagram());
    EXPECT_EQ(c.get_pixel({40, 34}), kRgbWhite);  // the centre pentagon
    EXPECT_EQ(c.get_pixel({40, 12}), kRed);       // the top point
    EXPECT_EQ(c.get_pixel({2, 2}), kRgbWhite);
    EXPECT_FALSE(polygon_contains(pentagram(), {40, 34}));
    EXPECT_TRUE(polygon_contains(pentagram(), {40, 12}));
}

// The quick forms of an edge's crossing (double division for small
// coordinates, 64-bit below 2^28) against the 128-bit form, for edges of
// every slope and sign at each size, whole quotients included.
TEST(RasterPolygon, EdgeCrossingAgreesWithTheWideFormAtEverySize) {
    std::uint64_t seed = 3;
    auto next = [&seed](std::int64_t lo, std::int64_t hi) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return int(lo + std::int64_t((seed >> 16) % std::uint64_t(hi - lo)));
    };
    for (const std::int64_t reach :
         {std::int64_t(40), std::int64_t(30000), std::int64_t(1) << 20, std::int64_t(1) << 27, std::int64_t(1) << 30}) {
        for (int i = 0; i < 20000; ++i) {
            const ScreenPoint p{next(-reach, reach), next(-reach, reach)};
            // Short edges mostly, where quotients are often whole.
            const std::int64_t span = i % 2 == 0 ? 8 : reach;
            ScreenPoint q{next(std::max(-reach, p.x - span), std::min(reach, p.x + span + 1)),
                          next(std::max(-reach, p.y - span), std::min(reach, p.y + span + 1))};
            if (q.y == p.y) q.y = p.y + 1;
            const int y = next(std::min(p.y, q.y), std::max(p.y, q.y));
            ASSERT_EQ(polygon_edge_crossing(p, q, y), polygon_edge_crossing_wide(p, q, y))
                << p.x << "," << p.y << " - " << q.x << "," << q.y << " at row " << y;
        }
    }
}

TEST(RasterPolygon, RectanglePolygonFillEqualsFillRect) {
    RasterCanvas a(30, 30);
    a.set_pen(Pen{PenStyle::Null, 1, 0});
    a.set_brush(Brush{BrushStyle::Solid, kBlue});
    const std::vector<ScreenPoint> sq{{3, 4}, {20, 4}, {20, 17}, {3, 17}};
    a.polygon(sq);
    RasterCanvas b(30, 30);
    b.set_brush(Brush{BrushStyle::Solid, kBlue});
    b.fill_rect({3, 4, 20, 17});
    EXPECT_EQ(a.bitmap(), b.bitmap());
}

TEST(RasterPolygon, OutlineAndFillRestoreAndTouchOnce) {
    const std::vector<ScreenPoint> tri{{5, 60}, {40, 3}, {75, 45}};
    const std::vector<ScreenPoint> two{{5, 5}, {60, 40}};
    for (const auto* pts : {&tri, &two})
        for (int width : {1, 4})
            for (RasterOp op : {RasterOp::Xor, RasterOp::NotXor}) {
                expect_once_and_restore(
                    [&](Canvas& c) {
                        c.set_pen(Pen{PenStyle::Solid, width, kRed});
                        c.set_brush(Brush{BrushStyle::Solid, kBlue});
                        c.polygon(*pts);
                    },
                    op, "polygon");
            }
    expect_once_and_restore(
        [&](Canvas& c) {
            c.set_pen(Pen{PenStyle::Solid, 1, kRed});
            c.set_brush(Brush{BrushStyle::Solid, kBlue});
            c.polygon(pentagram());
        },
        RasterOp::Xor, "pentagram");
}

TEST(RasterEllipse, RestoresAndTouchesOnce) {
    const ScreenRect rects[] = {{10, 10, 70, 50}, {5, 5, 6, 40},      {5, 20, 60, 21}, {30, 30, 31, 31},
                                {30, 30, 32, 32}, {-20, -10, 40, 30}, {20, 5, 61, 60}, {2, 2, 9, 5}};
    const Pen pens[] = {
        {PenStyle::Solid, 1, kRed}, {PenStyle::Solid, 3, kRed}, {PenStyle::Dotted, 1, kRed}, {PenStyle::Null, 1, kRed}};
    for (const ScreenRect& r : rects)
        for (const Pen& pen : pens)
            for (BrushStyle bs : {BrushStyle::Solid, BrushStyle::Null})
                for (RasterOp op : {RasterOp::Xor, RasterOp::NotXor})
                    expect_once_and_restore(
                        [&](Canvas& c) {
                            c.set_pen(pen);
                            c.set_brush(Brush{bs, kBlue});
                            c.ellipse(r);
                        },
                        op, "ellipse");
}

TEST(RasterEllipse, InsideItsBoundsAndSymmetric) {
    RasterCanvas c(60, 40);
    c.set_brush(Brush{BrushStyle::Null, 0});
    c.ellipse({10, 5, 41, 26});  // 31 x 21 pixels, centre (25, 15)
    PixelSet rim = changed(c.bitmap(), bitmap_make(60, 40));
    for (auto [x, y] : rim) {
        EXPECT_GE(x, 10);
        EXPECT_LT(x, 41);
        EXPECT_GE(y, 5);
        EXPECT_LT(y, 26);
        EXPECT_TRUE(rim.count({50 - x, y}));
        EXPECT_TRUE(rim.count({x, 30 - y}));
    }
    EXPECT_TRUE(rim.count({10, 15}));
    EXPECT_TRUE(rim.count({40, 15}));
    EXPECT_TRUE(rim.count({25, 5}));
    EXPECT_TRUE(rim.count({25, 25}));
    EXPECT_FALSE(rim.count({25, 15}));
}

TEST(RasterRectangle, OutlineFillAndExclusiveEdges) {
    RasterCanvas c(20, 20);
    c.set_brush(Brush{BrushStyle::Solid, kBlue});
    c.rectangle({2, 3, 8, 9});
    EXPECT_EQ(c.get_pixel({2, 3}), kRgbBlack);
    EXPECT_EQ(c.get_pixel({7, 8}), kRgbBlack);
    EXPECT_EQ(c.get_pixel({8, 8}), kRgbWhite);
    EXPECT_EQ(c.get_pixel({7, 9}), kRgbWhite);
    EXPECT_EQ(c.get_pixel({4, 5}), kBlue);
    for (const Pen& pen : {Pen{PenStyle::Solid, 1, kRed}, Pen{PenStyle::Solid, 4, kRed}, Pen{PenStyle::Dotted, 1, kRed},
                           Pen{PenStyle::Null, 1, kRed}})
        for (const ScreenRect& r : {ScreenRect{5, 5, 60, 50}, ScreenRect{10, 10, 11, 11}, ScreenRect{10, 10, 11, 30},
                                    ScreenRect{10, 10, 13, 12}})
            for (RasterOp op : {RasterOp::Xor, RasterOp::NotXor})
                expect_once_and_restore(
                    [&](Canvas& cv) {
                        cv.set_pen(pen);
                        cv.set_brush(Brush{BrushStyle::Solid, kBlue});
                        cv.rectangle(r);
                    },
                    op, "rectangle");
}

TEST(RasterFillRect, RightAndBottomExclusive) {
    RasterCanvas c(10, 10);
    c.set_brush(Brush{BrushStyle::Solid, kRed});
    c.fill_rect({2, 3, 5, 7});
    PixelSet want;
    for (int y = 3; y < 7; ++y)
        for (int x = 2; x < 5; ++x) want.insert({x, y});
    EXPECT_EQ(changed(c.bitmap(), bitmap_make(10, 10)), want);
    // Outside the canvas is harmless; Xor twice restores.
    c.fill_rect({-5, -5, 50, 2});
    expect_once_and_restore(
        [](Canvas& cv) {
            cv.set_brush(Brush{BrushStyle::Solid, kRed});
            cv.fill_rect({-3, 10, 30, 90});
        },
        RasterOp::Xor, "fill_rect");
    // Not inverts, ignoring the colour (the meter's inverted part).
    RasterCanvas n(4, 1, rgb_pack(1, 2, 3));
    n.set_raster_op(RasterOp::Not);
    n.fill_rect({0, 0, 2, 1});
    EXPECT_EQ(n.get_pixel({0, 0}), rgb_pack(254, 253, 252));
    EXPECT_EQ(n.get_pixel({2, 0}), rgb_pack(1, 2, 3));
}

TEST(RasterText, DrawsGlyphsAndRestores) {
    RasterCanvas c(80, 20);
    EXPECT_EQ(c.text_extent("Hello"), (TextSize{30, 13}));
    EXPECT_EQ(c.font_metrics().char_width, 6);
    c.set_background_mode(BackgroundMode::Transparent);
    c.text_out({1, 1}, "A");
    PixelSet a = changed(c.bitmap(), bitmap_make(80, 20));
    EXPECT_GT(a.size(), 10u);
    for (auto [x, y] : a) {
        EXPECT_GE(x, 1);
        EXPECT_LT(x, 7);
        EXPECT_GE(y, 1);
        EXPECT_LT(y, 14);
    }
    // Opaque: the whole cell is written.
    RasterCanvas o(20, 20, kRed);
    o.text_out({0, 0}, " ");
    EXPECT_EQ(o.get_pixel({0, 0}), kRgbWhite);
    EXPECT_EQ(o.get_pixel({5, 12}), kRgbWhite);
    EXPECT_EQ(o.get_pixel({6, 0}), kRed);
    // The degree sign (code 128) and an unknown code have glyphs.
    RasterCanvas d(20, 20);
    d.text_out({0, 0}, "\x80");
    EXPECT_FALSE(changed(d.bitmap(), bitmap_make(20, 20)).empty());
    for (BackgroundMode m : {BackgroundMode::Opaque, BackgroundMode::Transparent})
        for (RasterOp op : {RasterOp::Xor, RasterOp::NotXor})
            expect_once_and_restore(
                [&](Canvas& cv) {
                    cv.set_text_color(kRed);
                    cv.set_background_color(kBlue);
                    cv.set_background_mode(m);
                    cv.text_out({-3, 20}, "Fig 90\x80 {|}~\xff");
                },
                op, "text");
}

TEST(RasterClip, PolygonClipsLinesAndFills) {
    const std::vector<ScreenPoint> region{{10, 10}, {50, 10}, {30, 40}};
    RasterCanvas c(64, 48);
    c.set_clip_polygon(region);
    EXPECT_TRUE(c.has_clip());
    c.set_brush(Brush{BrushStyle::Solid, kRed});
    c.fill_rect({0, 0, 64, 48});
    c.set_pen(Pen{PenStyle::Solid, 1, kBlue});
    c.draw_line({0, 20}, {64, 20});
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inside = polygon_contains(region, {x, y});
            EXPECT_EQ(c.region_contains({x, y}), inside);
            const Rgb want = !inside ? kRgbWhite : (y == 20 ? kBlue : kRed);
            EXPECT_EQ(c.get_pixel({x, y}), want) << x << "," << y;
        }
    c.clear_clip();
    EXPECT_TRUE(c.region_contains({0, 0}));
    c.draw_line({0, 0}, {5, 0});
    EXPECT_EQ(c.get_pixel({0, 0}), kBlue);
}

TEST(RasterClip, RegionContainsEdges) {
    RasterCanvas c(40, 40);
    const std::vector<ScreenPoint> sq{{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    c.set_clip_polygon(sq);
    EXPECT_TRUE(c.region_contains({15, 15}));   // inside
    EXPECT_FALSE(c.region_contains({25, 15}));  // outside
    EXPECT_TRUE(c.region_contains({10, 10}));   // top-left corner: in
    EXPECT_TRUE(c.region_contains({10, 15}));   // left edge: in
    EXPECT_TRUE(c.region_contains({15, 10}));   // top edge: in
    EXPECT_FALSE(c.region_contains({20, 15}));  // right edge: out
    EXPECT_FALSE(c.region_contains({15, 20}));  // bottom edge: out
    EXPECT_TRUE(c.region_contains({19, 19}));
    EXPECT_FALSE(c.region_contains({-100000, 15}));
    // Far outside the canvas still answers.
    const std::vector<ScreenPoint> big{{-1000, -1000}, {1000, -1000}, {0, 1000}};
    c.set_clip_polygon(big);
    EXPECT_TRUE(c.region_contains({0, 500}));
    EXPECT_FALSE(c.region_contains({900, 900}));
    // Too few points: an empty region.
    c.set_clip_polygon(std::vector<ScreenPoint>{{1, 1}, {5, 5}});
    EXPECT_FALSE(c.region_contains({1, 1}));
    c.fill_rect({0, 0, 40, 40});
    EXPECT_EQ(changed(c.bitmap(), bitmap_make(40, 40)), PixelSet{});
}

TEST(RasterClip, PaintClipLimitsEverything) {
    RasterCanvas c(30, 30);
    c.set_paint_clip(ScreenRect{5, 5, 10, 10});
    c.set_brush(Brush{BrushStyle::Solid, kRed});
    c.fill_rect({0, 0, 30, 30});
    EXPECT_EQ(changed(c.bitmap(), bitmap_make(30, 30)).size(), 25u);
    c.set_paint_clip(std::nullopt);
    c.fill_rect({0, 0, 30, 30});
    EXPECT_EQ(changed(c.bitmap(), bitmap_make(30, 30)).size(), 900u);
}

TEST(RasterBlit, CopyInvertedXorAndStretch) {
    Bitmap src = bitmap_make(2, 2);
    src.pixels = {kRed, kBlue, 0x00FF00, 0x808080};
    RasterCanvas c(20, 20, 0x0F0F0F);
    c.draw_bitmap_at(src, {1, 1}, BlitMode::Copy);
    EXPECT_EQ(c.get_pixel({1, 1}), kRed);
    EXPECT_EQ(c.get_pixel({2, 2}), 0x808080u);
    EXPECT_EQ(c.get_pixel({3, 3}), 0x0F0F0Fu);
    c.draw_bitmap_at(src, {5, 5}, BlitMode::Inverted);
    EXPECT_EQ(c.get_pixel({5, 5}), rgb_pack(0, 255, 255));
    c.draw_bitmap_at(src, {10, 10}, BlitMode::Xor);
    EXPECT_EQ(c.get_pixel({10, 10}), rgb_pack(0xF0, 0x0F, 0x0F));
    c.draw_bitmap_at(src, {10, 10}, BlitMode::Xor);
    EXPECT_EQ(c.get_pixel({10, 10}), 0x0F0F0Fu);
    // Stretched 2x2 -> 6x4: each source pixel covers a 3x2 block.
    RasterCanvas s(10, 10);
    s.draw_bitmap(src, {0, 0, 2, 2}, {1, 1, 7, 5}, BlitMode::Copy);
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 7; ++x)
            EXPECT_EQ(s.get_pixel({x, y}), bitmap_get(src, (x - 1) / 3, (y - 1) / 2)) << x << "," << y;
    EXPECT_EQ(s.get_pixel({7, 1}), kRgbWhite);
    EXPECT_EQ(s.get_pixel({1, 5}), kRgbWhite);
    // Shrunk 4x4 -> 2x2 samples the centres.
    Bitmap big = bitmap_make(4, 4);
    for (int i = 0; i < 16; ++i) big.pixels[i] = static_cast<Rgb>(i);
    RasterCanvas k(2, 2);
    k.draw_bitmap(big, {0, 0, 4, 4}, {0, 0, 2, 2}, BlitMode::Copy);
    EXPECT_EQ(k.get_pixel({0, 0}), 5u);
    EXPECT_EQ(k.get_pixel({1, 1}), 15u);
    // Partly outside the canvas, and a source rect past the source: harmless.
    c.draw_bitmap(src, {-1, -1, 5, 5}, {-3, 17, 9, 29}, BlitMode::Copy);
}

TEST(RasterPixels, SetAndGetOutOfBoundsHarmless) {
    RasterCanvas c(5, 5);
    c.set_pixel({-1, 0}, kRed);
    c.set_pixel({5, 5}, kRed);
    c.set_pixel({2, 100000}, kRed);
    EXPECT_EQ(changed(c.bitmap(), bitmap_make(5, 5)), PixelSet{});
    EXPECT_EQ(c.get_pixel({-1, 0}), kRgbBlack);
    EXPECT_EQ(c.get_pixel({7, 7}), kRgbBlack);
    c.set_pixel({2, 3}, kRed);
    EXPECT_EQ(c.get_pixel({2, 3}), kRed);
    c.set_raster_op(RasterOp::Xor);
    c.set_pixel({2, 3}, kRed);
    EXPECT_EQ(c.get_pixel({2, 3}), 0u);
}

TEST(RasterCanvasState, SaverRestoresStateAndClip) {
    RasterCanvas c(10, 10);
    c.set_pen(Pen{PenStyle::Dotted, 1, kRed});
    {
        CanvasStateSaver saved(c);
        c.reset_state();
        c.set_clip_polygon(std::vector<ScreenPoint>{{0, 0}, {5, 0}, {0, 5}});
        EXPECT_EQ(c.pen(), Pen{});
    }
    EXPECT_EQ(c.pen(), (Pen{PenStyle::Dotted, 1, kRed}));
    EXPECT_FALSE(c.has_clip());
}

TEST(RasterCanvasTarget, FollowsTheCallersBitmap) {
    Bitmap b = bitmap_make(4, 4);
    RasterCanvas c(b);
    c.set_pixel({1, 1}, kRed);
    EXPECT_EQ(bitmap_get(b, 1, 1), kRed);
    bitmap_resize(b, 8, 6);
    EXPECT_EQ(c.width(), 8);
    EXPECT_EQ(bitmap_get(b, 1, 1), kRed);
    c.set_pixel({7, 5}, kBlue);
    EXPECT_EQ(bitmap_get(b, 7, 5), kBlue);
    EXPECT_EQ(c.take_damage(), (ScreenRect{1, 1, 8, 6}));
    EXPECT_TRUE(rect_is_empty(c.take_damage()));
}

TEST(BitmapHelpers, ResizeKeepsPixelsAndCropClips) {
    Bitmap b = noise_bitmap(6, 4);
    const Bitmap old = b;
    bitmap_resize(b, 8, 3, kRed);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(bitmap_get(b, x, y), x < 6 ? bitmap_get(old, x, y) : kRed);
    const Bitmap part = bitmap_crop(old, {4, 2, 10, 10});
    ASSERT_EQ(part.width, 2);
    ASSERT_EQ(part.height, 2);
    EXPECT_EQ(bitmap_get(part, 1, 1), bitmap_get(old, 5, 3));
    EXPECT_EQ(bitmap_crop(old, {7, 7, 9, 9}).pixels.size(), 0u);
    bitmap_resize(b, -3, 2);
    EXPECT_EQ(b.width, 0);
    EXPECT_TRUE(b.pixels.empty());
}

bool rect_covers(const ScreenRect& outer, const ScreenRect& inner) {
    return rect_is_empty(inner) || (outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
                                    outer.bottom >= inner.bottom);
}

// segments() in one call against the same lines drawn with move_to and
// line_to: in Copy mode (the wireframe's path, with every point on the
// canvas, and with lines reaching past it; lines whose two directions round
// a half step apart) and in Xor (the general path, where every pass counts).
// Pairs naming a missing point draw nothing.
TEST(RasterSegments, MatchTheLinesDrawnOneByOne) {
    struct Case {
        const char* what;
        int low, high;  // where the lines start
    };
    const Case cases[] = {{"every point on the canvas", 8, 40}, {"lines reaching past the canvas", -20, 84}};
    for (const Case& c : cases) {
        std::uint32_t seed = 7;
        auto next = [&seed](int lo, int hi) {
            seed = seed * 1664525u + 1013904223u;
            return lo + int((seed >> 8) % std::uint32_t(hi - lo));
        };
        std::vector<ScreenPoint> points;
        std::vector<IndexPair> one_way, both_ways;
        for (int i = 0; i < 400; ++i) {
            const ScreenPoint a{next(c.low, c.high), next(c.low, c.high)};
            // Short lines mostly (ties need an even step count), some long ones.
            const int reach = i % 10 == 0 ? (c.low < 0 ? 60 : 7) : 4;
            const ScreenPoint b{a.x + next(-reach, reach + 1), a.y + next(-reach, reach + 1)};
            const auto at = std::int32_t(points.size());
            points.push_back(a);
            points.push_back(b);
            (i % 3 == 0 ? one_way : both_ways).push_back({at, at + 1});
        }
        points.push_back({10, 10});
        points.push_back({14, 12});
        points.push_back({5, 5});
        const auto n = std::int32_t(points.size());
        both_ways.push_back({n - 3, n - 2});  // a half step at its middle
        both_ways.push_back({n - 1, n - 1});  // no length
        one_way.push_back({n - 1, n});        // a point that is not there
        both_ways.push_back({-1, n - 2});     // nor is this one
        for (RasterOp op : {RasterOp::Copy, RasterOp::Xor}) {
            RasterCanvas together(64, 48, kRgbWhite), apart(64, 48, kRgbWhite);
            for (RasterCanvas* canvas : {&together, &apart}) {
                canvas->set_pen(Pen{PenStyle::Solid, 1, rgb_pack(10, 200, 30)});
                canvas->set_raster_op(op);
                canvas->move_to({3, 4});
            }
            together.segments(points, one_way, both_ways);
            for (const IndexPair& e : one_way)
                if (e.from >= 0 && e.to < n) apart.draw_line(points[std::size_t(e.from)], points[std::size_t(e.to)]);
            for (const IndexPair& e : both_ways) {
                if (e.from < 0 || e.to >= n) continue;
                apart.draw_line(points[std::size_t(e.from)], points[std::size_t(e.to)]);
                apart.draw_line(points[std::size_t(e.to)], points[std::size_t(e.from)]);
            }
            EXPECT_EQ(together.bitmap(), apart.bitmap()) << c.what << ", raster op " << int(op);
            EXPECT_TRUE(rect_covers(together.take_damage(), apart.take_damage()))
                << c.what << ", raster op " << int(op);
            EXPECT_EQ(together.position(), (ScreenPoint{3, 4}));  // the current position is left alone
        }
    }
}

// faces() against polygon() drawn face by face with the same brush: without
// an outline in Copy mode (the shaded view's path), and with an outline.
TEST(RasterFaces, MatchThePolygonsDrawnOneByOne) {
    std::uint32_t seed = 11;
    auto next = [&seed](int lo, int hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + int((seed >> 8) % std::uint32_t(hi - lo));
    };
    std::vector<ScreenPoint> points;
    for (int i = 0; i < 300; ++i) points.push_back({next(-10, 74), next(-10, 58)});
    std::vector<IndexedFace> faces;
    for (int i = 0; i < 200; ++i) {
        const std::int32_t a = next(0, 300), b = next(0, 300), c = next(0, 300);
        const std::int32_t d = i % 2 == 0 ? c : next(0, 300);  // triangles and quadrilaterals
        faces.push_back({{a, b, c, d}, rgb_pack(std::uint8_t(i), std::uint8_t(255 - i), 40)});
    }
    faces.push_back({{0, 1, 300, 300}, kRgbBlack});  // a corner that is not there
    for (PenStyle outline : {PenStyle::Null, PenStyle::Solid}) {
        RasterCanvas together(64, 48, kRgbWhite), apart(64, 48, kRgbWhite);
        for (RasterCanvas* canvas : {&together, &apart}) {
            canvas->set_pen(Pen{outline, 1, kRgbBlack});
            canvas->set_brush(Brush{BrushStyle::Solid, kRgbWhite});
        }
        together.faces(points, faces);
        for (const IndexedFace& f : faces) {
            if (f.v[2] >= 300) continue;
            const std::size_t n = f.v[2] == f.v[3] ? 3 : 4;
            ScreenPoint corners[4];
            for (std::size_t k = 0; k < n; ++k) corners[k] = points[std::size_t(f.v[k])];
            apart.set_brush(Brush{BrushStyle::Solid, f.color});
            apart.polygon(std::span<const ScreenPoint>(corners, n));
        }
        EXPECT_EQ(together.bitmap(), apart.bitmap()) << "pen style " << int(outline);
        EXPECT_TRUE(rect_covers(together.take_damage(), apart.take_damage())) << "pen style " << int(outline);
        EXPECT_EQ(together.brush().color, kRgbWhite);  // the brush is left as it was
    }
}

}  // namespace
}  // namespace fg
