// Projections: the parallel mapping and its clamp, the orientation of the
// named views, the look-at views (camera lens width, the figure's eyes) and
// perspective clipping at the eye.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "drawing/object_codec.h"
#include "view/figure_fields.h"
#include "view/look_at_projection.h"
#include "view/view.h"
#include "view/view_layout.h"
#include "view/view_record.h"

namespace fg {
namespace {

// Screen metrics giving a 400 x 300 canvas.
ViewMetrics small_screen() {
    ViewMetrics m;
    m.full_client_width = 400 + m.palette_width + m.vscroll_width;
    m.full_client_height = 300 + 2 * m.dialog_base_height + m.hscroll_height + m.menu_height + 2;
    return m;
}

struct ViewsFixture : ::testing::Test {
    Drawing drawing;
    Views views;
    std::vector<bool> locks;
    void SetUp() override {
        views.metrics = small_screen();
        views.drawing = &drawing;
        views.look_at_lock = [this](bool on) { locks.push_back(on); };
    }
    View& one_view(int type, Vec3 centre = {0, 50, 0}, float extent = 144) {
        return *view_create(views, {56, 0, 456, 300}, kRenderFrame, type, centre, extent);
    }
};

TEST(ViewProject, FarPointIsClampedAlongItsRay) {
    View v;
    v.centre_px = {100, 80};
    v.scale = 50;
    const ScreenPoint p = view_project(v, {1000, 10, 0});
    // X = 50100.5, Y = -419.5: scaled by 30000 / 50100.5.
    EXPECT_EQ(p.x, 30000);
    EXPECT_EQ(p.y, static_cast<int>(-419.5 * 30000 / 50100.5));
    const ScreenPoint q = view_project(v, {0, -2000, 0});
    EXPECT_EQ(q.y, 30000);
    EXPECT_EQ(q.x, static_cast<int>(100.5 * 30000 / 100080.5));
}

// A degenerate view (extent 0 or a denormal makes the scale infinite or NaN)
// or a far point must still give pixels within the clamp, never an
// out-of-range conversion to int.
TEST(ViewProject, DegenerateScalesAndFarPointsStayWithinTheClamp) {
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float scale;
        Vec3 p;
    };
    const Case cases[] = {{nan, {1, 1, 0}},         {inf, {1, -1, 0}}, {inf, {0, 0, 0}},
                          {50, {3e38f, -3e38f, 0}}, {50, {nan, 2, 0}}, {3e38f, {3e38f, 3e38f, 0}}};
    for (const Case& c : cases) {
        View v;
        v.centre_px = {100, 80};
        v.scale = c.scale;
        const ScreenPoint sp = view_project(v, c.p);
        EXPECT_LE(std::abs(sp.x), 30000) << c.scale << " " << c.p.x;
        EXPECT_LE(std::abs(sp.y), 30000) << c.scale << " " << c.p.y;
    }
    EXPECT_EQ(screen_coordinate(nan), 0);
    EXPECT_EQ(screen_coordinate(-inf), -30000);
    EXPECT_EQ(screen_coordinate(1e300), 30000);
    EXPECT_EQ(screen_coordinate(-12.7), -12);
}

TEST_F(ViewsFixture, FrontViewCentreAndUnitSteps) {
    views.settings.aspect_ratio = 1.25f;
    View& v = one_view(kViewFront);
    EXPECT_EQ(v.canvas, (ScreenRect{0, 0, 400, 300}));
    EXPECT_FLOAT_EQ(v.scale, 300.0f / 144.0f);
    v.scale = 10;  // whole pixels per inch keep the arithmetic exact
    EXPECT_EQ(world_to_screen(v, {0, 50, 0}), v.centre_px);
    EXPECT_EQ(world_to_screen(v, {1, 51, 0}), (ScreenPoint{v.centre_px.x + 10, v.centre_px.y - 12}));
    const Vec3 back = screen_to_world(v, {v.centre_px.x + 20, v.centre_px.y - 25}, 3.0f);
    EXPECT_NEAR(back.x, 2, 1e-5);
    EXPECT_NEAR(back.y, 52, 1e-5);
    EXPECT_NEAR(back.z, 3, 1e-5);
    EXPECT_TRUE(drawing.modified);
}

TEST_F(ViewsFixture, NamedViewsLookFromTheirSides) {
    struct Case {
        int type;
        Vec3 world;  // a point one inch off the centre
        int dx, dy;  // the sign of its screen offset
        const char* name;
    };
    const Case cases[] = {
        {kViewTop, {0, 50, -1}, 0, -1, "TOP"},       // world -Z points up the screen
        {kViewBottom, {0, 50, 1}, 0, -1, "BOTTOM"},  // and +Z from below
        {kViewLeft, {0, 50, 1}, 1, 0, "LEFT"},       // seen from -X: +Z to the right
        {kViewRight, {0, 50, 1}, -1, 0, "RIGHT"},   {kViewBack, {1, 50, 0}, -1, 0, "BACK"},
        {kViewFront, {1, 50, 0}, 1, 0, "FRONT"},
    };
    for (const Case& c : cases) {
        views_destroy_all(views);
        View& v = one_view(c.type);
        EXPECT_EQ(view_name(v), c.name);
        const ScreenPoint p = world_to_screen(v, c.world);
        const int sx = (p.x > v.centre_px.x) - (p.x < v.centre_px.x);
        const int sy = (p.y > v.centre_px.y) - (p.y < v.centre_px.y);
        EXPECT_EQ(sx, c.dx) << c.name;
        EXPECT_EQ(sy, c.dy) << c.name;
    }
    EXPECT_EQ(view_type_name(10), "");
}

TEST_F(ViewsFixture, LookAtPutsTheEyeOnTheViewAxis) {
    View& v = one_view(kViewFront);
    const Vec3 target{5, 40, -3};
    for (Vec3 eye : {Vec3{5, 40, 97}, Vec3{105, 40, -3}, Vec3{-60, 90, 20}, Vec3{5, 140, -3.0001f}}) {
        view_look_at(views, eye, target, 100, v);
        Vec3 e = eye, t = target;
        view_apply(v, e);
        view_apply(v, t);
        const double d = vec3_distance(eye, target);
        EXPECT_NEAR(t.x, 0, 1e-3);
        EXPECT_NEAR(t.y, 0, 1e-3);
        EXPECT_NEAR(e.x, 0, 1e-2);
        EXPECT_NEAR(e.y, 0, 1e-2);
        EXPECT_NEAR(e.z, d, 1e-2);
        EXPECT_NEAR(v.eye_distance, d, 1e-3);
    }
    EXPECT_TRUE(view_is_look_at(v));
    EXPECT_EQ(locks.back(), true);
    view_set_type(views, v, kViewFront, {0, 50, 0});
    EXPECT_FALSE(view_is_look_at(v));
    EXPECT_EQ(locks.back(), false);
}

TEST_F(ViewsFixture, FiftyMillimetreLensShows85InchesAt100) {
    views.settings.camera_lens = 4;
    views.settings.camera_eye = {0, 50, 100};
    views.settings.camera_target = {0, 50, 0};
    View& v = one_view(kViewCamera);
    ASSERT_TRUE(view_is_look_at(v));
    const double across = v.canvas.bottom / double(v.scale);  // the shorter side is the height
    EXPECT_NEAR(across, 2 * 100 * std::tan(23 * 3.14159265 / 180), 0.05);
    EXPECT_NEAR(across, 84.9, 0.05);
    // At the target's depth the perspective agrees with the parallel projection.
    const Vec3 at_target[2] = {{-20, 10, 0}, {30, -15, 0}};
    std::vector<ScreenPoint> out;
    project_points(v, at_target, out);
    ASSERT_EQ(out.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        const ScreenPoint parallel = view_project(v, at_target[k]);
        EXPECT_NEAR(out[std::size_t(k)].x, parallel.x, 1);
        EXPECT_NEAR(out[std::size_t(k)].y, parallel.y, 1);
    }
}

TEST_F(ViewsFixture, CameraWithoutLensStaysParallel) {
    View& v = one_view(kViewCamera);
    EXPECT_FALSE(view_is_look_at(v));
    EXPECT_EQ(view_name(v), "CAMERA");
}

TEST_F(ViewsFixture, PerspectiveNeverProjectsThroughTheEye) {
    views.settings.camera_lens = 4;
    views.settings.camera_eye = {0, 50, 100};
    views.settings.camera_target = {0, 50, 0};
    View& v = one_view(kViewCamera);
    // In view space the eye is at z = 100; the second point lies 50 behind it
    // and to the right: projected naively it would land on the left.
    const Vec3 segment[2] = {{10, 0, 0}, {10, 0, 150}};
    std::vector<ScreenPoint> out;
    project_points(v, segment, out);
    ASSERT_EQ(out.size(), 2u);
    for (ScreenPoint p : out) EXPECT_GE(p.x, v.centre_px.x);
    const Vec3 triangle[3] = {{-10, -10, 0}, {10, -10, 0}, {0, 5, 180}};
    project_points(v, triangle, out);
    ASSERT_GE(out.size(), 3u);
    for (ScreenPoint p : out) {
        EXPECT_LE(std::abs(p.x - v.centre_px.x), v.canvas.bottom);
        EXPECT_LE(std::abs(p.y - v.centre_px.y), v.canvas.bottom);
    }
    const Vec3 behind[3] = {{-10, -10, 120}, {10, -10, 130}, {0, 5, 140}};
    project_points(v, behind, out);
    EXPECT_TRUE(out.empty());
    // Picking and single points stay parallel.
    project_points(v, behind, out, true);
    EXPECT_EQ(out.size(), 3u);
}

TEST_F(ViewsFixture, HumanViewLooksAheadFromTheEyesTiltedDown) {
    ObjectRecord* figure = object_alloc(drawing, ObjectType::Figure);
    FigureEyes eyes;
    eyes.eye_a = {-1.25f, 64, 3};
    eyes.eye_b = {1.25f, 64, 3};
    matrix_translation({10, 0, -20}, eyes.head_matrix);  // the figure stands elsewhere
    ASSERT_TRUE(figure_set_eyes(*figure, eyes));
    drawing.current_figure = figure;
    View& v = one_view(kViewHuman);
    ASSERT_TRUE(view_is_look_at(v));
    EXPECT_NEAR(v.eye_distance, 48.56, 1e-3);
    EXPECT_NEAR(v.scale, 300 / 144.0, 1e-5);
    const double tilt = 10 * 3.14159265 / 180;
    Vec3 target{10, static_cast<float>(64 - 48.56 * std::sin(tilt)), static_cast<float>(-17 + 48.56 * std::cos(tilt))};
    Vec3 eye{10, 64, -17};
    view_apply(v, target);
    view_apply(v, eye);
    EXPECT_NEAR(target.x, 0, 1e-3);
    EXPECT_NEAR(target.y, 0, 1e-3);
    EXPECT_NEAR(target.z, 0, 1e-3);
    EXPECT_NEAR(eye.z, 48.56, 1e-3);
}

TEST(ViewRecord, StoresTheFieldsThatComeBack) {
    View v;
    v.centre = {1, 2, 3};
    v.extent = 72;
    v.flags = static_cast<std::uint8_t>((kViewUser << kViewTypeShift) | (kRenderQuick << kViewRenderShift));
    v.user_angles = {30, 45, 5};
    ByteWriter out;
    view_record_write(v, out);
    ASSERT_EQ(out.bytes().size(), kStoredViewSize);
    EXPECT_EQ(out.bytes()[112], v.flags);
    ByteReader in(out.bytes());
    StoredView back;
    ASSERT_TRUE(view_record_read(in, back));
    EXPECT_TRUE(in.at_end());
    EXPECT_FLOAT_EQ(back.centre.z, 3);
    EXPECT_FLOAT_EQ(back.extent, 72);
    EXPECT_EQ(back.flags, v.flags);
    EXPECT_FLOAT_EQ(back.user_angles.y, 45);

    std::vector<std::uint8_t> cut(out.bytes().begin(), out.bytes().end() - 1);
    ByteReader short_in(cut);
    EXPECT_FALSE(view_record_read(short_in, back));
    std::vector<std::uint8_t> bad = out.bytes();
    bad[40 + 3] = 0x7F;  // extent becomes NaN
    bad[40 + 2] = 0xC0;
    ByteReader bad_in(bad);
    EXPECT_FALSE(view_record_read(bad_in, back));
}

// Views beyond the sane bound are refused: a zero or denormal extent makes
// the scale infinite, a centre near the float limit overflows projecting.
TEST(ViewRecord, RefusesViewsBeyondTheSaneBound) {
    struct Case {
        const char* what;
        Vec3 centre;
        float extent;
        Vec3 angles;
        bool ok;
    };
    const Case cases[] = {
        {"a usual view", {10, 20, 30}, 144, {30, 45, 0}, true},
        {"the largest extent", {0, 0, 0}, kStoredNumberLimit, {0, 0, 0}, true},
        {"zero extent", {0, 0, 0}, 0, {0, 0, 0}, false},
        {"denormal extent", {0, 0, 0}, 1e-40f, {0, 0, 0}, false},
        {"negative extent", {0, 0, 0}, -72, {0, 0, 0}, false},
        {"huge extent", {0, 0, 0}, 1e30f, {0, 0, 0}, false},
        {"far centre", {3e38f, 0, 0}, 144, {0, 0, 0}, false},
        {"centre past the bound", {0, 0, -2 * kStoredNumberLimit}, 144, {0, 0, 0}, false},
        {"huge angle", {0, 0, 0}, 144, {0, 1e20f, 0}, false},
    };
    for (const Case& c : cases) {
        View v;
        v.centre = c.centre;
        v.extent = c.extent;
        v.user_angles = c.angles;
        ByteWriter out;
        view_record_write(v, out);
        ByteReader in(out.bytes());
        StoredView back;
        EXPECT_EQ(view_record_read(in, back), c.ok) << c.what;
    }
}

}  // namespace
}  // namespace fg
