/*
 * Builds a binary glTF file in memory, then writes it in one step. One walk over the drawing
 * appends vertex and index bytes to bin while the JSON lists grow beside it as strings. The
 * entries refer to each other by number: the n-th exported record owns node, mesh and material n,
 * and views and accessors 2n (positions) and 2n + 1 (indices). A record must therefore add to all
 * the lists or to none. The header, the JSON chunk and the binary chunk are put together at the
 * end, when their lengths are known.
 */
#include "exchange/gltf_write.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "base/file_io.h"
#include "exchange/mesh_triangles.h"

namespace fg {

namespace {

// The three tags are ASCII letters that read in order once put_u32 has written the lowest byte
// first.
constexpr std::uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kGlbVersion = 2;
constexpr std::uint32_t kChunkJson = 0x4E4F534A;  // "JSON"
constexpr std::uint32_t kChunkBin = 0x004E4942;   // "BIN\0"
constexpr int kFloat = 5126;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;
constexpr double kMetresPerInch = 0.0254;

// to_chars ignores the locale, so the decimal sign is a point as JSON demands, and it gives the
// shortest text that reads back as the same double. That takes at most 24 characters, so the
// buffer cannot run out.
std::string number(double v) {
    std::array<char, 64> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return std::string(buf.data(), r.ptr);
}

// A JSON string: the names are already reduced to plain characters.
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// sRGB byte to the linear factor glTF's colours are given in.
double linear(std::uint8_t c) {
    // Bytes 0 and 255 stay 0 and 1, but the middle drops: 128 gives s = 0.502 and a factor of
    // about 0.216. Passing s on directly would make colours too light.
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

// Shifts rather than copies, so the bytes come out in the little-endian order glTF requires on any
// machine.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void put_f32(std::vector<std::uint8_t>& out, float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, 4);
    put_u32(out, bits);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> gltf_bytes(const Drawing& drawing, const ExchangeProgress& progress,
                                                    ExchangeResult& result) {
    std::vector<std::uint8_t> bin;
    std::string nodes, meshes, materials, accessors, views;
    int count = 0;
    // Puts a comma before each entry but the first. It has to be called before appending, while an
    // empty string still means no entry.
    auto sep = [](std::string& s) {
        if (!s.empty()) s += ",";
    };
    const std::size_t total = drawing_record_count(drawing);
    std::size_t done = 0;
    progress.say("Writing glTF file...");
    const bool went = exchange_walk(drawing, [&](const ObjectRecord& r) {
        progress.at(++done, total);
        if (progress.stop()) return false;
        if (r.type != ObjectType::Solid && r.type != ObjectType::Segment) return true;
        const auto& mesh = std::get<MeshPayload>(r.payload);
        const auto triangles = mesh_triangles(mesh.faces, mesh.vertices.size());
        // Leaves before bin or count is touched, so a mesh without usable faces takes no number
        // and no accessor of length zero arises.
        if (triangles.empty()) return true;
        // Positions, then indices, each view starting on four bytes.
        std::array<double, 3> lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
        const std::size_t pos_at = bin.size();
        for (const Vec3& p : mesh.vertices) {
            const std::array<double, 3> m{p.x * kMetresPerInch, p.y * kMetresPerInch, p.z * kMetresPerInch};
            // The limits are taken from the rounded float, not from the double, because an
            // accessor's min and max must match the stored values.
            for (std::size_t k = 0; k < 3; ++k) {
                const float f = float(m[k]);
                put_f32(bin, f);
                lo[k] = std::min(lo[k], double(f));
                hi[k] = std::max(hi[k], double(f));
            }
        }
        // A position takes 12 bytes and an index 4, so bin stays a multiple of four without
        // padding.
        const std::size_t idx_at = bin.size();
        for (const MeshTriangle& t : triangles)
            for (std::int32_t v : t.v) put_u32(bin, std::uint32_t(v));
        const int n = count++;
        sep(views);
        // A box of 8 points and 6 quads gives 96 bytes of positions and 12 * 3 * 4 = 144 of
        // indices; the next record starts at 240.
        views += "{\"buffer\":0,\"byteOffset\":" + std::to_string(pos_at) +
                 ",\"byteLength\":" + std::to_string(idx_at - pos_at) + ",\"target\":" + std::to_string(kArrayBuffer) +
                 "},{\"buffer\":0,\"byteOffset\":" + std::to_string(idx_at) +
                 ",\"byteLength\":" + std::to_string(bin.size() - idx_at) +
                 ",\"target\":" + std::to_string(kElementArrayBuffer) + "}";
        sep(accessors);
        // Counts are in elements, not bytes: 8 positions and 36 indices for that box.
        accessors += "{\"bufferView\":" + std::to_string(2 * n) + ",\"componentType\":" + std::to_string(kFloat) +
                     ",\"count\":" + std::to_string(mesh.vertices.size()) + ",\"type\":\"VEC3\",\"min\":[" +
                     number(lo[0]) + "," + number(lo[1]) + "," + number(lo[2]) + "],\"max\":[" + number(hi[0]) + "," +
                     number(hi[1]) + "," + number(hi[2]) + "]},{\"bufferView\":" + std::to_string(2 * n + 1) +
                     ",\"componentType\":" + std::to_string(kUnsignedInt) +
                     ",\"count\":" + std::to_string(3 * triangles.size()) + ",\"type\":\"SCALAR\"}";
        sep(materials);
        // Double-sided, so a face shows whichever way its corners turn.
        materials += "{\"name\":" + quoted(exchange_name(r.name)) + ",\"pbrMetallicRoughness\":{\"baseColorFactor\":[" +
                     number(linear(rgb_r(r.color))) + "," + number(linear(rgb_g(r.color))) + "," +
                     number(linear(rgb_b(r.color))) + ",1],\"metallicFactor\":0,\"roughnessFactor\":0.8},"
                     "\"doubleSided\":true}";
        sep(meshes);
        meshes += "{\"name\":" + quoted(exchange_name(r.name)) + ",\"primitives\":[{\"attributes\":{\"POSITION\":" +
                  std::to_string(2 * n) + "},\"indices\":" + std::to_string(2 * n + 1) +
                  ",\"material\":" + std::to_string(n) + "}]}";
        sep(nodes);
        nodes += "{\"name\":" + quoted(exchange_name(r.name)) + ",\"mesh\":" + std::to_string(n) + "}";
        return true;
    });
    // The visitor returns false only on a cancel, so no other cause needs telling apart.
    if (!went) {
        result = {ExchangeStatus::Cancelled, {}};
        return std::nullopt;
    }
    std::string scene_nodes;
    for (int i = 0; i < count; ++i) scene_nodes += (i ? "," : "") + std::to_string(i);
    std::string json = "{\"asset\":{\"version\":\"2.0\",\"generator\":\"FigurantoPRO for Linux\"},\"scene\":0,"
                       "\"scenes\":[{\"nodes\":[" + scene_nodes + "]}]";
    // With nothing exported these lists and the buffer are left out, and as bin is then empty no
    // binary chunk follows.
    if (count > 0)
        json += ",\"nodes\":[" + nodes + "],\"meshes\":[" + meshes + "],\"materials\":[" + materials +
                "],\"accessors\":[" + accessors + "],\"bufferViews\":[" + views + "],\"buffers\":[{\"byteLength\":" +
                std::to_string(bin.size()) + "}]";
    // Chunks must end on four bytes. Spaces fill the JSON because they do not change its meaning,
    // and they have to be added before its length is taken.
    json += "}";
    while (json.size() % 4) json += ' ';
    const bool has_bin = !bin.empty();
    std::vector<std::uint8_t> out;
    // 12 bytes of file header and 8 for each chunk's length and tag: 200 bytes of JSON and 240 of
    // data give 468.
    const std::size_t length = 12 + 8 + json.size() + (has_bin ? 8 + bin.size() : 0);
    put_u32(out, kGlbMagic);
    put_u32(out, kGlbVersion);
    put_u32(out, std::uint32_t(length));
    put_u32(out, std::uint32_t(json.size()));
    put_u32(out, kChunkJson);
    out.insert(out.end(), json.begin(), json.end());
    if (has_bin) {
        put_u32(out, std::uint32_t(bin.size()));
        put_u32(out, kChunkBin);
        out.insert(out.end(), bin.begin(), bin.end());
    }
    result = {ExchangeStatus::Done, {}};
    return out;
}

ExchangeResult gltf_export(const std::filesystem::path& path, const Drawing& drawing, const ExchangeProgress& progress) {
    ExchangeResult result;
    const auto bytes = gltf_bytes(drawing, progress, result);
    // A cancel ends here, before the path is touched.
    if (!bytes) return result;
    if (const FileResult w = file_write_atomic(path, *bytes, false); !w.ok)
        return {ExchangeStatus::Failed, "Cannot write " + path.string() + ": " + w.error + "."};
    return result;
}

}  // namespace fg
