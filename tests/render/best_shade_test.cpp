// Best Shade: the dither, the scanline rules, the depth test and which
// records are taken.

#include <gtest/gtest.h>

#include <map>

#include "platform/raster/raster_canvas.h"
#include "render/best_shade.h"
#include "render/dither.h"
#include "render/paint_view.h"
#include "render/shade.h"
#include "scene.h"
#include "view/view_layout.h"

namespace fg {
namespace {

constexpr Rgb kGrey = rgb_pack(128, 128, 128);
constexpr Rgb kBlack = rgb_pack(0, 0, 0);

// Counts the pixels of one 8 x 8 tile that take the upper colour; a true result adds 1.
int upper_count(int pattern) {
    int n = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) n += dither_takes_upper(pattern, x, y);
    return n;
}

TEST(Dither, FivePatternsFromNoneToAllOfTheUpperColour) {
    // Each pattern takes 16 more of the 64 pixels than the one before, from none to all.
    const int expected[kDitherPatternCount] = {0, 16, 32, 48, 64};
    for (int p = 0; p < kDitherPatternCount; ++p) EXPECT_EQ(upper_count(p), expected[p]) << p;
    // Pattern 1: every other pixel of every other column, from the top left.
    EXPECT_TRUE(dither_takes_upper(1, 0, 1));
    EXPECT_FALSE(dither_takes_upper(1, 0, 0));
    EXPECT_FALSE(dither_takes_upper(1, 1, 1));
    EXPECT_TRUE(dither_takes_upper(1, 8, 9)) << "repeats every 8 pixels";
}

TEST(Dither, EachColourRunsThroughItsSteps) {
    struct Case {
        Rgb colour;
        int level;
        Rgb upper, lower;
        int pattern;
    };
    const Rgb white = rgb_pack(255, 255, 255);
    const Rgb red = rgb_pack(255, 0, 0), half_red = rgb_pack(128, 0, 0);
    const Rgb teal = rgb_pack(0, 128, 128), bright_teal = rgb_pack(0, 255, 255);
    const Rgb silver = rgb_pack(192, 192, 192), bright_silver = rgb_pack(255, 255, 255);
    // Each row gives a colour, a level, the two colours to mix and the pattern mixing them. Red at
    // level 3 mixes red with half red by pattern 1, so 16 pixels of 64 are red and 48 half red.
    const Case cases[] = {
        {kBlack, 0, kGrey, kBlack, 0},    // black
        {kBlack, 6, kGrey, kBlack, 3},    // to grey
        {white, 0, white, kGrey, 0},      // grey
        {white, 6, white, kGrey, 3},      // to white
        {red, 0, half_red, kGrey, 2},     // a bright colour: its half over grey
        {red, 2, half_red, kGrey, 4},     // the half itself
        {red, 3, red, half_red, 1},       // then the colour over its half
        {red, 6, red, half_red, 4},       // the colour itself
        {teal, 0, teal, kBlack, 1},       // a darker colour: over black
        {teal, 3, teal, kBlack, 4},       // itself
        {teal, 6, bright_teal, teal, 3},  // towards its brightest form
        {silver, 3, kGrey, kBlack, 4},    // light grey dithers as grey
        {silver, 5, bright_silver, kGrey, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colour) + " level " + std::to_string(c.level));
        const DitherPair pair = dither_pair(shade_code(c.level, c.colour));
        EXPECT_EQ(pair.upper, c.upper);
        EXPECT_EQ(pair.lower, c.lower);
        EXPECT_EQ(pair.pattern, c.pattern);
        // The colour of a single pixel must agree with the pair and pattern over a whole tile, so
        // the two ways to ask cannot drift apart.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(dither_colour(x, y, shade_code(c.level, c.colour)),
                          dither_takes_upper(c.pattern, x, y) ? c.upper : c.lower);
    }
}

// --- The scanline engine ----------------------------------------------------------

