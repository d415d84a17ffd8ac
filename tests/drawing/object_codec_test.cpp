#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

#include "drawing/object_codec.h"
#include "drawing/palette.h"

namespace fg {
namespace {

// Hand-built stored bytes, independent of ByteWriter.
struct Bytes {
    std::vector<std::uint8_t> b;
    Bytes& u8(std::uint8_t v) { return b.push_back(v), *this; }
    Bytes& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    Bytes& f(float v) { return u32(std::bit_cast<std::uint32_t>(v)); }
    Bytes& v3(float x, float y, float z) { return f(x).f(y).f(z); }
    Bytes& name(const char* s) {
        const std::size_t n = std::strlen(s);
        for (std::size_t i = 0; i < 12; ++i) b.push_back(i < n ? static_cast<std::uint8_t>(s[i]) : 0);
        return *this;
    }
    Bytes& identity() {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) f(i == j ? 1.0f : 0.0f);
        return *this;
    }
    // size, type, group, tag, flags, colour, ref point, box, name, matrix, link
    Bytes& header(std::int32_t size, std::uint8_t type, std::uint32_t color, const char* nm) {
        i32(size).u8(type).u8(2).u8(7).u8(0x05).u32(color);
        v3(1, 2, 3);                                      // ref point
        v3(0, 0, 0).v3(0, 4, 0).v3(2, 0, 0).v3(0, 0, 6);  // box
        return name(nm).identity().u32(0);
    }
};

ObjectRecord header_record(ObjectType type, std::uint32_t color, const char* name) {
    ObjectRecord r;
    object_set_type(r, type);
    r.group = 2;
    r.tag = 7;
    r.flags = 0x05;
    r.color = color;
    r.ref_point = {1, 2, 3};
    r.box_y = {0, 4, 0};
    r.box_x = {2, 0, 0};
    r.box_z = {0, 0, 6};
    r.name = name;
    return r;
}

std::vector<std::uint8_t> encode(const ObjectRecord& r) {
    ByteWriter w;
    object_encode(r, w);
    return w.take();
}

struct RoundTrip {
    const char* what;
    ObjectRecord record;
    std::vector<std::uint8_t> bytes;
};

std::vector<RoundTrip> round_trips() {
    std::vector<RoundTrip> cases;

    ObjectRecord flat = header_record(ObjectType::FlatShape, rgb_pack(252, 0, 0), "LINE");
    auto& fp = std::get<FlatShapePayload>(flat.payload);
    fp.closed = 1;
    fp.reserved = 0x5A;  // kept as read
    fp.vertices = {{0, 0, 0}, {10, -1, 0.5f}};
    cases.push_back(
        {"flat shape", flat,
         Bytes{}.header(152 + 6 + 24, 0, 0xFC, "LINE").i32(2).u8(1).u8(0x5A).v3(0, 0, 0).v3(10, -1, 0.5f).b});

    ObjectRecord solid = header_record(ObjectType::Solid, rgb_pack(0, 168, 0), "WEDGE");
    auto& mp = std::get<MeshPayload>(solid.payload);
    mp.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    Quad tri;
    quad_set(tri, 0, 1, 2, 2);
    mp.faces = {tri};
    cases.push_back({"solid", solid,
                     Bytes{}
                         .header(152 + 8 + 36 + 16, 1, 0xA800, "WEDGE")
                         .i32(3)
                         .i32(1)
                         .v3(0, 0, 0)
                         .v3(1, 0, 0)
                         .v3(0, 1, 0)
                         .i32(0)
                         .i32(1)
                         .i32(2)
                         .i32(2)
                         .b});

    ObjectRecord lines = header_record(ObjectType::LineSet, 0, "TEXT");
    std::get<LineSetPayload>(lines.payload).ends = {{0, 0, 0}, {1, 1, 1}};
    cases.push_back({"line set", lines, Bytes{}.header(152 + 4 + 24, 4, 0, "TEXT").i32(1).v3(0, 0, 0).v3(1, 1, 1).b});

    // Bytes above 127 are characters like any other (128 is the degree sign).
    ObjectRecord text = header_record(ObjectType::Text, 0, "TEXT");
    auto& tp = std::get<TextPayload>(text.payload);
    tp.font = 8;
    tp.justification = TextJustification::Right;
    tp.bytes = "9\x80";
    tp.points = {Vec3{1, 2, 3}, Vec3{4, 2, 3}, Vec3{1, 7, 3}};
    cases.push_back({"text", text,
                     Bytes{}
                         .header(152 + 4 + 3 + 36, 2, 0, "TEXT")
                         .u8(3)
                         .u8(8)
                         .u8(2)
                         .u8(3)
                         .u8('9')
                         .u8(0x80)
                         .u8(0)
                         .v3(1, 2, 3)
                         .v3(4, 2, 3)
                         .v3(1, 7, 3)
                         .b});

    // An angle: kind 3 and a reserved byte kept as read, then a text's
    // fields with six points.
    ObjectRecord dim = header_record(ObjectType::Dimension, 0, "DIMENSN");
    auto& dp = std::get<DimensionPayload>(dim.payload);
    dp.kind = DimensionKind::Angled;
    dp.reserved = 0x33;
    dp.font = 0;
    dp.justification = TextJustification::Centre;
    dp.bytes = "9\x80";
    dp.points = {Vec3{1, 2, 3}, Vec3{4, 2, 3}, Vec3{1, 7, 3}, Vec3{0, 0, 0}, Vec3{5, 0, 0}, Vec3{0, 5, 0}};
    cases.push_back({"dimension", dim,
                     Bytes{}
                         .header(152 + 6 + 3 + 72, 3, 0, "DIMENSN")
                         .u8(3)
                         .u8(0x33)
                         .u8(3)
                         .u8(0)
                         .u8(1)
                         .u8(6)
                         .u8('9')
                         .u8(0x80)
                         .u8(0)
                         .v3(1, 2, 3)
                         .v3(4, 2, 3)
                         .v3(1, 7, 3)
                         .v3(0, 0, 0)
                         .v3(5, 0, 0)
                         .v3(0, 5, 0)
                         .b});

    ObjectRecord seg = header_record(ObjectType::Segment, rgb_pack(168, 168, 168), "LFOOT12");
    std::get<MeshPayload>(seg.payload).vertices = {{-1, 0, 2}};
    cases.push_back(
        {"segment", seg, Bytes{}.header(152 + 8 + 12, 6, 0xA8A8A8, "LFOOT12").i32(1).i32(0).v3(-1, 0, 2).b});

    // Every field of the figure payload holds a value of its own, so a field
    // written at the wrong offset or in the wrong order changes the bytes.
    ObjectRecord fig = header_record(ObjectType::Figure, 12, "FIGURANTO12");
    auto& figp = std::get<FigurePayload>(fig.payload);
    figp.body_kind = 6;
    figp.sex = Sex::Male;
    figp.body_type = BodyType::Thin;
    figp.population = 38;
    figp.percentile = 97.5f;
    float next = 0.5f;
    for (auto& room : figp.joint_room)
        for (float& v : room) v = next += 1.0f;
    for (std::size_t i = 0; i < 16; ++i) {
        figp.population_scale[i] = {1.0f + float(i), 2.0f, 3.0f};
        figp.custom_scale[i] = {4.0f, 5.0f + float(i), 6.0f};
    }
    figp.eye_a = {7, 8, 9};
    figp.eye_b = {10, 11, 12};
    figp.head_matrix.m[3][0] = 13;
    figp.stature_cm = 175.5f;
    figp.body_mass_kg = 78.25f;
    figp.reserved_points[5] = {14, 15, 16};
    figp.body_modes = 0x09;
    figp.overlays = 0x21;
    figp.reserved_i0 = -17;
    figp.reserved_i1 = 18;
    figp.reserved_v0 = {19, 20, 21};
    figp.reserved_v1 = {22, 23, 24};
    figp.figure_matrix.m[3][2] = -25;
    Bytes fb = Bytes{}.header(152 + 1765, 5, 12, "FIGURANTO12");
    fb.i32(6).u8(1).u8(2).u8(38).f(97.5f);
    next = 0.5f;
    for (int i = 0; i < 46 * 6; ++i) fb.f(next += 1.0f);
    for (int i = 0; i < 16; ++i) fb.v3(1.0f + float(i), 2, 3);
    for (int i = 0; i < 16; ++i) fb.v3(4, 5.0f + float(i), 6);
    fb.v3(7, 8, 9).v3(10, 11, 12);
    for (int i = 0; i < 16; ++i) fb.f(i == 12 ? 13.0f : (i % 5 == 0 ? 1.0f : 0.0f));
    fb.f(175.5f).f(78.25f);
    for (int i = 0; i < 5; ++i) fb.v3(0, 0, 0);
    fb.v3(14, 15, 16).u8(0x09).u8(0x21).i32(-17).i32(18).v3(19, 20, 21).v3(22, 23, 24);
    for (int i = 0; i < 16; ++i) fb.f(i == 14 ? -25.0f : (i % 5 == 0 ? 1.0f : 0.0f));
    EXPECT_EQ(fb.b.size(), std::size_t(152 + 1765));
    cases.push_back({"figure", fig, fb.b});
    return cases;
}

TEST(ObjectCodec, EncodesTheExactStoredLayoutAndDecodesItBack) {
    for (const auto& c : round_trips()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(encode(c.record), c.bytes);

        ByteReader in(c.bytes);
        ObjectRecord back;
        std::string error;
        ASSERT_TRUE(object_decode(in, back, error)) << error;
        EXPECT_TRUE(in.at_end());
        EXPECT_EQ(back.type, c.record.type);
        EXPECT_EQ(back.name, c.record.name);
        EXPECT_EQ(back.color, c.record.color);
        EXPECT_EQ(back.flags, c.record.flags);
        EXPECT_EQ(back.group, 2);
        EXPECT_EQ(back.tag, 7);
        EXPECT_EQ(back.box_z.z, 6.0f);
        EXPECT_EQ(encode(back), c.bytes);  // every payload field came back
    }
}

TEST(ObjectCodec, LinkAndScratchAreNeverStored) {
    ObjectRecord r = header_record(ObjectType::FlatShape, 0, "LINE");
    ObjectRecord other;
    r.next = &other;
    r.displacement = {9, 9, 9};
    const auto bytes = encode(r);
    ASSERT_EQ(bytes.size(), 152u + 6u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 148, bytes.begin() + 152), std::vector<std::uint8_t>(4, 0));
}

