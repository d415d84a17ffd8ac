#include "body_file.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "base/byte_writer.h"
#include "pieces.h"

namespace fg::datagen {

namespace {

// Palette colour of each piece (pieces 16-45, the phalanges, are 9).
constexpr std::int16_t piece_colours[16] = {3, 3, 12, 12, 9, 9, 9, 4, 4, 1, 1, 1, 9, 9, 1, 1};

constexpr double unit_cm = 2.54 * 0.02;  // one stored unit: 0.02 inch

using Grid = std::array<std::int16_t, 3>;

Grid quantise(Vec3d p, int piece) {
    Grid g{};
    const double c[3] = {p.x, p.y, p.z};
    for (int i = 0; i < 3; ++i) {
        const long v = std::lround(c[i] / unit_cm);
        if (v < -32767 || v > 32767)
            throw std::runtime_error(std::string(piece_names[static_cast<std::size_t>(piece)]) +
                                     ": a coordinate does not fit 16 bits");
        g[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(v);
    }
    return g;
}

bool collinear(const Grid& a, const Grid& b, const Grid& c) {
    const long u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const long v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    return u[1] * v[2] - u[2] * v[1] == 0 && u[2] * v[0] - u[0] * v[2] == 0 && u[0] * v[1] - u[1] * v[0] == 0;
}

}  // namespace

std::vector<BodyFilePiece> body_file_pieces(const BodySkeleton& s, const StyleMeshes& meshes) {
    std::vector<BodyFilePiece> out;
    for (int p = 0; p < kPieceCount; ++p) {
        BodyFilePiece piece;
        piece.colour = p < 16 ? piece_colours[p] : 9;
        for (const Vec3d& l : piece_landmarks(s, p)) piece.vertices.push_back(quantise(l, p));
        const Mesh& m = meshes[static_cast<std::size_t>(p)];
        // Points in their own order (so a mirrored piece lists its vertices
        // in the same order), only those a face uses, one per grid point.
        std::vector<bool> used(m.points.size(), false);
        for (const auto& f : m.faces)
            for (int i : f) used[static_cast<std::size_t>(i)] = true;
        std::vector<int> stored(m.points.size(), -1);
        std::map<Grid, int> index_of;
        for (std::size_t i = 0; i < m.points.size(); ++i) {
            if (!used[i]) continue;
            const Grid g = quantise(m.points[i], p);
            const auto [it, added] = index_of.try_emplace(g, static_cast<int>(piece.vertices.size()));
            if (added) piece.vertices.push_back(g);
            stored[i] = it->second;
        }
        auto vertex = [&](int i) { return stored[static_cast<std::size_t>(i)]; };
        for (const auto& f : m.faces) {
            int v[4];
            int n = 0;
            const int corners = f[2] == f[3] ? 3 : 4;
            for (int k = 0; k < corners; ++k) {
                const int idx = vertex(f[static_cast<std::size_t>(k)]);
                if (n == 0 || v[n - 1] != idx) v[n++] = idx;
            }
            if (n > 1 && v[n - 1] == v[0]) --n;
            if (n < 3) continue;
            const auto& pv = piece.vertices;
            auto at = [&](int k) { return pv[static_cast<std::size_t>(v[k])]; };
            const bool first = !collinear(at(0), at(1), at(2));
            const bool second = n == 4 && !collinear(at(0), at(2), at(3));
            auto i16 = [](int i) { return static_cast<std::int16_t>(i); };
            if (n == 4 && first && second)
                piece.faces.push_back({i16(v[0]), i16(v[1]), i16(v[2]), i16(v[3])});
            else if (first)
                piece.faces.push_back({i16(v[0]), i16(v[1]), i16(v[2]), i16(v[2])});
            else if (second)
                piece.faces.push_back({i16(v[0]), i16(v[2]), i16(v[3]), i16(v[3])});
        }
        if (p < 16) piece.vertices.push_back(quantise(s.centre_of_mass[static_cast<std::size_t>(p)], p));
        if (piece.vertices.size() > 32767 || piece.faces.size() > 32767)
            throw std::runtime_error(std::string(piece_names[static_cast<std::size_t>(p)]) +
                                     ": too many vertices or faces for the format");
        out.push_back(std::move(piece));
    }
    return out;
}

std::string body_file_bytes(const std::vector<BodyFilePiece>& pieces) {
    ByteWriter w;
    for (const BodyFilePiece& p : pieces) {
        w.i16(p.colour);
        w.i16(static_cast<std::int16_t>(p.vertices.size()));
        w.i16(static_cast<std::int16_t>(p.faces.size()));
        w.zeros(6);
        for (const auto& v : p.vertices)
            for (std::int16_t c : v) w.i16(c);
        for (const auto& f : p.faces)
            for (std::int16_t i : f) w.i16(i);
    }
    const auto& bytes = w.bytes();
    return std::string(bytes.begin(), bytes.end());
}

std::string body_file_name(bool male, BodyStyle style) {
    const int code = static_cast<int>(style);
    return std::string(male ? "usa_m" : "usa_f") + (code == 0 ? "" : std::to_string(code)) + ".per";
}

}  // namespace fg::datagen
