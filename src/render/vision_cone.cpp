#include "render/vision_cone.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/object_box.h"
#include "view/figure_fields.h"

namespace fg {

namespace {

std::uint8_t overlay_bit(VisionKind kind) {
    return kind == VisionKind::Optimum ? kOverlayOptimumVision : kOverlayMaximumVision;
}

// Rotation by `degrees` about an axis through m (Rx or Ry).
void turn_about(const Vec3& m, double degrees, bool about_x, Matrix4& M) {
    Matrix4 step;
    Vec3 minus;
    vec3_scale(m, -1.0f, minus);
    matrix_translation(minus, step);
    matrix_multiply(M, step, M);
    if (about_x)
        matrix_rotation_x(degrees, step);
    else
        matrix_rotation_y(degrees, step);
    matrix_multiply(M, step, M);
    matrix_translation(m, step);
    matrix_multiply(M, step, M);
}

}  // namespace

void vision_cone(OutputDevice& device, const View& view, const ObjectRecord& figure, VisionKind kind, int side) {
    FigureEyes eyes;
    if (device.cancelled || !figure_eyes(figure, eyes)) return;
    const bool maximum = kind == VisionKind::Maximum;
    const double th = maximum ? std::tan(1.221731) : std::tan(0.2617995);
    const double tv = maximum ? std::tan(0.98611145) : std::tan(0.2617995);
    const Rgb colour = maximum ? kMaximumConeColours[side == 0 ? 0 : 1] : kOptimumConeColour;

    Vec3 m;
    vec3_midpoint(eyes.eye_a, eyes.eye_b, m);
    const double r = std::fabs(double(eyes.eye_a.x) - eyes.eye_b.x) / 2;
    Matrix4 M;
    if (maximum) {
        turn_about(m, 10.5, true, M);
        turn_about(m, side == 0 ? 25.0 : -25.0, false, M);
    }
    matrix_multiply(M, eyes.head_matrix, M);

    int first = 0, last = 40;
    const int type = view_type(view);
    if (maximum && type != kViewTop && type != kViewBottom) {
        first = side == 0 ? 20 : 0;
        last = side == 0 ? 40 : 20;
    }

    Canvas* canvas = device.canvas;
    CanvasState saved;
    if (canvas) {
        saved = canvas->state();
        canvas->set_raster_op(RasterOp::Copy);
        canvas->set_pen(Pen{PenStyle::Dotted, 1, colour});
    }
    ScreenPoint first_base, previous_base;
    for (int i = 0; i < 40; ++i) {
        const double t = i * 0.1570795;
        Vec3 e{static_cast<float>(m.x + r * std::sin(t)), static_cast<float>(m.y + r * std::cos(t)), m.z};
        Vec3 p{static_cast<float>(m.x + 144 * th * std::sin(t)), static_cast<float>(m.y + 144 * tv * std::cos(t)),
               m.z + 144.0f};
        point_transform(e, M);
        point_transform(p, M);
        const ScreenPoint se = world_to_screen(view, e);
        const ScreenPoint sp = world_to_screen(view, p);
        const bool in_range = i >= first && i <= last;
        plot_to(device, se.x, se.y, false);
        plot_to(device, sp.x, sp.y, in_range);
        if (i > 0) {
            // The rim back to the previous base point; a zero-length piece is not drawn.
            if (sp == previous_base)
                plot_to(device, previous_base.x, previous_base.y, false);
            else
                plot_to(device, previous_base.x, previous_base.y, in_range);
        } else {
            first_base = sp;
        }
        previous_base = sp;
    }
    plot_to(device, previous_base.x, previous_base.y, false);
    plot_to(device, first_base.x, first_base.y, true);
    if (canvas) canvas->set_state(saved);
}

void vision_cones_draw(OutputDevice& device, const View& view, const ObjectRecord& figure) {
    const std::uint8_t overlays = figure_overlays(figure);
    if (overlays & kOverlayOptimumVision) vision_cone(device, view, figure, VisionKind::Optimum, 0);
    if (overlays & kOverlayMaximumVision) {
        vision_cone(device, view, figure, VisionKind::Maximum, 0);
        vision_cone(device, view, figure, VisionKind::Maximum, 1);
    }
}

bool vision_toggle(Views& views, Drawing& drawing, VisionKind kind, bool on) {
    std::vector<ObjectRecord*> figures;
    for (ObjectRecord* r = drawing.first; r; r = r->next) {
        if (!object_is_selected(*r)) continue;
        ObjectRecord* f = r->type == ObjectType::Figure    ? r
                          : r->type == ObjectType::Segment ? figure_of_record(drawing, *r)
                                                           : nullptr;
        if (f && std::find(figures.begin(), figures.end(), f) == figures.end()) figures.push_back(f);
    }
    bool changed = false;
    const std::uint8_t bit = overlay_bit(kind);
    View* head = views_head(views);
    for (ObjectRecord* f : figures) {
        const std::uint8_t overlays = figure_overlays(*f);
        const std::uint8_t now = on ? (overlays | bit) : (overlays & ~bit);
        if (now == overlays) continue;
        figure_set_overlays(*f, now);
        changed = true;
        if (on && head && head->surface) {
            OutputDevice device = screen_device(surface_canvas(*head->surface));
            if (kind == VisionKind::Optimum) {
                vision_cone(device, *head, *f, kind, 0);
            } else {
                vision_cone(device, *head, *f, kind, 0);
                vision_cone(device, *head, *f, kind, 1);
            }
        }
    }
    if (changed && !on) view_invalidate(views, nullptr);
    return changed;
}

}  // namespace fg
