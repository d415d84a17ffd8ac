// The shaded modes' default light travels with the view: whatever side the
// drawing is seen from, the faces turned to the viewer are lit, and faces
// turned up and to the left are lit more than those turned down and right.

#include <gtest/gtest.h>

#include <map>

#include "render/light.h"
#include "render/shade.h"
#include "scene.h"
#include "view/view_layout.h"

namespace fg {
namespace {

// The shade of each face of a 10-inch box at the view's centre, by the face's
// outward normal in view coordinates (rounded to a unit axis).
std::map<std::tuple<int, int, int>, int> face_shades(const View& v, const Light& light) {
    Vec3 position, target, ray;
    light_in_view(v, light, position, target);
    vec3_sub(position, target, ray);
    const MeshPayload box = test::box_mesh({-5, 45, -5}, {5, 55, 5});
    std::map<std::tuple<int, int, int>, int> shades;
    for (const Quad& f : box.faces) {
        Vec3 p[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = box.vertices[std::size_t(f.v[k])];
            view_apply(v, p[k]);
        }
        Vec3 e1, e2, n;
        vec3_sub(p[1], p[0], e1);
        vec3_sub(p[2], p[0], e2);
        vec3_cross(e1, e2, n);
        vec3_normalize(n);
        const auto axis = [](float c) { return c > 0.5f ? 1 : c < -0.5f ? -1 : 0; };
        shades[{axis(n.x), axis(n.y), axis(n.z)}] = shade_index(ray, position, p[0], p[1], p[2]);
    }
    return shades;
}

TEST(Light, TheDefaultLightsEveryViewAlike) {
    Drawing drawing;
    Views views;
    views.drawing = &drawing;
    for (int type : {kViewFront, kViewBack, kViewLeft, kViewRight, kViewTop, kViewBottom}) {
        SCOPED_TRACE(type);
        views_destroy_all(views);
        View* v = view_create(views, {0, 0, 160, 120}, kRenderQuick, type, {0, 50, 0}, 144);
        ASSERT_NE(v, nullptr);
        auto shade = face_shades(*v, Light{});
        EXPECT_EQ((shade[{0, 0, 1}]), 6) << "the face towards the viewer takes the brightest shade";
        EXPECT_GT((shade[{0, 1, 0}]), (shade[{0, -1, 0}])) << "lit from above";
        EXPECT_GT((shade[{-1, 0, 0}]), (shade[{1, 0, 0}])) << "lit from the left";
        EXPECT_EQ((shade[{0, 0, -1}]), 0) << "the back is dark";
    }
}

TEST(Light, APlacedLightStaysWhereItWasPut) {
    Drawing drawing;
    Views views;
    views.drawing = &drawing;
    Light lamp;
    lamp.placement = LightPlacement::Placed;
    lamp.position = {0, 50, 300};  // in front of the box, level with it
    lamp.target = {0, 50, 0};
    View* front = view_create(views, {0, 0, 160, 120}, kRenderQuick, kViewFront, {0, 50, 0}, 144);
    ASSERT_NE(front, nullptr);
    EXPECT_GT((face_shades(*front, lamp)[{0, 0, 1}]), 3);
    views_destroy_all(views);
    View* back = view_create(views, {0, 0, 160, 120}, kRenderQuick, kViewBack, {0, 50, 0}, 144);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ((face_shades(*back, lamp)[{0, 0, 1}]), 0) << "seen from the back, the lamp is behind the box";
}

}  // namespace
}  // namespace fg
