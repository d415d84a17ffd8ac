#include "lifting/lift_posture.h"

#include <algorithm>
#include <cmath>

#include "drawing/object_box.h"
#include "figure/figure.h"
#include "figure/pieces.h"

namespace fg {

namespace {

constexpr double kDegreesPerRadian = 57.29575495751519;
constexpr double kFullTurnRad = 6.28318;
constexpr double kHalfTurnDeg = 180.0;
constexpr double kCmPerInch = 2.54;
constexpr double kBelowAxis = -1e-6;  // a z this far below 0 turns the direction past 180 degrees

// Landmark vertices the body meshes open with.
constexpr std::size_t kFootFloorVertex = 1;
constexpr std::size_t kPalmWristVertex = 0;
constexpr std::size_t kPalmFingertipVertex = 1;

Vec3 midpoint(const Vec3& a, const Vec3& b) {
    return {float((double(a.x) + b.x) / 2), float((double(a.y) + b.y) / 2), float((double(a.z) + b.z) / 2)};
}

// The direction of a line in the floor plane, degrees from +x (0 to 360).
double floor_direction_deg(double x, double z) {
    const double length = std::hypot(x, z);
    if (length <= 0) return 0;
    const double angle = std::acos(std::clamp(x / length, -1.0, 1.0));
    return (z / length < kBelowAxis ? kFullTurnRad - angle : angle) * kDegreesPerRadian;
}

}  // namespace

ObjectRecord* lift_figure_choose(const Drawing& drawing) {
    for (ObjectRecord* r = drawing.first; r; r = r->next)
        if (r->type == ObjectType::Figure && object_is_selected(*r)) return r;
    for (ObjectRecord* r = drawing.first; r; r = r->next)
        if (r->type == ObjectType::Segment && object_is_selected(*r))
            if (ObjectRecord* figure = figure_of_record(drawing, *r)) return figure;
    for (ObjectRecord* r = drawing.first; r; r = r->next)
        if (r->type == ObjectType::Figure) return r;
    return nullptr;
}

std::optional<LiftPosture> lift_posture_measure(ObjectRecord& figure, LiftUnits units) {
    FigureSegments segments;
    if (!figure_segments(figure, segments)) return std::nullopt;
    auto mesh = [&](int piece) -> const MeshPayload& { return segment_mesh(*segments[std::size_t(piece)]); };
    for (int piece : {kLeftFoot, kRightFoot, kLeftPalm, kRightPalm})
        if (mesh(piece).vertices.size() <= std::max(kFootFloorVertex, kPalmFingertipVertex)) return std::nullopt;

    const Vec3& left_foot = mesh(kLeftFoot).vertices[kFootFloorVertex];
    const Vec3& right_foot = mesh(kRightFoot).vertices[kFootFloorVertex];
    const auto& rpalm = mesh(kRightPalm).vertices;
    const auto& lpalm = mesh(kLeftPalm).vertices;

    LiftPosture p;
    p.feet = midpoint(left_foot, right_foot);
    p.hands = midpoint(midpoint(rpalm[kPalmWristVertex], rpalm[kPalmFingertipVertex]),
                       midpoint(lpalm[kPalmWristVertex], lpalm[kPalmFingertipVertex]));
    const double dx = double(p.hands.x) - p.feet.x, dy = double(p.hands.y) - p.feet.y,
                 dz = double(p.hands.z) - p.feet.z;
    // Measured in inches and raised to the 10-inch bound before any conversion.
    const double inch_lower = lift_constants(LiftUnits::Us).length_lower;
    const double to_unit = units == LiftUnits::Metric ? kCmPerInch : 1.0;
    p.h = std::max(std::hypot(dx, dz), inch_lower) * to_unit;
    p.v = std::abs(dy) * to_unit;

    const double hand_dir = floor_direction_deg(double(rpalm[kPalmWristVertex].x) - lpalm[kPalmWristVertex].x,
                                                double(rpalm[kPalmWristVertex].z) - lpalm[kPalmWristVertex].z);
    const double foot_dir = floor_direction_deg(double(left_foot.x) - right_foot.x, double(left_foot.z) - right_foot.z);
    // Hands and feet are measured across the body in opposite senses, so a
    // figure facing its feet gives lines 180 degrees apart. The whole turn
    // counts: a twist beyond 90 degrees is not cut back to 90.
    p.a = std::abs(kHalfTurnDeg - std::abs(hand_dir - foot_dir));
    return p;
}

bool capture_lift_posture(const Drawing& drawing, LiftingTask& task, LiftEnd end) {
    ObjectRecord* figure = lift_figure_choose(drawing);
    if (!figure) return false;
    const std::optional<LiftPosture> p = lift_posture_measure(*figure, task.units);
    if (!p) return false;
    task.h[end] = float(p->h);
    task.v[end] = float(p->v);
    task.a[end] = float(p->a);
    lift_task_refresh_multipliers(task);
    return true;
}

}  // namespace fg