struct Scan {
    // All polygons share one vertex list; each polygon holds its vertex count and the index of its
    // first vertex.
    ScanTables tables;
    // Runs parallel to the polygons: entry i colours polygon i, so both must grow together.
    std::vector<ScanPaint> paint;
    void polygon(std::initializer_list<ScanVertex> vertices, Rgb colour) {
        // The size of the vertex list before the insertion below is the index of this polygon's
        // first vertex, so the polygon has to be added first.
        tables.polygons.push_back({static_cast<std::uint8_t>(vertices.size()),
                                   static_cast<std::uint32_t>(tables.vertices.size()), shade_code(0, colour)});
        tables.vertices.insert(tables.vertices.end(), vertices);
        // The same colour is given twice, so the tests can count pixels by one colour without
        // regard to dithering.
        paint.push_back({colour, colour, 0});
    }
    // Rows top..bottom of columns 0..width-1: the picture and the number of
    // rows handed out.
    Bitmap run(int width, int height, ScanRect rect = {}) {
        // An omitted rectangle has right 0 and becomes the whole picture. Its right and bottom
        // columns and rows are included in the scan, so it reaches one past the bitmap on both
        // sides.
        if (rect.right == 0) rect = {0, 0, width, height};
        Bitmap b = bitmap_make(width, height, kRgbWhite);
        // A poll without a function never interrupts, so the run is expected to end with Done.
        InterruptPoll poll;
        EXPECT_EQ(scan_convert(tables, paint, rect, kRgbWhite, poll,
                               [&](int y, std::span<const Rgb> colours) {
                                   for (std::size_t k = 0; k < colours.size(); ++k) {
                                       // Entry k of a row belongs to column left + k, not to
                                       // column k.
                                       const int x = rect.left + int(k);
                                       // Drops the extra column and row at the far edges, which
                                       // would otherwise be written outside the bitmap.
                                       if (x < width && y < height && colours[k] != kRgbWhite)
                                           b.pixels[std::size_t(y * width + x)] = colours[k];
                                   }
                               }),
                  ScanStatus::Done);
        return b;
    }
};

// Counts the pixels of exactly this colour in each row, one entry per row from the top.
std::vector<int> row_counts(const Bitmap& b, Rgb colour) {
    std::vector<int> counts(std::size_t(b.height), 0);
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) counts[std::size_t(y)] += b.pixels[std::size_t(y * b.width + x)] == colour;
    return counts;
}

TEST(ScanConvert, VerticesCountOnceAndATopGivesOnePixel) {
    Scan scan;
    const Rgb blue = rgb_pack(0, 0, 255);
    // A diamond: a top, a bottom and two side vertices where edges meet.
    scan.polygon({{10, 0, 1}, {20, 10, 1}, {10, 20, 1}, {0, 10, 1}}, blue);
    const Bitmap b = scan.run(24, 24);
    const std::vector<int> counts = row_counts(b, blue);
    for (int y = 0; y <= 20; ++y) {
        // The edges stand this far to either side of column 10. In row 3 they are at 7 and 13,
        // which fills columns 7 to 12, six pixels. In rows 0 and 20 the width is 0, yet one pixel
        // must remain.
        const int half = std::min(y, 20 - y);
        EXPECT_EQ(counts[std::size_t(y)], std::max(1, 2 * half)) << "row " << y;
    }
    EXPECT_EQ(b.pixels[10], blue) << "the top is the pixel of its column";
    EXPECT_EQ(counts[21], 0);
}

TEST(ScanConvert, LinesAndTheirEnds) {
    Scan scan;
    const Rgb red = rgb_pack(255, 0, 0), green = rgb_pack(0, 255, 0);
    scan.polygon({{5, 3, 1}, {15, 3, 1}}, red);    // horizontal: both ends on its row
    scan.polygon({{2, 6, 1}, {8, 12, 1}}, green);  // slanted: a pixel a row
    const Bitmap b = scan.run(20, 16);
    const std::vector<int> reds = row_counts(b, red), greens = row_counts(b, green);
    // The left end is drawn and the right end is not: columns 5 to 14 make ten pixels.
    EXPECT_EQ(reds[3], 10);
    EXPECT_EQ(b.pixels[3 * 20 + 5], red);
    EXPECT_EQ(b.pixels[3 * 20 + 15], kRgbWhite);
    // The line goes down one row for each column, so row y holds the single pixel in column 2 + (y
    // - 6). Both end rows are included.
    for (int y = 6; y <= 12; ++y) {
        EXPECT_EQ(greens[std::size_t(y)], 1) << y;
        EXPECT_EQ(b.pixels[std::size_t(y * 20 + 2 + (y - 6))], green) << y;
    }
}

