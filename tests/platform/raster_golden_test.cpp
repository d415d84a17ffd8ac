// Golden pictures: a small scene drawn with every kind of primitive must
// match the committed PNG exactly. On a mismatch the actual picture and a
// difference picture go to the build tree (never the source tree). To accept
// a new golden, review the actual picture and copy it over the golden file.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "common/golden_compare.h"
#include "platform/raster/raster_canvas.h"

namespace fg {
namespace {

using test::expect_matches_golden;

// Every primitive once, in copy and XOR, with clipping: 64 x 48 pixels.
Bitmap draw_scene() {
    RasterCanvas c(64, 48, rgb_pack(240, 240, 240));
    c.set_pen(Pen{PenStyle::Solid, 1, rgb_pack(0, 0, 128)});
    c.set_brush(Brush{BrushStyle::Solid, rgb_pack(255, 220, 120)});
    const std::vector<ScreenPoint> star{{16, 2}, {25, 28}, {2, 12}, {30, 12}, {7, 28}};
    c.polygon(star);
    c.set_brush(Brush{BrushStyle::Solid, rgb_pack(120, 200, 255)});
    c.ellipse({34, 2, 62, 20});
    c.set_pen(Pen{PenStyle::Solid, 3, rgb_pack(200, 0, 0)});
    c.draw_line({36, 26}, {60, 40});
    c.set_pen(Pen{PenStyle::Dotted, 1, kRgbBlack});
    c.set_background_mode(BackgroundMode::Transparent);
    for (int k = 0; k < 5; ++k) c.draw_line({40, 30}, {40 + 5 * k, 47});
    c.set_brush(Brush{BrushStyle::Null, 0});
    c.ellipse({25, 1, 34, 9});
    Bitmap checker = bitmap_make(2, 2, kRgbWhite);
    checker.pixels[0] = checker.pixels[3] = rgb_pack(0, 0, 160);
    c.draw_bitmap(checker, {0, 0, 2, 2}, {0, 0, 6, 6}, BlitMode::Inverted);
    c.set_pen(Pen{PenStyle::Solid, 1, rgb_pack(0, 0, 255)});
    c.set_raster_op(RasterOp::Xor);
    c.draw_line({0, 20}, {64, 20});
    c.draw_line({20, 0}, {20, 48});
    c.set_raster_op(RasterOp::Copy);
    c.set_text_color(rgb_pack(0, 96, 0));
    c.text_out({1, 34}, "Fig90\x80");
    const std::vector<ScreenPoint> clip{{40, 22}, {63, 22}, {63, 47}};
    c.set_clip_polygon(clip);
    c.set_brush(Brush{BrushStyle::Solid, rgb_pack(0, 160, 0)});
    c.set_raster_op(RasterOp::NotXor);
    c.fill_rect({40, 22, 64, 48});
    return c.bitmap();
}

TEST(RasterGolden, Scene) { expect_matches_golden(draw_scene(), "raster_scene"); }

TEST(RasterGolden, SameSceneTwiceIsIdentical) { EXPECT_EQ(draw_scene(), draw_scene()); }

}  // namespace
}  // namespace fg
