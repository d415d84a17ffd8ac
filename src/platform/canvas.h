#pragma once
// Canvas: our GDI device context. Every drawing path of the program (views,
// palette, status line, dialog pictures, picture export, printing) draws
// through this interface; RasterCanvas (platform/raster) draws into an RGB
// bitmap, and metafile, printer and recording canvases implement it too.
//
// The rules follow GDI so that behaviour described for Windows carries over:
//  - The state (pen, brush, raster op, text colours, background mode, current
//    position) lives in the canvas and applies to every later call. A fresh
//    canvas has GDI's defaults: black solid pen of width 1, white solid brush,
//    raster op Copy, black text on an opaque white background.
//  - The raster op applies to every pen and brush primitive, text and
//    set_pixel. Blits take their own BlitMode instead (as BitBlt takes a ROP3).
//  - move_to/line_to draw the start pixel and exclude the end pixel; the
//    pixels are those of line_dda (platform/line_dda.h).
//  - One call touches each pixel at most once (joints of a polyline, the
//    outline and the fill of a polygon, the rim of an ellipse), so drawing
//    the same thing twice in Xor or NotXor restores every pixel.
//  - Rectangles are right/bottom exclusive.
//  - A clip polygon (alternate rule) limits every primitive; it is also the
//    region for region_contains.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "base/index_pair.h"
#include "platform/bitmap.h"
#include "platform/line_dda.h"
#include "platform/types.h"

namespace fg {

// Dotted: the pen's pixels along the line stepper alternate on, off, on, ...
// starting with "on" at move_to (the pattern runs on across consecutive
// line_to calls and along a polyline or polygon outline). Off pixels are
// drawn in the background colour when the background mode is Opaque and
// left alone when it is Transparent, as GDI does. A dotted pen wider than 1
// draws solid (GDI turns such pens solid too). Null draws nothing.
enum class PenStyle { Solid, Dotted, Null };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;  // pixels; 0 counts as 1. Wide lines are discs along the stepper.
    Rgb color = kRgbBlack;
    friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle { Solid, Null };

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Rgb color = kRgbWhite;
    friend bool operator==(const Brush&, const Brush&) = default;
};

// GDI's binary raster ops (R2_COPYPEN, R2_XORPEN, R2_NOTXORPEN, R2_NOT)
// combining the drawing colour s with the pixel d.
enum class RasterOp {
    Copy,    // s
    Xor,     // d ^ s
    NotXor,  // ~(d ^ s)
    Not,     // ~d (the colour is not used)
};

// Blit modes (SRCCOPY, NOTSRCCOPY, SRCINVERT) combining source s with pixel d.
enum class BlitMode {
    Copy,      // s
    Inverted,  // ~s
    Xor,       // d ^ s
};

enum class BackgroundMode { Transparent, Opaque };

// Everything a canvas remembers between calls (a saved DC).
struct CanvasState {
    Pen pen;
    Brush brush;
    RasterOp raster_op = RasterOp::Copy;
    Rgb text_color = kRgbBlack;
    Rgb background_color = kRgbWhite;
    BackgroundMode background_mode = BackgroundMode::Opaque;
    ScreenPoint position;
    int dot_phase = 0;  // where a dotted pen's pattern stands (see PenStyle)
    friend bool operator==(const CanvasState&, const CanvasState&) = default;
};

struct TextSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const TextSize&, const TextSize&) = default;
};

struct FontMetrics {
    int char_width = 0;  // every character cell has this width (fixed-pitch)
    int height = 0;      // the cell's height
    int ascent = 0;      // from the cell's top to the base line
};

