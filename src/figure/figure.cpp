#include "figure/figure.h"

#include <algorithm>
#include <limits>

#include "datafiles/body_mesh_data.h"
#include "datafiles/joint_limit_data.h"
#include "drawing/names.h"
#include "drawing/object_box.h"
#include "drawing/palette.h"
#include "figure/body_kind.h"
#include "figure/body_scaling.h"
#include "figure/body_size.h"
#include "figure/pieces.h"
#include "figure/posture.h"

namespace fg {

void figure_report(const FigureContext& ctx, std::string_view message) {
    if (ctx.drawing.show_error) ctx.drawing.show_error(message);
}

FigurePayload& figure_payload(ObjectRecord& figure) { return std::get<FigurePayload>(figure.payload); }
const FigurePayload& figure_payload(const ObjectRecord& figure) { return std::get<FigurePayload>(figure.payload); }
MeshPayload& segment_mesh(ObjectRecord& segment) { return std::get<MeshPayload>(segment.payload); }

bool figure_segments(ObjectRecord& figure, FigureSegments& out) {
    ObjectRecord* seg = figure.next;
    for (int i = 0; i < kPieceCount; ++i, seg = seg->next) {
        // The joint and eye vertices every figure operation reads must be there,
        // whatever a drawing file held.
        if (!seg || seg->type != ObjectType::Segment ||
            segment_mesh(*seg).vertices.size() < body_piece_landmark_count(std::size_t(i)))
            return false;
        out[std::size_t(i)] = seg;
    }
    return true;
}

int figure_next_number(const Drawing& drawing) {
    std::uint32_t largest = 0;
    for (const ObjectRecord* r = drawing.first; r; r = r->next)
        if (r->type == ObjectType::Figure) largest = std::max(largest, figure_number_of(*r));
    return int(std::min<std::uint32_t>(largest, kMaxFigureNumber)) + 1;
}

namespace {

std::string segment_name(int piece, int number) {
    std::string name(piece_name(piece));
    name_append_number(name, number);
    return name;
}

}  // namespace

ObjectRecord* figure_segment(const Drawing& drawing, int figure_number, int piece) {
    if (piece < 0 || piece >= kPieceCount) return nullptr;
    const std::string name = segment_name(piece, figure_number);
    for (ObjectRecord* r = drawing.first; r; r = r->next)
        if (r->name == name) return r;
    return nullptr;
}

int piece_of_segment(Drawing& drawing, std::string_view segment_name) {
    const NameParts parts = name_split(segment_name);
    if (parts.number > 0 && parts.number <= kMaxFigureNumber)
        if (ObjectRecord* figure = figure_by_number(drawing, std::uint32_t(parts.number)))
            drawing.current_figure = figure;
    return piece_of_name(parts.stem);
}

std::string pieces_display_names(const std::vector<int>& pieces, int figure_number) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) out += i + 1 == pieces.size() ? " and " : ", ";
        out += piece_display_name(pieces[i]);
    }
    return out + " of " + std::string(kFigureNameStem) + std::to_string(figure_number);
}

std::string segment_display_name(std::string_view segment_name) {
    const NameParts parts = name_split(segment_name);
    const int piece = piece_of_name(parts.stem);
    if (piece == kWholeFigure || parts.number <= 0 || parts.number > kMaxFigureNumber) return std::string(segment_name);
    return pieces_display_names({piece}, int(parts.number));
}

namespace {

// Removes every record after `keep_last` (none: every record).
void remove_appended(Drawing& drawing, ObjectRecord* keep_last) {
    ObjectRecord* r = keep_last ? keep_last->next : drawing.first;
    while (r) r = object_delete(drawing, r);
}

void fill_segment(ObjectRecord& seg, const BodyMeshPiece& piece) {
    MeshPayload& mesh = segment_mesh(seg);
    mesh.vertices = piece.vertices;
    mesh.faces = piece.faces;
    matrix_identity(seg.matrix);
    seg.ref_point = mesh.vertices.front();
}

}  // namespace

