// 3DS and glTF export: the chunks and the triangles each mesh gives, the
// split of meshes beyond the 3DS counts, and both files read by assimp
// when it is installed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "drawing/palette.h"
#include "dxf_fixture.h"
#include "exchange/gltf_write.h"
#include "exchange/mesh_triangles.h"
#include "exchange/studio3ds_write.h"

namespace fg {
namespace {

using namespace fg::test;

// A 3DS file read back: every named object with its points and faces.
struct Object3ds {
    // Filled by walk in file order: the name when the object's chunk opens, the rest from the
    // chunks nested in it.
    std::string name;
    std::vector<std::array<float, 3>> points;
    // Three corner indices into this object's own points, followed by the edge flags.
    std::vector<std::array<std::uint16_t, 4>> faces;
    // Set when a smoothing chunk follows the faces; it tells nothing about the groups in it.
    bool smoothed = false;
};

// Reads n bytes, at most 4, with the lowest first: 34 12 gives 0x1234. The checked at() makes a
// read past the end throw and not return stray memory.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= std::uint32_t(b.at(at + std::size_t(i))) << (8 * i);
    return v;
}
float lef(const std::vector<std::uint8_t>& b, std::size_t at) {
    const std::uint32_t bits = le(b, at, 4);
    float f;
    // Copying the bits is the defined way to view an integer as a float; casting the pointer would
    // break the aliasing rules.
    std::memcpy(&f, &bits, 4);
    return f;
}

// Walks the chunks; every container's length must match its contents.
void walk(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t end, std::vector<Object3ds>& out) {
    // Goes through the chunks lying side by side in [at, end) and calls itself for those that
    // contain others. Results go out through a parameter because ASSERT needs a function returning
    // void. A failed ASSERT leaves only the current level, and the caller's loop goes on.
    while (at < end) {
        ASSERT_LE(at + 6, end);
        const std::uint16_t id = std::uint16_t(le(b, at, 2));
        const std::size_t len = le(b, at + 2, 4);
        // The length includes the 6 byte header, so a smaller one is invalid. A length of 0 would
        // also keep the loop on the same chunk for ever.
        ASSERT_GE(len, 6u);
        ASSERT_LE(at + len, end) << "chunk " << std::hex << id;
        std::size_t body = at + 6;
        switch (id) {
            case 0x4D4D:
            case 0x3D3D:
            case 0x4100: walk(b, body, at + len, out); break;
            case 0x4000: {
                Object3ds o;
                while (b.at(body)) o.name += char(b[body++]);
                // Added before its contents are read, because the point and face chunks below
                // write into out.back().
                out.push_back(o);
                // body stands on the zero that ends the name, so the nested chunks start one byte
                // later.
                walk(b, body + 1, at + len, out);
                break;
            }
            case 0x4110: {
                const std::size_t n = le(b, body, 2);
                // Header, 16 bit count, then three floats a point: the 8 points of a box need 6 +
                // 2 + 96 = 104 bytes.
                ASSERT_EQ(len, 6 + 2 + 12 * n);
                for (std::size_t i = 0; i < n; ++i)
                    out.back().points.push_back({lef(b, body + 2 + 12 * i), lef(b, body + 6 + 12 * i),
                                                 lef(b, body + 10 + 12 * i)});
                break;
            }
            case 0x4120: {
                const std::size_t n = le(b, body, 2);
                for (std::size_t i = 0; i < n; ++i) {
                    std::array<std::uint16_t, 4> f{};
                    for (std::size_t k = 0; k < 4; ++k) f[k] = std::uint16_t(le(b, body + 2 + 8 * i + 2 * k, 2));
                    out.back().faces.push_back(f);
                }
                const std::size_t after = body + 2 + 8 * n;
                // Bytes left after the faces can only be the smoothing chunk, with one 4 byte
                // value a face: 6 + 4 * 12 = 54 for a box.
                if (after < at + len) {
                    ASSERT_EQ(le(b, after, 2), 0x4150u);
                    ASSERT_EQ(le(b, after + 2, 4), 6 + 4 * n);
                    out.back().smoothed = true;
                }
                break;
            }
            default: break;
        }
        at += len;
    }
    // The last chunk has to end exactly where its container does; a container length that is too
    // long or too short shows up here.
    ASSERT_EQ(at, end);
}

std::vector<Object3ds> read_3ds(const std::vector<std::uint8_t>& b) {
    std::vector<Object3ds> out;
    EXPECT_EQ(le(b, 0, 2), 0x4D4Du);
    // The outermost chunk must span the whole file, so extra bytes at the end fail too.
    EXPECT_EQ(le(b, 2, 4), b.size());
    walk(b, 0, b.size(), out);
    return out;
}

std::vector<std::uint8_t> bytes_3ds(const Drawing& d, Studio3dsOptions o = {}) {
    ExchangeResult r;
    auto b = studio3ds_bytes(d, o, {}, r);
    EXPECT_TRUE(b);
    // After a failed export the list is empty, and the first read in read_3ds then throws.
    return b ? *b : std::vector<std::uint8_t>{};
}

ObjectRecord* add_cone(Drawing& d, int n) {
    ObjectRecord* r = object_alloc(d, ObjectType::Solid);
    MeshPayload m;
    m.vertices.push_back({0, 10, 0});
    // The ring points are one radian apart, so the cone is uneven; the tests here use only its
    // counts. Up to n = 7 the ring stays within one turn, as 6 radians is less than 6.283.
    for (int i = 0; i < n; ++i) m.vertices.push_back({float(std::cos(i)), 0, float(std::sin(i))});
    for (int i = 0; i < n; ++i) {
        Quad q;
        quad_set(q, 0, 1 + i, 1 + (i + 1) % n, 1 + (i + 1) % n);
        m.faces.push_back(q);
    }
    r->payload = m;
    r->name = "CONE";
    return r;
}

TEST(Studio3dsExport, BoxAndConeGiveTheirTrianglesAndEdgeFlags) {
    Drawing d;
    add_box(d, ObjectType::Solid, {0, 0, 0}, {1, 2, 3}, 0)->name = "BOX";
    add_cone(d, 5);
    const auto objects = read_3ds(bytes_3ds(d));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].name, "BOX");
    EXPECT_EQ(objects[0].points.size(), 8u);
    ASSERT_EQ(objects[0].faces.size(), 12u);
    // Each quad is split into two triangles, and 6 leaves one of the three edge bits clear for the
    // diagonal between them. The cone's triangles have three real edges and so get 7.
    for (const auto& f : objects[0].faces) EXPECT_EQ(f[3], 6);
    EXPECT_FALSE(objects[0].smoothed) << "solids are not smoothed by default";
    EXPECT_EQ(objects[1].faces.size(), 5u);
    for (const auto& f : objects[1].faces) EXPECT_EQ(f[3], 7);
}

