#include "text/dimension.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "geometry/matrix4.h"
#include "geometry/plane_geometry.h"
#include "text/stroke_font.h"
#include "text/text_bytes.h"
#include "text/text_object.h"

namespace fg {

namespace {

constexpr double kCoincident = 1e-6;  // legs shorter than this measure no angle
constexpr int kAngleDecimals = 3;

// Point indices of the payload.
constexpr std::size_t kLabelP0 = 0, kLabelP1 = 1, kLabelP2 = 2, kPointA = 3, kPointB = 4, kPointC = 5;

// The angle an aligned label is turned by, kept from reading upside down.
double label_angle(DimensionKind kind, const Vec3& a, const Vec3& b) {
    double w = 0;
    if (kind == DimensionKind::Vertical) w = 90;
    if (kind == DimensionKind::Aligned) w = plan_direction_angle(a, b);
    if (w > 90 && w < 180) w += 180;
    else if (w >= 180 && w < 270) w -= 180;
    return w;
}

// Segments built in the label's plane and mapped back to the points'
// coordinates as they are added.
struct PlaneSegments {
    const Matrix4& frame;
    std::vector<Vec3>& ends;
    int added = 0;
    void add(Vec3 a, Vec3 b) {
        point_transform(a, frame);
        point_transform(b, frame);
        ends.push_back(a);
        ends.push_back(b);
        ++added;
    }
};

Vec3 in_plane(Vec3 p, const Matrix4& to_plane) {
    point_transform(p, to_plane);
    return p;
}

struct LabelSpan {
    double left = 0, right = 0;  // the label's ends along the baseline
    double middle = 0;           // the height of the label's middle line
    double height = 0;
};

LabelSpan label_span(const Vec3& t0, const Vec3& t1, const Vec3& t2) {
    const double width = double(t1.x) - t0.x;
    LabelSpan s;
    s.height = double(t2.y) - t0.y;
    s.left = t0.x - width / 2;
    s.right = t1.x - width / 2;
    s.middle = t0.y + s.height / 2;
    return s;
}

void linear_lines(Vec3 a, Vec3 b, const LabelSpan& label, PlaneSegments& out) {
    if (b.x < a.x) std::swap(a, b);
    const double h = label.height, L = label.left, R = label.right, yd = label.middle;
    Vec3 fa{a.x, float(yd), 0}, fb{b.x, float(yd), 0};

    const double width = R - L;
    const bool inside = (double(b.x) - a.x >= width + h) && R >= a.x && L <= b.x;
    int side = 0;
    double shift = 0;
    if (inside) {
        if (L >= a.x + h && R <= b.x - h) {
            side = 0;
        } else if (L >= a.x + h) {
            side = 2;
            shift = b.y > yd ? h : -h;
        } else {
            side = 1;
            shift = a.y > yd ? h : -h;
        }
    } else if (R <= a.x - h || R >= b.x + h) {
        side = 0;
    } else if (a.x - h < L && L < b.x + h) {
        side = 1;
        shift = (a.y > yd && b.y > yd) ? h : (a.y < yd && b.y < yd) ? -h : 0;
    } else {
        side = 2;
        shift = b.y > yd ? h : -h;
    }
    if (side != 0) {
        fa.y = float(fa.y + shift);
        fb.y = float(fb.y + shift);
    }

    // Extension lines cross the dimension line by half a label height and
    // start at least that far from it.
    auto extension = [&](Vec3 p, const Vec3& foot) {
        const double g = p.y > foot.y ? -h / 2 : h / 2;
        if (p.y > foot.y - h / 2 && p.y < foot.y + h / 2) p.y = float(p.y - g);
        out.add(p, Vec3{foot.x, float(foot.y + g), 0});
    };
    extension(a, fa);
    extension(b, fb);

    // Arrows point outwards from between the feet, or inwards from outside
    // when the label does not fit between them.
    auto arrow_and_line = [&](const Vec3& f, double e, bool first) {
        if (!inside) e = -e;
        const double arrow = e * h / 2;
        out.add(f, Vec3{float(f.x + arrow), float(f.y - arrow / 2), 0});
        out.add(f, Vec3{float(f.x + arrow), float(f.y + arrow / 2), 0});
        double x = 0;
        if (inside) {
            x = first ? (side == 1 ? R : L) : (side == 2 ? L : R);
        } else {
            const bool tail = side != 0 || (first ? a.x - h < R : L < b.x + h);
            x = tail ? f.x + 2 * arrow : (first ? R : L);
        }
        out.add(f, Vec3{float(x), f.y, 0});
    };
    arrow_and_line(fa, +1, true);
    arrow_and_line(fb, -1, false);
}

void angled_lines(const DimensionPayload& d, const LabelSpan& label, const Matrix4& to_plane, PlaneSegments& out,
                  std::vector<Vec3>& ends) {
    const Vec3 &v = d.points[kPointA], &b = d.points[kPointB], &c = d.points[kPointC];
    // The legs are already in the points' coordinates.
    ends.insert(ends.end(), {v, b, v, c});
    out.added += 2;

    const Vec3 vp = in_plane(v, to_plane), bp = in_plane(b, to_plane), cp = in_plane(c, to_plane);
    const double r = vec3_distance(b, v);
    std::vector<Vec3> arc;
    plan_turned_points(vp, bp, plan_sweep(vp, bp, cp), kDimensionArcSteps, kDimensionArcSteps + 1, arc);
    for (std::size_t k = 1; k < arc.size(); ++k) out.add(arc[k - 1], arc[k]);

    const double h = label.height;
    auto arrow = [&](double angle, double barb_side) {
        const Vec3 e{float(vp.x + r), vp.y, vp.z};
        const Vec3 b1{float(e.x - h / 4), float(e.y + barb_side), e.z};
        const Vec3 b2{float(e.x + h / 4), float(e.y + barb_side), e.z};
        const Vec3 tip = plan_turned_point(vp, e, angle);
        out.add(tip, plan_turned_point(vp, b1, angle));
        out.add(tip, plan_turned_point(vp, b2, angle));
    };
    arrow(plan_direction_angle(vp, bp), h / 2);
    arrow(plan_direction_angle(vp, cp), -h / 2);
}

}  // namespace

int dimension_segment_count(DimensionKind kind) {
    return kind == DimensionKind::Angled ? kDimensionAngledSegments : kDimensionLinearSegments;
}

std::string dimension_measure_text(DimensionKind kind, const Vec3& p0, const Vec3& p1, const Vec3& p2,
                                   const LengthText& length_text) {
    switch (kind) {
        case DimensionKind::Horizontal: return length_text(std::abs(double(p0.x) - p1.x));
        case DimensionKind::Vertical: return length_text(std::abs(double(p0.y) - p1.y));
        case DimensionKind::Aligned: return length_text(vec3_distance(p0, p1));
        case DimensionKind::Angled: break;
    }
    // The legs are measured in the vertex's plane.
    const Vec3 q1{p1.x, p1.y, p0.z}, q2{p2.x, p2.y, p0.z};
    double angle = 0;
    if (vec3_distance(p0, q1) >= kCoincident && vec3_distance(p0, q2) >= kCoincident) angle = plan_sweep(p0, q1, q2);
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", kAngleDecimals, angle);
    return std::string(text) + char(kDegreeByte);
}

std::optional<DimensionPayload> dimension_payload_make(const DimensionRequest& request) {
    const std::optional<int> height = text_height_from(request.height);
    const StrokeFont* font = font_load(kDimensionFont);
    if (!height || !font || request.label.empty() || request.label.size() > kTextMaxLength ||
        request.label.find('\0') != std::string_view::npos)
        return std::nullopt;
    DimensionPayload d;
    d.kind = request.kind;
    d.font = std::uint8_t(kDimensionFont);
    d.justification = TextJustification::Centre;
    d.bytes = std::string(request.label);
    Vec3 p0 = request.label_point, p1, p2;
    if (!text_layout(d.bytes, *font, *height, p0, p1, p2)) return std::nullopt;
    const double w = label_angle(request.kind, request.a, request.b);
    p1 = plan_turned_point(p0, p1, w);
    p2 = plan_turned_point(p0, p2, w);
    // The label point is the middle of the label's height (and, centred,
    // of its width).
    const Vec3 half{(p2.x - p0.x) / 2, (p2.y - p0.y) / 2, (p2.z - p0.z) / 2};
    for (Vec3* p : {&p0, &p1, &p2}) *p = Vec3{p->x - half.x, p->y - half.y, p->z - half.z};
    d.points = {p0, p1, p2, request.a, request.b};
    if (request.kind == DimensionKind::Angled) d.points.push_back(request.c);
    return d;
}

TextPayload dimension_label(const DimensionPayload& dimension) {
    TextPayload t;
    t.font = dimension.font;
    t.justification = dimension.justification;
    t.bytes = dimension.bytes;
    for (std::size_t k = 0; k < kTextPointCount && k < dimension.points.size(); ++k) t.points[k] = dimension.points[k];
    return t;
}

int dimension_lines(const DimensionPayload& dimension, std::vector<Vec3>& ends) {
    if (dimension.points.size() != dimension_point_count(dimension.kind)) return 0;
    Matrix4 frame;
    if (!text_frame(dimension_label(dimension), frame)) return 0;
    Matrix4 to_plane = frame;
    matrix_invert(to_plane);
    const LabelSpan label =
        label_span(in_plane(dimension.points[kLabelP0], to_plane), in_plane(dimension.points[kLabelP1], to_plane),
                   in_plane(dimension.points[kLabelP2], to_plane));
    PlaneSegments out{frame, ends};
    if (dimension.kind == DimensionKind::Angled) {
        angled_lines(dimension, label, to_plane, out, ends);
    } else {
        const Vec3 a = in_plane(dimension.points[kPointA], to_plane);
        const Vec3 b = in_plane(dimension.points[kPointB], to_plane);
        linear_lines(a, b, label, out);
    }
    return out.added;
}

}  // namespace fg