class Canvas {
public:
    Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    virtual ~Canvas() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    // --- State -----------------------------------------------------------
    void set_pen(const Pen& pen) { state_.pen = pen; }
    const Pen& pen() const { return state_.pen; }
    void set_brush(const Brush& brush) { state_.brush = brush; }
    const Brush& brush() const { return state_.brush; }
    void set_raster_op(RasterOp op) { state_.raster_op = op; }
    RasterOp raster_op() const { return state_.raster_op; }
    void set_text_color(Rgb c) { state_.text_color = c; }
    Rgb text_color() const { return state_.text_color; }
    void set_background_color(Rgb c) { state_.background_color = c; }
    Rgb background_color() const { return state_.background_color; }
    void set_background_mode(BackgroundMode m) { state_.background_mode = m; }
    BackgroundMode background_mode() const { return state_.background_mode; }
    ScreenPoint position() const { return state_.position; }

    const CanvasState& state() const { return state_; }
    void set_state(const CanvasState& s) { state_ = s; }
    // Back to GDI's defaults (the clip region is kept).
    void reset_state() { state_ = CanvasState{}; }

    // --- Lines -----------------------------------------------------------
    // Sets the current position and starts a dotted pen's pattern afresh.
    virtual void move_to(ScreenPoint p) {
        state_.position = p;
        state_.dot_phase = 0;
    }
    // Draws from the current position to p (end pixel excluded) and makes p
    // the current position.
    virtual void line_to(ScreenPoint p) = 0;
    // line_to(p) for each point in turn: the same pixels and dot phase, for
    // callers drawing many connected edges (a face outline) in one call.
    virtual void lines_to(std::span<const ScreenPoint> points) {
        for (ScreenPoint p : points) line_to(p);
    }
    // Separate lines between entries of `points` in one call, as a wireframe
    // draws its edges: with a = points[from] and b = points[to], the pixels
    // of move_to(a), line_to(b) for each pair of `one_way`, then of
    // move_to(a), line_to(b), move_to(b), line_to(a) for each of
    // `both_ways`, in that order. A pair naming an index outside `points`
    // draws nothing. The current position is neither used nor changed. The
    // damage noted may reach over all of `points`, drawn or not.
    virtual void segments(std::span<const ScreenPoint> points, std::span<const IndexPair> one_way,
                          std::span<const IndexPair> both_ways);
    // polygon() of each face in turn, its corners taken from `points`, filled
    // with a solid brush of the face's colour and outlined with the pen. A
    // face naming an index outside `points` draws nothing; the brush is left
    // as it was. The damage noted may reach over all the faces' bounds.
    virtual void faces(std::span<const ScreenPoint> points, std::span<const IndexedFace> faces);
    // move_to(a) then line_to(b).
    void draw_line(ScreenPoint a, ScreenPoint b) {
        move_to(a);
        line_to(b);
    }
    // Lines p0-p1, p1-p2, ...: every vertex but the last drawn once; the current
    // position is neither used nor changed (as GDI's Polyline). A closed
    // polyline (last point = first) therefore draws its first point once.
    virtual void polyline(std::span<const ScreenPoint> points) = 0;

    // --- Shapes ----------------------------------------------------------
    // Fills the polygon with the brush by the alternate (even-odd) rule and
    // outlines it, closed, with the pen. A pixel is inside when its centre
    // (x+0.5, y+0.5) is: left/top edges belong to the polygon, right/bottom
    // edges do not (so the fill of a rectangle polygon equals fill_rect).
    virtual void polygon(std::span<const ScreenPoint> points) = 0;
    // The ellipse inscribed in `bounds` (touching its edges; the outermost
    // pixels are columns left and right-1, rows top and bottom-1): filled with
    // the brush, rimmed with the pen.
    virtual void ellipse(const ScreenRect& bounds) = 0;
    // A rectangle outlined with the pen just inside `bounds` (its last column
    // is right-1) and filled with the brush.
    virtual void rectangle(const ScreenRect& bounds) = 0;
    // Fills `rect` (right/bottom exclusive) with the brush.
    virtual void fill_rect(const ScreenRect& rect) = 0;