TEST(Studio3dsExport, PointsAreZUpAndScaledByTheUnit) {
    Drawing d;
    add_box(d, ObjectType::Solid, {1, 2, 3}, {4, 5, 6}, 0)->name = "BOX";
    Studio3dsOptions mm;
    mm.unit = DisplayUnit::Millimetres;
    const auto in = read_3ds(bytes_3ds(d)), metric = read_3ds(bytes_3ds(d, mm));
    ASSERT_EQ(in.size(), 1u);
    ASSERT_EQ(metric.size(), 1u);
    // The box's first vertex (1, 2, 3) is (1, -3, 2): the file's z is up.
    EXPECT_EQ(in[0].points[0], (std::array<float, 3>{1, -3, 2}));
    for (std::size_t i = 0; i < in[0].points.size(); ++i)
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(metric[0].points[i][k], in[0].points[i][k] * 25.4f, 1e-4);
}

TEST(Studio3dsExport, FiguresGiveOnePieceEachAndFlatShapesNothing) {
    Drawing d;
    ObjectRecord* shape = object_alloc(d, ObjectType::FlatShape);
    shape->payload = FlatShapePayload{1, 0, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}};
    // A drawing with nothing to export still gives a well-formed file, just without objects.
    EXPECT_TRUE(read_3ds(bytes_3ds(d)).empty());
    add_block_figure(d, 0, 12);
    const auto objects = read_3ds(bytes_3ds(d));
    ASSERT_EQ(objects.size(), 46u);
    // The name joins the piece number 0 and the figure number 12.
    EXPECT_EQ(objects[0].name, "P0_12");
    EXPECT_TRUE(objects[0].smoothed) << "body pieces are smoothed by default";
}

