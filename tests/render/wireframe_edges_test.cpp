// Wireframes drawn from each mesh's distinct edges: the pixels are exactly
// those of every face's outline drawn one by one, and a mesh whose faces
// change draws its new edges, never the edges kept from its old shape.

#include <gtest/gtest.h>

#include <cstdint>

#include "drawing/drawing.h"
#include "platform/raster/raster_canvas.h"
#include "render/draw_object.h"
#include "scene.h"
#include "view/view_layout.h"

namespace fg {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 160;

struct WireframeFixture : ::testing::Test {
    Drawing drawing;
    Views views;
    View* v = nullptr;
    void SetUp() override {
        views.drawing = &drawing;
        views.metrics.full_client_width = kWidth + views.metrics.palette_width + views.metrics.vscroll_width;
        views.metrics.full_client_height = kHeight + 2 * views.metrics.dialog_base_height +
                                           views.metrics.hscroll_height + views.metrics.menu_height + 2;
        v = view_create(views, {0, 0, kWidth, kHeight}, kRenderFrame, kViewFront, {0, 0, 0}, 120);
        v->scale = 1;  // one pixel per inch: the vertices below land on chosen pixels
    }
    Bitmap draw(const ObjectRecord& r) {
        RasterCanvas canvas(kWidth, kHeight, kRgbWhite);
        OutputDevice device = screen_device(canvas);
        draw_object(device, *v, {}, r, nullptr, RasterOp::Copy);
        return canvas.bitmap();
    }
    // Every valid face's outline drawn one by one, as wireframes were drawn
    // before edges were shared.
    Bitmap draw_face_by_face(const MeshPayload& mesh, Rgb colour) {
        RasterCanvas canvas(kWidth, kHeight, kRgbWhite);
        canvas.set_pen(Pen{PenStyle::Solid, 1, colour});
        for (const Quad& f : mesh.faces) {
            const int n = f.v[2] == f.v[3] ? 3 : 4;
            bool valid = true;
            for (int k = 0; k < n; ++k) valid = valid && f.v[k] >= 0 && f.v[k] < int(mesh.vertices.size());
            if (!valid) continue;
            ScreenPoint corners[4];
            for (int k = 0; k < n; ++k) {
                Vec3 p = mesh.vertices[std::size_t(f.v[k])];
                view_apply(*v, p);
                corners[k] = view_project(*v, p);
            }
            canvas.move_to(corners[0]);
            canvas.lines_to(std::span<const ScreenPoint>(corners + 1, std::size_t(n - 1)));
            canvas.line_to(corners[0]);
        }
        return canvas.bitmap();
    }
};

int drawn_pixels(const Bitmap& b) {
    int n = 0;
    for (Rgb p : b.pixels) n += p != kRgbWhite ? 1 : 0;
    return n;
}

// A mesh of random vertices, many reaching past the canvas, and faces that
// share edges in both directions and in the same direction, with triangles,
// repeated corners and a face naming a vertex that does not exist.
MeshPayload random_mesh(std::uint32_t seed, int vertices, int faces) {
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % std::uint32_t(range));
    };
    MeshPayload m;
    for (int i = 0; i < vertices; ++i)
        m.vertices.push_back({float(next(260) - 130), float(next(200) - 100), float(next(20))});
    for (int i = 0; i < faces; ++i) {
        Quad q;
        const int a = next(vertices), b = next(vertices), c = next(vertices);
        switch (i % 5) {
            case 0: quad_set(q, a, b, c, c); break;                                  // a triangle
            case 1: quad_set(q, a, b, c, next(vertices)); break;                     // a quad
            case 2: quad_set(q, b, a, c, c); break;                                  // runs a shared edge the other way
            case 3: quad_set(q, a, a, b, c); break;                                  // a repeated corner
            default: quad_set(q, a, b, c, i % 25 == 4 ? vertices : next(vertices));  // sometimes invalid
        }
        m.faces.push_back(q);
    }
    return m;
}

TEST_F(WireframeFixture, EdgesDrawTheSamePixelsAsEveryOutline) {
    const Rgb colour = rgb_pack(200, 30, 90);
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        ObjectRecord* r = object_alloc(drawing, ObjectType::Solid);
        r->payload = random_mesh(seed, 12 + int(seed) * 3, 40);
        r->color = colour;
        object_compute_box(*r);
        const Bitmap picture = draw(*r);
        EXPECT_GT(drawn_pixels(picture), 200) << "seed " << seed;
        EXPECT_EQ(picture, draw_face_by_face(std::get<MeshPayload>(r->payload), colour)) << "seed " << seed;
    }
}

TEST_F(WireframeFixture, AReshapedMeshDrawsItsNewEdges) {
    ObjectRecord* r = test::add_box(drawing, ObjectType::Solid, {-30, -20, 0}, {30, 20, 10}, rgb_pack(0, 0, 0));
    MeshPayload& mesh = std::get<MeshPayload>(r->payload);
    const Bitmap box = draw(*r);  // the edge list is built and kept here
    ASSERT_GT(drawn_pixels(box), 100);
    // The same number of faces with other contents: two triangles across the front.
    struct Change {
        const char* what;
        void (*apply)(MeshPayload&);
    };
    const Change changes[] = {
        {"faces rewritten in place",
         [](MeshPayload& m) {
             for (Quad& q : m.faces) quad_set(q, 0, 2, 6, 6);
         }},
        {"a face removed", [](MeshPayload& m) { m.faces.pop_back(); }},
        {"faces replaced by a new vector", [](MeshPayload& m) { m.faces = {m.faces[0]}; }},
        {"vertices dropped so faces name missing ones", [](MeshPayload& m) { m.vertices.resize(3); }},
    };
    for (const Change& c : changes) {
        c.apply(mesh);
        object_compute_box(*r);
        ObjectRecord* fresh = object_alloc(drawing, ObjectType::Solid);
        fresh->payload = MeshPayload{mesh.vertices, mesh.faces, {}};
        fresh->color = r->color;
        object_compute_box(*fresh);
        EXPECT_EQ(draw(*r), draw(*fresh)) << c.what;
        EXPECT_EQ(draw(*r), draw_face_by_face(mesh, r->color)) << c.what;
    }
    EXPECT_NE(draw(*r), box);
}

}  // namespace
}  // namespace fg
