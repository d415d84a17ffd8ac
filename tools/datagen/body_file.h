#pragma once
// The body data files ("usa_m.per" ...): for each of the 46 pieces a head
// (palette colour, vertex count, face count, three reserved zeros), the
// vertices as three 16-bit integers of 0.02 inch, and the faces as four
// 16-bit vertex indices (a triangle repeats its last index).
//
// Each piece opens with its joint and landmark vertices, which no face
// uses; pieces 0-15 end with their centre of mass. A joint shared by two
// pieces is quantised from the same point, so both hold the same integers.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "body_style.h"

namespace fg::datagen {

struct BodyFilePiece {
    std::int16_t colour = 0;
    std::vector<std::array<std::int16_t, 3>> vertices;
    std::vector<std::array<std::int16_t, 4>> faces;
};

// Quantises the pieces, merging mesh points that fall on the same grid
// point and dropping faces that collapse. Throws when a coordinate or a
// count does not fit the format.
std::vector<BodyFilePiece> body_file_pieces(const BodySkeleton& s, const StyleMeshes& meshes);

std::string body_file_bytes(const std::vector<BodyFilePiece>& pieces);

// The file of a style and sex: "usa_m.per", "usa_f1.per", ...
std::string body_file_name(bool male, BodyStyle style);

}  // namespace fg::datagen
