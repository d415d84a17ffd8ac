#pragma once
// What the analyses read from a posed figure: stature and mass, and for
// each major piece its joint centre (vertex 0), centre of mass (the last
// vertex) and matrix, plus the sole points the footprints are fitted to.
// Read afresh for every analysis, so results follow the figure's pose.

#include <array>
#include <string_view>

#include "base/piece_counts.h"
#include "biomech/si_vector.h"
#include "drawing/drawing.h"

namespace fg {

struct FootSole {
    Vec3 toe;   // foot vertex 2, inches
    Vec3 heel;  // foot vertex 3, inches
    Matrix4 matrix;
};

struct BodyGeometry {
    int body_kind = 0;
    double stature_cm = 0;
    double body_mass_kg = 0;
    std::array<SiVector, kMajorPieceCount> joint{};           // metres
    std::array<SiVector, kMajorPieceCount> centre_of_mass{};  // metres
    std::array<Matrix4, kMajorPieceCount> orientation{};
    FootSole left_foot, right_foot;
};

// Why an analysis could not run; None when it did.
enum class BiomechFailure {
    None,
    NotHuman,  // a robot, stick, skeleton or humanoid figure
    IncompleteFigure,
    NoMassData,     // the mass model file is missing or damaged
    MassDataUnfit,  // the file gives no positive masses for this stature and mass
    NoFootprintData,
};

// The message the program shows for the failure; empty for None.
std::string_view biomech_failure_text(BiomechFailure failure);

// Fails with IncompleteFigure when the block is cut short or a piece lacks
// the vertices the analyses read.
BiomechFailure body_geometry_read(ObjectRecord& figure, BodyGeometry& out);

// A drawing-axis vector in the piece's own axes: the dot products with the
// matrix's first three rows, each taken as a unit vector so that a piece
// the user has stretched does not stretch its loads.
SiVector si_to_local(const Matrix4& orientation, const SiVector& v);

}  // namespace fg