TEST(ScanConvert, TheNearerFaceWinsWhateverTheOrder) {
    const Rgb near = rgb_pack(0, 0, 255), far = rgb_pack(255, 0, 0);
    // Both orders are tried because a scan without a depth test would let the order decide.
    for (const bool near_first : {true, false}) {
        SCOPED_TRACE(near_first ? "near first" : "far first");
        Scan scan;
        auto square = [&](int x0, float z, Rgb c) {
            scan.polygon({{x0, 2, z}, {x0 + 10, 2, z}, {x0 + 10, 12, z}, {x0, 12, z}}, c);
        };
        if (near_first) square(2, 5, near);
        // A larger z is nearer, so 5 wins over -5. The squares share columns 6 to 11; column 3 has
        // only the near one and column 14 only the far one.
        square(6, -5, far);
        if (!near_first) square(2, 5, near);
        const Bitmap b = scan.run(20, 16);
        EXPECT_EQ(b.pixels[6 * 20 + 8], near) << "where they overlap";
        EXPECT_EQ(b.pixels[6 * 20 + 14], far);
        EXPECT_EQ(b.pixels[6 * 20 + 3], near);
    }
    // A face sloping through another: each wins where it is nearer.
    Scan scan;
    scan.polygon({{0, 0, 0}, {20, 0, 0}, {20, 4, 0}, {0, 4, 0}}, far);
    // The depth of this face is x - 10. At column 5 it is -5, behind the flat face at 0; at column
    // 15 it is 5, in front of it.
    scan.polygon({{0, 0, -10}, {20, 0, 10}, {20, 4, 10}, {0, 4, -10}}, near);
    const Bitmap b = scan.run(20, 4);
    EXPECT_EQ(b.pixels[2 * 20 + 5], far);
    EXPECT_EQ(b.pixels[2 * 20 + 15], near);
}

TEST(ScanConvert, OnlyThePaintedRectangleIsWritten) {
    Scan scan;
    const Rgb blue = rgb_pack(0, 0, 255);
    scan.polygon({{0, 0, 1}, {20, 0, 1}, {20, 20, 1}, {0, 20, 1}}, blue);
    int rows = 0, first = -1;
    std::size_t columns = 0;
    InterruptPoll poll;
    // The polygon reaches beyond the rectangle on all four sides, so the rows and columns handed
    // out are set by the rectangle alone. Its edges are included: 8 to 12 is five rows and 5 to 9
    // five columns.
    scan_convert(scan.tables, scan.paint, {5, 8, 9, 12}, kRgbWhite, poll, [&](int y, std::span<const Rgb> c) {
        if (first < 0) first = y;
        ++rows;
        columns = c.size();
    });
    EXPECT_EQ(first, 8);
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(columns, 5u);
}

TEST(ScanConvert, InterruptionStopsAtARow) {
    Scan scan;
    scan.polygon({{0, 0, 1}, {20, 0, 1}, {20, 20, 1}, {0, 20, 1}}, kBlack);
    int rows = 0;
    // Asks to stop at the first poll, so not even one row may be handed out.
    InterruptPoll poll{[] { return true; }};
    EXPECT_EQ(scan_convert(scan.tables, scan.paint, {0, 0, 20, 20}, kRgbWhite, poll,
                           [&](int, std::span<const Rgb>) { ++rows; }),
              ScanStatus::Interrupted);
    EXPECT_EQ(rows, 0);
}