TEST(Studio3dsExport, MeshesBeyondTheCountsAreSplit) {
    // A strip of 70,000 separate triangles: 210,000 points.
    Drawing d;
    ObjectRecord* r = object_alloc(d, ObjectType::Solid);
    r->name = "A_VERY_LONG_NAME";
    MeshPayload m;
    // Indices and counts are 16 bit, so a part holds at most 65535 points, which is 21845 of these
    // separate triangles. Three parts take 65535 triangles and the remaining 4465 need a fourth.
    constexpr int kTriangles = 70000;
    for (int i = 0; i < kTriangles; ++i) {
        const auto b = std::int32_t(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {{float(i), 0, 0}, {float(i) + 1, 0, 0}, {float(i), 1, 0}});
        Quad q;
        quad_set(q, b, b + 1, b + 2, b + 2);
        m.faces.push_back(q);
    }
    r->payload = m;
    const auto objects = read_3ds(bytes_3ds(d));
    ASSERT_EQ(objects.size(), 4u);
    std::size_t faces = 0;
    std::set<std::string> names;
    for (const auto& o : objects) {
        EXPECT_LE(o.points.size(), 65535u);
        EXPECT_LE(o.name.size(), 9u);
        names.insert(o.name);
        faces += o.faces.size();
        // Each part numbers its points from 0, so an index carried over from the whole mesh would
        // run past the part's own points.
        for (const auto& f : o.faces)
            for (int k = 0; k < 3; ++k) EXPECT_LT(f[std::size_t(k)], o.points.size());
    }
    EXPECT_EQ(faces, std::size_t(kTriangles));
    // The name is cut to 9 characters. Later parts keep 7 of them to make room for _2, _3 and _4,
    // and as a set drops duplicates, four entries also show that the names differ.
    EXPECT_EQ(names, (std::set<std::string>{"A_VERY_LO", "A_VERY__2", "A_VERY__3", "A_VERY__4"}));
}

TEST(MeshTriangles, DegenerateHalvesAndBadIndicesAreLeftOut) {
    struct Case {
        Quad face;
        std::size_t triangles;
    };
    auto q = [](int a, int b, int c, int e) {
        Quad f;
        quad_set(f, a, b, c, e);
        return f;
    };
    // The mesh has 4 points, so valid indices are 0 to 3. A repeated corner costs only the half
    // that collapses, but one index out of range drops the whole face, even where the other three
    // corners would make a good triangle.
    const Case cases[] = {{q(0, 1, 2, 3), 2}, {q(0, 1, 2, 2), 1}, {q(0, 0, 2, 3), 1},
                          {q(0, 0, 0, 0), 0}, {q(0, 1, 2, 9), 0}, {q(-1, 1, 2, 3), 0}};
    for (const Case& c : cases) EXPECT_EQ(mesh_triangles(std::span(&c.face, 1), 4).size(), c.triangles);
}

// --- glTF -----------------------------------------------------------------------

