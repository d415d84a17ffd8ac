#include "figure/change_body.h"

#include "drawing/load_set.h"

#include <algorithm>
#include <limits>

#include "drawing/names.h"
#include "figure/body_kind.h"
#include "figure/body_scaling.h"
#include "figure/body_size.h"
#include "figure/figure.h"
#include "figure/pieces.h"

namespace fg {

namespace {

// Parents before children, so every piece is posed after the piece it hangs on.
constexpr int kPoseOrder[kMajorPieceCount] = {
    kAbdomen,     kLeftLeg,      kRightLeg, kChest,     kNeck,         kLeftArm,       kRightArm, kHead,
    kLeftForearm, kRightForearm, kLeftPalm, kRightPalm, kLeftLowerLeg, kRightLowerLeg, kLeftFoot, kRightFoot};

Matrix4 rotation_part(Matrix4 M) {
    M.m[3][0] = M.m[3][1] = M.m[3][2] = 0;
    return M;
}

// T(-j)·R·T(q): turns a piece by R about its reference joint j and puts
// the joint at q.
Matrix4 pose_matrix(const Vec3& j, const Matrix4& R, const Vec3& q) {
    Matrix4 W, T;
    matrix_translation(Vec3{-j.x, -j.y, -j.z}, W);
    matrix_multiply(W, R, W);
    matrix_translation(q, T);
    matrix_multiply(W, T, W);
    return W;
}

// Gives the newly built figure the turns of the old one's pieces. Each
// segment matrix is rigid, so it is its rotation about the joint plus
// where the joint went; the new joint goes where the new parent holds it.
void pose_like(const FigureSegments& old_s, const Matrix4& old_figure_inverse, const FigureSegments& new_s,
               FigurePayload& new_payload) {
    std::array<Matrix4, kPieceCount> posed;
    auto pose = [&](int piece) {
        Matrix4 local;
        matrix_multiply(old_s[std::size_t(piece)]->matrix, old_figure_inverse, local);
        const Vec3 j = new_s[std::size_t(piece)]->ref_point;
        Vec3 q = j;
        const int parent = piece_parent(piece);
        if (parent != kWholeFigure) point_transform(q, posed[std::size_t(parent)]);
        posed[std::size_t(piece)] = pose_matrix(j, rotation_part(local), q);
        ObjectRecord& seg = *new_s[std::size_t(piece)];
        for (Vec3& v : segment_mesh(seg).vertices) point_transform(v, posed[std::size_t(piece)]);
        seg.matrix = posed[std::size_t(piece)];
    };
    for (int piece : kPoseOrder) pose(piece);
    for (int piece = kFirstLeftPhalanx; piece < kPieceCount; ++piece) pose(piece);
    new_payload.head_matrix = posed[kHead];
}

// The height of the figure's lowest vertex: where it stands.
float lowest_height(const FigureSegments& segments) {
    float lowest = std::numeric_limits<float>::infinity();
    for (ObjectRecord* seg : segments)
        for (const Vec3& v : segment_mesh(*seg).vertices) lowest = std::min(lowest, v.y);
    return lowest;
}

void renumber(ObjectRecord& figure, int number) {
    auto rename = [&](ObjectRecord& r) {
        name_stem_only(r.name);
        name_append_number(r.name, number);
    };
    figure_set_number(figure, std::uint32_t(number));
    rename(figure);
    ObjectRecord* seg = figure.next;
    for (int i = 0; i < kPieceCount && seg; ++i, seg = seg->next) rename(*seg);
}

}  // namespace

ObjectRecord* figure_rebuild_body(FigureContext& ctx, ObjectRecord& figure, Sex sex, int population, int size_index,
                                  BodyType body_type) {
    Drawing& d = ctx.drawing;
    FigureSegments old_s;
    if (!figure_segments(figure, old_s)) return nullptr;
    const FigurePayload old = figure_payload(figure);
    const int kind = sex_is_male(sex) == sex_is_male(old.sex) ? old.body_kind : body_kind_other_sex(old.body_kind);

    ObjectRecord* const before = d.last;
    ObjectRecord* const previous_current = d.current_figure;
    ObjectRecord* built = figure_load_meshes(ctx, kind, nullptr);
    FigureSegments new_s;
    const bool ok = built && figure_segments(*built, new_s) &&
                    figure_fill_description(ctx, figure_payload(*built), sex, population, size_index, body_type,
                                            figure_range_mode(old), figure_size_mode(old));
    if (!ok) {
        if (built)
            for (ObjectRecord* r = before->next; r;) r = object_delete(d, r);
        d.current_figure = previous_current;
        return nullptr;
    }
    FigurePayload& p = figure_payload(*built);
    figure_scale_by_population(*built);
    const auto& head = segment_mesh(*new_s[kHead]).vertices;
    p.eye_a = head[2];
    p.eye_b = head[3];

    Matrix4 old_figure_inverse = old.figure_matrix;
    matrix_invert(old_figure_inverse);
    pose_like(old_s, old_figure_inverse, new_s, p);
    figure_update_box(*built);
    figure_transform_whole(*built, old.figure_matrix, true);
    // The old figure's matrix was made for its own leg lengths: a longer or
    // shorter body would sink into the floor or float above it. The new body
    // stands where the old one stood.
    const float drop = lowest_height(old_s) - lowest_height(new_s);
    if (drop != 0) figure_move_by(*built, Vec3{0, drop, 0}, true);
    figure_update_box(*built);

    p.body_modes = std::uint8_t((p.body_modes & ~kBodyModeRangeMask) | (old.body_modes & kBodyModeRangeMask));
    p.joint_room = old.joint_room;
    p.overlays = old.overlays;
    built->flags |= kFlagSelected;

    // The old figure goes only now that the new one stands complete.
    const std::uint32_t old_number = figure_number_of(figure);
    ObjectRecord* r = &figure;
    for (int i = 0; i < kRecordsPerFigure && r; ++i) r = object_delete(d, r);
    int largest = 0;
    for (ObjectRecord* f = d.first; f; f = f->next)
        if (f->type == ObjectType::Figure && f != built) largest = std::max(largest, int(figure_number_of(*f)));
    if (largest + 1 != int(figure_number_of(*built))) renumber(*built, largest + 1);
    // The loads stay on the body that replaces the old one, piece by piece.
    load_set_renumber(d, old_number, figure_number_of(*built));
    d.current_figure = built;
    d.modified = true;
    return built;
}

bool figure_change_body(FigureContext& ctx, const ChangeBodyRequest& rq) {
    Drawing& d = ctx.drawing;
    bool changed = false;
    for (ObjectRecord* r = d.first; r; r = r->next) {
        if (!object_is_selected(*r) || (r->type != ObjectType::Figure && r->type != ObjectType::Segment)) continue;
        ObjectRecord* figure = r->type == ObjectType::Figure ? r : nullptr;
        if (!figure) {
            piece_of_segment(d, r->name);
            figure = d.current_figure;
        } else {
            d.current_figure = figure;
        }
        if (!figure) continue;
        const FigurePayload& p = figure_payload(*figure);
        const bool male = body_kind_is_male(p.body_kind);
        if (male != sex_is_male(rq.sex) || rq.piece == kWholeFigure)
            return figure_rebuild_body(ctx, *figure, rq.sex, rq.population, rq.size_index, rq.body_type) != nullptr;
        std::array<Vec3, kMajorPieceCount> factors;
        if (!relative_population_factors(ctx, male ? Sex::Male : Sex::Female, rq.population, rq.size_index,
                                         rq.body_type, p, factors))
            return changed;  // the user has been told; nothing to apply
        for (int piece : {rq.piece, rq.second_piece}) {
            if (piece < 0 || piece >= kMajorPieceCount) continue;
            changed = figure_scale_piece(*figure, piece, factors[std::size_t(piece)], ScaleMode::User) || changed;
        }
        if (changed) {
            figure_update_box(*figure);
            d.modified = true;
        }
    }
    return changed;
}

}  // namespace fg
