#include "figure/body_style.h"

#include "datafiles/body_mesh_data.h"
#include "drawing/object_box.h"
#include "figure/body_kind.h"
#include "figure/body_scaling.h"
#include "figure/pieces.h"

namespace fg {

namespace {

Matrix4 scaling_about(const Vec3& p, const Vec3& f) {
    Matrix4 W, S, T;
    matrix_translation(Vec3{-p.x, -p.y, -p.z}, W);
    matrix_scaling(f, S);
    matrix_multiply(W, S, W);
    matrix_translation(p, T);
    matrix_multiply(W, T, W);
    return W;
}

void transform_vertices(ObjectRecord& seg, const Matrix4& W) {
    for (Vec3& p : segment_mesh(seg).vertices) point_transform(p, W);
}

}  // namespace

bool figure_change_style(FigureContext& ctx, ObjectRecord& figure, int kind) {
    FigureSegments s{};
    if (!figure_segments(figure, s)) return false;
    const auto path = body_mesh_file_name(ctx.data_dir, kind);
    BodyMeshes meshes;
    DataResult read{false, std::string(kMsgNoHumanData)};
    if (path) read = body_meshes_read(*path, meshes);
    if (!read.ok) {
        figure_report(ctx, path ? std::string(kMsgNoHumanData) + "\n" + read.message : read.message);
        return false;
    }
    // The new meshes in the reference pose; names, colours, flags, joint
    // centres and matrices stay with the records.
    for (int i = 0; i < kPieceCount; ++i) {
        MeshPayload& mesh = segment_mesh(*s[std::size_t(i)]);
        mesh.vertices = std::move(meshes.pieces[std::size_t(i)].vertices);
        mesh.faces = std::move(meshes.pieces[std::size_t(i)].faces);
    }
    FigurePayload& payload = figure_payload(figure);
    payload.body_kind = kind;
    // Sized as the figure was built: population factors, then the user's own.
    figure_scale_by_population(figure);
    for (int i = 0; i < kMajorPieceCount; ++i) {
        const Vec3 f = payload.custom_scale[std::size_t(i)];
        if (f.x == 1 && f.y == 1 && f.z == 1) continue;
        ObjectRecord& seg = *s[std::size_t(i)];
        const Matrix4 W = scaling_about(seg.ref_point, f);
        transform_vertices(seg, W);
        if (i != kLeftPalm && i != kRightPalm) continue;
        for (int k = 0; k < kPhalangesPerHand; ++k) {
            ObjectRecord& ph = *s[std::size_t(palm_first_phalanx(i) + k)];
            transform_vertices(ph, W);
            ph.ref_point = segment_mesh(ph).vertices.front();
        }
    }
    // Posed: each segment's own matrix carries its new mesh to where the old one was.
    for (ObjectRecord* seg : s) transform_vertices(*seg, seg->matrix);
    figure_update_box(figure);
    ctx.drawing.modified = true;
    return true;
}

}  // namespace fg
