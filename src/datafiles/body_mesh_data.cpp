#include "datafiles/body_mesh_data.h"

#include <cstdint>
#include <string>

#include "base/byte_reader.h"
#include "base/file_io.h"

namespace fg {

namespace {

// 46 pieces of at most 32,767 vertices and faces each stay well below this.
constexpr std::uint64_t kMaxFileBytes = 64u << 20;

std::string piece_label(std::size_t piece) { return "piece " + std::to_string(piece); }

}  // namespace

std::size_t body_piece_landmark_count(std::size_t piece) {
    switch (piece) {
        case 0: return 4;  // waist, shoulders, neck base
        case 4: return 3;  // waist, hips
        case 11:
        case 14: return 4;  // ankle, floor point, toe, heel
        case 15: return 4;  // head joint, top, eyes
        default: return piece < std::size_t(kMajorPieceCount) ? 2 : 1;
    }
}

DataResult body_meshes_read(const std::filesystem::path& path, BodyMeshes& out) {
    const std::string name = path.filename().string();
    std::vector<std::uint8_t> bytes;
    const FileResult r = file_read_all(path, kMaxFileBytes, bytes);
    if (!r.ok) return data_file_error(name, "cannot be read (" + r.error + ")");
    ByteReader in(bytes);
    BodyMeshes meshes;
    for (std::size_t p = 0; p < std::size_t(kPieceCount); ++p) {
        BodyMeshPiece& piece = meshes.pieces[p];
        if (!in.has(12)) return data_file_error(name, "ends before " + piece_label(p));
        piece.colour = in.i16();
        const int vertices = in.i16();
        const int faces = in.i16();
        in.skip(6);
        const std::size_t needed = body_piece_landmark_count(p) + (p < std::size_t(kMajorPieceCount) ? 1 : 0);
        if (vertices < 0 || faces < 0) return data_file_error(name, piece_label(p) + " has a negative count");
        if (static_cast<std::size_t>(vertices) < needed)
            return data_file_error(name, piece_label(p) + " has " + std::to_string(vertices) +
                                             " vertices, fewer than its " + std::to_string(needed) + " joint points");
        const std::uint64_t piece_bytes =
            6 * static_cast<std::uint64_t>(vertices) + 8 * static_cast<std::uint64_t>(faces);
        if (!in.has_items(piece_bytes, 1)) return data_file_error(name, piece_label(p) + " is cut short");
        piece.vertices.resize(static_cast<std::size_t>(vertices));
        for (Vec3& v : piece.vertices) {
            const double x = in.i16(), y = in.i16(), z = in.i16();
            v = {static_cast<float>(x * kBodyUnitInch), static_cast<float>(y * kBodyUnitInch),
                 static_cast<float>(z * kBodyUnitInch)};
        }
        piece.faces.resize(static_cast<std::size_t>(faces));
        for (std::size_t f = 0; f < piece.faces.size(); ++f)
            for (std::int32_t& index : piece.faces[f].v) {
                index = in.i16();
                if (index < 0 || index >= vertices)
                    return data_file_error(name, piece_label(p) + " face " + std::to_string(f) + " uses vertex " +
                                                     std::to_string(index) + " of " + std::to_string(vertices));
            }
    }
    if (!in.ok()) return data_file_error(name, "is cut short");
    if (!in.at_end())
        return data_file_error(name, "has " + std::to_string(in.remaining()) + " bytes after the last piece");
    out = std::move(meshes);
    return {true, {}};
}

}  // namespace fg