    // --- Pixels and pictures ---------------------------------------------
    // Combines colour c with the pixel by the raster op; nothing outside.
    virtual void set_pixel(ScreenPoint p, Rgb c) = 0;
    // set_pixel({start.x + k, start.y}, colours[k]) for every k whose colour
    // is not `skip`, in one call: a row of a scanline renderer.
    virtual void pixel_row(ScreenPoint start, std::span<const Rgb> colours, Rgb skip);
    // The pixel's colour; black outside the canvas or where it cannot be read.
    virtual Rgb get_pixel(ScreenPoint p) const = 0;
    // Copies the part `src_rect` of `src` onto `dst_rect`, stretched or shrunk
    // by nearest neighbour (destination pixel centres sampled in the source).
    // Source pixels outside `src` are skipped.
    virtual void draw_bitmap(const Bitmap& src, const ScreenRect& src_rect, const ScreenRect& dst_rect,
                             BlitMode mode) = 0;
    // The whole of `src` unscaled with its top-left corner at `at`.
    void draw_bitmap_at(const Bitmap& src, ScreenPoint at, BlitMode mode) {
        draw_bitmap(src, ScreenRect{0, 0, src.width, src.height},
                    ScreenRect{at.x, at.y, at.x + src.width, at.y + src.height}, mode);
    }

    // --- Text --------------------------------------------------------------
    // Draws bytes (each an unsigned character code; 128 is the degree sign) in
    // the built-in fixed font with the cell's top-left corner at `at`: glyph
    // pixels in the text colour, the rest of each cell in the background
    // colour when the background mode is Opaque.
    virtual void text_out(ScreenPoint at, std::string_view text) = 0;
    virtual TextSize text_extent(std::string_view text) const = 0;
    virtual FontMetrics font_metrics() const = 0;

    // --- Clipping ----------------------------------------------------------
    // Limits every later primitive to the polygon (alternate rule, the same
    // pixels polygon() would fill). Fewer than three points clip everything.
    virtual void set_clip_polygon(std::span<const ScreenPoint> points) {
        clip_.assign(points.begin(), points.end());
        has_clip_ = true;
    }
    virtual void clear_clip() {
        clip_.clear();
        has_clip_ = false;
    }
    bool has_clip() const { return has_clip_; }
    const std::vector<ScreenPoint>& clip_polygon() const { return clip_; }
    // Point in region: whether p lies in the clip region (always true when
    // there is none). Edges as for polygon(): left/top in, right/bottom out.
    bool region_contains(ScreenPoint p) const;

protected:
    // For line_to: the new current position and where the dot pattern stands.
    void set_position(ScreenPoint p, int dot_phase) {
        state_.position = p;
        state_.dot_phase = dot_phase;
    }

private:
    CanvasState state_;
    std::vector<ScreenPoint> clip_;
    bool has_clip_ = false;
};

// Saves a canvas's state and clip region and puts them back when it goes.
class CanvasStateSaver {
public:
    explicit CanvasStateSaver(Canvas& c)
        : canvas_(c), state_(c.state()), clip_(c.clip_polygon()), had_clip_(c.has_clip()) {}
    ~CanvasStateSaver() {
        canvas_.set_state(state_);
        if (had_clip_)
            canvas_.set_clip_polygon(clip_);
        else
            canvas_.clear_clip();
    }
    CanvasStateSaver(const CanvasStateSaver&) = delete;
    CanvasStateSaver& operator=(const CanvasStateSaver&) = delete;

private:
    Canvas& canvas_;
    CanvasState state_;
    std::vector<ScreenPoint> clip_;
    bool had_clip_;
};

