#pragma once
// The body data files ("usa_m.per", "usa_f1.per" ...): the 46 piece meshes
// of one body style and sex. Little-endian 16-bit integers; per piece a
// head (colour, which the program ignores; vertex count; face count; three
// reserved values), the vertices as x, y, z of 0.02 inch each, and the faces
// as four vertex indices (a triangle repeats its last index).

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/piece_counts.h"
#include "datafiles/data_text.h"
#include "geometry/vec3.h"

namespace fg {

inline constexpr double kBodyUnitInch = 0.02;

struct BodyMeshPiece {
    std::int16_t colour = 0;     // as stored; the piece table decides the colour
    std::vector<Vec3> vertices;  // inches, reference pose
    std::vector<Quad> faces;
};

struct BodyMeshes {
    std::array<BodyMeshPiece, kPieceCount> pieces;
};

// The joint and landmark vertices a piece must open with: CHEST 4, NECK 2,
// ABDOMEN 3, HEAD 4, the feet 4, the other limbs and palms 2, a phalanx 1.
std::size_t body_piece_landmark_count(std::size_t piece);

// Reads a body data file whole. Refuses a file that ends inside a piece or
// runs on after the last, a negative count, a piece with fewer vertices
// than its landmarks (plus the centre of mass for pieces 0-15), and a face
// index outside its piece; nothing is returned then.
DataResult body_meshes_read(const std::filesystem::path& path, BodyMeshes& out);

}  // namespace fg
