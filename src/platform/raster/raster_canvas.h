#pragma once
// RasterCanvas: the Canvas over an RGB bitmap, with our own integer
// rasteriser. The same calls give the same pixels on every machine (no
// floating point decides a pixel), so pictures compare exactly with golden
// images, and each call touches every pixel at most once, so drawing in Xor
// or NotXor twice restores the picture.
//
// Shapes (see Canvas for the rules they share):
//  - Lines walk line_dda; a pen of width w > 1 stamps a disc of diameter w
//    centred on each stepped pixel.
//  - polygon(): the pen's outline first, then the brush on the pixels inside
//    (alternate rule) that the outline did not take.
//  - ellipse(): the pixels whose centres lie in the ellipse that touches the
//    bounding rectangle's outer edges; with a 1-pixel pen the
//    rim is those of them with a 4-neighbour outside (an 8-connected ring),
//    with a w-pixel pen the ring between the ellipses of the rectangle
//    widened by w/2 and narrowed by w - w/2. A dotted rim alternates along x
//    where the curve runs flatter than 45 degrees and along y where steeper.
//  - rectangle(): a 1-pixel pen walks the border pixels as a closed polyline
//    (so dotted works as for lines); a w-pixel pen draws a w-pixel border
//    centred on it.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/canvas.h"

namespace fg {

class RasterCanvas final : public Canvas {
public:
    // Draws into the caller's bitmap, which must outlive the canvas. The
    // bitmap may be resized between calls; the canvas follows its size.
    explicit RasterCanvas(Bitmap& target);
    // Draws into a bitmap of its own.
    RasterCanvas(int width, int height, Rgb fill = kRgbWhite);

    int width() const override { return target_->width; }
    int height() const override { return target_->height; }
    Bitmap& bitmap() { return *target_; }
    const Bitmap& bitmap() const { return *target_; }

    void line_to(ScreenPoint p) override;
    void lines_to(std::span<const ScreenPoint> points) override;
    void segments(std::span<const ScreenPoint> points, std::span<const IndexPair> one_way,
                  std::span<const IndexPair> both_ways) override;
    void polyline(std::span<const ScreenPoint> points) override;
    void polygon(std::span<const ScreenPoint> points) override;
    void faces(std::span<const ScreenPoint> points, std::span<const IndexedFace> faces) override;
    void ellipse(const ScreenRect& bounds) override;
    void rectangle(const ScreenRect& bounds) override;
    void fill_rect(const ScreenRect& rect) override;
    void set_pixel(ScreenPoint p, Rgb c) override;
    void pixel_row(ScreenPoint start, std::span<const Rgb> colours, Rgb skip) override;
    Rgb get_pixel(ScreenPoint p) const override;
    void draw_bitmap(const Bitmap& src, const ScreenRect& src_rect, const ScreenRect& dst_rect, BlitMode mode) override;
    void text_out(ScreenPoint at, std::string_view text) override;
    TextSize text_extent(std::string_view text) const override;
    FontMetrics font_metrics() const override;
    void set_clip_polygon(std::span<const ScreenPoint> points) override;
    void clear_clip() override;

    // A rectangle that limits every primitive besides the clip polygon: the
    // update rectangle while a window surface paints. nullopt lifts it.
    void set_paint_clip(std::optional<ScreenRect> rect);

    // The bounding rectangle of everything drawn since the last call (empty
    // when nothing was), for copying only changed pixels to the screen.
    ScreenRect take_damage();
    // Called each time the damage goes from empty to not empty.
    void set_damage_listener(std::function<void()> listener) { damage_listener_ = std::move(listener); }

private:
    void prepare(bool dedupe);
    void rebuild_clip();
    bool claim(int x, int y);
    void put(int x, int y, Rgb color);
    void note_damage(const ScreenRect& r);
    void stroke(ScreenPoint a, ScreenPoint b, int& phase);
    void stamp_disc(int x, int y, Rgb color);
    template <bool BothWays>
    void segment_copy(ScreenPoint a, ScreenPoint b, Rgb color, ScreenRect& inside, ScreenRect& clipped);
    template <bool BothWays>
    void segment_inside(ScreenPoint a, ScreenPoint b, Rgb color);
    template <bool BothWays>
    std::size_t short_segments(const ScreenPoint* at, std::span<const IndexPair> edges, Rgb color);
    void fill_span(int y, int x0, int x1, Rgb color);  // [x0, x1)
    void fill_polygon(std::span<const ScreenPoint> points, int top, int bottom, Rgb color);

    Bitmap own_;
    Bitmap* target_;

    // Clipping: clip_box_ bounds everything (canvas, paint clip, polygon
    // bounds); clip_mask_ marks the polygon's pixels when there is one.
    std::optional<ScreenRect> paint_clip_;
    ScreenRect clip_box_;
    std::vector<std::uint8_t> clip_mask_;
    bool use_mask_ = false;
    bool clip_dirty_ = true;
    int clip_w_ = -1;
    int clip_h_ = -1;

    // One stamp per pixel: a pixel already taken in this call has stamp_gen_.
    std::vector<std::uint32_t> stamps_;
    std::uint32_t stamp_gen_ = 0;
    bool dedupe_ = false;

    std::vector<ScreenPoint> disc_;  // offsets of the wide pen's disc
    int disc_width_ = 0;

    ScreenRect damage_;
    std::function<void()> damage_listener_;
    std::vector<int> xs_;                // scratch for polygon spans
    std::vector<std::uint32_t> longer_;  // scratch for segments(): the longer ones' places
};

}  // namespace fg