ObjectRecord* figure_load_meshes(FigureContext& ctx, int body_kind, ObjectRecord* figure) {
    const auto path = body_mesh_file_name(ctx.data_dir, body_kind);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) {
        figure_report(ctx, kMsgNoHumanData);
        return nullptr;
    }
    BodyMeshes meshes;
    const DataResult read = body_meshes_read(*path, meshes);
    if (!read.ok) {
        figure_report(ctx, std::string(kMsgNoHumanData) + "\n" + read.message);
        return nullptr;
    }

    if (figure) {
        FigureSegments segs;
        if (!figure_segments(*figure, segs)) {
            figure_report(ctx, "The figure " + figure->name + " is incomplete and cannot be reset.");
            return nullptr;
        }
        for (int i = 0; i < kPieceCount; ++i) fill_segment(*segs[std::size_t(i)], meshes.pieces[std::size_t(i)]);
        figure->ref_point = meshes.pieces[kChest].vertices.front();
        matrix_identity(figure->matrix);
        return figure;
    }

    const int number = figure_next_number(ctx.drawing);
    if (number > kMaxFigureNumber) {
        figure_report(ctx, kMsgNoMoreFigures);
        return nullptr;
    }
    Drawing& d = ctx.drawing;
    ObjectRecord* const before = d.last;
    const auto floor_bits = std::uint8_t((d.floor_lock & 3) << kFloorLockShift);

    figure = object_alloc(d, ObjectType::Figure);
    if (!figure) return nullptr;
    figure->flags |= std::uint8_t(floor_bits | kFlagHidden);
    figure_set_number(*figure, std::uint32_t(number));
    figure->name = std::string(kFigureNameStem);
    name_append_number(figure->name, number);  // left bare when the number does not fit
    FigurePayload& payload = figure_payload(*figure);
    payload.body_kind = body_kind;
    figure->ref_point = meshes.pieces[kChest].vertices.front();

    for (int i = 0; i < kPieceCount; ++i) {
        ObjectRecord* seg = object_alloc(d, ObjectType::Segment);
        if (!seg) {
            remove_appended(d, before);
            return nullptr;
        }
        seg->flags |= floor_bits;
        seg->color = palette_color(piece_color_index(i));
        seg->name = segment_name(i, number);
        fill_segment(*seg, meshes.pieces[std::size_t(i)]);
    }
    d.current_figure = figure;
    return figure;
}

void figure_update_box(ObjectRecord& figure) {
    FigureSegments s;
    if (!figure_segments(figure, s)) return;
    Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec3 hi{-lo.x, -lo.y, -lo.z};
    for (ObjectRecord* seg : s) {
        object_compute_box(*seg);
        const Vec3 a = seg->box_origin;
        const Vec3 b{seg->box_x.x, seg->box_y.y, seg->box_z.z};
        lo = Vec3{std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
        hi = Vec3{std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)};
    }
    figure.box_origin = lo;
    figure.box_y = Vec3{lo.x, hi.y, lo.z};
    figure.box_x = Vec3{hi.x, lo.y, lo.z};
    figure.box_z = Vec3{lo.x, lo.y, hi.z};
}

void figure_transform_whole(ObjectRecord& figure, const Matrix4& W, bool update_boxes) {
    figure_block_transform(figure, W, update_boxes);
}

void figure_move_by(ObjectRecord& figure, const Vec3& offset, bool update_boxes) {
    Matrix4 T;
    matrix_translation(offset, T);
    figure_transform_whole(figure, T, update_boxes);
}

void figure_rotate_whole(ObjectRecord& figure, double angle_x, double angle_y, double angle_z) {
    const double angles[3] = {angle_x, angle_y, angle_z};
    for (int axis = 0; axis < 3; ++axis) {
        if (angles[axis] == 0) continue;
        const Vec3 r = figure.ref_point;
        Matrix4 W, R, T;
        matrix_translation(Vec3{-r.x, -r.y, -r.z}, W);
        if (axis == 0) matrix_rotation_x(angles[axis], R);
        if (axis == 1) matrix_rotation_y(angles[axis], R);
        if (axis == 2) matrix_rotation_z(angles[axis], R);
        matrix_multiply(W, R, W);
        matrix_translation(r, T);
        matrix_multiply(W, T, W);
        figure_transform_whole(figure, W, true);
    }
}

namespace {

DataResult joint_rooms_read(const std::filesystem::path& data_dir, JointRooms& out) {
    JointRoomTable table;
    const DataResult read = joint_limits_read(data_dir / "limit.dat", table);
    if (!read.ok) return read;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const JointRoom& j = table[i];
        out[i] = {j.pos_x, j.pos_y, j.pos_z, j.neg_x, j.neg_y, j.neg_z};
    }
    return read;
}

}  // namespace

