#include "view/look_at_projection.h"

#include <cmath>

namespace fg {

namespace {

// Signed distances of a point from the four side planes, inside when >= 0.
double plane_value(int plane, const EyePoint& p) {
    switch (plane) {
        case 0: return double(p.y) + p.z;
        case 1: return double(p.z) - p.y;
        case 2: return double(p.x) + p.z;
        default: return double(p.z) - p.x;
    }
}

bool inside(int plane, const EyePoint& p) {
    const double tolerance = (std::fabs(double(p.z)) + 1.0) * 1e-6;
    return plane_value(plane, p) >= -tolerance;
}

EyePoint intersect(int plane, const EyePoint& a, const EyePoint& b) {
    const double fa = plane_value(plane, a);
    double denominator = fa - plane_value(plane, b);
    if (std::fabs(denominator) < 1e-6) denominator = denominator < 0 ? -1e-6 : 1e-6;
    const double t = fa / denominator;
    return {static_cast<float>(a.x + t * (double(b.x) - a.x)), static_cast<float>(a.y + t * (double(b.y) - a.y)),
            static_cast<float>(a.z + t * (double(b.z) - a.z))};
}

}  // namespace

std::vector<EyePoint> frustum_clip(std::span<const EyePoint> points) {
    std::vector<EyePoint> current(points.begin(), points.end());
    std::vector<EyePoint> next;
    if (current.size() == 2) {
        // A segment: an end outside a plane moves to the crossing; both out
        // and nothing is left.
        for (int plane = 0; plane < 4; ++plane) {
            const bool in0 = inside(plane, current[0]);
            const bool in1 = inside(plane, current[1]);
            if (!in0 && !in1) return {};
            if (!in0) current[0] = intersect(plane, current[1], current[0]);
            if (!in1) current[1] = intersect(plane, current[0], current[1]);
        }
        return current;
    }
    for (int plane = 0; plane < 4 && !current.empty(); ++plane) {
        next.clear();
        EyePoint previous = current.back();
        bool previous_in = inside(plane, previous);
        for (const EyePoint& p : current) {
            const bool in = inside(plane, p);
            if (in) {
                if (!previous_in) next.push_back(intersect(plane, previous, p));
                next.push_back(p);
            } else if (previous_in) {
                next.push_back(intersect(plane, previous, p));
            }
            previous = p;
            previous_in = in;
        }
        current.swap(next);
    }
    return current;
}

namespace {

// The perspective pipeline; with `depths`, also each output point's view depth.
void perspective_pipeline(const View& v, std::span<const Vec3> points, std::vector<ScreenPoint>& out,
                          std::vector<float>* depths) {
    out.clear();
    if (depths) depths->clear();
    const double a = v.aspect_ratio;
    const double d = v.eye_distance;
    const double bottom = v.canvas.bottom;
    const double s = bottom / v.scale;
    std::vector<EyePoint> eye;
    eye.reserve(points.size());
    for (const Vec3& p : points)
        eye.push_back(
            {static_cast<float>(d * a * p.x / s), static_cast<float>(d * p.y / (a * s)), static_cast<float>(d - p.z)});
    for (const EyePoint& p : frustum_clip(eye)) {
        double x = p.x / a;
        double y = p.y * a;
        const double z = std::fabs(double(p.z)) < 1e-6 ? 1e-6 : double(p.z);
        x /= z;
        y /= z;
        out.push_back(
            {screen_coordinate(v.centre_px.x + bottom * x), screen_coordinate(v.centre_px.y - y * a * bottom)});
        if (depths) depths->push_back(static_cast<float>(d - p.z));
    }
}

}  // namespace

void perspective_project(const View& v, std::span<const Vec3> points, std::vector<ScreenPoint>& out) {
    perspective_pipeline(v, points, out, nullptr);
}

void perspective_project_depth(const View& v, std::span<const Vec3> points, std::vector<ScreenPoint>& out,
                               std::vector<float>& depths) {
    perspective_pipeline(v, points, out, &depths);
}

void project_points(const View& v, std::span<const Vec3> points, std::vector<ScreenPoint>& out, bool force_parallel) {
    if (view_is_look_at(v) && !force_parallel) {
        perspective_project(v, points, out);
        return;
    }
    out.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) out[i] = view_project(v, points[i]);
}

}  // namespace fg
