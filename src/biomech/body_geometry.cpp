#include "biomech/body_geometry.h"

#include "figure/figure.h"
#include "figure/pieces.h"

namespace fg {

namespace {

constexpr std::size_t kFootToeVertex = 2;
constexpr std::size_t kFootHeelVertex = 3;

FootSole sole_of(ObjectRecord& foot) {
    const MeshPayload& mesh = segment_mesh(foot);
    return {mesh.vertices[kFootToeVertex], mesh.vertices[kFootHeelVertex], foot.matrix};
}

}  // namespace

std::string_view biomech_failure_text(BiomechFailure failure) {
    switch (failure) {
        case BiomechFailure::None: return {};
        case BiomechFailure::NotHuman: return "This feature is available only for a Figuranto with Human figure.";
        case BiomechFailure::IncompleteFigure: return "The figure is incomplete: its body pieces cannot be analysed.";
        case BiomechFailure::NoMassData: return "Cannot open data file.";
        case BiomechFailure::MassDataUnfit:
            return "The segment mass data give no masses for this figure's stature and weight.";
        case BiomechFailure::NoFootprintData: return "Cannot open FOOTPRNT DATA file.";
    }
    return {};
}

BiomechFailure body_geometry_read(ObjectRecord& figure, BodyGeometry& out) {
    FigureSegments segments;
    if (figure.type != ObjectType::Figure || !figure_segments(figure, segments))
        return BiomechFailure::IncompleteFigure;
    for (int k = 0; k < kMajorPieceCount; ++k) {
        // The centre of mass is a vertex of its own after the joint vertices.
        if (segment_mesh(*segments[std::size_t(k)]).vertices.size() < 2) return BiomechFailure::IncompleteFigure;
    }
    for (int foot : {kLeftFoot, kRightFoot})
        if (segment_mesh(*segments[std::size_t(foot)]).vertices.size() <= kFootHeelVertex)
            return BiomechFailure::IncompleteFigure;
    const FigurePayload& payload = figure_payload(figure);
    out.body_kind = payload.body_kind;
    out.stature_cm = payload.stature_cm;
    out.body_mass_kg = payload.body_mass_kg;
    for (std::size_t k = 0; k < std::size_t(kMajorPieceCount); ++k) {
        const MeshPayload& mesh = segment_mesh(*segments[k]);
        out.joint[k] = si_from_inches(mesh.vertices.front());
        out.centre_of_mass[k] = si_from_inches(mesh.vertices.back());
        out.orientation[k] = segments[k]->matrix;
    }
    out.left_foot = sole_of(*segments[std::size_t(kLeftFoot)]);
    out.right_foot = sole_of(*segments[std::size_t(kRightFoot)]);
    return BiomechFailure::None;
}

SiVector si_to_local(const Matrix4& orientation, const SiVector& v) {
    double c[3];
    for (std::size_t row = 0; row < 3; ++row) {
        SiVector axis{orientation.m[row][0], orientation.m[row][1], orientation.m[row][2]};
        const double length = si_length(axis);
        if (length > kLengthTolerance) axis = (1.0 / length) * axis;
        c[row] = si_dot(axis, v);
    }
    return {c[0], c[1], c[2]};
}

}  // namespace fg
