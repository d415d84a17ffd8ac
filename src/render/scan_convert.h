#pragma once
// The scanline engine of Best Shade: projected polygons (and lines, as
// two-vertex polygons) with a depth at each vertex, filled row by row
// through an active-edge list into a one-row span buffer with a depth test.
//
// Rules, row by row from the smallest polygon row to the last row:
//  - A polygon's edge is taken on the row of its upper end and dropped after
//    the row of its lower end; horizontal edges are never taken. An edge
//    starting at a vertex where another edge of the polygon ends is passed
//    over on its first row, so that vertex counts once; at a top vertex two
//    edges start and give a span of one pixel.
//  - The active edges of one polygon lie together, left to right; the edges
//    are taken in pairs, and each pair fills the pixels from the whole part
//    of the left x up to, not including, the whole part of the right x (just
//    the first when the two are equal), in the colour of the right edge's
//    polygon, where the depth interpolated along the row is greater (nearer)
//    than what the buffer holds.
//  - A horizontal line's ends are both taken on its row; a slanted line is
//    an edge filling one pixel a row.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/types.h"
#include "render/interrupt_poll.h"

namespace fg {

struct ScanPolygon {
    std::uint8_t count = 0;   // vertices in the vertex table
    std::uint32_t first = 0;  // its first vertex there
    std::uint32_t code = 0;   // shade level + 16 x colour
};

struct ScanVertex {
    int x = 0, y = 0;  // pixel
    float z = 0;       // view depth, larger nearer the viewer
};

struct ScanTables {
    std::vector<ScanPolygon> polygons;
    std::vector<ScanVertex> vertices;
};

// The colours a polygon's pixels take: `upper` where the dither pattern is
// set, `lower` elsewhere (equal colours for an undithered face).
struct ScanPaint {
    Rgb upper = 0;
    Rgb lower = 0;
    int pattern = 0;
};

// The painted rectangle: columns left..right and rows top..bottom, both
// inclusive, as the renderer is given them.
struct ScanRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

enum class ScanStatus { Done, Interrupted };

enum class ScanEdgeKind : std::uint8_t {
    PassFirstRow,  // starts where another edge of its polygon ends
    Ordinary,
    LineEnd,  // one end of a horizontal line, on its row only
    Line,     // a slanted line: one pixel a row
};

struct ScanEdge {
    float x = 0, dx = 0;  // column on the current row, and its change per row
    float z = 0, dz = 0;
    int y_end = 0;  // the last row
    std::uint32_t polygon = 0;
    ScanEdgeKind kind = ScanEdgeKind::Ordinary;
};

// An edge and the row it is taken on.
struct ScanEdgeStart {
    int row = 0;
    ScanEdge edge;
};

// The engine's working memory, kept between paints so that a repaint
// does not allocate it again.
struct ScanMemory {
    std::vector<ScanEdgeStart> unsorted, starts;
    std::vector<std::uint32_t> row_start;
    std::vector<ScanEdge> active, merged;
    std::vector<std::uint8_t> keep;
    std::vector<Rgb> colours;
    std::vector<float> depths;
};

// Fills the rows of `rect` from the tables. `paint[i]` colours polygon i.
// Each finished row goes to `row_out` as the colours of columns left..right
// (the background where nothing was filled). `poll` is asked every few rows.
ScanStatus scan_convert(const ScanTables& tables, std::span<const ScanPaint> paint, const ScanRect& rect,
                        Rgb background, InterruptPoll& poll,
                        const std::function<void(int y, std::span<const Rgb> colours)>& row_out);
// The same in the memory given.
ScanStatus scan_convert(const ScanTables& tables, std::span<const ScanPaint> paint, const ScanRect& rect,
                        Rgb background, InterruptPoll& poll,
                        const std::function<void(int y, std::span<const Rgb> colours)>& row_out, ScanMemory& memory);

}  // namespace fg
