#include "exchange/studio3ds_write.h"

#include <cstring>
#include <string>

#include "base/file_io.h"
#include "drawing/object_box.h"
#include "exchange/mesh_triangles.h"

namespace fg {

namespace {

enum class Chunk : std::uint16_t {
    Main = 0x4D4D,
    Version = 0x0002,
    Editor = 0x3D3D,
    MeshVersion = 0x0001,
    MasterScale = 0x0100,
    NamedObject = 0x4000,
    TriangleObject = 0x4100,
    PointArray = 0x4110,
    FaceArray = 0x4120,
    Smoothing = 0x4150,
    LocalMatrix = 0x4160,
};

constexpr std::uint32_t kFileVersion = 3;
constexpr std::uint32_t kMeshVersion = 1;
constexpr std::uint16_t kEdgesAll = 7;      // all three edges visible
constexpr std::uint16_t kEdgesNoDiagonal = 6;  // the edge shared with the twin hidden
constexpr std::uint32_t kSmoothingGroup = 1;

class Out {
public:
    void u16(std::uint16_t v) { put(v, 2); }
    void u32(std::uint32_t v) { put(v, 4); }
    void f32(float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, 4);
        put(bits, 4);
    }
    void text(const std::string& s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        bytes.push_back(0);
    }
    std::size_t begin(Chunk id) {
        u16(std::uint16_t(id));
        const std::size_t at = bytes.size();
        u32(0);
        return at;
    }
    // The chunk's length counts its 6-byte header and everything inside.
    void end(std::size_t at) {
        const auto len = std::uint32_t(bytes.size() - at + 2);
        for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = std::uint8_t(len >> (8 * i));
    }
    std::vector<std::uint8_t> bytes;

private:
    void put(std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
    }
};

std::string part_name(const std::string& base, std::size_t part) {
    if (part == 0) return base.substr(0, k3dsNameMost);
    const std::string suffix = "_" + std::to_string(part + 1);
    return base.substr(0, k3dsNameMost - suffix.size()) + suffix;
}

void named_object(Out& out, const std::string& name, const MeshPayload& mesh, const MeshPart& part, double factor,
                  bool smooth) {
    const std::size_t obj = out.begin(Chunk::NamedObject);
    out.text(name);
    const std::size_t tri = out.begin(Chunk::TriangleObject);
    const std::size_t pts = out.begin(Chunk::PointArray);
    out.u16(std::uint16_t(part.vertices.size()));
    for (std::int32_t v : part.vertices) {
        const Vec3& p = mesh.vertices[std::size_t(v)];
        // z up, the ground at the floor.
        out.f32(float(p.x * factor));
        out.f32(float(-p.z * factor));
        out.f32(float((double(p.y) - kFloorHeight) * factor));
    }
    out.end(pts);
    const std::size_t matrix = out.begin(Chunk::LocalMatrix);
    for (float f : {1.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f}) out.f32(f);
    out.end(matrix);
    const std::size_t faces = out.begin(Chunk::FaceArray);
    out.u16(std::uint16_t(part.triangles.size()));
    for (const MeshTriangle& t : part.triangles) {
        for (std::int32_t v : t.v) out.u16(std::uint16_t(v));
        out.u16(t.paired ? kEdgesNoDiagonal : kEdgesAll);
    }
    if (smooth) {
        const std::size_t s = out.begin(Chunk::Smoothing);
        for (std::size_t i = 0; i < part.triangles.size(); ++i) out.u32(kSmoothingGroup);
        out.end(s);
    }
    out.end(faces);
    out.end(tri);
    out.end(obj);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> studio3ds_bytes(const Drawing& drawing, const Studio3dsOptions& options,
                                                         const ExchangeProgress& progress, ExchangeResult& result) {
    const double factor = exchange_unit_factor(options.unit);
    const std::size_t total = drawing_record_count(drawing);
    Out out;
    progress.say("Writing 3DS file...");
    const std::size_t main = out.begin(Chunk::Main);
    const std::size_t version = out.begin(Chunk::Version);
    out.u32(kFileVersion);
    out.end(version);
    const std::size_t editor = out.begin(Chunk::Editor);
    const std::size_t mesh_version = out.begin(Chunk::MeshVersion);
    out.u32(kMeshVersion);
    out.end(mesh_version);
    const std::size_t scale = out.begin(Chunk::MasterScale);
    out.f32(1.0f);
    out.end(scale);
    std::size_t done = 0;
    const bool went = exchange_walk(drawing, [&](const ObjectRecord& r) {
        if (r.type == ObjectType::Solid || r.type == ObjectType::Segment) {
            const auto& mesh = std::get<MeshPayload>(r.payload);
            const auto parts =
                mesh_parts(mesh_triangles(mesh.faces, mesh.vertices.size()), mesh.vertices.size(), k3dsCountMost);
            const std::string base = exchange_name(r.name);
            const bool smooth = r.type == ObjectType::Segment ? options.smooth_figures : options.smooth_solids;
            for (std::size_t k = 0; k < parts.size(); ++k)
                named_object(out, part_name(base, k), mesh, parts[k], factor, smooth);
        }
        progress.at(++done, total);
        return !progress.stop();
    });
    if (!went) {
        result = {ExchangeStatus::Cancelled, {}};
        return std::nullopt;
    }
    out.end(editor);
    out.end(main);
    result = {ExchangeStatus::Done, {}};
    return std::move(out.bytes);
}

ExchangeResult studio3ds_export(const std::filesystem::path& path, const Drawing& drawing,
                                const Studio3dsOptions& options, const ExchangeProgress& progress) {
    ExchangeResult result;
    const auto bytes = studio3ds_bytes(drawing, options, progress, result);
    if (!bytes) return result;
    if (const FileResult w = file_write_atomic(path, *bytes, false); !w.ok)
        return {ExchangeStatus::Failed, "Cannot write " + path.string() + ": " + w.error + "."};
    return result;
}

}  // namespace fg
