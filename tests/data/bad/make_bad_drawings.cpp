// Writes the damaged drawing files of tests/data/bad/drawing. Each is one
// small valid drawing (a flat shape, a solid, a line set and a figure of 47
// records) with one fault put in, either in the records before they are
// encoded or in the encoded bytes. Run by hand after adding a case, then add
// the file's expected message to the table in bad_drawings.h:
//   make_bad_drawings tests/data/bad/drawing
// It refuses to write anything unless the valid drawing reads back and every
// damaged one is refused.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/byte_writer.h"
#include "base/file_io.h"
#include "drawing/drawing_file.h"
#include "drawing/names.h"
#include "drawing/object_codec.h"

namespace {

using namespace fg;
using Bytes = std::vector<std::uint8_t>;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Header field offsets of a stored record.
constexpr std::size_t kAtType = 4;
constexpr std::size_t kAtColor = 8;
constexpr std::size_t kAtName = 72;
constexpr std::size_t kAtPayload = 152;
constexpr std::size_t kViewsEnd = 60 + 2 + 157;

// Records 1-3 and the figure (record 4, segments 5-50).
void build_valid(Drawing& d) {
    ObjectRecord* flat = object_alloc(d, ObjectType::FlatShape);
    flat->name = "LINE";
    std::get<FlatShapePayload>(flat->payload).vertices = {{0, 0, 0}, {10, 5, 0}};

    ObjectRecord* box = object_alloc(d, ObjectType::Solid);
    box->name = "BOX";
    auto& mesh = std::get<MeshPayload>(box->payload);
    mesh.vertices = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
    mesh.faces.resize(2);
    quad_set(mesh.faces[0], 0, 1, 2, 3);
    quad_set(mesh.faces[1], 3, 2, 1, 0);

    ObjectRecord* lines = object_alloc(d, ObjectType::LineSet);
    lines->name = "LINES";
    std::get<LineSetPayload>(lines->payload).ends = {{0, 0, 0}, {1, 1, 1}};

    ObjectRecord* figure = object_alloc(d, ObjectType::Figure);
    figure_set_number(*figure, 1);
    figure->name = "FIGURANTO";
    name_append_number(figure->name, 1);
    for (int i = 0; i < kPieceCount; ++i) {
        ObjectRecord* s = object_alloc(d, ObjectType::Segment);
        s->name = "PIECE";
        name_append_number(s->name, 1);
        std::get<MeshPayload>(s->payload).vertices = {{float(i), 1, 2}};
    }
    for (ObjectRecord* r = d.first; r; r = r->next) r->flags = 0;
}

ObjectRecord& record(Drawing& d, int number) {
    ObjectRecord* r = d.first;
    for (int i = 1; i < number; ++i) r = r->next;
    return *r;
}

// Where each record starts in the encoded file.
std::vector<std::size_t> record_offsets(const Drawing& d) {
    std::vector<std::size_t> at;
    std::size_t offset = kViewsEnd;
    for (const ObjectRecord* r = d.first; r; r = r->next) {
        at.push_back(offset);
        ByteWriter w;
        object_encode(*r, w);
        offset += w.size();
    }
    return at;
}

void put_u32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
void put_f32(Bytes& b, std::size_t at, float v) {
    std::uint32_t u = 0;
    std::memcpy(&u, &v, 4);
    put_u32(b, at, u);
}

// A version 3.0 file of the older layout (16-bit sizes and counts) holding
// one record header of the given type.
ByteWriter old_file(std::uint16_t size, std::uint8_t type) {
    ByteWriter w;
    w.fixed_string("Figuranto Pro Window", 56);
    w.f32(3.0f);
    w.i16(0);
    w.u16(size);
    w.u8(type);
    w.zeros(3 + 4 + 60);
    w.fixed_string("OLD", 12);
    for (int i = 0; i < 16; ++i) w.f32(i % 5 == 0 ? 1.0f : 0.0f);
    w.zeros(4);
    return w;
}

struct Case {
    const char* file;
    // A fault in the records before encoding (may be empty).
    std::function<void(Drawing&)> in_records;
    // A fault in the encoded bytes; `at` holds each record's offset.
    std::function<void(Bytes&, const std::vector<std::size_t>& at)> in_bytes;
};

std::vector<Case> cases() {
    return {
        {"truncated_header.fgp", {}, [](Bytes& b, auto&) { b.resize(40); }},
        {"not_a_drawing.fgp", {}, [](Bytes& b, auto&) { std::memcpy(b.data(), "GIF87a", 6); }},
        {"bad_version.fgp", {}, [](Bytes& b, auto&) { put_f32(b, 56, kNaN); }},
        {"negative_view_count.fgp", {}, [](Bytes& b, auto&) { b[60] = 0xFF, b[61] = 0xFF; }},
        {"view_count_beyond_file.fgp", {}, [](Bytes& b, auto&) { b[60] = 0x00, b[61] = 0x40; }},
        {"bad_view_type.fgp", {}, [](Bytes& b, auto&) { b[62 + 112] = 10 << 4; }},
        {"bad_render_mode.fgp", {}, [](Bytes& b, auto&) { b[62 + 112] = (1 << 4) | (5 << 1); }},
        {"truncated_record_header.fgp", {}, [](Bytes& b, auto& at) { b.resize(at[1] + 100); }},
        {"truncated_record.fgp", {}, [](Bytes& b, auto&) { b.resize(b.size() - 5); }},
        {"size_below_152.fgp", {}, [](Bytes& b, auto& at) { put_u32(b, at[1], 100); }},
        {"size_absurd.fgp", {}, [](Bytes& b, auto& at) { put_u32(b, at[1], 0x7FFFFFF0u); }},
        {"size_beyond_file.fgp", {}, [](Bytes& b, auto& at) { put_u32(b, at[1], 1u << 20); }},
        {"flat_count_mismatch.fgp", {}, [](Bytes& b, auto& at) { put_u32(b, at[0] + kAtPayload, 3); }},
        {"mesh_count_mismatch.fgp", {}, [](Bytes& b, auto& at) { put_u32(b, at[1] + kAtPayload, 5); }},
        {"lines_count_mismatch.fgp", {}, [](Bytes& b, auto& at) { put_u32(b, at[2] + kAtPayload, 2); }},
        {"negative_face_count.fgp", {}, [](Bytes& b, auto& at) { put_u32(b, at[1] + kAtPayload + 4, 0xFFFFFFFFu); }},
        {"face_index_out_of_range.fgp",
         [](Drawing& d) { std::get<MeshPayload>(record(d, 2).payload).faces[1].v[2] = 4; },
         {}},
        {"face_index_negative.fgp",
         [](Drawing& d) { std::get<MeshPayload>(record(d, 2).payload).faces[0].v[0] = -1; },
         {}},
        {"nan_coordinate.fgp",
         [](Drawing& d) { std::get<FlatShapePayload>(record(d, 1).payload).vertices[1].x = kNaN; },
         {}},
        {"infinite_vertex.fgp",
         [](Drawing& d) { std::get<MeshPayload>(record(d, 2).payload).vertices[3].y = -kInf; },
         {}},
        {"nan_in_header.fgp", [](Drawing& d) { record(d, 3).ref_point.z = kNaN; }, {}},
        {"nan_in_matrix.fgp", [](Drawing& d) { record(d, 2).matrix.m[3][1] = kNaN; }, {}},
        {"nan_in_figure.fgp",
         [](Drawing& d) { std::get<FigurePayload>(record(d, 4).payload).head_matrix.m[0][0] = kNaN; },
         {}},
        {"unterminated_name.fgp", {}, [](Bytes& b, auto& at) { std::memset(&b[at[0] + kAtName], 'A', 12); }},
        {"unknown_type.fgp", {}, [](Bytes& b, auto& at) { b[at[0] + kAtType] = 9; }},
        {"figure_wrong_size.fgp",
         {},
         [](Bytes& b, auto& at) {
             put_u32(b, at[3], 152 + 1765 + 4);
             b.insert(b.begin() + std::ptrdiff_t(at[4]), 4, 0);
         }},
        {"figure_missing_segments.fgp", {}, [](Bytes& b, auto& at) { b.resize(at.back()); }},
        {"figure_number_damaged.fgp", {}, [](Bytes& b, auto& at) { put_u32(b, at[3] + kAtColor, 5); }},
        {"segment_outside_figure.fgp", {}, [](Bytes& b, auto& at) { b[at[1] + kAtType] = 6; }},
        {"segment_of_another_figure.fgp", [](Drawing& d) { record(d, 14).name = "PIECE2"; }, {}},
        {"old_mesh_larger_than_record.fgp",
         {},
         [](Bytes& b, auto&) {
             ByteWriter w = old_file(160, 1);
             w.u16(3), w.u16(1);
             w.zeros(36 + 8);
             b = w.take();
         }},
        {"old_unknown_type.fgp",
         {},
         [](Bytes& b, auto&) {
             ByteWriter w = old_file(160, 9);
             w.zeros(8);
             b = w.take();
         }},
    };
}

Bytes encode(const Drawing& d) {
    return drawing_file_encode(d, {StoredView{{0, 50, 0}, 144, 1 << 4, {}}}, DrawingWriteMode::Save);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    {
        Drawing d;
        build_valid(d);
        DrawingFileContents c;
        std::string error;
        if (!drawing_file_decode(encode(d), c, error) || c.records.size() != 50) {
            std::fprintf(stderr, "the valid drawing does not read back: %s\n", error.c_str());
            return 1;
        }
    }
    std::vector<std::pair<std::string, Bytes>> files;
    for (const Case& k : cases()) {
        Drawing d;
        build_valid(d);
        if (k.in_records) k.in_records(d);
        Bytes bytes = encode(d);
        if (k.in_bytes) k.in_bytes(bytes, record_offsets(d));
        DrawingFileContents c;
        std::string error;
        if (drawing_file_decode(bytes, c, error)) {
            std::fprintf(stderr, "%s: the damage was not noticed\n", k.file);
            return 1;
        }
        std::printf("%-34s %s\n", k.file, error.c_str());
        files.emplace_back(k.file, std::move(bytes));
    }
    std::filesystem::create_directories(out);
    for (const auto& [name, bytes] : files) {
        const FileResult r = file_write_atomic(out / name, bytes, false);
        if (!r.ok) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), r.error.c_str());
            return 1;
        }
    }
    return 0;
}
