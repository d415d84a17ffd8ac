#include "view/view.h"

#include <algorithm>
#include <cmath>

#include "view/figure_fields.h"

namespace fg {

namespace {

constexpr const char* kTypeNames[] = {"BACK", "FRONT",  "LEFT", "RIGHT", "BOTTOM",
                                      "TOP",  "CAMERA", "USER", "HUMAN", "NONE"};

struct Lens {
    const char* name;
    double angle;
};
constexpr Lens kLenses[] = {{"15 mm", 115}, {"28 mm", 76}, {"35 mm", 63}, {"50 mm", 46}, {"85 mm", 28}, {"200 mm", 12}};

int client_height(const Views& views, const View& v) {
    const bool head = !views.list.empty() && views.list.front().get() == &v;
    const int h = rect_height(v.window_rect);
    return head ? h - views.metrics.hscroll_height : h - 2 * views.metrics.border_height;
}

// Pixels per inch by the view's place: the head view fits `extent` across
// the shorter canvas side; a small viewport (clearly lower than the head
// view) shows a third of the head view's scale, a viewport as tall as the
// head view the same scale.
float parallel_scale(const Views& views, const View& v) {
    const View* head = views_head(views);
    if (!head || head == &v) return static_cast<float>(double(std::min(v.canvas.right, v.canvas.bottom)) / v.extent);
    const int h = client_height(views, v) + 2 * views.metrics.border_height - views.metrics.hscroll_height;
    if (std::abs(client_height(views, *head) - h) > 2) return static_cast<float>(head->scale * (1.0 / 3.0));
    return head->scale;
}

void set_human(Views& views, View& v) {
    const ObjectRecord* figure = views.drawing ? views.drawing->current_figure : nullptr;
    FigureEyes eyes;
    if (!figure || !figure_eyes(*figure, eyes)) return;
    Vec3 m;
    vec3_midpoint(eyes.eye_a, eyes.eye_b, m);
    Vec3 t{m.x, m.y, m.z + 48.56f};
    // Tilt the line of sight 10 degrees down about the eyes' midpoint.
    Matrix4 R, step;
    Vec3 minus_m;
    vec3_scale(m, -1.0f, minus_m);
    matrix_translation(minus_m, R);
    matrix_rotation_x(10.0, step);
    matrix_multiply(R, step, R);
    matrix_translation(m, step);
    matrix_multiply(R, step, R);
    matrix_multiply(R, eyes.head_matrix, R);
    point_transform(m, R);
    point_transform(t, R);
    view_look_at(views, m, t, 144.0, v);
}

void set_camera(Views& views, View& v) {
    const double angle = camera_lens_angle(views.settings.camera_lens);
    if (angle == 0.0) return;
    const double theta = 1.570795 - angle * 0.0027777778 * 3.14159;
    const double d = vec3_distance(views.settings.camera_eye, views.settings.camera_target);
    const double width = 2.0 * d * std::cos(theta) / std::sin(theta);
    view_look_at(views, views.settings.camera_eye, views.settings.camera_target, width, v);
}

}  // namespace

int view_type(const View& v) { return v.flags >> kViewTypeShift; }
int view_render_mode(const View& v) { return (v.flags >> kViewRenderShift) & 0x07; }
bool view_is_look_at(const View& v) { return (v.flags & kViewFlagLookAt) != 0; }

void view_set_render_mode(View& v, int mode) {
    v.flags = static_cast<std::uint8_t>((v.flags & ~0x0E) | ((mode & 0x07) << kViewRenderShift));
}

std::string view_type_name(int type) { return type >= 0 && type <= 9 ? kTypeNames[type] : ""; }
std::string view_name(const View& v) { return view_type_name(view_type(v)); }

void view_apply(const View& v, Vec3& p) { point_transform(p, v.matrix); }

void view_unapply(const View& v, Vec3& p) {
    Matrix4 inverse = v.matrix;
    matrix_invert(inverse);
    point_transform(p, inverse);
}

int screen_coordinate(double v) {
    if (!(v >= -kScreenClamp)) return v < 0 ? static_cast<int>(-kScreenClamp) : 0;
    return static_cast<int>(std::min(v, kScreenClamp));
}

namespace {

// The pixel of a projected value beyond the clamp. Keeps the direction from
// the pixel origin when clamping, so a far point stays on its line instead
// of wrapping round.
ScreenPoint clamped_pixel(double x, double y) {
    if (x > kScreenClamp) {
        y = y * kScreenClamp / x;
        x = kScreenClamp;
    } else if (x < -kScreenClamp) {
        y = y * -kScreenClamp / x;
        x = -kScreenClamp;
    }
    if (y > kScreenClamp) {
        x = x * kScreenClamp / y;
        y = kScreenClamp;
    } else if (y < -kScreenClamp) {
        x = x * -kScreenClamp / y;
        y = -kScreenClamp;
    }
    return {screen_coordinate(x), screen_coordinate(y)};
}

inline ScreenPoint project(const View& v, const Vec3& p) {
    const double x = v.centre_px.x + double(p.x) * v.scale + 0.5;
    const double y = v.centre_px.y - double(p.y) * v.aspect_ratio * v.scale + 0.5;
    // Nearly every point lies within the clamp (NaN does not).
    if (std::abs(x) <= kScreenClamp && std::abs(y) <= kScreenClamp) return {static_cast<int>(x), static_cast<int>(y)};
    return clamped_pixel(x, y);
}

}  // namespace

ScreenPoint view_project(const View& v, const Vec3& p) { return project(v, p); }

void view_apply_points(const View& v, std::span<Vec3> points) { points_transform(points, v.matrix); }

void view_project_points(const View& v, std::span<const Vec3> points, std::span<ScreenPoint> out) {
    const std::size_t n = std::min(points.size(), out.size());
    for (std::size_t i = 0; i < n; ++i) out[i] = project(v, points[i]);
}

void view_apply_project_points(const View& v, std::span<const Vec3> world, std::span<ScreenPoint> out) {
    // Through a small buffer that stays in the first-level cache.
    constexpr std::size_t kChunk = 256;
    Vec3 chunk[kChunk];
    const std::size_t n = std::min(world.size(), out.size());
    for (std::size_t start = 0; start < n; start += kChunk) {
        const std::size_t m = std::min(kChunk, n - start);
        std::copy_n(world.begin() + std::ptrdiff_t(start), m, chunk);
        points_transform(std::span<Vec3>(chunk, m), v.matrix);
        for (std::size_t i = 0; i < m; ++i) out[start + i] = project(v, chunk[i]);
    }
}

Vec3 view_unproject(const View& v, ScreenPoint sp, float work_depth) {
    return {static_cast<float>((sp.x - v.centre_px.x) / double(v.scale)),
            static_cast<float>((v.centre_px.y - sp.y) / (double(v.aspect_ratio) * v.scale)), work_depth};
}

ScreenPoint world_to_screen(const View& v, const Vec3& world) {
    Vec3 p = world;
    view_apply(v, p);
    return view_project(v, p);
}

Vec3 screen_to_world(const View& v, ScreenPoint sp, float work_depth) {
    Vec3 p = view_unproject(v, sp, work_depth);
    view_unapply(v, p);
    return p;
}

void view_matrix_from_angles(const Vec3& centre, double ax, double ay, double az, Matrix4& M) {
    Vec3 minus;
    vec3_scale(centre, -1.0f, minus);
    matrix_translation(minus, M);
    Matrix4 R;
    matrix_rotation_y(ay, R);
    matrix_multiply(M, R, M);
    matrix_rotation_x(ax, R);
    matrix_multiply(M, R, M);
    matrix_rotation_z(az, R);
    matrix_multiply(M, R, M);
}

View* views_head(Views& views) { return views.list.empty() ? nullptr : views.list.front().get(); }
const View* views_head(const Views& views) { return views.list.empty() ? nullptr : views.list.front().get(); }
int view_count(const Views& views) { return static_cast<int>(views.list.size()); }

void view_invalidate(Views& views, View* v) {
    if (v) {
        if (v->surface) surface_invalidate_all(*v->surface);
        return;
    }
    for (auto& each : views.list)
        if (each->surface) surface_invalidate_all(*each->surface);
}

void view_set_type(Views& views, View& v, int type, const Vec3& centre) {
    if (views.drawing) views.drawing->modified = true;
    if (view_is_look_at(v) && views.look_at_lock) views.look_at_lock(false);
    v.flags = static_cast<std::uint8_t>((v.flags & 0x0E) | ((type & 0x0F) << kViewTypeShift));
    v.scale = parallel_scale(views, v);
    v.centre = centre;
    switch (type) {
        case kViewBack: view_matrix_from_angles(centre, 0, 180, 0, v.matrix); break;
        case kViewLeft: view_matrix_from_angles(centre, 0, 90, 0, v.matrix); break;
        case kViewRight: view_matrix_from_angles(centre, 0, -90, 0, v.matrix); break;
        case kViewBottom: view_matrix_from_angles(centre, -90, 0, 0, v.matrix); break;
        case kViewTop: view_matrix_from_angles(centre, 90, 0, 0, v.matrix); break;
        case kViewUser: {
            const Vec3& a = views.settings.user_view_angles;
            view_matrix_from_angles(centre, a.x, a.y, a.z, v.matrix);
            v.user_angles = a;
            break;
        }
        case kViewCamera: {
            Vec3 minus;
            vec3_scale(centre, -1.0f, minus);
            matrix_translation(minus, v.matrix);
            set_camera(views, v);
            break;
        }
        case kViewHuman: {
            Vec3 minus;
            vec3_scale(centre, -1.0f, minus);
            matrix_translation(minus, v.matrix);
            set_human(views, v);
            break;
        }
        default: {
            Vec3 minus;
            vec3_scale(centre, -1.0f, minus);
            matrix_translation(minus, v.matrix);
            break;
        }
    }
}

void view_look_at(Views& views, const Vec3& eye, const Vec3& target, double width, View& v) {
    if (views.look_at_lock) views.look_at_lock(true);
    double d = vec3_distance(eye, target);
    if (d == 0.0) d = 1e-6;
    v.eye_distance = static_cast<float>(d);
    views.settings.eye_distance = v.eye_distance;
    const double pa = std::acos(std::clamp((double(eye.y) - target.y) / d, -1.0, 1.0));
    const double ax = std::fmod(90.0 - rad_to_deg(pa), 360.0);
    double sp = std::sin(pa);
    if (sp == 0.0) sp = 1e-6;
    const double e = std::clamp(((double(eye.z) - target.z) / d) / sp, -1.0, 1.0);
    const double g = std::fmod(-rad_to_deg(std::acos(e)), 360.0);
    const double ay = double(eye.x) - target.x >= 0 ? g : -g;
    view_matrix_from_angles(target, ax, ay, 0.0, v.matrix);
    v.flags |= kViewFlagLookAt;
    const int side = v.canvas.bottom < v.canvas.right ? v.canvas.bottom : v.canvas.right;
    v.scale = static_cast<float>(side / width);
}

double camera_lens_angle(int lens) { return lens >= 1 && lens <= 6 ? kLenses[lens - 1].angle : 0.0; }

}  // namespace fg
