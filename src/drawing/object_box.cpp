#include "drawing/object_box.h"

#include <algorithm>
#include <cfloat>
#include <limits>

#include "drawing/names.h"

namespace fg {

void object_compute_box(ObjectRecord& record) {
    const auto points = object_points(record);
    if (points.empty()) return;
    Vec3 lo = points[0];
    Vec3 hi = points[0];
    for (const Vec3& p : points) {
        lo = Vec3{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = Vec3{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    if (record.type != ObjectType::Figure && record.type != ObjectType::Segment)
        vec3_midpoint(lo, hi, record.ref_point);

    auto widen = [](float& min, float max) {
        if (double(max) - min < kFlatBoxExtent) min -= kFlatBoxWiden;
    };
    widen(lo.x, hi.x);
    widen(lo.y, hi.y);
    widen(lo.z, hi.z);

    record.box_origin = lo;
    record.box_y = Vec3{lo.x, hi.y, lo.z};
    record.box_x = Vec3{hi.x, lo.y, lo.z};
    record.box_z = Vec3{lo.x, lo.y, hi.z};
}

namespace {

void transform_box(ObjectRecord& r, const Matrix4& M) {
    point_transform(r.box_origin, M);
    point_transform(r.box_y, M);
    point_transform(r.box_x, M);
    point_transform(r.box_z, M);
}

}  // namespace

void object_transform(ObjectRecord& record, const Matrix4& M) {
    point_transform(record.ref_point, M);
    for (Vec3& p : object_points(record)) point_transform(p, M);
    transform_box(record, M);
    matrix_multiply(record.matrix, M, record.matrix);
}

ObjectRecord* figure_of_record(const Drawing& drawing, ObjectRecord& record) {
    if (record.type == ObjectType::Figure) return &record;
    if (record.type != ObjectType::Segment) return nullptr;
    const std::int64_t number = name_split(record.name).number;
    if (number <= 0 || number > UINT32_MAX) return nullptr;
    return figure_by_number(drawing, static_cast<std::uint32_t>(number));
}

void figure_block_transform(ObjectRecord& figure, const Matrix4& W, bool update_boxes) {
    ObjectRecord* seg = figure.next;
    for (int i = 0; i < kPieceCount && seg && seg->type == ObjectType::Segment; ++i, seg = seg->next) {
        matrix_multiply(seg->matrix, W, seg->matrix);
        for (Vec3& p : object_points(*seg)) point_transform(p, W);
        if (update_boxes) transform_box(*seg, W);
    }
    if (auto* payload = std::get_if<FigurePayload>(&figure.payload)) {
        matrix_multiply(payload->head_matrix, W, payload->head_matrix);
        matrix_multiply(payload->figure_matrix, W, payload->figure_matrix);
    }
    matrix_multiply(figure.matrix, W, figure.matrix);
    point_transform(figure.ref_point, W);
    transform_box(figure, W);
}

void object_floor_lock(Drawing& drawing, ObjectRecord& record) {
    if (object_floor_lock_bits(record) == 0) return;

    float lowest = std::numeric_limits<float>::infinity();
    ObjectRecord* figure = nullptr;
    switch (record.type) {
        case ObjectType::FlatShape:
        case ObjectType::Solid:
            for (const Vec3& p : object_points(record)) lowest = std::min(lowest, p.y);
            break;
        case ObjectType::Figure:
        case ObjectType::Segment: {
            figure = figure_of_record(drawing, record);
            if (!figure) return;
            ObjectRecord* seg = figure->next;
            for (int i = 0; i < kPieceCount && seg && seg->type == ObjectType::Segment; ++i, seg = seg->next)
                for (const Vec3& p : object_points(*seg)) lowest = std::min(lowest, p.y);
            break;
        }
        default: return;
    }
    if (lowest == std::numeric_limits<float>::infinity() || lowest == kFloorHeight) return;

    const Vec3 d{0.0f, kFloorHeight - lowest, 0.0f};
    Matrix4 T;
    matrix_translation(d, T);
    record.displacement = d;
    if (figure)
        figure_block_transform(*figure, T, true);
    else
        object_transform(record, T);
}

bool records_bounds(const ObjectRecord* first, Vec3& lo, Vec3& hi) {
    lo = {FLT_MAX, FLT_MAX, FLT_MAX};
    hi = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (const ObjectRecord* r = first; r; r = r->next)
        for (const Vec3& p : {r->box_origin, r->box_x, r->box_y, r->box_z}) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    return first != nullptr;
}

Vec3 records_box_centre(const ObjectRecord* first) {
    Vec3 lo, hi;
    if (!records_bounds(first, lo, hi)) return {};
    return {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
}

void records_transform(ObjectRecord* first, const Matrix4& W) {
    for (ObjectRecord* r = first; r; r = r->next) {
        if (r->type == ObjectType::Figure) {
            figure_block_transform(*r, W, true);
            for (int i = 0; i < kPieceCount && r->next && r->next->type == ObjectType::Segment; ++i) r = r->next;
            continue;
        }
        object_transform(*r, W);
    }
}

}  // namespace fg