bool figure_fill_joint_room(FigureContext& ctx, FigurePayload& payload) {
    const DataResult read = joint_rooms_read(ctx.data_dir, payload.joint_room);
    if (!read.ok) figure_report(ctx, read.message);
    return read.ok;
}

bool read_joint_limits(const std::filesystem::path& data_dir, JointRooms& out) {
    return joint_rooms_read(data_dir, out).ok;
}

namespace {

void copy_eyes(ObjectRecord& figure, FigurePayload& payload) {
    FigureSegments s;
    if (!figure_segments(figure, s)) return;
    const auto& head = segment_mesh(*s[kHead]).vertices;
    payload.eye_a = head[2];
    payload.eye_b = head[3];
}

}  // namespace

ObjectRecord* figure_build(FigureContext& ctx, const FigureBuildRequest& rq) {
    Drawing& d = ctx.drawing;
    ObjectRecord* const before = d.last;
    ObjectRecord* const previous_current = d.current_figure;
    ObjectRecord* figure = figure_load_meshes(ctx, rq.body_kind, nullptr);
    if (!figure) return nullptr;
    FigurePayload& payload = figure_payload(*figure);
    bool ok = figure_fill_description(ctx, payload, rq.sex, rq.population, rq.size_index, rq.body_type, rq.range_mode,
                                      rq.size_mode);
    // Custom ranges come from the user, not from the limit file.
    if (ok && rq.range_mode == RangeMode::Custom)
        payload.joint_room = ctx.custom_ranges;
    else if (ok)
        ok = figure_fill_joint_room(ctx, payload);
    if (!ok) {
        remove_appended(d, before);
        d.current_figure = previous_current;
        return nullptr;
    }
    figure_scale_by_population(*figure);
    figure_update_box(*figure);
    matrix_identity(payload.head_matrix);
    matrix_identity(payload.figure_matrix);
    copy_eyes(*figure, payload);
    // The posture and facing are applied about the reference point while
    // the figure still stands where the body file put it.
    if (!figure_apply_posture(ctx, *figure, rq.posture, rq.posture_file, rq.facing)) {
        remove_appended(d, before);
        d.current_figure = previous_current;
        return nullptr;
    }
    figure_update_box(*figure);
    d.modified = true;
    return figure;
}

FigureBuildRequest figure_request_from_selection(const BodySelection& s) {
    FigureBuildRequest rq;
    rq.body_kind = body_kind_for(s.sex, s.style);
    rq.sex = s.sex;
    rq.population = s.population;
    rq.size_index = s.size_index;
    rq.body_type = s.body_type;
    rq.range_mode = s.range_mode;
    rq.size_mode = s.size_mode;
    rq.posture = s.posture;
    rq.facing = s.facing;
    rq.posture_file = s.posture_file;
    return rq;
}

ObjectRecord* figure_place(FigureContext& ctx, const Vec3& point, bool drop_to_floor) {
    ObjectRecord* figure = figure_build(ctx, figure_request_from_selection(ctx.selection));
    if (!figure) return nullptr;
    Vec3 offset;
    vec3_sub(point, figure->ref_point, offset);
    figure_move_by(*figure, offset, true);
    if (drop_to_floor && object_floor_lock_bits(*figure) != 0) object_floor_lock(ctx.drawing, *figure);
    return figure;
}

void figure_stand_on_floor(ObjectRecord& figure) {
    if (figure.box_origin.y != 0) figure_move_by(figure, Vec3{0, -figure.box_origin.y, 0}, true);
}

bool figure_reset_shape(FigureContext& ctx, ObjectRecord& figure) {
    const Vec3 place = figure.ref_point;
    if (!figure_load_meshes(ctx, figure_payload(figure).body_kind, &figure)) return false;
    FigurePayload& payload = figure_payload(figure);
    for (int i = 0; i < kMajorPieceCount; ++i) {
        vec3_mul(payload.population_scale[std::size_t(i)], payload.custom_scale[std::size_t(i)],
                 payload.population_scale[std::size_t(i)]);
        payload.custom_scale[std::size_t(i)] = Vec3{1, 1, 1};
    }
    figure_scale_by_population(figure);
    figure_update_box(figure);
    figure_fill_joint_room(ctx, payload);
    matrix_identity(payload.head_matrix);
    matrix_identity(payload.figure_matrix);
    copy_eyes(figure, payload);
    Vec3 offset;
    vec3_sub(place, figure.ref_point, offset);
    figure_move_by(figure, offset, true);
    ctx.drawing.modified = true;
    return true;
}

}  // namespace fg