TEST(GltfExport, NodesNamedAfterTheRecordsWithTheirColours) {
    Drawing d;
    add_box(d, ObjectType::Solid, {0, 0, 0}, {10, 20, 30}, palette_color(1))->name = "BOX";
    add_cone(d, 6);
    ExchangeResult r;
    const auto bytes = gltf_bytes(d, {}, r);
    ASSERT_TRUE(bytes);
    const auto& b = *bytes;
    // The file header of 12 bytes and the first chunk's header of 8 come before the JSON, so the
    // fixed offsets below need at least 20 bytes.
    ASSERT_GE(b.size(), 20u);
    EXPECT_EQ(le(b, 0, 4), 0x46546C67u);
    EXPECT_EQ(le(b, 8, 4), b.size());
    const std::size_t json_len = le(b, 12, 4);
    // Chunks must start on a 4 byte boundary, so the JSON has to be padded to a multiple of 4.
    EXPECT_EQ(json_len % 4, 0u);
    const auto json = nlohmann::json::parse(std::string(b.begin() + 20, b.begin() + 20 + long(json_len)));
    ASSERT_EQ(json["nodes"].size(), 2u);
    EXPECT_EQ(json["nodes"][0]["name"], "BOX");
    EXPECT_EQ(json["nodes"][1]["name"], "CONE");
    // 10 x 20 x 30 inches in metres.
    EXPECT_NEAR(json["accessors"][0]["max"][2].get<double>(), 0.762, 1e-6);
    // The second accessor holds the box's indices: 12 triangles of 3 corners.
    EXPECT_EQ(json["accessors"][1]["count"], 36);
    const auto colour = json["materials"][0]["pbrMetallicRoughness"]["baseColorFactor"];
    // Linear factors of the sRGB colour: 0 stays 0, 255 is 1, 128 about 0.216.
    const Rgb c = palette_color(1);
    const std::uint8_t channel[3] = {rgb_r(c), rgb_g(c), rgb_b(c)};
    for (std::size_t k = 0; k < 3; ++k) {
        // Only the power part of the sRGB curve is used here. A palette colour with a channel from
        // 1 to 10 would fall on the straight part near zero and need another branch.
        const double expected = channel[k] == 0 ? 0 : channel[k] == 255 ? 1 : std::pow((channel[k] / 255.0 + 0.055) / 1.055, 2.4);
        EXPECT_NEAR(colour[k].get<double>(), expected, 1e-6) << k;
    }
    const std::size_t bin_at = 20 + json_len;
    // The binary chunk follows the JSON directly. Its length must equal the declared buffer size,
    // with no padding counted on top.
    EXPECT_EQ(le(b, bin_at, 4), json["buffers"][0]["byteLength"].get<std::size_t>());
    EXPECT_EQ(le(b, bin_at + 4, 4), 0x004E4942u);
}

// --- assimp ---------------------------------------------------------------------

// "Meshes: N" and "Faces: N" from assimp info.
std::map<std::string, int> assimp_counts(const std::filesystem::path& file) {
    int status = 0;
    const std::string out = run_capture("assimp info " + file.string() + " 2>&1", status);
    EXPECT_EQ(status, 0) << out;
    std::map<std::string, int> counts;
    for (const char* key : {"Meshes", "Faces", "Vertices"}) {
        // The leading line break ties the key to the start of a line, so the word inside other
        // text is not matched. A key that is not found is left out of the map.
        const std::regex re(std::string("\\n") + key + ":\\s+(\\d+)");
        std::smatch m;
        if (std::regex_search(out, m, re)) counts[key] = std::stoi(m[1]);
    }
    return counts;
}

TEST(MeshExportAssimp, AssimpReadsBoth3dsAndGlb) {
    if (!assimp_present()) GTEST_SKIP() << "assimp (assimp-utils) is not installed";
    Drawing d;
    add_box(d, ObjectType::Solid, {0, 0, 0}, {1, 2, 3}, palette_color(2))->name = "BOX";
    add_cone(d, 7);
    add_block_figure(d, 20, 1);
    const auto dir = temp_dir("assimp");
    ASSERT_EQ(studio3ds_export(dir / "scene.3ds", d, {}, {}).status, ExchangeStatus::Done);
    ASSERT_EQ(gltf_export(dir / "scene.glb", d, {}).status, ExchangeStatus::Done);
    // 2 solids and 46 pieces; faces: 12 + 7 + 46 boxes of 12.
    const std::map<std::string, int> expected = {{"Meshes", 48}, {"Faces", 12 + 7 + 46 * 12}, {"Vertices", 8 + 8 + 46 * 8}};
    auto counts = assimp_counts(dir / "scene.3ds");
    // For the 3DS file only meshes and faces are compared; the vertex count is checked for the
    // glTF file alone, where the whole map must match.
    EXPECT_EQ(counts["Meshes"], expected.at("Meshes"));
    EXPECT_EQ(counts["Faces"], expected.at("Faces"));
    counts = assimp_counts(dir / "scene.glb");
    EXPECT_EQ(counts, expected);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fg
