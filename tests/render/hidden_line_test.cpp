// Hidden-line removal: one edge against one triangle, the batches of a
// mesh's faces, and whole paints of small scenes.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/raster/raster_canvas.h"
#include "render/hidden_line.h"
#include "render/paint_view.h"
#include "scene.h"
#include "text/dimension.h"
#include "text/stroke_font.h"
#include "text/text_object.h"
#include "view/view_layout.h"

namespace fg {
namespace {

// The bare ends of an edge, for the case table; hidden_edge_make turns them into the edge that is
// clipped.
struct Segment {
    Vec3 p, q;
};

// The triangle (0,0,0) (10,0,0) (0,10,0), counter-clockwise, in the plane z = 0.
HiddenTriangle unit_triangle() { return hidden_triangle_make({0, 0, 0}, {10, 0, 0}, {0, 10, 0}); }

// For points worked out by a cut, which carry rounding errors; the tolerance is 1e-4 on each axis.
void expect_near(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

// Larger z is nearer the viewer, so the triangle at z = 0 hides only what has negative z and lies
// within its outline. Unchanged means that the caller keeps its edge; Replaced means that the
// pieces take its place, and no pieces at all means that the edge is wholly hidden.
TEST(ClipEdgeByTriangle, CasesOfOneEdgeAndOneTriangle) {
    struct Case {
        const char* what;
        HiddenTriangle triangle;
        Segment edge;
        ClipOutcome outcome;
        std::vector<Segment> pieces;
    };
    const HiddenTriangle t = unit_triangle();
    // For the edge at y = 2 the triangle reaches from the side x = 0 to the slanted side x + y =
    // 10, that is x = 8. Behind it, an edge from -5 to 15 keeps -5 to 0 and 8 to 15. The edge from
    // (-4, 2, -6) to (4, 2, 2) enters at x = 0 with z = -2 and comes through the plane at x = 2,
    // so only the stretch between is lost.
    const Case cases[] = {
        {"in front, across the triangle", t, {{-5, 2, 5}, {15, 2, 5}}, ClipOutcome::Unchanged, {}},
        {"behind, wholly inside", t, {{1, 1, -5}, {5, 2, -5}}, ClipOutcome::Replaced, {}},
        {"behind, crossing both sides",
         t,
         {{-5, 2, -5}, {15, 2, -5}},
         ClipOutcome::Replaced,
         {{{-5, 2, -5}, {0, 2, -5}}, {{8, 2, -5}, {15, 2, -5}}}},
        {"behind, leaving by one side",
         t,
         {{2, 2, -5}, {20, 2, -5}},
         ClipOutcome::Replaced,
         {{{8, 2, -5}, {20, 2, -5}}}},
        {"behind, entering by one side",
         t,
         {{-6, 3, -5}, {3, 3, -5}},
         ClipOutcome::Replaced,
         {{{-6, 3, -5}, {0, 3, -5}}}},
        {"piercing from the front", t, {{1, 1, 5}, {5, 3, -5}}, ClipOutcome::Replaced, {{{1, 1, 5}, {3, 2, 0}}}},
        {"piercing from behind", t, {{1, 1, -5}, {5, 3, 5}}, ClipOutcome::Replaced, {{{3, 2, 0}, {5, 3, 5}}}},
        {"crossing a side and piercing inside",
         t,
         {{-4, 2, -6}, {4, 2, 2}},
         ClipOutcome::Replaced,
         {{{-4, 2, -6}, {0, 2, -2}}, {{2, 2, 0}, {4, 2, 2}}}},
        {"in the triangle's plane", t, {{1, 1, 0}, {6, 2, 0}}, ClipOutcome::Unchanged, {}},
        {"beside the triangle", t, {{11, 11, -5}, {20, 3, -5}}, ClipOutcome::Unchanged, {}},
        {"on a side, behind", t, {{2, 0, -5}, {8, 0, -5}}, ClipOutcome::Unchanged, {}},
        {"degenerate triangle (a line)",
         hidden_triangle_make({0, 0, 0}, {5, 5, 0}, {10, 10, 0}),
         {{1, 4, -5}, {6, 4, -5}},
         ClipOutcome::Unchanged,
         {}},
        {"triangle seen edge-on",
         hidden_triangle_make({0, 0, 0}, {10, 0, 0}, {0, 0, 10}),
         {{1, 0, -5}, {6, 0, -5}},
         ClipOutcome::Unchanged,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each case, so that pieces of an earlier one cannot be counted.
        std::vector<HiddenEdge> pieces;
        const ClipOutcome outcome = clip_edge_by_triangle(c.triangle, hidden_edge_make(c.edge.p, c.edge.q), pieces);
        EXPECT_EQ(outcome, c.outcome);
        // Without a replacement the list must stay empty, or a caller would add pieces beside the
        // edge it keeps.
        if (outcome != ClipOutcome::Replaced) {
            EXPECT_TRUE(pieces.empty());
            continue;
        }
        // Stops before the loop, which reads both lists by the same index.
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            expect_near(pieces[k].p, c.pieces[k].p);
            expect_near(pieces[k].q, c.pieces[k].q);
        }
    }
}

TEST(ClipEdgeByTriangle, APlaneWithoutAPiercingPointLeavesTheEdgeUnresolved) {
    // Both ends inside, one in front and one behind by the depth test, yet
    // the segment runs so nearly along the plane that no point of meeting
    // can be worked out.
    // A steep plane, z = 500 y, seen nearly edge-on.
    const HiddenTriangle t = hidden_triangle_make({0, 0, 0}, {10, 0, 0}, {0, 10, 5000});
    // The normal's z is only about 0.002 but must not count as zero, or the triangle would pass as
    // edge-on and the edge would come back unchanged.
    ASSERT_NE(sign3(t.normal.z), 0);
    // At y = 0.1 the plane is at z = 50 and the first end 0.06 in front of it; at y = 0.2 it is at
    // 100 and the second end 0.11 behind. Measured square to the steep plane, these gaps shrink to
    // roughly 0.0001 and 0.0002.
    const HiddenEdge e = hidden_edge_make({1, 0.1f, 50.06f}, {5, 0.2f, 99.89f});
    std::vector<HiddenEdge> pieces;
    EXPECT_EQ(clip_edge_by_triangle(t, e, pieces), ClipOutcome::Unresolved);
}

TEST(HiddenTriangle, PlaneAndBox) {
    const HiddenTriangle t = hidden_triangle_make({0, 0, 2}, {4, 0, 2}, {0, 3, 2});
    // Corners given counter-clockwise make the normal point at the viewer. The plane is normal · p
    // + d = 0, so a triangle lying at z = 2 has d = -2.
    EXPECT_FLOAT_EQ(t.normal.z, 1);
    EXPECT_FLOAT_EQ(t.d, -2);
    expect_near(t.min, {0, 0, 2});
    expect_near(t.max, {4, 3, 2});
    EXPECT_EQ(hidden_triangle_make({0, 0, 0}, {1, 1, 1}, {2, 2, 2}).normal.z, 0) << "no area, no plane";
}

// --- Scenes -------------------------------------------------------------------

// Screen metrics whose full-screen canvas is width x height.
void canvas_size(Views& views, int width, int height) {
    ViewMetrics& m = views.metrics;
    m.full_client_width = width + m.palette_width + m.vscroll_width;
    m.full_client_height = height + 2 * m.dialog_base_height + m.hscroll_height + m.menu_height + 2;
}

// A drawing and a hidden-line view of 160 x 120 pixels. At scale 1 around the origin, a front view
// puts (x, y) at pixel (80 + x, 60 - y), which the pixel checks below rely on.
struct HiddenScene : ::testing::Test {
    Drawing drawing;
    Views views;
    void SetUp() override {
        views.drawing = &drawing;
        canvas_size(views, 160, 120);
    }
    // Destroys the views made before, so a test that needs a second view must be done with the
    // first. Settings such as the user angles have to be in place before the call.
    View& view(int type) {
        views_destroy_all(views);
        View* v = view_create(views, {0, 0, 160, 120}, kRenderHidden, type, {0, 0, 0}, 120);
        v->scale = 1;  // one pixel per inch
        return *v;
    }
    HiddenLineScene scene_of(const View& v) {
        HiddenLineScene scene;
        InterruptPoll poll;
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_EQ(hidden_line_scene_build(v, {}, drawing, v.canvas, poll, scene), HiddenLineStatus::Done);
        return scene;
    }
};

// A mesh of `count` small triangles (or quads) side by side.
MeshPayload strip(int count, bool quads) {
    MeshPayload m;
    for (int i = 0; i < count; ++i) {
        const auto base = static_cast<std::int32_t>(m.vertices.size());
        // Forty faces to a row: face 41 starts at x = 1 - 20 = -19 and y = 1 - 10 = -9.
        const float x = float(i % 40) - 20, y = float(i / 40) - 10;
        // Every face brings four vertices of its own, so neighbours share positions but no
        // indices.
        m.vertices.insert(m.vertices.end(), {{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0}, {x, y + 1, 0}});
        Quad q;
        // A triangle is stored as a quad whose fourth corner repeats the third. It yields one
        // triangle in the scene, a true quad two.
        quad_set(q, base, base + 1, base + 2, quads ? base + 3 : base + 2);
        m.faces.push_back(q);
    }
    return m;
}

TEST_F(HiddenScene, FacesAreTakenInBatchesOf430Triangles) {
    struct Case {
        int faces;
        bool quads;
        std::vector<std::uint32_t> batches;
    };
    // 431 triangles spill one into a second batch. 215 quads make exactly 430 and must not leave
    // an empty batch behind; 216 quads make 432, that is 430 and 2.
    const Case cases[] = {{431, false, {430, 1}}, {215, true, {430}}, {216, true, {430, 2}}, {1, false, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.faces) + (c.quads ? " quads" : " triangles"));
        // The strip of the case before would otherwise add its own batches to the list.
        drawing_clear(drawing);
        ObjectRecord* r = object_alloc(drawing, ObjectType::Solid);
        r->payload = strip(c.faces, c.quads);
        object_compute_box(*r);
        const HiddenLineScene scene = scene_of(view(kViewFront));
        std::vector<std::uint32_t> sizes;
        for (const TriangleBatch& b : scene.batches) sizes.push_back(b.count);
        EXPECT_EQ(sizes, c.batches);
    }
}

TEST_F(HiddenScene, EdgesSharedByFacesOfAGroupAreListedOnce) {
    ObjectRecord* box = test::add_box(drawing, ObjectType::Solid, {-10, -10, -10}, {10, 10, 10}, kRgbBlack);
    std::vector<EdgeGroup> groups;
    hidden_line_edge_groups(view(kViewFront), *box, groups);
    // Stops here if the box gave no group, since the first one is read below.
    ASSERT_EQ(groups.size(), 1u);
    // Six faces with four edges each name 24 edges; each is shared by two faces, so 12 remain.
    EXPECT_EQ(groups[0].edges.size(), 12u);
    expect_near(groups[0].min, {-10, -10, -10});
    expect_near(groups[0].max, {10, 10, 10});
}

TEST_F(HiddenScene, ABoxShowsTheEdgesOfItsFacesTurnedTowardsTheViewer) {
    test::add_box(drawing, ObjectType::Solid, {-10, -10, -10}, {10, 10, 10}, rgb_pack(0, 0, 255));
    // From the front the back face's edges lie under the front face's: the
    // picture is the front square alone.
    View& front = view(kViewFront);
    RasterCanvas canvas(160, 120, kRgbWhite);
    OutputDevice device = screen_device(canvas);
    // Rendering also fills the view's visible_edges, in view coordinates, which the loop below
    // reads.
    ASSERT_EQ(render_hidden_line(device, front, {}, drawing, front.canvas, {}).status, HiddenLineStatus::Done);
    for (const VisibleEdge& e : front.visible_edges) {
        EXPECT_EQ(e.colour, rgb_pack(0, 0, 255));
        // Exact comparison works because the front view leaves the coordinates of the box at whole
        // numbers and no edge is cut.
        const bool across = e.y0 == e.y1 && std::fabs(e.y0) == 10;
        const bool upright = e.x0 == e.x1 && std::fabs(e.x0) == 10;
        EXPECT_TRUE(across || upright) << e.x0 << "," << e.y0 << " " << e.x1 << "," << e.y1;
    }
    // The square covers pixels 70 to 90 across and 50 to 70 down. A coloured pixel off its border
    // would be an edge that should have been hidden.
    int drawn = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            if (canvas.bitmap().pixels[std::size_t(y * 160 + x)] == kRgbWhite) continue;
            ++drawn;
            const bool on_border =
                ((y == 50 || y == 70) && x >= 70 && x <= 90) || ((x == 70 || x == 90) && y >= 50 && y <= 70);
            EXPECT_TRUE(on_border) << x << "," << y;
        }
    // The border has 4 x 20 = 80 pixels. A line leaves out its last pixel, so depending on the
    // directions up to four corners may stay white.
    EXPECT_GE(drawn, 4 * 20 - 4);
    // Turned, the three faces in front show nine edges; the three edges
    // meeting at the corner behind are hidden.
    views.settings.user_view_angles = {30, 30, 0};
    View& user = view(kViewUser);
    ASSERT_EQ(render_hidden_line(device, user, {}, drawing, user.canvas, {}).status, HiddenLineStatus::Done);
    // Exactly nine also means that no visible edge was broken into pieces by the faces beside it.
    EXPECT_EQ(user.visible_edges.size(), 9u);
}

TEST_F(HiddenScene, ABoxHidesTheMiddleOfALineBehindIt) {
    test::add_box(drawing, ObjectType::Solid, {-10, -10, -10}, {10, 10, 10}, kRgbBlack);
    ObjectRecord* line = object_alloc(drawing, ObjectType::FlatShape);
    // At z = -20 the line runs behind the box, whose back is at z = -10, and sticks out 30 inches
    // on either side.
    std::get<FlatShapePayload>(line->payload).vertices = {{-40, 0, -20}, {40, 0, -20}};
    line->color = rgb_pack(255, 0, 0);
    object_compute_box(*line);
    View& v = view(kViewFront);
    RasterCanvas canvas(160, 120, kRgbWhite);
    OutputDevice device = screen_device(canvas);
    ASSERT_EQ(render_hidden_line(device, v, {}, drawing, v.canvas, {}).status, HiddenLineStatus::Done);
    // The colour picks out the pieces of the line. They keep their order along it, so the first is
    // the left part.
    std::vector<VisibleEdge> red;
    for (const VisibleEdge& e : v.visible_edges)
        if (e.colour == rgb_pack(255, 0, 0)) red.push_back(e);
    ASSERT_EQ(red.size(), 2u);
    // The outer ends were not touched by a cut and stay exact; the inner ones are computed and get
    // a tolerance.
    EXPECT_FLOAT_EQ(red[0].x0, -40);
    EXPECT_NEAR(red[0].x1, -10, 1e-4);
    EXPECT_NEAR(red[1].x0, 10, 1e-4);
    EXPECT_FLOAT_EQ(red[1].x1, 40);
    // Seen from behind the line is in front: nothing of it is hidden.
    View& back = view(kViewBack);
    ASSERT_EQ(render_hidden_line(device, back, {}, drawing, back.canvas, {}).status, HiddenLineStatus::Done);
    int whole = 0;
    for (const VisibleEdge& e : back.visible_edges) whole += e.colour == rgb_pack(255, 0, 0);
    // A single edge means that the line was not cut. Its direction on the screen is left open.
    EXPECT_EQ(whole, 1);
}

// A dimension takes part as its label strokes and lines, hidden by the
// solids in front of it like any edge.
TEST_F(HiddenScene, ABoxHidesTheDimensionBehindIt) {
    test::add_box(drawing, ObjectType::Solid, {-10, -10, -10}, {10, 10, 10}, kRgbBlack);
    // Label and dimension line run across the back of the box, the
    // extension lines and arrows stand clear of it.
    const auto payload =
        dimension_payload_make({DimensionKind::Horizontal, {-40, -20, -20}, {40, -20, -20}, {}, {0, 0, -20}, "80", 4});
    // Stops here, because the payload is dereferenced below.
    ASSERT_TRUE(payload);
    ObjectRecord* r = object_alloc(drawing, ObjectType::Dimension);
    r->payload = *payload;
    r->color = rgb_pack(0, 0, 255);
    object_compute_box(*r);
    std::vector<EdgeGroup> groups;
    hidden_line_edge_groups(view(kViewFront), *r, groups);
    ASSERT_EQ(groups.size(), 1u);
    // Measures the label with the same font as the dimension, so the expected count follows the
    // strokes of the text; the dimension's own lines add a fixed number.
    const int label = text_measure("80", *font_load(kDimensionFont)).segments;
    EXPECT_EQ(groups[0].edges.size(), std::size_t(label + kDimensionLinearSegments));
    View& v = view(kViewFront);
    RasterCanvas canvas(160, 120, kRgbWhite);
    OutputDevice device = screen_device(canvas);
    ASSERT_EQ(render_hidden_line(device, v, {}, drawing, v.canvas, {}).status, HiddenLineStatus::Done);
    int blue = 0;
    for (const VisibleEdge& e : v.visible_edges) {
        if (e.colour != rgb_pack(0, 0, 255)) continue;
        ++blue;
        // The middle of a piece is tested rather than its ends, since a piece cut off at the
        // border of the box ends right on it. The limit of 9.9 leaves room for rounding.
        const double mx = (e.x0 + e.x1) / 2, my = (e.y0 + e.y1) / 2;
        EXPECT_FALSE(std::fabs(mx) < 9.9 && std::fabs(my) < 9.9) << "seen through the box at " << mx << "," << my;
    }
    // Both extension lines, both arrows and the outer parts of the line.
    EXPECT_GE(blue, 8);
}

TEST_F(HiddenScene, InterruptionStopsThePaint) {
    test::add_box(drawing, ObjectType::Solid, {-10, -10, -10}, {10, 10, 10}, kRgbBlack);
    View& v = view(kViewFront);
    RasterCanvas canvas(160, 120, kRgbWhite);
    int polls = 0;
    // The callback asks for a stop at the first poll, and the count shows that it is not called
    // again after that.
    PaintContext context{views, drawing, {}, nullptr, [&polls] { return ++polls >= 1; }};
    EXPECT_EQ(paint_view(context, v, canvas, v.canvas), PaintResult::Interrupted);
    EXPECT_EQ(polls, 1);
    // A stopped paint leaves no edges behind, so a reader of the list cannot take a half-finished
    // result for the whole picture.
    EXPECT_TRUE(v.visible_edges.empty());
    context.interrupt_requested = {};
    EXPECT_EQ(paint_view(context, v, canvas, v.canvas), PaintResult::Done);
    EXPECT_FALSE(v.visible_edges.empty());
}

TEST_F(HiddenScene, OutlineDrawsTheSilhouetteEdgesOnly) {
    test::add_box(drawing, ObjectType::Solid, {-10, -10, -10}, {10, 10, 10}, rgb_pack(0, 0, 255));
    views_destroy_all(views);
    views.settings.user_view_angles = {30, 30, 0};
    // Created directly because view() would give a hidden-line view. The angles are set beforehand
    // so that the new view takes them up.
    View& v = *view_create(views, {0, 0, 160, 120}, kRenderFrame, kViewUser, {0, 0, 0}, 120);
    std::vector<std::pair<ScreenPoint, bool>> plotted;
    OutputDevice device;
    // Records each point with its pen state instead of drawing. No canvas is needed, as the test
    // only counts points.
    device.sink = [&plotted](int x, int y, bool down) { plotted.push_back({{x, y}, down}); };
    render_outline(device, v, {}, drawing, {}, {});
    // Three faces are seen; the three edges between them are inside the outline.
    EXPECT_EQ(plotted.size(), 2u * 6u);
}

}  // namespace
}  // namespace fg