// A valid mesh record to damage: 3 vertices, 1 face.
std::vector<std::uint8_t> good_mesh() {
    return Bytes{}
        .header(152 + 8 + 36 + 16, 1, 0, "BOX")
        .i32(3)
        .i32(1)
        .v3(0, 0, 0)
        .v3(1, 0, 0)
        .v3(0, 1, 0)
        .i32(0)
        .i32(1)
        .i32(2)
        .i32(2)
        .b;
}

void put_i32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

TEST(ObjectCodec, RefusesDamagedRecords) {
    struct Case {
        const char* what;
        void (*damage)(std::vector<std::uint8_t>&);
    };
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"header cut short", [](auto& b) { b.resize(100); }},
        {"payload cut short", [](auto& b) { b.resize(b.size() - 1); }},
        {"size below the header", [](auto& b) { put_i32(b, 0, 151); }},
        {"negative size", [](auto& b) { put_i32(b, 0, -200); }},
        {"size beyond the file", [](auto& b) { put_i32(b, 0, 1 << 20); }},
        {"unknown type", [](auto& b) { b[4] = 8; }},
        {"name without NUL", [](auto& b) { std::fill(b.begin() + 72, b.begin() + 84, 'A'); }},
        {"vertex count against size", [](auto& b) { put_i32(b, 152, 4); }},
        {"negative face count", [](auto& b) { put_i32(b, 156, -1); }},
        {"huge vertex count", [](auto& b) { put_i32(b, 152, 0x7FFFFFFF); }},
        {"face index past the vertices", [](auto& b) { put_i32(b, 152 + 8 + 36 + 12, 3); }},
        {"negative face index", [](auto& b) { put_i32(b, 152 + 8 + 36, -1); }},
        {"NaN vertex", [](auto& b) { put_i32(b, 152 + 8 + 4, 0x7FC00000); }},
        {"infinite matrix element", [](auto& b) { put_i32(b, 84, 0x7F800000); }},
        {"NaN reference point", [](auto& b) { put_i32(b, 12, 0x7FC00000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = good_mesh();
        c.damage(bytes);
        ByteReader in(bytes);
        ObjectRecord r;
        std::string error;
        EXPECT_FALSE(object_decode(in, r, error));
        EXPECT_FALSE(error.empty());
    }
}

std::vector<std::uint8_t> figure_with_nan_percentile() {
    ObjectRecord fig = header_record(ObjectType::Figure, 1, "FIGURANTO1");
    std::get<FigurePayload>(fig.payload).percentile = std::numeric_limits<float>::quiet_NaN();
    return encode(fig);
}

TEST(ObjectCodec, RefusesPayloadsOfTheWrongSize) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    Bytes fig = Bytes{}.header(152 + 1764, 5, 1, "FIGURANTO1");
    fig.b.resize(152 + 1764);
    const Case cases[] = {
        {"flat count against size", Bytes{}.header(152 + 6 + 12, 0, 0, "LINE").i32(2).u8(0).u8(0).v3(0, 0, 0).b},
        {"flat negative count", Bytes{}.header(152 + 6, 0, 0, "LINE").i32(-1).u8(0).u8(0).b},
        {"flat shorter than its count", Bytes{}.header(152 + 3, 0, 0, "LINE").u8(0).u8(0).u8(0).b},
        {"line set count against size", Bytes{}.header(152 + 4 + 24, 4, 0, "TEXT").i32(2).v3(0, 0, 0).v3(1, 1, 1).b},
        {"figure of 1764 bytes", fig.b},
        {"figure with a percentile that is not a number", figure_with_nan_percentile()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ByteReader in(c.bytes);
        ObjectRecord r;
        std::string error;
        EXPECT_FALSE(object_decode(in, r, error));
    }
}

// A text record "AB" to damage: length 3, font 1, centred, 3 points.
std::vector<std::uint8_t> good_text() {
    return Bytes{}
        .header(152 + 4 + 3 + 36, 2, 0, "TEXT")
        .u8(3)
        .u8(1)
        .u8(1)
        .u8(3)
        .u8('A')
        .u8('B')
        .u8(0)
        .v3(0, 0, 0)
        .v3(2, 0, 0)
        .v3(0, 1, 0)
        .b;
}

// One way of damaging good bytes, and the check that each is refused with a reason.
struct Damage {
    const char* what;
    void (*damage)(std::vector<std::uint8_t>&);
};

ObjectRecord decode_good(const std::vector<std::uint8_t>& bytes) {
    ByteReader in(bytes);
    ObjectRecord r;
    std::string error;
    EXPECT_TRUE(object_decode(in, r, error)) << error;
    return r;
}

void expect_each_refused(const std::vector<std::uint8_t>& good, std::span<const Damage> damages) {
    for (const auto& c : damages) {
        SCOPED_TRACE(c.what);
        auto bytes = good;
        c.damage(bytes);
        ByteReader in(bytes);
        ObjectRecord r;
        std::string error;
        EXPECT_FALSE(object_decode(in, r, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(ObjectCodec, RefusesDamagedTexts) {
    constexpr std::size_t kPayload = 152;
    const Damage cases[] = {
        {"length longer than the record", [](auto& b) { b[kPayload] = 4; }},
        {"length shorter than the record", [](auto& b) { b[kPayload] = 2; }},
        {"length zero", [](auto& b) { b[kPayload] = 0; }},
        {"font 9", [](auto& b) { b[kPayload + 1] = 9; }},
        {"justification 3", [](auto& b) { b[kPayload + 2] = 3; }},
        {"two points", [](auto& b) { b[kPayload + 3] = 2; }},
        {"no terminating NUL", [](auto& b) { b[kPayload + 6] = 'C'; }},
        {"a NUL inside the string", [](auto& b) { b[kPayload + 4] = 0; }},
        {"NaN point", [](auto& b) { put_i32(b, kPayload + 7 + 12, 0x7FC00000); }},
        {"cut short", [](auto& b) { b.resize(b.size() - 2); }},
        {"81 characters",
         [](auto& b) {
             b.insert(b.begin() + kPayload + 4, 79, std::uint8_t('x'));
             b[kPayload] = 82;
             put_i32(b, 0, std::int32_t(b.size()));
         }},
    };
    const ObjectRecord r = decode_good(good_text());
    EXPECT_EQ(std::get<TextPayload>(r.payload).bytes, "AB");
    EXPECT_EQ(object_points(r).size(), 3u);
    expect_each_refused(good_text(), cases);
}

// A horizontal dimension labelled "7": five points.
std::vector<std::uint8_t> good_dimension() {
    Bytes b = Bytes{}.header(152 + 6 + 2 + 60, 3, 0, "DIMENSN").u8(0).u8(0).u8(2).u8(0).u8(1).u8(5).u8('7').u8(0);
    for (int i = 0; i < 5; ++i) b.v3(float(i), 1, 0);
    return b.b;
}

TEST(ObjectCodec, RefusesDamagedDimensions) {
    constexpr std::size_t kPayload = 152;
    const Damage cases[] = {
        {"kind 4", [](auto& b) { b[kPayload] = 4; }},
        // An angle needs six points; these bytes hold five.
        {"angled with five points", [](auto& b) { b[kPayload] = 3; }},
        {"six points claimed", [](auto& b) { b[kPayload + 5] = 6; }},
        {"label length past the record", [](auto& b) { b[kPayload + 2] = 3; }},
        {"font 9", [](auto& b) { b[kPayload + 3] = 9; }},
        {"no terminating NUL", [](auto& b) { b[kPayload + 7] = 'C'; }},
        {"NaN point", [](auto& b) { put_i32(b, kPayload + 8 + 12 * 4, 0x7FC00000); }},
        {"shorter than its fixed fields",
         [](auto& b) {
             b.resize(kPayload + 4);
             put_i32(b, 0, std::int32_t(b.size()));
         }},
    };
    const ObjectRecord r = decode_good(good_dimension());
    EXPECT_EQ(std::get<DimensionPayload>(r.payload).bytes, "7");
    EXPECT_EQ(object_points(r).size(), 5u);
    expect_each_refused(good_dimension(), cases);
}

TEST(ObjectCodec, ReadsConsecutiveRecords) {
    auto bytes = good_mesh();
    const auto second = Bytes{}.header(152 + 6, 0, 0, "LINE").i32(0).u8(0).u8(0).b;
    bytes.insert(bytes.end(), second.begin(), second.end());
    ByteReader in(bytes);
    ObjectRecord a, b;
    std::string error;
    ASSERT_TRUE(object_decode(in, a, error)) << error;
    ASSERT_TRUE(object_decode(in, b, error)) << error;
    EXPECT_EQ(a.name, "BOX");
    EXPECT_EQ(b.name, "LINE");
    EXPECT_TRUE(in.at_end());
}

}  // namespace
}  // namespace fg