// --- The renderer ---------------------------------------------------------------

struct BestFixture : ::testing::Test {
    Drawing drawing;
    Views views;
    void SetUp() override {
        // The views keep a pointer to the drawing, so both live side by side in the fixture.
        views.drawing = &drawing;
        // A full-screen canvas of 160 x 120: the picture is the view.
        ViewMetrics& m = views.metrics;
        // The sums add back the room that the palette, scroll bars, menu and dialog lines take,
        // leaving 160 x 120 for the canvas.
        m.full_client_width = 160 + m.palette_width + m.vscroll_width;
        m.full_client_height = 120 + 2 * m.dialog_base_height + m.hscroll_height + m.menu_height + 2;
    }
    View& view(int type, ScreenRect rect = {0, 0, 160, 120}) {
        // Only one view exists at a time, so a reference returned by an earlier call must not be
        // used after the next one.
        views_destroy_all(views);
        View* v = view_create(views, rect, kRenderBest, type, {0, 0, 0}, 120);
        // One drawing unit is one pixel and the origin is at (80, 60). A box from -20 to 20
        // therefore covers columns 60 to 100 and rows 40 to 80.
        v->scale = 1;
        return *v;
    }
    Bitmap paint(View& v, bool smooth) {
        PaintContext context{views, drawing, {}, nullptr, {}};
        context.options.smooth_shading = smooth;
        context.options.current_figure = drawing.current_figure;
        return paint_view_picture(context, v, 160, 120);
    }
};

TEST_F(BestFixture, SmoothShadingPaintsTheShadeTheDitherMixes) {
    const Rgb teal = rgb_pack(0, 128, 128);
    test::add_box(drawing, ObjectType::Solid, {-20, -20, -20}, {20, 20, 20}, teal);
    View& v = view(kViewFront);
    const Bitmap smooth = paint(v, true), dithered = paint(v, false);
    ScanTables tables;
    // The tables are built separately to read the shade code the painter would use, so the
    // expected colours need no level written by hand.
    best_shade_tables(v, {}, drawing, v.canvas, false, tables);
    // The front face is the first polygon: its level decides both pictures.
    ASSERT_FALSE(tables.polygons.empty());
    const std::uint32_t code = tables.polygons[0].code;
    const Rgb shade = shade_colour(teal, shade_code_level(code));
    // The loop stays five pixels inside the face's edges, so only pixels of the front face are
    // compared.
    for (int y = 45; y < 75; ++y)
        for (int x = 65; x < 95; ++x) {
            const std::size_t i = std::size_t(y * 160 + x);
            EXPECT_EQ(smooth.pixels[i], shade) << x << "," << y;
            EXPECT_EQ(dithered.pixels[i], dither_colour(x, y, code)) << x << "," << y;
        }
}

TEST_F(BestFixture, FacesTurnedAwayStartAtTheirSecondVertex) {
    test::add_box(drawing, ObjectType::Solid, {-20, -20, -20}, {20, 20, 20}, kBlack);
    View& v = view(kViewFront);
    ScanTables tables;
    best_shade_tables(v, {}, drawing, v.canvas, false, tables);
    ASSERT_EQ(tables.polygons.size(), 6u);
    // The back face (0, 5, 4, 3) faces away: its first vertex is vertex 5, (-20, 20).
    const ScanVertex& first = tables.vertices[tables.polygons[1].first];
    // x is 80 - 20 and y is 60 - 20, as drawing heights go up while rows go down.
    EXPECT_EQ(first.x, 60);
    EXPECT_EQ(first.y, 40);
    EXPECT_FLOAT_EQ(first.z, -20);
}

