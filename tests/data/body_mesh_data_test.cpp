// The generated body meshes: read through the program's strict reader and
// checked for what the figure code relies on: joints shared bit for bit,
// landmarks the same in every style, centres of mass inside their pieces,
// outward faces, extents of the base dimensions, and clean refusals of
// damaged files.

#include <cmath>
#include <map>

#include "data_fixture.h"
#include "datafiles/body_mesh_data.h"

namespace fg {
namespace {

enum Piece {
    CHEST = 0,
    NECK,
    LARM,
    RARM,
    ABDOMEN,
    LLEG,
    RLEG,
    LFARM,
    RFARM,
    LLOWLEG,
    RLOWLEG,
    LFOOT,
    RPALM,
    LPALM,
    RFOOT,
    HEAD
};

struct D3 {
    double x = 0, y = 0, z = 0;
};
D3 d3(const Vec3& v) { return {v.x, v.y, v.z}; }
D3 operator-(D3 a, D3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 operator+(D3 a, D3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
D3 operator*(D3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3 cross(D3 a, D3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double norm(D3 a) { return std::sqrt(dot(a, a)); }

bool same(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

const char* const style_names[5] = {"human", "robot", "stick figure", "skeleton", "humanoid"};

std::string file_name(bool male, int style) {
    return std::string(male ? "usa_m" : "usa_f") + (style == 0 ? "" : std::to_string(style)) + ".per";
}

// All ten files, read once.
const BodyMeshes& body(bool male, int style) {
    static std::map<std::string, BodyMeshes> cache;
    const std::string name = file_name(male, style);
    auto it = cache.find(name);
    if (it == cache.end()) {
        BodyMeshes m;
        const DataResult r = body_meshes_read(test::generated_dir() / name, m);
        EXPECT_TRUE(r.ok) << r.message;
        it = cache.emplace(name, std::move(m)).first;
    }
    return it->second;
}

// The triangles of a piece's faces.
std::vector<std::array<D3, 3>> triangles(const BodyMeshPiece& p) {
    std::vector<std::array<D3, 3>> t;
    for (const Quad& q : p.faces) {
        auto v = [&](int k) { return d3(p.vertices[static_cast<std::size_t>(q.v[k])]); };
        t.push_back({v(0), v(1), v(2)});
        if (q.v[2] != q.v[3]) t.push_back({v(0), v(2), v(3)});
    }
    return t;
}

// How many times the surface winds round the point (1 inside a closed
// outward surface, 0 outside; overlapping shells add up).
double winding(const std::vector<std::array<D3, 3>>& tris, D3 p) {
    double sum = 0;
    for (const auto& t : tris) {
        const D3 a = t[0] - p, b = t[1] - p, c = t[2] - p;
        const double la = norm(a), lb = norm(b), lc = norm(c);
        const double num = dot(a, cross(b, c));
        const double den = la * lb * lc + dot(a, b) * lc + dot(b, c) * la + dot(c, a) * lb;
        sum += 2 * std::atan2(num, den);
    }
    return sum / (4 * 3.14159265358979323846);
}

int mirror_piece(int p) {
    const int pairs[][2] = {{LARM, RARM},       {LLEG, RLEG},   {LFARM, RFARM},
                            {LLOWLEG, RLOWLEG}, {LFOOT, RFOOT}, {LPALM, RPALM}};
    for (const auto& q : pairs) {
        if (p == q[0]) return q[1];
        if (p == q[1]) return q[0];
    }
    if (p >= 16) return p < 31 ? p + 15 : p - 15;
    return p;
}

// The triangles of each connected part of a piece (faces joined by shared
// vertices).
std::vector<std::vector<std::array<D3, 3>>> shells(const BodyMeshPiece& p) {
    std::vector<int> root(p.vertices.size());
    for (std::size_t i = 0; i < root.size(); ++i) root[i] = static_cast<int>(i);
    auto find = [&](int i) {
        while (root[static_cast<std::size_t>(i)] != i)
            i = root[static_cast<std::size_t>(i)] = root[static_cast<std::size_t>(root[static_cast<std::size_t>(i)])];
        return i;
    };
    for (const Quad& q : p.faces)
        for (int k = 1; k < 4; ++k) root[static_cast<std::size_t>(find(q.v[k]))] = find(q.v[0]);
    std::map<int, std::vector<std::array<D3, 3>>> by_root;
    for (const Quad& q : p.faces) {
        auto v = [&](int k) { return d3(p.vertices[static_cast<std::size_t>(q.v[k])]); };
        auto& t = by_root[find(q.v[0])];
        t.push_back({v(0), v(1), v(2)});
        if (q.v[2] != q.v[3]) t.push_back({v(0), v(2), v(3)});
    }
    std::vector<std::vector<std::array<D3, 3>>> out;
    for (auto& [r, t] : by_root) out.push_back(std::move(t));
    return out;
}

class BodyMeshFiles : public ::testing::TestWithParam<std::tuple<bool, int>> {
protected:
    bool male() const { return std::get<0>(GetParam()); }
    int style() const { return std::get<1>(GetParam()); }
    const BodyMeshes& mesh() const { return body(male(), style()); }
    const BodyMeshPiece& piece(int p) const { return mesh().pieces[static_cast<std::size_t>(p)]; }
    const Vec3& v(int p, int i) const { return piece(p).vertices[static_cast<std::size_t>(i)]; }
};

TEST_P(BodyMeshFiles, JointsCoincideBitForBit) {
    const struct {
        int child, child_vertex, parent, parent_vertex;
    } joints[] = {{ABDOMEN, 0, CHEST, 0}, {LARM, 0, CHEST, 1},    {RARM, 0, CHEST, 2},   {NECK, 0, CHEST, 3},
                  {HEAD, 0, NECK, 1},     {LFARM, 0, LARM, 1},    {RFARM, 0, RARM, 1},   {LPALM, 0, LFARM, 1},
                  {RPALM, 0, RFARM, 1},   {LLEG, 0, ABDOMEN, 2},  {RLEG, 0, ABDOMEN, 1}, {LLOWLEG, 0, LLEG, 1},
                  {RLOWLEG, 0, RLEG, 1},  {LFOOT, 0, LLOWLEG, 1}, {RFOOT, 0, RLOWLEG, 1}};
    for (const auto& j : joints) {
        SCOPED_TRACE(j.child);
        EXPECT_TRUE(same(v(j.child, j.child_vertex), v(j.parent, j.parent_vertex)));
    }
    // The figure's left is +X: left shoulder and left hip on the plus side.
    EXPECT_GT(v(CHEST, 1).x, 0);
    EXPECT_GT(v(ABDOMEN, 2).x, 0);
    EXPECT_LT(v(ABDOMEN, 1).x, 0);
    // The neck base sits above the shoulders, the head's top above its joint,
    // the eyes apart along X at one height.
    EXPECT_GT(v(CHEST, 3).y, v(CHEST, 1).y);
    EXPECT_GT(v(HEAD, 1).y, v(HEAD, 0).y);
    EXPECT_EQ(v(HEAD, 2).x, -v(HEAD, 3).x);
    EXPECT_GT(v(HEAD, 2).x, 0);
    EXPECT_EQ(v(HEAD, 2).y, v(HEAD, 3).y);
    // Each foot: floor point under the ankle, toe tip straight ahead of the
    // heel along Z, all three on the floor.
    for (int foot : {LFOOT, RFOOT}) {
        SCOPED_TRACE(foot);
        EXPECT_EQ(v(foot, 1).x, v(foot, 0).x);
        EXPECT_EQ(v(foot, 1).z, v(foot, 0).z);
        EXPECT_EQ(v(foot, 2).x, v(foot, 3).x);
        EXPECT_GT(v(foot, 2).z, v(foot, 0).z);
        EXPECT_LT(v(foot, 3).z, v(foot, 0).z);
        for (int k : {1, 2, 3}) EXPECT_EQ(v(foot, k).y, 0.0f);
    }
}

TEST_P(BodyMeshFiles, RightSideMirrorsLeft) {
    for (int p = 0; p < 46; ++p) {
        const int mirror = mirror_piece(p);
        if (mirror == p) continue;
        SCOPED_TRACE(p);
        ASSERT_EQ(piece(p).vertices.size(), piece(mirror).vertices.size());
        for (std::size_t i = 0; i < piece(p).vertices.size(); ++i) {
            const Vec3& a = piece(p).vertices[i];
            const Vec3& b = piece(mirror).vertices[i];
            EXPECT_TRUE(a.x == -b.x && a.y == b.y && a.z == b.z) << "vertex " << i;
        }
    }
}

TEST_P(BodyMeshFiles, StylesShareJointsLandmarksAndCentresOfMass) {
    const BodyMeshes& human = body(male(), 0);
    for (std::size_t p = 0; p < 46; ++p) {
        SCOPED_TRACE(p);
        const auto& mine = piece(static_cast<int>(p)).vertices;
        const auto& theirs = human.pieces[p].vertices;
        for (std::size_t i = 0; i < body_piece_landmark_count(p); ++i) EXPECT_TRUE(same(mine[i], theirs[i]));
        if (p < 16) {
            EXPECT_TRUE(same(mine.back(), theirs.back()));
        }
    }
}

TEST_P(BodyMeshFiles, FacesAreCleanAndOutward) {
    int total = 0;
    for (std::size_t p = 0; p < 46; ++p) {
        SCOPED_TRACE(p);
        const BodyMeshPiece& pc = mesh().pieces[p];
        const int first_mesh_vertex = static_cast<int>(body_piece_landmark_count(p));
        const int last_mesh_vertex = static_cast<int>(pc.vertices.size()) - (p < 16 ? 2 : 1);
        ASSERT_FALSE(pc.faces.empty());
        total += static_cast<int>(pc.faces.size());
        for (const Quad& q : pc.faces) {
            // Joint points and the centre of mass belong to no face.
            for (int k = 0; k < 4; ++k) {
                EXPECT_GE(q.v[k], first_mesh_vertex);
                EXPECT_LE(q.v[k], last_mesh_vertex);
            }
            // Corners distinct except a triangle's repeated last one.
            EXPECT_TRUE(q.v[0] != q.v[1] && q.v[0] != q.v[2] && q.v[1] != q.v[2] && q.v[0] != q.v[3] &&
                        q.v[1] != q.v[3]);
        }
        // Each closed shell of the piece (parts may overlap, as a joint's
        // sphere inside a limb, and touch where they share a vertex): just
        // outside a face its own shell winds round at least once less than
        // just inside it.
        for (const auto& tris : shells(pc))
            for (const auto& t : tris) {
                const D3 n = cross(t[1] - t[0], t[2] - t[0]);
                ASSERT_GT(norm(n), 0.0) << "degenerate face";
                const D3 c = (t[0] + t[1] + t[2]) * (1.0 / 3);
                const D3 step = n * (2e-3 / norm(n));
                EXPECT_GT(winding(tris, c - step) - winding(tris, c + step), 0.5)
                    << "face at " << c.x << " " << c.y << " " << c.z;
            }
    }
    if (style() == 0) {
        EXPECT_GE(total, 3000);
        EXPECT_LE(total, 5000);
    }
}

TEST_P(BodyMeshFiles, CentresOfMassLieInsideTheirPieces) {
    for (std::size_t p = 0; p < 16; ++p) {
        SCOPED_TRACE(p);
        const BodyMeshPiece& pc = mesh().pieces[p];
        EXPECT_GT(winding(triangles(pc), d3(pc.vertices.back())), 0.5);
    }
}

// Extents in the piece's own axes: along its joints, across, and front to back.
struct Axes {
    D3 x, y, z;
};
Axes piece_axes(const BodyMeshPiece& p, std::size_t piece) {
    const D3 z{0, 0, 1};
    if (piece == LFARM || piece == RFARM || piece == LPALM || piece == RPALM) {
        const D3 along = d3(p.vertices[0]) - d3(p.vertices[1]);
        const D3 y = along * (1 / norm(along));
        return {cross(y, z), y, z};
    }
    return {{1, 0, 0}, {0, 1, 0}, z};
}

double extent(const BodyMeshPiece& p, std::size_t first, D3 axis, std::initializer_list<const BodyMeshPiece*> more) {
    double lo = 1e9, hi = -1e9;
    auto add = [&](const BodyMeshPiece& q, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const double d = dot(d3(q.vertices[i]), axis);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
    };
    add(p, first, p.vertices.size() - 1);
    for (const BodyMeshPiece* q : more) add(*q, 1, q->vertices.size());
    return hi - lo;
}

TEST_P(BodyMeshFiles, LengthsAndExtentsAreTheBaseDimensions) {
    const auto base = test::base_dimensions_load()[male() ? 1 : 0];
    const double quantum = kBodyUnitInch;
    auto length = [&](int p, int a, D3 b_point) { return norm(d3(v(p, a)) - b_point); };
    for (std::size_t p = 0; p < 16; ++p) {
        SCOPED_TRACE(p);
        const int ip = static_cast<int>(p);
        // Along the piece: joint to joint (the waist down to the hips'
        // height for the abdomen).
        const double along = p == CHEST     ? length(ip, 0, d3(v(ip, 3)))
                             : p == ABDOMEN ? v(ip, 0).y - v(ip, 1).y
                                            : length(ip, 0, d3(v(ip, 1)));
        EXPECT_NEAR(along, base[p][1] / 2.54, 1.5 * quantum);
        // Robot, humanoid and human figures fill the base width and depth;
        // the stick figure and the skeleton are thin by design.
        if (style() == 2 || style() == 3) continue;
        const BodyMeshPiece& pc = piece(ip);
        const Axes axes = piece_axes(pc, p);
        const std::size_t first = body_piece_landmark_count(p);
        EXPECT_NEAR(extent(pc, first, axes.x, {}), base[p][0] / 2.54, 2 * quantum);
        if (p == LPALM || p == RPALM) {
            const std::size_t thumb = p == LPALM ? 16 : 31;
            const auto& m = mesh().pieces;
            EXPECT_NEAR(extent(pc, first, axes.z, {&m[thumb], &m[thumb + 1], &m[thumb + 2]}), base[p][2] / 2.54,
                        2 * quantum);
        } else {
            EXPECT_NEAR(extent(pc, first, axes.z, {}), base[p][2] / 2.54, 2 * quantum);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllStyles, BodyMeshFiles, ::testing::Combine(::testing::Bool(), ::testing::Range(0, 5)),
                         [](const auto& param_info) {
                             std::string n = std::string(std::get<0>(param_info.param) ? "Male" : "Female") +
                                             style_names[std::get<1>(param_info.param)];
                             std::erase(n, ' ');
                             return n;
                         });

class BodyMeshReaderRefuses : public test::ScratchDir {};

TEST_F(BodyMeshReaderRefuses, DamagedFiles) {
    const std::string good = test::file_text(test::generated_dir() / "usa_m2.per");
    auto put16 = [](std::string s, std::size_t at, int v) {
        s[at] = static_cast<char>(v & 0xFF);
        s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
        return s;
    };
    auto get16 = [&](std::size_t at) {
        return static_cast<int>(static_cast<std::int16_t>(static_cast<unsigned char>(good[at]) |
                                                          (static_cast<unsigned char>(good[at + 1]) << 8)));
    };
    const int v0 = get16(2);
    const std::size_t first_face = 12 + 6 * static_cast<std::size_t>(v0);
    const struct {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {{"empty", "", "ends before piece 0"},
                 {"cut inside a piece", good.substr(0, good.size() / 2 + 3), "piece"},
                 {"a byte after the last piece", good + "x", "after the last piece"},
                 {"negative vertex count", put16(good, 2, -5), "negative"},
                 {"fewer vertices than joints", put16(good, 2, 3), "joint points"},
                 {"vertex count beyond the data", put16(good, 2, 30000), "cut short"},
                 {"face index out of range", put16(good, first_face, v0), "uses vertex"},
                 {"negative face index", put16(good, first_face + 2, -1), "uses vertex"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BodyMeshes out;
        out.pieces[0].colour = 77;
        const DataResult r = body_meshes_read(write("usa_m2.per", c.bytes), out);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("usa_m2.per"), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        EXPECT_EQ(out.pieces[0].colour, 77);  // nothing handed back
    }
    BodyMeshes out;
    EXPECT_FALSE(body_meshes_read(dir_ / "missing.per", out).ok);
}

}  // namespace
}  // namespace fg
