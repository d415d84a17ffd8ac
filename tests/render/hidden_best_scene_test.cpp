// Hidden Line and Best Shade on real figures built from the data files:
// the accelerated hiding against a plain walk over every batch and
// triangle, and golden pictures of one figure and of a box partly hiding a
// figure in a front, a user and a camera view.

#include <gtest/gtest.h>

#include <list>

#include "common/golden_compare.h"
#include "figure/figure.h"
#include "model/create_object.h"
#include "render/hidden_line.h"
#include "render/paint_view.h"
#include "scene.h"
#include "view/view_layout.h"

namespace fg {
namespace {

// The hiding walked the plain way: batch by batch, every edge of the list
// against every record from its resume index on, pieces inserted after the
// edge they replace and going on from the next record.
std::vector<HiddenEdge> reference_hide(const HiddenLineScene& scene, const EdgeGroup& group, bool& unresolved) {
    // A linked list keeps the iterators to other edges valid while pieces are inserted and the cut
    // edge is erased.
    std::list<HiddenEdge> list(group.edges.begin(), group.edges.end());
    for (const TriangleBatch& batch : scene.batches) {
        // Larger z is nearer the viewer, so a group whose farthest point is not behind the batch's
        // nearest one cannot be hidden by it. The comparisons are strict: boxes that only touch do
        // not overlap.
        const bool overlap = group.min.z < batch.max.z && group.max.x > batch.min.x && group.min.x < batch.max.x &&
                             group.max.y > batch.min.y && group.min.y < batch.max.y;
        if (!overlap) continue;
        // The resume index counts within one batch, so it starts again at 0 for the next.
        for (HiddenEdge& e : list) e.resume = 0;
        auto it = list.begin();
        while (it != list.end()) {
            bool replaced = false;
            for (std::uint32_t r = it->resume; r < batch.count; ++r) {
                it->resume = r;
                const HiddenTriangle& t = scene.triangles[batch.first + r];
                const HiddenEdge& e = *it;
                // Skips triangles that lie wholly behind the edge or wholly to one side of it.
                // Touching counts as beside, as in the overlap test above.
                if (std::min(e.p.z, e.q.z) >= t.max.z || (e.p.x <= t.min.x && e.q.x <= t.min.x) ||
                    (e.p.x >= t.max.x && e.q.x >= t.max.x) || (e.p.y <= t.min.y && e.q.y <= t.min.y) ||
                    (e.p.y >= t.max.y && e.q.y >= t.max.y))
                    continue;
                std::vector<HiddenEdge> pieces;
                const ClipOutcome outcome = clip_edge_by_triangle(t, e, pieces);
                // One unresolved edge gives up the whole group: the pieces found so far are
                // dropped and the result is empty.
                if (outcome == ClipOutcome::Unresolved) {
                    unresolved = true;
                    return {};
                }
                if (outcome == ClipOutcome::Unchanged) continue;
                // Taken before the insertions, so the pieces end up between the old edge and its
                // successor, in the order the clip returned them.
                const auto after = std::next(it);
                for (HiddenEdge& p : pieces) {
                    // A piece goes on behind the triangle that cut it. Testing it against the same
                    // triangle again could cut it once more through rounding.
                    p.resume = r + 1;
                    list.insert(after, p);
                }
                // erase returns the first piece, or the next edge when the old one was wholly
                // hidden. An edge cut into A and B therefore goes on with A, then B, then its old
                // successor.
                it = list.erase(it);
                replaced = true;
                break;
            }
            // Advancing after a replacement would skip the first piece, so this happens only when
            // the edge has passed every triangle of the batch.
            if (!replaced) ++it;
        }
    }
    return {list.begin(), list.end()};
}

// Compares the coordinates exactly and in order, without a tolerance: the fast way has to do the
// same arithmetic in the same sequence as the plain one. The resume indices are left out.
bool same_pieces(const std::vector<HiddenEdge>& a, const std::vector<HiddenEdge>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const auto same = [](const Vec3& u, const Vec3& v) { return u.x == v.x && u.y == v.y && u.z == v.z; };
        if (!same(a[k].p, b[k].p) || !same(a[k].q, b[k].q)) return false;
    }
    return true;
}

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Drawing, figure data and views for whole scenes: tests fill the drawing through add_figure and
// add_solid, then call single() for a view and paint() for its picture. Members are built in the
// order declared, so the drawing has to stay ahead of the figure context that is made from it.
struct SceneFixture : ::testing::Test {
    Drawing drawing;
    FigureContext figures{drawing, FIGURANTO_TEST_DATA_DIR};
    ModellingSettings modelling;
    Views views;
    void SetUp() override {
        views.drawing = &drawing;
        ViewMetrics& m = views.metrics;
        m.full_client_width = kWidth + m.palette_width + m.vscroll_width;
        m.full_client_height = kHeight + 2 * m.dialog_base_height + m.hscroll_height + m.menu_height + 2;
        // A 50 mm camera in front, above and to the right, looking at the waist.
        views.settings.camera_lens = 4;
        views.settings.camera_eye = {40, 60, 110};
        views.settings.camera_target = {0, 36, 0};
    }
    // Stands a figure on the floor and then turns it. Returns null after reporting a failure, so
    // callers assert on the result before going on.
    ObjectRecord* add_figure(Vec3 at, double turn = 0) {
        ObjectRecord* made = figure_place(figures, at, true);
        if (!made) {
            ADD_FAILURE() << "the figure could not be built from " << FIGURANTO_TEST_DATA_DIR;
            return nullptr;
        }
        // Lifts the figure by the y origin of its box: a box starting at y = -3 is moved up by 3
        // and then starts at 0.
        figure_move_by(*made, Vec3{0, -made->box_origin.y, 0}, true);
        if (turn != 0) figure_rotate_whole(*made, 0, turn, 0);
        return made;
    }
    // A solid built by a drawing tool from points in the front view's coordinates.
    ObjectRecord* add_solid(int tool, const ToolPoints& points, Rgb colour) {
        ModelContext ctx{drawing, modelling, Matrix4{}};
        ObjectRecord* r = create_object(ctx, tool, false, points);
        // Reports which tool failed but still returns null, hence the check before the colour is
        // set.
        EXPECT_NE(r, nullptr) << tool;
        if (r) r->color = colour;
        return r;
    }
    // Replaces the existing views, so an earlier reference is dead after this call. The default
    // centre, 36 inches up, is the height the camera looks at.
    View& single(int type, int mode, Vec3 centre = {0, 36, 0}, float extent = 80) {
        views_destroy_all(views);
        return *view_create(views, {0, 0, kWidth, kHeight}, mode, type, centre, extent);
    }
    Bitmap paint(View& v, bool smooth) {
        PaintContext context{views, drawing, {}, nullptr, {}};
        context.options.current_figure = drawing.current_figure;
        context.options.smooth_shading = smooth;
        return paint_view_picture(context, v, kWidth, kHeight);
    }
};

// Runs both ways of hiding over every edge group of a crowded scene and demands identical pieces.
// Figures, box, sphere and cylinder overlap in depth, so edges are cut by several objects in turn.
TEST_F(SceneFixture, AcceleratedHidingFindsTheReferencePieces) {
    ASSERT_NE(add_figure({-20, 0, 0}), nullptr);
    ASSERT_NE(add_figure({0, 0, -30}, 30), nullptr);
    ASSERT_NE(add_figure({24, 0, 10}, -90), nullptr);
    test::add_box(drawing, ObjectType::Solid, {-30, 28, 6}, {10, 30, 30}, rgb_pack(128, 64, 0));
    add_solid(kToolSphere, {Vec3{30, 40, 30}, Vec3{38, 40, 30}, Vec3{}, Vec3{}}, rgb_pack(0, 128, 0));
    add_solid(kToolCylinder, {Vec3{-40, 0, -10}, Vec3{-40, 50, -10}, Vec3{6, 0, 0}, Vec3{}}, rgb_pack(0, 0, 128));
    ObjectRecord* line = object_alloc(drawing, ObjectType::FlatShape);
    // The first edge runs from z = -40 to z = 40 and so passes from behind the scene to the front
    // of it.
    std::get<FlatShapePayload>(line->payload).vertices = {{-60, 20, -40}, {60, 45, 40}, {60, 20, -40}};
    object_compute_box(*line);
    // Set before single() creates the user view.
    views.settings.user_view_angles = {20, 35, 0};
    for (const int type : {kViewFront, kViewLeft, kViewUser, kViewCamera}) {
        SCOPED_TRACE(view_type_name(type));
        View& v = single(type, kRenderHidden, {0, 36, 0}, 120);
        HiddenLineScene scene;
        InterruptPoll poll;
        ASSERT_EQ(hidden_line_scene_build(v, {}, drawing, v.canvas, poll, scene), HiddenLineStatus::Done);
        // Guards against a scene that came out nearly empty, where the two ways would agree
        // without proving anything.
        ASSERT_GT(scene.triangles.size(), 1000u);
        const TriangleGrid grid(scene.triangles);
        std::vector<EdgeGroup> groups;
        std::size_t edges = 0, visible_count = 0, hidden_or_cut = 0;
        for (const ObjectRecord* r = drawing.first; r; r = r->next) {
            if (!hidden_line_takes_part(v, {}, *r, v.canvas)) continue;
            hidden_line_edge_groups(v, *r, groups);
            for (const EdgeGroup& g : groups) {
                bool unresolved = false;
                const std::vector<HiddenEdge> expected = reference_hide(scene, g, unresolved);
                std::vector<HiddenEdge> actual;
                const HiddenLineStatus status = hide_edges(scene, grid, g, poll, actual);
                // Both ways must give up on the same groups. For those the expected list is empty,
                // so the comparison below also demands that hide_edges returned no pieces.
                ASSERT_EQ(status == HiddenLineStatus::Unresolved, unresolved);
                ASSERT_TRUE(same_pieces(actual, expected))
                    << r->name << ": " << actual.size() << " pieces against " << expected.size();
                edges += g.edges.size();
                visible_count += actual.size();
                // Adds one for each group that did not come through the hiding unchanged.
                hidden_or_cut += !same_pieces(actual, g.edges);
            }
        }
        // The scene really hides something in every view.
        EXPECT_GT(edges, 10000u);
        EXPECT_GT(hidden_or_cut, 0u);
        // A wholly hidden edge takes one from the count, and an edge cut in its middle adds one.
        EXPECT_NE(visible_count, edges);
    }
}

TEST_F(SceneFixture, GoldenPicturesOfAFigureAndOfABoxHidingPartOfIt) {
    ASSERT_NE(add_figure({0, 0, 0}), nullptr);
    const struct {
        int type;
        const char* name;
    } types[] = {{kViewFront, "front"}, {kViewUser, "user"}, {kViewCamera, "camera"}};
    const struct {
        int mode;
        bool smooth;
        const char* name;
    } modes[] = {{kRenderHidden, false, "hidden"}, {kRenderBest, false, "best"}, {kRenderBest, true, "smooth"}};
    // The figure alone has to come first, because the box stays in the drawing once it is added.
    // Two scenes, three modes and three views make 18 pictures, with names such as
    // box_figure_smooth_camera.
    for (const bool box : {false, true}) {
        if (box) test::add_box(drawing, ObjectType::Solid, {-14, 20, 6}, {6, 44, 14}, rgb_pack(0, 128, 128));
        for (const auto& m : modes)
            for (const auto& t : types) {
                const std::string name = std::string(box ? "box_figure_" : "figure_") + m.name + "_" + t.name;
                SCOPED_TRACE(name);
                test::expect_matches_golden(paint(single(t.type, m.mode), m.smooth), name);
            }
    }
}

TEST_F(SceneFixture, HiddenLineKeepsTheVisibleEdgesOfThePaint) {
    ASSERT_NE(add_figure({0, 0, 0}), nullptr);
    test::add_box(drawing, ObjectType::Solid, {-14, 20, 6}, {6, 44, 14}, rgb_pack(0, 128, 128));
    View& v = single(kViewFront, kRenderHidden);
    const Bitmap picture = paint(v, true);
    // The paint above fills this list, so it can be read only afterwards.
    ASSERT_FALSE(v.visible_edges.empty());
    std::size_t figure_edges = 0;
    for (const VisibleEdge& e : v.visible_edges) {
        // Every edge kept was drawn from its first pixel (an edge within one
        // pixel draws none).
        const ScreenPoint a = view_project(v, {e.x0, e.y0, 0}), b = view_project(v, {e.x1, e.y1, 0});
        // Edges of no length on the screen are passed over, and so are starting points off the
        // canvas, which have no pixel to look up.
        if (a != b && a.x >= 0 && a.y >= 0 && a.x < kWidth && a.y < kHeight) {
            EXPECT_NE(picture.pixels[std::size_t(a.y * kWidth + a.x)], kRgbWhite);
        }
        // The colour tells the box's own edges apart. Seen from the view's centre the box spans x
        // from -14 to 6 and y from 20 - 36 = -16 to 44 - 36 = 8; the limits below lie 0.1 inside
        // that, so edges cut off right at its border still pass.
        if (e.colour == rgb_pack(0, 128, 128)) continue;
        ++figure_edges;
        // Nothing of the figure shows through the box in front of it (in
        // view coordinates, about the view's centre 36 inches up).
        for (const auto& [x, y] : {std::pair{e.x0, e.y0}, std::pair{e.x1, e.y1}})
            EXPECT_FALSE(x > -13.9f && x < 5.9f && y > -15.9f && y < 7.9f) << x << "," << y;
    }
    // Without this the loop would also pass if the figure had left no edges at all.
    EXPECT_GT(figure_edges, 1000u);
}

}  // namespace
}  // namespace fg