TEST_F(BestFixture, RecordsTaken) {
    ObjectRecord* figure = test::add_block_figure(drawing, 0, 1);
    ObjectRecord* box = test::add_box(drawing, ObjectType::Solid, {30, 0, 0}, {40, 10, 10}, kBlack);
    ObjectRecord* shape = object_alloc(drawing, ObjectType::FlatShape);
    std::get<FlatShapePayload>(shape->payload).vertices = {{-40, 0, 0}, {-30, 0, 0}, {-30, 10, 0}};
    std::get<FlatShapePayload>(shape->payload).closed = 1;
    // The vertices were written directly, so the box has to be worked out again from them.
    object_compute_box(*shape);
    View& v = view(kViewFront);
    auto count = [&](bool selected_only) {
        ScanTables tables;
        best_shade_tables(v, {}, drawing, v.canvas, selected_only, tables);
        return tables.polygons.size();
    };
    // The figure has 46 pieces with six faces each, 276 in all.
    const std::size_t figure_faces = 46 * 6;
    EXPECT_EQ(count(false), figure_faces + 6 + 3) << "a closed shape of three points is three lines";
    EXPECT_EQ(count(true), 0u);
    figure_segment(*figure, 3)->flags |= kFlagSelected;
    EXPECT_EQ(count(true), figure_faces) << "a selected segment stands for its figure";
    box->flags |= kFlagSelected;
    EXPECT_EQ(count(true), figure_faces + 6);
    box->flags |= kFlagHidden;
    // The box is still selected, but being hidden takes its six faces out, leaving the figure and
    // the three lines.
    EXPECT_EQ(count(false), figure_faces + 3);

    // In the figure's own view its head is not drawn (moved out in front
    // of the eyes here, where it would be seen).
    ObjectRecord* head = figure_segment(*figure, kPieceHead);
    // The head is replaced by a plain box with six faces, which is the difference expected at the
    // end.
    head->payload = test::box_mesh({-3, 60, 30}, {3, 66, 37});
    object_compute_box(*head);
    drawing.current_figure = figure;
    // Making this view destroys the front view, which the counting function holds by reference, so
    // that function must not be called from here on.
    View& human = view(kViewHuman);
    RenderOptions options;
    options.current_figure = figure;
    ScanTables with, without;
    // Empty options name no current figure, so here the head is included; the second call names
    // the figure and drops it.
    best_shade_tables(human, {}, drawing, human.canvas, false, with);
    best_shade_tables(human, options, drawing, human.canvas, false, without);
    EXPECT_EQ(with.polygons.size() - without.polygons.size(), 6u);
}

TEST_F(BestFixture, AnEmptyCanvasOrDrawingPaintsNothingAndSucceeds) {
    View& v = view(kViewFront, {0, 0, 160, 120});
    RasterCanvas canvas(160, 120, kRgbWhite);
    OutputDevice device = screen_device(canvas);
    EXPECT_EQ(render_best_shade(device, v, {}, drawing, v.canvas, false, {}).status, BestShadeStatus::Done);
    test::add_box(drawing, ObjectType::Solid, {-20, -20, -20}, {20, 20, 20}, kBlack);
    // Now there is something to draw but the view's canvas has no width. The rectangle passed
    // below is still full size, so the empty canvas alone must stop the drawing.
    v.canvas = {0, 0, 0, 120};
    EXPECT_EQ(render_best_shade(device, v, {}, drawing, {0, 0, 160, 120}, false, {}).status, BestShadeStatus::Done);
    EXPECT_EQ(canvas.bitmap(), bitmap_make(160, 120, kRgbWhite));
}

TEST_F(BestFixture, InterruptionStopsThePaint) {
    test::add_box(drawing, ObjectType::Solid, {-20, -20, -20}, {20, 20, 20}, kBlack);
    View& v = view(kViewFront);
    RasterCanvas canvas(160, 120, kRgbWhite);
    // The last member is the interrupt question, answered with yes from the first time it is
    // asked.
    PaintContext context{views, drawing, {}, nullptr, [] { return true; }};
    EXPECT_EQ(paint_view(context, v, canvas, v.canvas), PaintResult::Interrupted);
    // The canvas is still entirely white, so the stop came before any pixel was written.
    EXPECT_EQ(canvas.bitmap(), bitmap_make(160, 120, kRgbWhite));
}

}  // namespace
}  // namespace fg