// Combines by a raster op / blit mode (colours 0x00BBGGRR; the result's top byte is 0).
constexpr Rgb raster_op_apply(RasterOp op, Rgb dst, Rgb src) {
    switch (op) {
        case RasterOp::Copy: return src & 0xFFFFFF;
        case RasterOp::Xor: return (dst ^ src) & 0xFFFFFF;
        case RasterOp::NotXor: return ~(dst ^ src) & 0xFFFFFF;
        case RasterOp::Not: return ~dst & 0xFFFFFF;
    }
    return dst & 0xFFFFFF;
}
constexpr Rgb blit_mode_apply(BlitMode mode, Rgb dst, Rgb src) {
    switch (mode) {
        case BlitMode::Copy: return src & 0xFFFFFF;
        case BlitMode::Inverted: return ~src & 0xFFFFFF;
        case BlitMode::Xor: return (dst ^ src) & 0xFFFFFF;
    }
    return dst & 0xFFFFFF;
}

// --- Polygon scan conversion shared by fills, clipping and hit tests ---------

// Whether the edge p - q crosses the centre line y + 0.5 of row y
// (horizontal edges never do).
inline bool polygon_edge_crosses_row(ScreenPoint p, ScreenPoint q, int y) {
    return p.y < q.y ? p.y <= y && y < q.y : q.y <= y && y < p.y;
}
// Where an edge that crosses row y does: the first pixel whose centre lies
// at or right of the crossing.
int polygon_edge_crossing_wide(ScreenPoint p, ScreenPoint q, int y);
inline int polygon_edge_crossing(ScreenPoint p, ScreenPoint q, int y) {
    // Below 2^28 every product fits in 64 bits (views clamp their points to
    // +-30000); only larger coordinates need the 128-bit form.
    constexpr std::uint32_t kNarrow = 1u << 28;
    constexpr std::uint32_t kSmall = 1u << 20;
    auto within = [](int v, std::uint32_t limit) { return std::uint32_t(v) + limit < 2 * limit; };
    if (!(within(p.x, kNarrow) && within(q.x, kNarrow) && within(p.y, kNarrow) && within(q.y, kNarrow)))
        return polygon_edge_crossing_wide(p, q, y);
    if (p.y > q.y) std::swap(p, q);
    // The small faces of a shaded figure mostly have edges one row high,
    // crossing half way, or upright: no division for those.
    if (q.x == p.x) return p.x;
    if (q.y - p.y == 1) return (p.x + q.x) >> 1;  // floor((p.x + q.x) / 2), as below
    // Crossing X = N / D with D = 2 (q.y - p.y); the first pixel whose
    // centre lies at or right of X is ceil(X - 0.5) = ceil((2N - D) / 2D).
    const std::int64_t d = 2 * (std::int64_t(q.y) - p.y);
    const std::int64_t num =
        std::int64_t(p.x) * d + (2 * std::int64_t(y) + 1 - 2 * std::int64_t(p.y)) * (std::int64_t(q.x) - p.x);
    const std::int64_t n = 2 * num - d;
    const std::int64_t m = 2 * d;
    // Below 2^20 |n| stays under 2^46. A quotient that is not whole lies at
    // least 1/m from every whole number, and a double division of integers
    // below 2^53 errs by less than that, so it truncates to the same
    // integer as the exact quotient, and sooner than a 64-bit division.
    const bool small = within(p.x, kSmall) && within(q.x, kSmall) && within(p.y, kSmall) && within(q.y, kSmall);
    std::int64_t x = small ? static_cast<std::int64_t>(double(n) / double(m)) : n / m;
    if (x * m != n && n > 0) ++x;
    return static_cast<int>(x);
}
// The spans of row y inside the polygon by the alternate rule: after the call
// `xs` holds an even count of x values, each pair [xs[2k], xs[2k+1]) a run of
// pixels whose centres lie inside. Integer arithmetic only.
void polygon_row_spans(std::span<const ScreenPoint> points, int y, std::vector<int>& xs);
// The rows [top, bottom) the polygon can cover.
void polygon_row_range(std::span<const ScreenPoint> points, int& top, int& bottom);
// Point in polygon by the same rule as polygon() fills (PtInRegion on a
// polygon region). Fewer than three points contain nothing.
bool polygon_contains(std::span<const ScreenPoint> points, ScreenPoint p);

}  // namespace fg
