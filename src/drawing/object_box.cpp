#include "drawing/object_box.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <limits>
#include <vector>

#include "drawing/names.h"

namespace fg {

namespace {

// Glyphs reach a little above their cell (the script fonts stand higher in
// it): a text's box takes this share of the height vector.
constexpr float kTextBoxHeightShare = 1.25f;

// The corners of the plane a text's glyphs are drawn in: from the justified
// start of its baseline along the baseline and up the height vector.
std::array<Vec3, 4> text_box_points(const TextPayload& text) {
    const Vec3 &p0 = text.points[0], &p1 = text.points[1], &p2 = text.points[2];
    const float share = text.justification == TextJustification::Centre  ? 0.5f
                        : text.justification == TextJustification::Right ? 1.0f
                                                                         : 0.0f;
    const Vec3 b{p1.x - p0.x, p1.y - p0.y, p1.z - p0.z};
    const Vec3 h{(p2.x - p0.x) * kTextBoxHeightShare, (p2.y - p0.y) * kTextBoxHeightShare,
                 (p2.z - p0.z) * kTextBoxHeightShare};
    const Vec3 o{p0.x - share * b.x, p0.y - share * b.y, p0.z - share * b.z};
    return {o, Vec3{o.x + b.x, o.y + b.y, o.z + b.z}, Vec3{o.x + h.x, o.y + h.y, o.z + h.z},
            Vec3{o.x + b.x + h.x, o.y + b.y + h.y, o.z + b.z + h.z}};
}

// What a dimension's box must hold: its label's plane, the measured points,
// and round them the lines: extension lines and arrows reach a label
// height past the points and the label, an angle's arc reaches as far from
// its vertex as the first leg's point.
std::vector<Vec3> dimension_box_points(const DimensionPayload& d) {
    std::vector<Vec3> out;
    if (d.points.size() < kDimensionLinearPointCount) return {d.points.begin(), d.points.end()};
    TextPayload label;
    label.justification = d.justification;
    for (std::size_t k = 0; k < kTextPointCount; ++k) label.points[k] = d.points[k];
    const auto corners = text_box_points(label);
    out.assign(corners.begin(), corners.end());
    out.insert(out.end(), d.points.begin() + kTextPointCount, d.points.end());
    const Vec3 &p0 = d.points[0], &p2 = d.points[2];
    double reach = vec3_distance(p0, p2);
    const std::size_t measured = out.size();
    if (d.kind == DimensionKind::Angled) reach = std::max(reach, vec3_distance(d.points[3], d.points[4]));
    for (std::size_t k = 0; k < measured; ++k) {
        const Vec3 c = out[k];
        const float r = float(reach);
        out.push_back(Vec3{c.x - r, c.y - r, c.z - r});
        out.push_back(Vec3{c.x + r, c.y + r, c.z + r});
    }
    return out;
}

}  // namespace

void object_compute_box(ObjectRecord& record) {
    std::array<Vec3, 4> text_corners;
    std::vector<Vec3> dimension_points;
    std::span<const Vec3> points = object_points(record);
    const auto* text = std::get_if<TextPayload>(&record.payload);
    const auto* dimension = std::get_if<DimensionPayload>(&record.payload);
    if (text) {
        text_corners = text_box_points(*text);
        points = text_corners;
    } else if (dimension) {
        dimension_points = dimension_box_points(*dimension);
        points = dimension_points;
    }
    if (points.empty()) return;
    Vec3 lo = points[0];
    Vec3 hi = points[0];
    for (const Vec3& p : points) {
        lo = Vec3{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = Vec3{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    if (text)
        record.ref_point = text->points[0];  // the insertion point
    else if (dimension && dimension->points.size() >= kTextPointCount)
        vec3_midpoint(dimension->points[0], dimension->points[2], record.ref_point);  // the label point
    else if (record.type != ObjectType::Figure && record.type != ObjectType::Segment)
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
