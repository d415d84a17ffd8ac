// Hidden Line shares the hiding of a view's edge groups among threads and
// keeps its working memory between paints: neither may change a piece.
// Three figures and a box, in views that hide much of them, painted on one
// thread are the reference for the same paints on more threads and for
// repaints in kept memory.

#include <gtest/gtest.h>

#include "figure/figure.h"
#include "render/paint_view.h"
#include "render/render_memory.h"
#include "scene.h"
#include "view/view_layout.h"

namespace fg {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct HiddenLineThreads : ::testing::Test {
    Drawing drawing;
    FigureContext figures{drawing, FIGURANTO_TEST_DATA_DIR};
    Views views;

    void SetUp() override {
        views.drawing = &drawing;
        ViewMetrics& m = views.metrics;
        m.full_client_width = kWidth + m.palette_width + m.vscroll_width;
        m.full_client_height = kHeight + 2 * m.dialog_base_height + m.hscroll_height + m.menu_height + 2;
        views.settings.user_view_angles = {20, 35, 0};
        views.settings.camera_lens = 4;
        views.settings.camera_eye = {40, 60, 110};
        views.settings.camera_target = {0, 36, 0};
        // Figures standing one behind the other and beside each other, and
        // a box across the front one.
        for (const Vec3 at : {Vec3{-20, 0, 0}, Vec3{0, 0, -30}, Vec3{24, 0, 10}})
            if (!figure_place(figures, at, true)) ADD_FAILURE() << "no figure from " << FIGURANTO_TEST_DATA_DIR;
        test::add_box(drawing, ObjectType::Solid, {-30, 28, 6}, {10, 30, 30}, rgb_pack(128, 64, 0));
    }

    struct Paint {
        Bitmap picture;
        std::vector<VisibleEdge> edges;
    };

    Paint paint(int type, int threads, RenderMemory* memory) {
        views_destroy_all(views);
        View& v = *view_create(views, {0, 0, kWidth, kHeight}, kRenderHidden, type, {0, 36, 0}, 120);
        PaintContext context{views, drawing, {}, nullptr, {}};
        context.options.threads = threads;
        context.options.memory = memory;
        Paint p;
        p.picture = paint_view_picture(context, v, kWidth, kHeight);
        p.edges = v.visible_edges;
        return p;
    }
};

TEST_F(HiddenLineThreads, MoreThreadsAndKeptMemoryGiveTheSamePieces) {
    for (const int type : {kViewFront, kViewLeft, kViewUser, kViewCamera}) {
        SCOPED_TRACE(view_type_name(type));
        const Paint reference = paint(type, 1, nullptr);
        ASSERT_GT(reference.edges.size(), 1000u);
        RenderMemory memory;
        for (const int threads : {2, 3, 8}) {
            SCOPED_TRACE(threads);
            // Twice in the same memory: the second paint reuses the first's.
            for (int repaint = 0; repaint < 2; ++repaint) {
                const Paint p = paint(type, threads, &memory);
                EXPECT_TRUE(p.edges == reference.edges) << p.edges.size() << " edges against " << reference.edges.size();
                EXPECT_TRUE(p.picture.pixels == reference.picture.pixels);
            }
        }
    }
}

}  // namespace
}  // namespace fg
